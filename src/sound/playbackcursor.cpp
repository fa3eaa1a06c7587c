// SPDX-License-Identifier: GPL-3.0-or-later
#include "playbackcursor.h"

#include "decodedaudio.h"

#include <cmath>

PlaybackCursor::PlaybackCursor(std::shared_ptr<const DecodedAudio> audio, qint64 startFrame, int loopsLeft)
    : m_audio(std::move(audio))
    , m_frame(qMax<qint64>(startFrame, 0))
    , m_loopsLeft(loopsLeft < 0 ? -1 : loopsLeft)
    , m_startFrame(m_frame)
    , m_step(1.0 / double(rampFrames(m_audio->format().sampleRate())))
{
}

qint64 PlaybackCursor::read(char *destination, qint64 maxFrames)
{
    std::lock_guard lock(m_mutex);
    const int frameBytes = m_audio->bytesPerFrame();
    if (m_fadingOut)
        maxFrames = qMin(maxFrames, framesLeftInFade());
    qint64 total = 0;
    while (total < maxFrames && !m_ended) {
        const qint64 copied = m_audio->copy(m_frame, destination ? destination + total * frameBytes : nullptr,
                                            maxFrames - total);
        m_frame += copied;
        total += copied;
        if (total == maxFrames)
            break;
        if (!m_audio->isComplete() || m_frame < m_audio->frameCount())
            break; // the decoder has not got this far yet
        if (m_loopsLeft == 0 || m_audio->frameCount() == 0) {
            m_ended = true;
            break;
        }
        if (m_loopsLeft > 0)
            --m_loopsLeft;
        ++m_wraps;
        m_frame = 0;
    }
    applyGain(destination, total);
    m_runFrames += total;
    if (m_fadingOut && m_ramp <= 0.0)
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
    if (m_ramp == m_rampTarget && m_level == m_levelTarget) {
        if (!destination || (m_ramp == 1.0 && m_level == 1.0))
            return; // full level: the samples pass untouched
    }
    if (!destination) {
        // Nothing to scale: the gains just move on by that many frames.
        m_ramp = towards(m_ramp, m_rampTarget, m_step * double(frames));
        m_level = towards(m_level, m_levelTarget, m_step * double(frames));
        return;
    }
    const int channels = m_audio->format().channelCount();
    auto *samples = reinterpret_cast<qint16 *>(destination);
    for (qint64 f = 0; f < frames; ++f) {
        m_ramp = towards(m_ramp, m_rampTarget, m_step);
        m_level = towards(m_level, m_levelTarget, m_step);
        const double gain = m_ramp * m_level;
        for (int c = 0; c < channels; ++c) {
            qint16 &sample = samples[f * channels + c];
            sample = qint16(std::lround(sample * gain));
        }
    }
}

void PlaybackCursor::fadeOut(qint64 runFrame)
{
    std::lock_guard lock(m_mutex);
    if (runFrame >= 0 && runFrame < m_runFrames) {
        // Read again from there, as the frames from there on were not heard.
        const qint64 length = m_audio->frameCount();
        const int wrapsBefore = m_wraps;
        if (m_audio->isComplete() && length > 0) {
            const qint64 heard = qMin(m_startFrame, length) + runFrame;
            m_frame = heard % length;
            m_wraps = int(heard / length);
        } else {
            m_frame = m_startFrame + runFrame;
        }
        if (m_loopsLeft >= 0)
            m_loopsLeft += wrapsBefore - m_wraps;
        m_runFrames = runFrame;
        m_ended = false;
    }
    m_fadingOut = true;
    m_rampTarget = 0.0;
    if (m_ramp <= 0.0)
        m_ended = true;
}

void PlaybackCursor::setLevel(double level)
{
    std::lock_guard lock(m_mutex);
    m_levelTarget = qBound(0.0, level, 1.0);
}

void PlaybackCursor::startAtLevel(double level)
{
    std::lock_guard lock(m_mutex);
    m_level = m_levelTarget = qBound(0.0, level, 1.0);
}

bool PlaybackCursor::atEnd() const
{
    std::lock_guard lock(m_mutex);
    return m_ended;
}

int PlaybackCursor::wraps() const
{
    std::lock_guard lock(m_mutex);
    return m_wraps;
}

void PlaybackCursor::setLoopsLeft(int loopsLeft)
{
    std::lock_guard lock(m_mutex);
    m_loopsLeft = loopsLeft < 0 ? -1 : loopsLeft;
}

int PlaybackCursor::bytesPerFrame() const
{
    return m_audio->bytesPerFrame();
}

int PlaybackCursor::sampleRate() const
{
    return m_audio->format().sampleRate();
}
