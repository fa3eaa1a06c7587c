#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// MP3 bytes decoded by libmpg123 with gapless trimming (MPG123_GAPLESS), as
// the player decodes them, into float samples so clipping stays visible.
struct DecodedAudio
{
    long rate = 0;
    int channels = 0;
    std::vector<float> left;
    std::vector<float> right;
    QString error; // empty on success
};

DecodedAudio decodeMp3(const QByteArray &mp3);
