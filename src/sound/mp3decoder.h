// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>
#include <thread>

class DecodedAudio;
struct mpg123_handle_struct;

// Says, on the thread that made the decoder, that the whole sound is decoded.
class DecodeProgress : public QObject
{
    Q_OBJECT

signals:
    void finished();
};

// Decodes one MP3 into memory with libmpg123, with gapless trimming of the
// encoder's delay and padding, so the PCM is exactly the encoded sound and a
// loop can wrap without a gap. Opening decodes the first part at once (so a
// file that is not MP3 audio fails right there); the rest is decoded on a
// worker thread while the player already plays the beginning.
class Mp3Decoder
{
public:
    ~Mp3Decoder();
    Mp3Decoder(const Mp3Decoder &) = delete;
    Mp3Decoder &operator=(const Mp3Decoder &) = delete;

    // Null, with a description in error, when the bytes are not MP3 audio.
    static std::unique_ptr<Mp3Decoder> open(QByteArray encoded, QString *error);

    std::shared_ptr<DecodedAudio> audio() const { return m_audio; }

    // Decodes the rest on this thread; marks the audio complete.
    void decodeRest(std::stop_token stop = {});
    // The same on a worker thread, once (later calls do nothing); progress()
    // then tells of the end. The destructor stops the worker and waits for it.
    void decodeRestInBackground();
    DecodeProgress *progress() const { return m_progress.get(); }

private:
    Mp3Decoder(QByteArray encoded);
    bool start(QString *error);
    // Decodes until at least the given number of frames were added or the
    // stream ended; returns false at the end (or on an unrecoverable error).
    bool decodeAtLeast(qint64 frames);

    QByteArray m_encoded;
    qint64 m_readPosition = 0;
    mpg123_handle_struct *m_handle = nullptr;
    std::shared_ptr<DecodedAudio> m_audio;
    QByteArray m_chunk;
    std::unique_ptr<DecodeProgress> m_progress;
    std::jthread m_worker;

    friend struct Mp3DecoderIo;
};
