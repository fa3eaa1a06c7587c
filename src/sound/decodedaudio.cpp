// SPDX-License-Identifier: GPL-3.0-or-later
#include "decodedaudio.h"

#include <algorithm>
#include <cstring>

// Keeps one growing byte buffer behind a mutex: append() extends it, copy() hands out what is
// there, and finish() marks it complete. Counts are derived from the buffer's size by whole
// division, so a frame that has arrived only in part is not yet counted.
DecodedAudio::DecodedAudio(const PcmFormat &format, qint64 expectedFrames)
    : m_format(format)
    , m_bytesPerFrame(format.bytesPerFrame())
    , m_expectedFrames(std::max<qint64>(expectedFrames, 0))
{
    // One allocation up front when the length is known from the file's tag.
    m_pcm.reserve(m_expectedFrames * m_bytesPerFrame);
}

void DecodedAudio::append(const char *data, qint64 bytes)
{
    std::lock_guard lock(m_mutex);
    m_pcm.append(data, bytes);
}

void DecodedAudio::finish()
{
    std::lock_guard lock(m_mutex);
    m_complete = true;
    // Gives back unused reserve. This can move the bytes, so it needs the lock that copy() holds
    // while reading.
    m_pcm.squeeze();
}

qint64 DecodedAudio::copy(qint64 from, char *destination, qint64 frames) const
{
    std::lock_guard lock(m_mutex);
    const qint64 available = m_pcm.size() / m_bytesPerFrame;
    // With 1000 frames available, asking for 300 from 900 gives 100, and from 1200 gives 0. A
    // negative request counts as 0, since clamp needs ordered bounds.
    const qint64 count = std::clamp<qint64>(available - from, 0, std::max<qint64>(frames, 0));
    if (destination && count > 0)
        std::memcpy(destination, m_pcm.constData() + from * m_bytesPerFrame, count * m_bytesPerFrame);
    return count;
}

qint64 DecodedAudio::availableFrames() const
{
    std::lock_guard lock(m_mutex);
    return m_pcm.size() / m_bytesPerFrame;
}

bool DecodedAudio::isComplete() const
{
    std::lock_guard lock(m_mutex);
    return m_complete;
}

qint64 DecodedAudio::frameCount() const
{
    std::lock_guard lock(m_mutex);
    const qint64 available = m_pcm.size() / m_bytesPerFrame;
    // The estimate may have been too high, so the count can drop once complete.
    return m_complete ? available : std::max(available, m_expectedFrames);
}

double DecodedAudio::seconds(qint64 frames) const
{
    return m_format.sampleRate() > 0 ? double(frames) / m_format.sampleRate() : 0.0;
}
