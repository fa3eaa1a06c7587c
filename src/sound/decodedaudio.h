// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pcmformat.h"
#include <QByteArray>

#include <mutex>

// Interleaved 16-bit PCM of one whole sound, filled by the decoder while the
// player already reads from it. The decoder thread appends; the player's
// thread copies out. Everything below the available count never changes.
class DecodedAudio
{
public:
    DecodedAudio(const PcmFormat &format, qint64 expectedFrames);

    PcmFormat format() const { return m_format; }
    int bytesPerFrame() const { return m_bytesPerFrame; }

    void append(const char *data, qint64 bytes);
    // No more frames will come; the frame count is now exact.
    void finish();

    // Copies frames [from, from + frames) as far as they are decoded; returns
    // how many were copied. A null destination only counts them.
    qint64 copy(qint64 from, char *destination, qint64 frames) const;

    qint64 availableFrames() const;
    bool isComplete() const;
    // The exact length once complete; until then the decoder's estimate,
    // never less than what is already available.
    qint64 frameCount() const;
    double seconds(qint64 frames) const;

private:
    const PcmFormat m_format;
    const int m_bytesPerFrame;
    mutable std::mutex m_mutex;
    QByteArray m_pcm;
    qint64 m_expectedFrames;
    bool m_complete = false;
};
