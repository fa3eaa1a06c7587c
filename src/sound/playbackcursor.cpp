// SPDX-License-Identifier: GPL-3.0-or-later
#include "playbackcursor.h"

#include <cmath>

PlaybackCursor::PlaybackCursor(QByteArray encoded, const PcmFormat &format, qint64 length, qint64 startFrame,
                               int loopsLeft)
    : m_format(format)
    , m_stream(std::move(encoded), format, length, startFrame, loopsLeft)
    , m_step(1.0 / double(rampFrames(format.sampleRate())))
    , m_upStep(m_step)
{
}

qint64 PlaybackCursor::read(char *destination, qint64 maxFrames)
{
    if (m_ended)
        return 0;
    if (m_fadingOut)
        maxFrames = qMin(maxFrames, framesLeftInFade());
    const qint64 total = m_stream.read(destination, maxFrames);
    applyGain(destination, total);
    // A ramp that went down in steps of 1/n can stop a rounding error above
    // silence: less than a frame's step left is silence.
    if ((m_fadingOut && framesLeftInFade() == 0) || m_stream.atEnd())
        m_ended = true;
    return total;
}

qint64 PlaybackCursor::framesLeftInFade() const
{
    return qint64(std::ceil(m_ramp / m_step - 1e-9));
}

namespace {
double towards(double value, double target, double step)
{
    return value < target ? qMin(target, value + step) : qMax(target, value - step);
}
} // namespace

void PlaybackCursor::applyGain(char *destination, qint64 frames)
{
    const double levelTarget = m_levelTarget.load(std::memory_order_relaxed);
    if (m_ramp == m_rampTarget && m_level == levelTarget) {
        if (!destination || (m_ramp == 1.0 && m_level == 1.0))
            return; // full level: the samples pass untouched
    }
    if (!destination) {
        // Nothing to scale: the gains just move on by that many frames.
        m_ramp = towards(m_ramp, m_rampTarget, (m_ramp < m_rampTarget ? m_upStep : m_step) * double(frames));
        m_level = towards(m_level, levelTarget, m_step * double(frames));
        return;
    }
    const int channels = m_format.channelCount();
    auto *samples = reinterpret_cast<qint16 *>(destination);
    for (qint64 f = 0; f < frames; ++f) {
        m_ramp = towards(m_ramp, m_rampTarget, m_ramp < m_rampTarget ? m_upStep : m_step);
        m_level = towards(m_level, levelTarget, m_step);
        const double gain = m_ramp * m_level;
        for (int c = 0; c < channels; ++c) {
            qint16 &sample = samples[f * channels + c];
            sample = qint16(std::lround(sample * gain));
        }
    }
}

void PlaybackCursor::fadeOut(qint64 runFrame)
{
    if (runFrame >= 0 && runFrame < m_stream.readFrames()) {
        // Read again from there, as the frames from there on were not heard.
        m_stream.rewindTo(runFrame);
        m_ended = false;
    }
    m_fadingOut = true;
    m_rampTarget = 0.0;
    if (m_ramp <= 0.0)
        m_ended = true;
}

void PlaybackCursor::rewindTo(qint64 runFrame)
{
    if (runFrame >= 0 && runFrame < m_stream.readFrames()) {
        m_stream.rewindTo(runFrame);
        if (!m_fadingOut)
            m_ended = false;
    }
}

void PlaybackCursor::rampUpOver(int ms)
{
    m_upStep = 1.0 / double(qMax<qint64>(1, qint64(sampleRate()) * ms / 1000));
}

void PlaybackCursor::setLevel(double level)
{
    m_levelTarget.store(qBound(0.0, level, 1.0), std::memory_order_relaxed);
}

void PlaybackCursor::startAtLevel(double level)
{
    m_level = qBound(0.0, level, 1.0);
    m_levelTarget.store(m_level, std::memory_order_relaxed);
}

bool PlaybackCursor::atEnd() const
{
    return m_ended;
}

int PlaybackCursor::wraps() const
{
    return m_stream.wraps();
}

void PlaybackCursor::setLoopsLeft(int loopsLeft)
{
    m_stream.setLoopsLeft(loopsLeft);
}
