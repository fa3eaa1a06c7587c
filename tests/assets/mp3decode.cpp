/*
 * Writes the MP3 bytes to a temporary file, lets libmpg123 open it by name, and splits the decoded
 * floats into left and right. Failures are reported through the result's error text.
 */
#include "mp3decode.h"

#include <QTemporaryFile>

#include <mpg123.h>

#include <memory>

DecodedAudio decodeMp3(const QByteArray &mp3)
{
    DecodedAudio out;
    QTemporaryFile file;
    // The flush matters because libmpg123 reads the file through its own handle and would miss
    // bytes still buffered here.
    if (!file.open() || file.write(mp3) != mp3.size() || !file.flush()) {
        out.error = QStringLiteral("cannot write a temporary file");
        return out;
    }

    int err = MPG123_OK;
    std::unique_ptr<mpg123_handle, void (*)(mpg123_handle *)> handle(mpg123_new(nullptr, &err), mpg123_delete);
    if (!handle) {
        out.error = QString::fromUtf8(mpg123_plain_strerror(err));
        return out;
    }
    mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
    // Clears the accepted formats first, so that only 44100 Hz float output remains allowed.
    mpg123_format_none(handle.get());
    mpg123_format(handle.get(), 44100, MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    if (mpg123_open(handle.get(), QFile::encodeName(file.fileName()).constData()) != MPG123_OK) {
        out.error = QString::fromUtf8(mpg123_strerror(handle.get()));
        return out;
    }
    int encoding = 0;
    if (mpg123_getformat(handle.get(), &out.rate, &out.channels, &encoding) != MPG123_OK) {
        out.error = QString::fromUtf8(mpg123_strerror(handle.get()));
        return out;
    }

    std::vector<float> buffer(16384);
    for (;;) {
        size_t done = 0;
        const int result = mpg123_read(handle.get(), buffer.data(), buffer.size() * sizeof(float), &done);
        const size_t samples = done / sizeof(float);
        // Samples are stored before the result is checked, so data arriving with a final status is
        // kept. A full stereo buffer of 16384 floats gives 8192 frames; mono fills both sides
        // alike.
        for (size_t i = 0; i + std::size_t(out.channels) <= samples; i += std::size_t(out.channels)) {
            out.left.push_back(buffer[i]);
            out.right.push_back(out.channels > 1 ? buffer[i + 1] : buffer[i]);
        }
        if (result == MPG123_DONE)
            break;
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT) {
            out.error = QString::fromUtf8(mpg123_strerror(handle.get()));
            break;
        }
    }
    mpg123_close(handle.get());
    return out;
}
