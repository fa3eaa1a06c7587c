// SPDX-License-Identifier: GPL-3.0-or-later
#include "clockoutput.h"

#include "platform/base/clock.h"
#include "playbackcursor.h"

namespace {
constexpr int TickMs = 100;
}

ClockOutput::ClockOutput(const PcmFormat &format, Clock *clock, QObject *parent)
    : AudioOutput(parent)
    , m_format(format)
    , m_clock(clock)
    , m_tick(clock->createTimer(this))
{
    connect(m_tick, &ClockTimer::timeout, this, &ClockOutput::advance);
}

bool ClockOutput::start(AudioSource *cursor)
{
    m_cursor = cursor;
    m_readFrames = 0;
    m_startMs = m_clock->awakeMs();
    m_tick->start(TickMs, true);
    advance();
    return true;
}

void ClockOutput::stop()
{
    m_tick->stop();
    m_cursor = nullptr;
}

void ClockOutput::fadeOut()
{
    // Nothing is audible: the ramp is read as the next frames.
    if (m_cursor)
        m_cursor->fadeOut();
}

qint64 ClockOutput::playedFrames() const
{
    if (m_startMs < 0)
        return 0;
    // Nothing is heard past the end of the run.
    return qMin(elapsedFrames(), m_readFrames);
}

qint64 ClockOutput::elapsedFrames() const
{
    return (m_clock->awakeMs() - m_startMs) * m_format.sampleRate() / 1000;
}

void ClockOutput::advance()
{
    if (!m_cursor)
        return;
    // Read one tick ahead, the way a device keeps a little queued.
    const qint64 wanted = elapsedFrames() + qint64(m_format.sampleRate()) * TickMs / 1000;
    if (wanted > m_readFrames)
        m_readFrames += m_cursor->read(nullptr, wanted - m_readFrames);
    if (m_cursor->atEnd() && elapsedFrames() >= m_readFrames) {
        stop();
        emit drained();
    }
}
