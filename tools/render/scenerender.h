// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/scene.h"

#include <QString>

#include <functional>
#include <optional>

// A scene played offline, faster than real time, through the app's own
// engine: its first bed on a player of its own stream (as the main voice
// plays), the other beds and the events through SceneLayers into a Mixer,
// on a ManualClock that the render moves a millisecond at a time, pulling
// each millisecond's frames from every stream and summing them as the sound
// server would. The decoders are waited for (DecodeStream::letReadersWait),
// so the same scene and seed give the same samples every time.
class SceneRender
{
public:
    struct Result
    {
        int sampleRate = 0;
        int channels = 0;
        qint64 frames = 0;
        int eventsStarted = 0; // as SceneLayers counts them
    };

    // Gets each piece of the mix as it is made: interleaved 16-bit frames.
    using Sink = std::function<void(const qint16 *samples, qint64 frames, int channels)>;

    // Null, with what went wrong in error, when the scene cannot play (a
    // bed that does not open, an event of another sample format than the bed).
    static std::optional<Result> render(const Scene &scene, quint64 seed, double seconds, const Sink &sink,
                                        QString *error);

    // The scene a catalogue sound plays, found as the app finds it: its
    // scene file, or one bed of its own file when it has none.
    static std::optional<Scene> catalogueScene(const QString &name, QString *error);
};
