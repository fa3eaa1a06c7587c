// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pcmformat.h"

#include <QByteArray>
#include <QString>

#include <memory>

struct mpg123_handle_struct;

// Decodes one MP3 from its compressed bytes in memory with libmpg123, in
// gapless mode, so the PCM is exactly the encoded sound (no encoder delay,
// no padding) and a loop can go back to the first sample without a gap. It
// decodes as it is read, a piece at a time; nothing of the whole sound is
// kept. Used on one thread at a time.
class Mp3Stream
{
public:
    ~Mp3Stream();
    Mp3Stream(const Mp3Stream &) = delete;
    Mp3Stream &operator=(const Mp3Stream &) = delete;

    // Null, with a description in error, when the bytes are not MP3 audio
    // (the first frame is decoded to find out).
    static std::unique_ptr<Mp3Stream> open(QByteArray encoded, QString *error);

    PcmFormat format() const { return m_format; }
    // The exact length in frames (the whole file is scanned, not decoded).
    qint64 frameCount() const { return m_frames; }
    // The frame the next read starts at.
    qint64 position() const { return m_position; }
    const QByteArray &encoded() const { return m_encoded; }

    // Decodes up to `frames` frames into `destination` (interleaved 16-bit);
    // fewer only at the end of the sound. Never past frameCount().
    qint64 read(qint16 *destination, qint64 frames);
    // The next read starts at that frame (clamped to the sound).
    bool seek(qint64 frame);

    // The whole sound, decoded: for tools and tests, never the player.
    QByteArray decodeAll();

private:
    explicit Mp3Stream(QByteArray encoded);
    bool start(QString *error);
    bool reopen(QString *error);
    // Gives back the pages read since the last time (a sound compiled into
    // the program; nothing for bytes elsewhere).
    void releaseRead();

    QByteArray m_encoded;
    qint64 m_readPosition = 0;
    qint64 m_releasedFrom = 0; // read from here on and not yet given back
    mpg123_handle_struct *m_handle = nullptr;
    PcmFormat m_format;
    qint64 m_frames = 0;
    qint64 m_position = 0;

    friend struct Mp3StreamIo;
};
