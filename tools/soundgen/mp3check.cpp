// SPDX-License-Identifier: GPL-3.0-or-later
#include "mp3check.h"

#include "loudness.h"

#include <mpg123.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

// Decodes a whole MP3 into memory as 44.1 kHz stereo floats, splits the channels and measures
// them. A unique_ptr owns the decoder handle, so a throw on the way still frees it. Length,
// loudness and sample peak come from the same decoded frames; the short-term and phone figures
// treat those frames as a loop.
DecodedLevel measureMp3(const std::string &path)
{
    int err = MPG123_OK;
    std::unique_ptr<mpg123_handle, void (*)(mpg123_handle *)> handle(mpg123_new(nullptr, &err), mpg123_delete);
    if (!handle)
        throw std::runtime_error(mpg123_plain_strerror(err));
    // Gapless trimming drops the encoder delay and padding, so the frame count can be compared
    // with the loop that was encoded.
    mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
    mpg123_format_none(handle.get());
    mpg123_format(handle.get(), 44100, MPG123_STEREO, MPG123_ENC_FLOAT_32);
    if (mpg123_open(handle.get(), path.c_str()) != MPG123_OK)
        throw std::runtime_error(mpg123_strerror(handle.get()));

    std::vector<float> left, right, buffer(16384);
    for (;;) {
        std::size_t bytes = 0;
        const int result = mpg123_read(handle.get(), buffer.data(), buffer.size() * sizeof(float), &bytes);
        // Samples are taken before the result is examined, because the last read can deliver audio
        // together with MPG123_DONE.
        for (std::size_t i = 0; i + 1 < bytes / sizeof(float); i += 2) {
            left.push_back(buffer[i]);
            right.push_back(buffer[i + 1]);
        }
        if (result == MPG123_DONE)
            break;
        // MPG123_NEW_FORMAT announces the output format, normally on the first read, and is no
        // failure.
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT)
            throw std::runtime_error(mpg123_strerror(handle.get()));
    }
    mpg123_close(handle.get());
    const std::size_t n = left.size();
    const std::vector<double> shortTerm = loudness::shortTermLoop(left.data(), right.data(), n, 44100);
    const std::vector<float> phoneLeft = loudness::highPassedLoop(left.data(), n, 44100, loudness::kPhoneSpeakerHz);
    const std::vector<float> phoneRight = loudness::highPassedLoop(right.data(), n, 44100, loudness::kPhoneSpeakerHz);
    return {n, loudness::integrated(left.data(), right.data(), n, 44100), loudness::samplePeak(left.data(), right.data(), n),
            shortTerm.empty() ? 0.0 : *std::max_element(shortTerm.begin(), shortTerm.end()),
            loudness::integrated(phoneLeft.data(), phoneRight.data(), n, 44100)};
}
