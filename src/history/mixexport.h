// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "mix.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Saved mixes as a small JSON file, written by --export-mixes and read by
// --import-mixes:
//
//   {
//     "format": "hushvale-mixes",
//     "version": 1,
//     "mixes": [
//       { "name": "Rainy study",
//         "voices": [ { "sound": "Rain", "level": 1 },
//                     { "sound": "Fire", "level": 0.35 } ] }
//     ]
//   }
//
// Mixes in their shown order, voices in theirs (the first is the main
// sound). A level is a number from 0 (silent) to 1 (as the sound was made),
// as the store keeps it, so a level goes out and comes back exactly. Keys
// not named here are passed over; a later version of the format is refused.
namespace MixExport {

inline constexpr int FormatVersion = 1;
// A file of Mix::MaxMixes mixes of Mix::MaxVoices voices each is well
// under this; a larger one is refused before it is parsed.
inline constexpr qint64 MaxFileBytes = 1024 * 1024;

QByteArray json(const QList<Mix> &mixes);

// Writes the JSON to `filePath` whole or not at all. False with `error`
// saying why when it cannot.
bool write(const QString &filePath, const QList<Mix> &mixes, QString &error);

// The mixes of a file, each checked as the store would check it (sounds
// against `knownSounds`), names without white space at either end and none
// twice, at most Mix::MaxMixes. Null with `error` set to one line saying
// what is wrong and where when the file is not all good.
std::optional<QList<Mix>> read(const QString &filePath, const QStringList &knownSounds, QString &error);
// The same for the file's bytes.
std::optional<QList<Mix>> parse(const QByteArray &bytes, const QStringList &knownSounds, QString &error);

} // namespace MixExport
