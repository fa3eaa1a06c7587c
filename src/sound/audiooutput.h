// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pcmformat.h"
#include <QObject>

#include <functional>
#include <memory>

class PlaybackCursor;

// Where a player's samples go: the sound server, a clock when there is no
// device, or a capture in tests. An output pulls from a cursor and reports
// how much of it has been heard.
class AudioOutput : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Starts pulling from the cursor, which stays valid until stop(). False
    // when the output cannot play now (no server, device refused the format).
    virtual bool start(PlaybackCursor *cursor) = 0;
    // Stops at once; whatever was queued is dropped. Safe to call twice.
    virtual void stop() = 0;
    // Ends the run without a click: the cursor ramps to silence from the
    // frame about to be heard, the output plays those few frames and then
    // drains. Whatever was queued past that frame is dropped.
    virtual void fadeOut() = 0;
    // Frames heard since start().
    virtual qint64 playedFrames() const = 0;

signals:
    // The cursor reached its end and everything read from it has been heard.
    void drained();
    // The device went away; the output has stopped.
    void failed();
};

// Makes the output for one run of playback in the given format.
using AudioOutputFactory = std::function<std::unique_ptr<AudioOutput>(const PcmFormat &)>;
