// SPDX-License-Identifier: GPL-3.0-or-later
#include "playbackcursor.h"

#include <algorithm>

#include <cmath>

PlaybackCursor::PlaybackCursor(QByteArray encoded, const PcmFormat &format, qint64 length, qint64 startFrame,
                               int loopsLeft, const BedShuffle &shuffle, qint64 shuffledFrom, int aheadMs)
    : m_format(format)
    , m_stream(std::move(encoded), format, length, startFrame, loopsLeft, shuffle, shuffledFrom, aheadMs)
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
    if (levelTarget != m_seenTarget) {
        m_seenTarget = levelTarget;
        m_levelBeforeChange = m_level;
        m_changeMetAt = m_stream.readFrames() - frames; // the first frame of this read
    }
    if (m_ramp == m_rampTarget && m_level == levelTarget) {
        if (!destination || (m_ramp == 1.0 && m_level == 1.0 && !m_shaped && m_drift.isNone()))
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
    const auto put = [&](qint64 f, double gain) {
        if (m_shaped && channels == 2) {
            qint16 *frame = samples + f * 2;
            m_held[0] += m_lowpass * (frame[0] - m_held[0]);
            m_held[1] += m_lowpass * (frame[1] - m_held[1]);
            frame[0] = toSample(m_held[0] * gain * m_toLeft);
            frame[1] = toSample(m_held[1] * gain * m_toRight);
            return;
        }
        for (int c = 0; c < channels; ++c) {
            qint16 &sample = samples[f * channels + c];
            sample = toSample(sample * gain);
        }
    };
    // The wander moves over seconds: worked out at every DriftKnot-th frame
    // of the sound's time and straight between, so a frame's gain does not
    // depend on where a read began. Between two knots, once the ramps have
    // arrived, only the wander moves: that stretch is one plain loop (the
    // ramps' per-frame steps are what made every frame slow).
    const qint64 first = m_driftFrom + m_stream.readFrames() - frames;
    qint64 f = 0;
    while (f < frames) {
        const qint64 at = first + f;
        qint64 knot = 0;
        double driftAtKnot = 1.0;
        double driftStep = 0.0;
        qint64 end = frames;
        if (!m_drift.isNone()) {
            knot = at - at % DriftKnot;
            driftAtKnot = m_drift.gainAt(knot);
            driftStep = (m_drift.gainAt(knot + DriftKnot) - driftAtKnot) / double(DriftKnot);
            end = qMin(frames, f + knot + DriftKnot - at);
        }
        for (; f < end && (m_ramp != m_rampTarget || m_level != levelTarget); ++f) {
            m_ramp = towards(m_ramp, m_rampTarget, m_ramp < m_rampTarget ? m_upStep : m_step);
            m_level = towards(m_level, levelTarget, m_step);
            put(f, m_ramp * m_level * (driftAtKnot + driftStep * double(first + f - knot)));
        }
        const double steady = m_ramp * m_level;
        // A plain stereo sound, the common case, without put()'s choices,
        // in a loop the compiler vectorises: the frame's place past the knot
        // (under DriftKnot) as a 32-bit count, the same gains to the bit.
        if (!m_shaped && channels == 2) {
            const int past = m_drift.isNone() ? 0 : int(first + f - knot);
            const int count = int(end - f);
            qint16 *stereo = samples + f * 2;
            for (int i = 0; i < count; ++i) {
                const double gain = steady * (driftAtKnot + driftStep * double(past + i));
                stereo[2 * i] = toSample(stereo[2 * i] * gain);
                stereo[2 * i + 1] = toSample(stereo[2 * i + 1] * gain);
            }
            f = end;
        } else if (channels == 2) {
            // A placed one (an event): the filter's state in registers, not
            // read from the object and written back at every sample.
            const int past = m_drift.isNone() ? 0 : int(first + f - knot);
            const int count = int(end - f);
            qint16 *stereo = samples + f * 2;
            double left = m_held[0];
            double right = m_held[1];
            for (int i = 0; i < count; ++i) {
                const double gain = steady * (driftAtKnot + driftStep * double(past + i));
                left += m_lowpass * (stereo[2 * i] - left);
                right += m_lowpass * (stereo[2 * i + 1] - right);
                stereo[2 * i] = toSample(left * gain * m_toLeft);
                stereo[2 * i + 1] = toSample(right * gain * m_toRight);
            }
            m_held[0] = left;
            m_held[1] = right;
            f = end;
        }
        for (; f < end; ++f)
            put(f, steady * (driftAtKnot + driftStep * double(first + f - knot)));
    }
}

void PlaybackCursor::shape(double pan, double lowpassHz)
{
    pan = qBound(-1.0, pan, 1.0);
    // Equal power: the middle gives each side 1/sqrt(2), a side all of it.
    const double angle = (pan + 1.0) * M_PI / 4.0;
    m_toLeft = std::cos(angle);
    m_toRight = std::sin(angle);
    m_lowpass = lowpassHz > 0 ? 1.0 - std::exp(-2.0 * M_PI * lowpassHz / double(sampleRate())) : 1.0;
    m_shaped = true;
}

void PlaybackCursor::drift(const LevelDrift &drift, qint64 atFrame)
{
    m_drift = drift;
    m_driftFrom = atFrame;
}

void PlaybackCursor::fadeOut(qint64 runFrame)
{
    if (runFrame >= 0 && runFrame < m_stream.readFrames()) {
        // Read again from there, as the frames from there on were not heard.
        readAgainFrom(runFrame);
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
        readAgainFrom(runFrame);
        if (!m_fadingOut)
            m_ended = false;
    }
}

void PlaybackCursor::readAgainFrom(qint64 runFrame)
{
    // Heard there was the level from before the change, or partway down
    // its ramp: the ramp goes on from there, as the first reading had it.
    if (m_changeMetAt >= 0) {
        const double steps = double(qMax<qint64>(0, runFrame - m_changeMetAt));
        m_level = towards(m_levelBeforeChange, m_seenTarget, m_step * steps);
    }
    m_stream.rewindTo(runFrame);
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
