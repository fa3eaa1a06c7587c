// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pcmformat.h"
#include <QObject>

#include <functional>
#include <memory>

// What an output pulls frames from, on the output's own thread: one run of
// a sound (PlaybackCursor) or the mix of several (MixSource).
class AudioSource
{
public:
    virtual ~AudioSource() = default;
    // Copies up to maxFrames frames and returns how many; fewer (even none)
    // while nothing more is ready or at the end. A null destination skips.
    virtual qint64 read(char *destination, qint64 maxFrames) = 0;
    // True once every frame has been read.
    virtual bool atEnd() const = 0;
    // True when nothing more comes unless something changes: at the end,
    // or a mix whose every run has ended (a pause's ramps done).
    virtual bool isDry() const { return atEnd(); }
    // The output drops what it had queued past `frame` (counted from its
    // start; negative: nothing is dropped) and reads on from there: a run
    // ramps to silence from it, a mix makes its waiting changes there.
    virtual void fadeOut(qint64 frame = -1) = 0;
    // What was read past `frame` (counted from the output's start) was
    // dropped unheard: reading goes on from there, as far back as the
    // decoded sound is kept, and a change of level made since is ramped
    // again from the level heard there.
    virtual void rewindTo(qint64 frame) = 0;
    virtual int bytesPerFrame() const = 0;
    virtual int sampleRate() const = 0;
};

// Where a player's samples go: the sound server, a clock when there is no
// device, a mixer's channel, or a capture in tests. An output pulls from a
// source and reports how much of it has been heard.
class AudioOutput : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Starts pulling from the source, which stays valid until stop(). False
    // when the output cannot play now (no server, device refused the format).
    virtual bool start(AudioSource *source) = 0;
    // Stops at once; whatever was queued is dropped. Safe to call twice.
    virtual void stop() = 0;
    // Ends the run without a click: the cursor ramps to silence from the
    // frame about to be heard, the output plays those few frames and then
    // drains. Whatever was queued past that frame is dropped.
    virtual void fadeOut() = 0;
    // Frames heard since start().
    virtual qint64 playedFrames() const = 0;
    // The most it holds ahead of the frame being heard as it plays on (a
    // change written over it aside); 0: it reads as it plays.
    virtual qint64 leadFrames() const { return 0; }
    // How far ahead of its reads a run it plays is to be decoded, in ms; 0:
    // enough for a sound server's stream.
    virtual int decodeAheadMs() const { return 0; }
    // Makes what the output holds ahead of the frame being heard again
    // from the source, so a change (a level) is heard at once rather than
    // after everything queued. Nothing to do for an output that holds nothing.
    virtual void rerender() {}

signals:
    // The cursor reached its end and everything read from it has been heard.
    void drained();
    // The device went away; the output has stopped.
    void failed();
};

// Makes the output for one run of playback in the given format.
using AudioOutputFactory = std::function<std::unique_ptr<AudioOutput>(const PcmFormat &)>;
