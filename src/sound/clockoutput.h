// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "audiooutput.h"

class Clock;
class ClockTimer;

// The output where no audio device exists: plays nothing, but consumes the
// cursor at the pace of the app's clock, so position, loops and the end of a
// sound behave as they would with a device. Like a device, it stands still
// while the machine is suspended.
class ClockOutput : public AudioOutput
{
    Q_OBJECT

public:
    ClockOutput(const PcmFormat &format, Clock *clock, QObject *parent = nullptr);

    bool start(AudioSource *cursor) override;
    void stop() override;
    void fadeOut() override;
    qint64 playedFrames() const override;

private:
    qint64 elapsedFrames() const;
    void advance();

    PcmFormat m_format;
    Clock *m_clock;
    ClockTimer *m_tick;
    AudioSource *m_cursor = nullptr;
    qint64 m_startMs = -1; // the clock's awake time at start(); -1 before
    qint64 m_readFrames = 0;
};
