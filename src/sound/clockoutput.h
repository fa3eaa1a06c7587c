// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "audiooutput.h"

#include <QElapsedTimer>
#include <QTimer>

// The output where no audio device exists: plays nothing, but consumes the
// cursor at the pace of the clock, so position, loops and the end of a sound
// behave as they would with a device.
class ClockOutput : public AudioOutput
{
    Q_OBJECT

public:
    explicit ClockOutput(const PcmFormat &format, QObject *parent = nullptr);

    bool start(PlaybackCursor *cursor) override;
    void stop() override;
    void fadeOut() override;
    qint64 playedFrames() const override;

private:
    qint64 elapsedFrames() const;
    void advance();

    PcmFormat m_format;
    PlaybackCursor *m_cursor = nullptr;
    QElapsedTimer m_clock;
    QTimer m_tick;
    qint64 m_readFrames = 0;
};
