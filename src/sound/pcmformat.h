// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDebug>

#include <algorithm>
#include <cmath>

// The layout of a decoded sound: interleaved signed 16-bit samples at the
// file's own rate and channel count. (Qt Multimedia's QAudioFormat would say
// the same, but would load that whole library for three numbers.)
class PcmFormat
{
public:
    PcmFormat() = default;
    PcmFormat(int sampleRate, int channelCount)
        : m_sampleRate(sampleRate)
        , m_channelCount(channelCount)
    {
    }

    int sampleRate() const { return m_sampleRate; }
    int channelCount() const { return m_channelCount; }
    int bytesPerFrame() const { return m_channelCount * int(sizeof(qint16)); }
    // How many frames last that many milliseconds.
    qint64 framesIn(qint64 ms) const { return qint64(m_sampleRate) * ms / 1000; }

    friend bool operator==(const PcmFormat &, const PcmFormat &) = default;

private:
    int m_sampleRate = 0;
    int m_channelCount = 0;
};

// A scaled sample back to 16 bits: rounded half away from zero and held to
// the range, without a call into libm for every sample (the half is a copy
// of the sign). A NaN, which no level lets through, comes out as -32768.
inline qint16 toSample(double value)
{
    const double held = std::min(32767.0, std::max(-32768.0, value));
    return qint16(held + std::copysign(0.5, held));
}

inline QDebug operator<<(QDebug debug, const PcmFormat &format)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << format.sampleRate() << " Hz, " << format.channelCount() << " channels, 16-bit";
    return debug;
}
