// SPDX-License-Identifier: GPL-3.0-or-later
#include "mp3decoder.h"

#include "decodedaudio.h"
#include "soundlog.h"

#include <mpg123.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace {

// About a quarter of a second at 44.1 kHz: enough for the output to start on
// while the worker decodes the rest at well over a thousand times real time.
constexpr qint64 FirstPartFrames = 11025;
// Holds 16384 stereo or 32768 mono frames of 16-bit samples, so one full chunk already covers the
// first part.
constexpr size_t ChunkBytes = 64 * 1024;

// MPG123_ERR only says that the handle holds the real reason; other codes explain themselves, as
// does the one mpg123_new gives when there is no handle to ask.
QString mpg123Error(mpg123_handle *handle, int code)
{
    if (handle && code == MPG123_ERR)
        return QString::fromUtf8(mpg123_strerror(handle));
    return QString::fromUtf8(mpg123_plain_strerror(code));
}

} // namespace

// libmpg123 reads through these callbacks from the encoded bytes in memory,
// which also serves files that live in the application's resources.
struct Mp3DecoderIo
{
    // At the end of the bytes this returns 0, which libmpg123 takes as the end of the file.
    static mpg123_ssize_t read(void *handle, void *buffer, size_t bytes)
    {
        auto *decoder = static_cast<Mp3Decoder *>(handle);
        const qint64 left = decoder->m_encoded.size() - decoder->m_readPosition;
        const qint64 count = std::clamp<qint64>(left, 0, static_cast<qint64>(bytes));
        std::memcpy(buffer, decoder->m_encoded.constData() + decoder->m_readPosition, static_cast<size_t>(count));
        decoder->m_readPosition += count;
        return static_cast<mpg123_ssize_t>(count);
    }

    static off_t seek(void *handle, off_t offset, int whence)
    {
        auto *decoder = static_cast<Mp3Decoder *>(handle);
        qint64 base = 0;
        if (whence == SEEK_CUR)
            base = decoder->m_readPosition;
        else if (whence == SEEK_END)
            base = decoder->m_encoded.size();
        else if (whence != SEEK_SET)
            return -1;
        // The end itself is a valid target: in 1000 bytes, SEEK_END with offset -128 gives 872 and
        // with 0 gives 1000, while 1001 is refused. A refused seek leaves the position as it was.
        const qint64 target = base + offset;
        if (target < 0 || target > decoder->m_encoded.size())
            return -1;
        decoder->m_readPosition = target;
        return static_cast<off_t>(target);
    }
};

Mp3Decoder::Mp3Decoder(QByteArray encoded)
    : m_encoded(std::move(encoded))
    , m_chunk(ChunkBytes, Qt::Uninitialized)
    , m_progress(std::make_unique<DecodeProgress>())
{
}

Mp3Decoder::~Mp3Decoder()
{
    // The worker uses the handle, so it must be joined before the handle is deleted. A stop is
    // noticed only between two batches of decodeRest().
    if (m_worker.joinable()) {
        m_worker.request_stop();
        m_worker.join();
    }
    if (m_handle)
        mpg123_delete(m_handle);
}

std::unique_ptr<Mp3Decoder> Mp3Decoder::open(QByteArray encoded, QString *error)
{
    std::unique_ptr<Mp3Decoder> decoder(new Mp3Decoder(std::move(encoded)));
    if (!decoder->start(error))
        return nullptr;
    return decoder;
}

// Decodes the first part on the caller's thread, so bad input is reported here. On failure the
// handle is left to the destructor.
bool Mp3Decoder::start(QString *error)
{
    static std::once_flag initialised;
    std::call_once(initialised, [] { mpg123_init(); });

    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };

    if (m_encoded.isEmpty())
        return fail(QStringLiteral("the file is empty"));

    int code = MPG123_OK;
    m_handle = mpg123_new(nullptr, &code);
    if (!m_handle)
        return fail(mpg123Error(nullptr, code));

    mpg123_param(m_handle, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET | MPG123_NO_FRANKENSTEIN, 0.0);
    // Keep the file's own rate and channels; always 16-bit samples.
    mpg123_format_none(m_handle);
    const long *rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i)
        mpg123_format(m_handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);

    // The callbacks must be in place before the handle is opened. They get `this` as their handle,
    // so the decoder has to stay at one address; no cleanup callback is given because libmpg123
    // does not own it.
    code = mpg123_replace_reader_handle(m_handle, &Mp3DecoderIo::read, &Mp3DecoderIo::seek, nullptr);
    if (code == MPG123_OK)
        code = mpg123_open_handle(m_handle, this);
    if (code != MPG123_OK)
        return fail(mpg123Error(m_handle, code));

    long rate = 0;
    int channels = 0;
    int encoding = 0;
    code = mpg123_getformat(m_handle, &rate, &channels, &encoding);
    if (code != MPG123_OK)
        return fail(QStringLiteral("not MP3 audio (%1)").arg(mpg123Error(m_handle, code)));
    // The format found first is the format of the whole sound.
    mpg123_format_none(m_handle);
    mpg123_format(m_handle, rate, channels, encoding);

    const PcmFormat format(static_cast<int>(rate), channels);
    // A negative result means the length could not be told, and is passed on as 0.
    const off_t length = mpg123_length(m_handle); // exact when the file has a LAME tag
    m_audio = std::make_shared<DecodedAudio>(format, length > 0 ? static_cast<qint64>(length) : 0);

    // The result is ignored on purpose: a sound shorter than the first part returns false here and
    // is still good. Only no frames at all is a failure.
    decodeAtLeast(FirstPartFrames);
    if (m_audio->availableFrames() == 0)
        return fail(QStringLiteral("not MP3 audio (no frame could be decoded)"));
    return true;
}

// Counts from what is already decoded and may overshoot by most of a chunk: from 0, a target of
// 11025 can end at 16384 stereo frames. False means nothing more will come, at the end or after an
// error.
bool Mp3Decoder::decodeAtLeast(qint64 frames)
{
    const qint64 target = m_audio->availableFrames() + frames;
    while (m_audio->availableFrames() < target) {
        size_t done = 0;
        const int code = mpg123_read(m_handle, reinterpret_cast<unsigned char *>(m_chunk.data()),
                                     static_cast<size_t>(m_chunk.size()), &done);
        // The last samples can arrive together with MPG123_DONE or an error, so they are kept
        // before the code is looked at.
        if (done > 0)
            m_audio->append(m_chunk.constData(), static_cast<qint64>(done));
        if (code == MPG123_OK || code == MPG123_NEW_FORMAT)
            continue;
        if (code != MPG123_DONE)
            qCWarning(lcSound) << "decoding stopped early:" << mpg123Error(m_handle, code);
        return false;
    }
    return true;
}

void Mp3Decoder::decodeRest(std::stop_token stop)
{
    if (!m_handle)
        return;
    bool more = true;
    // Each batch is 176400 frames, four seconds of sound at 44.1 kHz, which bounds how long a stop
    // request waits.
    while (more && !stop.stop_requested())
        more = decodeAtLeast(FirstPartFrames * 16);
    m_audio->finish();
    // The encoded bytes and the decoder are no longer needed.
    mpg123_delete(m_handle);
    // Null tells the destructor not to delete it again and decodeRestInBackground() that nothing
    // is left to decode.
    m_handle = nullptr;
    m_encoded = QByteArray();
    m_chunk = QByteArray();
}

void Mp3Decoder::decodeRestInBackground()
{
    // A worker that has finished stays joinable until joined, so a second call never starts
    // another.
    if (m_worker.joinable() || !m_handle)
        return;
    m_worker = std::jthread([this](std::stop_token stop) {
        decodeRest(stop);
        // Queued to the progress object's thread; the destructor joins this
        // thread before the object goes.
        if (!stop.stop_requested())
            QMetaObject::invokeMethod(m_progress.get(), &DecodeProgress::finished, Qt::QueuedConnection);
    });
}
