// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

class Mp3Decoder;

// The sounds opened last, kept decoded, so that opening one again (a card
// tap and then play, or going back and forth between two sounds) decodes
// nothing. At most `capacity` sounds are kept; the one opened longest ago
// goes first. A kept decoder goes on decoding in the background after the
// player that opened it is gone. Used on one thread.
class DecodedSounds
{
public:
    explicit DecodedSounds(int capacity = 2);
    ~DecodedSounds();
    DecodedSounds(const DecodedSounds &) = delete;
    DecodedSounds &operator=(const DecodedSounds &) = delete;

    // The decoder of that file (a path or a ":/" resource): the kept one, or
    // a new one, which is kept. Null, with a description in error, when the
    // file cannot be read or is not MP3 audio; nothing is kept then.
    std::shared_ptr<Mp3Decoder> open(const QString &path, QString *error);

    // Reads and starts decoding the file, keeping nothing; the debug log
    // ("hushvale.sound") has one "decoding" line per call.
    static std::shared_ptr<Mp3Decoder> decode(const QString &path, QString *error);

    int capacity() const { return m_capacity; }
    int count() const { return int(m_kept.size()); }

private:
    struct Kept
    {
        QString path;
        QDateTime modified; // a file changed on disk is decoded again
        std::shared_ptr<Mp3Decoder> decoder;
    };

    int m_capacity;
    QList<Kept> m_kept; // most recently opened first
};
