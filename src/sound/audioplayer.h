// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "audiooutput.h"
#include "bedshuffle.h"
#include "scene.h"
#include "leveldrift.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <utility>

class Clock;
class ClockTimer;
class PlaybackCursor;

// Plays one MP3 sound: the app's stand-in for the platform's audio player.
// The compressed file is held in memory (a resource is used where it lies,
// not copied) and decoded while it plays, a little ahead, on a worker
// thread of each run (DecodeStream); a loop wraps back to the first sample
// without a gap. No decoded sound is kept. Whatever
// it waits for (the position's updates, the server's return, the end of a
// pause's ramp) it waits for on the app's clock. A player made with the
// constructor is empty: not playing, at time 0, with duration 0, and play()
// does nothing.
class AudioPlayer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Players are made by Sound.loadSound")

    Q_PROPERTY(bool playing READ isPlaying NOTIFY playingChanged)
    Q_PROPERTY(double currentTime READ currentTime WRITE setCurrentTime NOTIFY currentTimeChanged)
    Q_PROPERTY(double duration READ duration NOTIFY durationChanged)
    Q_PROPERTY(int numberOfLoops READ numberOfLoops WRITE setNumberOfLoops NOTIFY numberOfLoopsChanged)

public:
    // While playing, currentTime changes all the time; observers hear of it
    // this often. With nobody connected, no timer runs for it.
    static constexpr int TimeNotifyMs = 1000;
    // While a sound plays against the clock for want of a sound server, it
    // tries the server again this often, so a server that comes back is heard again.
    static constexpr int ServerRetryMs = 2000;
    // A paused run whose output never reports the end of its ramp is dropped
    // after this long.
    static constexpr int FadeOutLimitMs = 500;

    explicit AudioPlayer(Clock *clock, QObject *parent = nullptr);
    ~AudioPlayer() override;

    // A player for the file (a path or a ":/" resource). Null, with a
    // description in error, when the file cannot be read or is not MP3 audio.
    // Without an output factory the player plays to the sound server, or
    // against the clock when there is none.
    static std::unique_ptr<AudioPlayer> open(const QString &path, QString *error, Clock *clock,
                                             AudioOutputFactory outputs = {});
    // The compressed bytes of that file: a resource where it lies in the
    // program (inProgram is then set), a file read whole. Empty, with a
    // description in error, when it cannot be read.
    static QByteArray readEncoded(const QString &path, QString *error, bool *inProgram = nullptr);

    // Nothing to do ahead of play() any more: each run decodes as it plays.
    // False for the empty player.
    Q_INVOKABLE bool prepareToPlay();
    // Starts or resumes at the current time; false for the empty player.
    Q_INVOKABLE bool play();
    // Stops the sound and keeps the position: the place where the pause was
    // asked. The output still plays a few milliseconds' ramp to silence.
    Q_INVOKABLE void pause();

    // The level of this player's own stream, 0..1 (never the device's
    // volume); it holds across pauses and seeks until set again.
    double level() const { return m_level; }
    void setLevel(double level);

    // Where a short sound of a scene is placed: pan -1..1 and a low-pass
    // (0: none), for every run from the next one on.
    void setPlacement(double pan, double lowpassHz);
    // Plays as a scene's bed wants, from the next run on: its slow wander
    // of level (LevelDrift) and its stretches from random places
    // (BedShuffle), both drawn from the seed. A sound too short for its
    // stretches loops whole.
    void followBed(const SceneBed &bed, quint64 seed);

    bool isPlaying() const { return m_playing; }
    // Seconds into the sound; setting it seeks (clamped to the sound).
    double currentTime() const;
    void setCurrentTime(double seconds);
    double duration() const;
    // 0 plays once, n repeats n more times, negative repeats without end.
    int numberOfLoops() const { return m_numberOfLoops; }
    void setNumberOfLoops(int loops);

signals:
    void playingChanged();
    void currentTimeChanged();
    void durationChanged();
    void numberOfLoopsChanged();

protected:
    void connectNotify(const QMetaMethod &signal) override;

private:
    struct Place
    {
        qint64 frame = 0;
        int loopsDone = 0;
    };

    Place place() const;
    bool watched() const;
    void updateTimeNotifier();
    int loopsLeft(int loopsDone) const;
    void startRun(const Place &from);
    // aheadMs: how far ahead of its output it is decoded; 0: the default.
    std::unique_ptr<PlaybackCursor> makeCursor(const Place &from, int aheadMs = 0) const;
    void startOutput(std::unique_ptr<AudioOutput> output);
    void endRun();
    void fadeOutRun();
    void dropFadingRun();
    void finished();
    void outputFailed();
    void playAgainstTheClock(const Place &from);
    void retryServer();

    Clock *m_clock;
    QByteArray m_encoded; // empty for the empty player
    PcmFormat m_format;
    qint64 m_length = 0; // frames, exact
    AudioOutputFactory m_outputs;
    std::unique_ptr<PlaybackCursor> m_cursor;
    std::unique_ptr<AudioOutput> m_output;
    // A paused run still ramping to silence; the cursor outlives its output.
    std::unique_ptr<PlaybackCursor> m_fadingCursor;
    std::unique_ptr<AudioOutput> m_fading;
    int m_fadingRun = -1;
    double m_level = 1.0;
    std::optional<std::pair<double, double>> m_placement; // pan, low-pass
    LevelDrift m_drift;
    BedShuffle m_shuffle;
    Place m_runStart; // where the current run began
    Place m_stopped;  // where playback stands while not playing
    int m_run = 0; // tells a stale signal of an earlier run's output apart
    int m_numberOfLoops = 0;
    bool m_playing = false;
    ClockTimer *m_timeNotifier; // while playing and observed
    ClockTimer *m_serverRetry; // while playing against the clock for want of a server
    ClockTimer *m_fadeOutLimit; // while a paused run ramps down
};
