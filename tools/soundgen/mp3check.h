// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// What a listener gets from an MP3 file: decoded by libmpg123 with gapless
// trimming, the way the player decodes it.
struct DecodedLevel
{
    std::size_t frames = 0;
    double lufs = 0.0;
    double peak = 0.0;
    double shortTermMax = 0.0; // loudest 3 s, LUFS, played as a loop
    double phoneLufs = 0.0;    // integrated loudness through a phone speaker's high-pass
};

// Throws std::runtime_error when the file cannot be decoded.
DecodedLevel measureMp3(const std::string &path);
