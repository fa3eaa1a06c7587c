// SPDX-License-Identifier: GPL-3.0-or-later
#include "mp3stream.h"

#include "platform/base/programpages.h"
#include "soundlog.h"

#include <mpg123.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace {

// What the decoder has read of a sound compiled into the program is given
// back in steps of this much (and at every seek), so a sound playing keeps
// only the pages being decoded resident, not every page it went through.
constexpr qint64 ReleaseBytes = 64 * 1024;

// MPG123_ERR only says that something failed; the detail is kept in the handle. Other codes, and a
// handle that was never made, are looked up by the code alone.
QString mpg123Error(mpg123_handle *handle, int code)
{
    if (handle && code == MPG123_ERR)
        return QString::fromUtf8(mpg123_strerror(handle));
    return QString::fromUtf8(mpg123_plain_strerror(code));
}

} // namespace

// libmpg123 reads through these callbacks from the bytes in memory, which
// also serves files that live in the application's resources.
struct Mp3StreamIo
{
    static mpg123_ssize_t read(void *handle, void *buffer, size_t bytes)
    {
        auto *stream = static_cast<Mp3Stream *>(handle);
        const qint64 left = stream->m_encoded.size() - stream->m_readPosition;
        const qint64 count = std::clamp<qint64>(left, 0, static_cast<qint64>(bytes));
        std::memcpy(buffer, stream->m_encoded.constData() + stream->m_readPosition, static_cast<size_t>(count));
        stream->m_readPosition += count;
        if (stream->m_readPosition - stream->m_releasedFrom >= ReleaseBytes)
            stream->releaseRead();
        return static_cast<mpg123_ssize_t>(count);
    }

    static off_t seek(void *handle, off_t offset, int whence)
    {
        auto *stream = static_cast<Mp3Stream *>(handle);
        qint64 base = 0;
        if (whence == SEEK_CUR)
            base = stream->m_readPosition;
        else if (whence == SEEK_END)
            base = stream->m_encoded.size();
        else if (whence != SEEK_SET)
            return -1;
        const qint64 target = base + offset;
        if (target < 0 || target > stream->m_encoded.size())
            return -1;
        // Skipping ahead (the scan skips every frame's body) leaves the
        // skipped bytes to the next step given back, with the headers read
        // on every page between.
        if (target < stream->m_releasedFrom) {
            stream->releaseRead();
            stream->m_releasedFrom = target;
        }
        stream->m_readPosition = target;
        return static_cast<off_t>(target);
    }
};

Mp3Stream::Mp3Stream(QByteArray encoded)
    : m_encoded(std::move(encoded))
{
}

Mp3Stream::~Mp3Stream()
{
    if (m_handle)
        mpg123_delete(m_handle);
    releaseRead();
}

void Mp3Stream::releaseRead()
{
    const qint64 to = qMax(m_readPosition, m_releasedFrom);
    releaseProgramPages(m_encoded.constData() + m_releasedFrom, to - m_releasedFrom);
    m_releasedFrom = to;
}

std::unique_ptr<Mp3Stream> Mp3Stream::open(QByteArray encoded, QString *error)
{
    // The constructor is private, so make_unique cannot call it. If start() fails, the destructor
    // frees whatever handle it had made.
    std::unique_ptr<Mp3Stream> stream(new Mp3Stream(std::move(encoded)));
    if (!stream->start(error))
        return nullptr;
    return stream;
}

bool Mp3Stream::start(QString *error)
{
    // Library setup runs once per process, even when several threads open their first stream
    // together.
    static std::once_flag initialised;
    std::call_once(initialised, [] { mpg123_init(); });

    // The result is false, so a caller can report and return in one statement; a null error is
    // allowed.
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
    // Set before reopen() opens the stream, so the trimming applies from the first frame.
    mpg123_param(m_handle, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET | MPG123_NO_FRANKENSTEIN, 0.0);
    // No cleanup callback: the handle given to libmpg123 is this object, which it must not free.
    code = mpg123_replace_reader_handle(m_handle, &Mp3StreamIo::read, &Mp3StreamIo::seek, nullptr);
    if (code != MPG123_OK)
        return fail(mpg123Error(m_handle, code));
    if (!reopen(error))
        return false;

    // One piece decoded, so bytes that only look like MP3 fail here.
    qint16 probe[2 * 1152];
    // Counted in frames, so 1152 for mono and 576 for stereo: 1152 samples either way, within the
    // probe's 2304.
    if (read(probe, 1152 / m_format.channelCount()) == 0)
        return fail(QStringLiteral("not MP3 audio (no frame could be decoded)"));
    // Goes back to the start, or the first real read would miss the probed frames. As fail() gives
    // false, the result is true only when the seek worked.
    return seek(0) || fail(QStringLiteral("not MP3 audio (it cannot be read again)"));
}

bool Mp3Stream::reopen(QString *error)
{
    // Opening afresh from the first byte gives exactly the first samples of
    // the first decode, which is what a loop needs at its seam.
    mpg123_close(m_handle);
    releaseRead();
    m_readPosition = m_releasedFrom = 0;
    // Keep the file's own rate and channels; always 16-bit samples.
    mpg123_format_none(m_handle);
    const long *rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i)
        mpg123_format(m_handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    int code = mpg123_open_handle(m_handle, this);
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (code == MPG123_OK)
        code = mpg123_getformat(m_handle, &rate, &channels, &encoding);
    if (code != MPG123_OK) {
        if (error)
            *error = QStringLiteral("not MP3 audio (%1)").arg(mpg123Error(m_handle, code));
        return false;
    }
    // The format found first is the format of the whole sound.
    mpg123_format_none(m_handle);
    mpg123_format(m_handle, rate, channels, encoding);
    if (!m_format.sampleRate()) {
        m_format = PcmFormat(int(rate), channels);
        // The frame index makes seeking exact; the length is exact with the
        // encoder's tag, and the decoder's own count otherwise.
        mpg123_scan(m_handle);
        const off_t length = mpg123_length(m_handle);
        m_frames = length > 0 ? qint64(length) : 0;
    }
    m_position = 0;
    return true;
}

qint64 Mp3Stream::read(qint16 *destination, qint64 frames)
{
    const int frameBytes = m_format.bytesPerFrame();
    // With 1000 frames in all and the position at 900, a request for 512 becomes 100.
    frames = std::min(frames, m_frames > 0 ? m_frames - m_position : frames);
    qint64 done = 0;
    while (done < frames) {
        size_t bytes = 0;
        const int code = mpg123_read(m_handle, reinterpret_cast<unsigned char *>(destination + done * m_format.channelCount()),
                                     size_t(frames - done) * size_t(frameBytes), &bytes);
        // Counted before the code is looked at, as the last samples can arrive together with
        // MPG123_DONE.
        done += qint64(bytes) / frameBytes;
        // A new format is a notice, not an error, and may come with no samples.
        if (code == MPG123_OK || code == MPG123_NEW_FORMAT)
            continue;
        // The caller sees an error only as a short read, like the end of the sound, so it is
        // logged.
        if (code != MPG123_DONE)
            qCWarning(lcSound) << "decoding stopped early:" << mpg123Error(m_handle, code);
        break;
    }
    m_position += done;
    return done;
}

bool Mp3Stream::seek(qint64 frame)
{
    frame = std::clamp<qint64>(frame, 0, m_frames);
    if (frame == 0)
        return reopen(nullptr);
    const off_t reached = mpg123_seek(m_handle, off_t(frame), SEEK_SET);
    if (reached < 0)
        return false;
    // The frame actually reached is kept, so position() agrees with the decoder.
    m_position = qint64(reached);
    return true;
}

// Moves the read position: first to the start, then past the last frame decoded.
QByteArray Mp3Stream::decodeAll()
{
    seek(0);
    QByteArray pcm(m_frames * m_format.bytesPerFrame(), Qt::Uninitialized);
    const qint64 got = read(reinterpret_cast<qint16 *>(pcm.data()), m_frames);
    // The buffer was not initialised, so any part the decoder did not fill is cut off.
    pcm.truncate(got * m_format.bytesPerFrame());
    return pcm;
}
