#pragma once

#include <string>

// What a listener gets from an MP3 file: decoded by libmpg123 with gapless
// trimming, the way the player decodes it.
struct DecodedLevel
{
    std::size_t frames = 0;
    double lufs = 0.0;
    double peak = 0.0;
};

// Throws std::runtime_error when the file cannot be decoded.
DecodedLevel measureMp3(const std::string &path);
