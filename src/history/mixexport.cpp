// SPDX-License-Identifier: GPL-3.0-or-later
#include "mixexport.h"

#include "exportfile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Turns mixes into JSON text and back. Writing is direct: write() hands the text of json() to
// writeExportFile. Reading is guarded: read() takes a bounded number of bytes from the file and
// parse() judges them from the outside in, first the syntax, then the format mark and version,
// then the list and each mix in it. The first fault ends the parse, so a caller gets the complete
// list or null with one reason, and can store the result without sorting out good entries from
// bad.
const QString FormatName = QStringLiteral("hushvale-mixes");

QString mixPlace(qsizetype index, const QString &name)
{
    // Places count from 1 for the reader, so index 0 is "mix 1". The name is filled in last, so a
    // "%1" inside it stays as typed.
    return QStringLiteral("mix %1 (\"%2\")").arg(index + 1).arg(name);
}

} // namespace

namespace MixExport {

// Checks nothing itself. A level that is not finite would come out as null, which parse() refuses,
// so the mixes should have passed Mix::check before. An empty list gives a valid file with an
// empty "mixes".
QByteArray json(const QList<Mix> &mixes)
{
    QJsonArray list;
    for (const Mix &mix : mixes) {
        QJsonArray voices;
        for (const MixVoice &voice : mix.voices)
            voices.append(QJsonObject{{QStringLiteral("sound"), voice.sound}, {QStringLiteral("level"), voice.level}});
        list.append(QJsonObject{{QStringLiteral("name"), mix.name}, {QStringLiteral("voices"), voices}});
    }
    const QJsonObject document{{QStringLiteral("format"), FormatName},
                               {QStringLiteral("version"), FormatVersion},
                               {QStringLiteral("mixes"), list}};
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

bool write(const QString &filePath, const QList<Mix> &mixes, QString &error)
{
    return writeExportFile(filePath, json(mixes), error);
}

std::optional<QList<Mix>> read(const QString &filePath, const QStringList &knownSounds, QString &error)
{
    // Asked before opening, so that a folder gets a plain reason and not the system's wording for
    // a failed open or read.
    if (QFileInfo(filePath).isDir()) {
        error = QStringLiteral("%1 is a folder").arg(filePath);
        return std::nullopt;
    }
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read %1: %2").arg(filePath, file.errorString());
        return std::nullopt;
    }
    // Read no further than the limit, so that a huge file or a device that
    // never ends costs no more than that. A pipe gives what it has at each
    // read.
    QByteArray bytes;
    while (bytes.size() <= MaxFileBytes) {
        // Asks for one byte beyond the limit, which tells a file that just fits from one that is
        // too large. With 1048576 bytes in the file, the next request is for a single byte, gets
        // none, and the size stays within the limit; one byte more makes 1048577 and is refused
        // below.
        const QByteArray piece = file.read(MaxFileBytes + 1 - bytes.size());
        if (piece.isEmpty())
            break;
        bytes += piece;
    }
    if (bytes.size() > MaxFileBytes) {
        error = QStringLiteral("%1 is larger than %2 KiB; a file of mixes is far smaller")
                    .arg(filePath).arg(MaxFileBytes / 1024);
        return std::nullopt;
    }
    std::optional<QList<Mix>> mixes = parse(bytes, knownSounds, error);
    if (!mixes)
        error = filePath + QStringLiteral(": ") + error;
    return mixes;
}

std::optional<QList<Mix>> parse(const QByteArray &bytes, const QStringList &knownSounds, QString &error)
{
    // Repeated here because parse() can also be called with bytes that never went through read().
    if (bytes.size() > MaxFileBytes) {
        error = QStringLiteral("larger than %1 KiB; a file of mixes is far smaller").arg(MaxFileBytes / 1024);
        return std::nullopt;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        error = QStringLiteral("not JSON (%1 at byte %2)").arg(parseError.errorString()).arg(parseError.offset);
        return std::nullopt;
    }
    // object() gives an empty object when the top level is something else, such as a list, so the
    // lookup below does no harm and both cases end in the same message.
    const QJsonObject top = document.object();
    if (!document.isObject() || top.value(QStringLiteral("format")).toString() != FormatName) {
        error = QStringLiteral("not a file of saved mixes: it has no \"format\": \"%1\"").arg(FormatName);
        return std::nullopt;
    }
    const QJsonValue version = top.value(QStringLiteral("version"));
    // toInt() gives 0 for a number that is not whole or does not fit an int, so 1.5 is compared
    // with 0 and refused. 0 and -1 pass that comparison and fail the last test.
    if (!version.isDouble() || version.toDouble() != double(version.toInt()) || version.toInt() < 1) {
        error = QStringLiteral("\"version\" is not a whole number from 1");
        return std::nullopt;
    }
    if (version.toInt() > FormatVersion) {
        error = QStringLiteral("version %1 of the format, written by a newer release; this one reads version %2")
                    .arg(version.toInt()).arg(FormatVersion);
        return std::nullopt;
    }
    const QJsonValue list = top.value(QStringLiteral("mixes"));
    if (!list.isArray()) {
        error = QStringLiteral("\"mixes\" is not a list");
        return std::nullopt;
    }
    const QJsonArray entries = list.toArray();
    // Counted before anything is made of them.
    if (entries.size() > Mix::MaxMixes) {
        error = QStringLiteral("%1 mixes; at most %2 are kept").arg(entries.size()).arg(Mix::MaxMixes);
        return std::nullopt;
    }

    QList<Mix> mixes;
    // Kept name to index in the list, so that a repeated name can be reported with the place of
    // its first use.
    QHash<QString, qsizetype> places;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QJsonObject entry = entries.at(i).toObject();
        if (!entries.at(i).isObject()) {
            error = QStringLiteral("mix %1 is not an object ({ \"name\": …, \"voices\": […] })").arg(i + 1);
            return std::nullopt;
        }
        const QJsonValue name = entry.value(QStringLiteral("name"));
        if (!name.isString()) {
            error = QStringLiteral("mix %1 has no \"name\" text").arg(i + 1);
            return std::nullopt;
        }
        // Trimmed before the checks and the search for duplicates, so " Rain" and "Rain" count as
        // the same name.
        Mix mix{Mix::keptName(name.toString()), {}};
        const QJsonValue voices = entry.value(QStringLiteral("voices"));
        if (!voices.isArray()) {
            error = mixPlace(i, mix.name) + QStringLiteral(": \"voices\" is not a list");
            return std::nullopt;
        }
        const QJsonArray voiceList = voices.toArray();
        for (qsizetype j = 0; j < voiceList.size(); ++j) {
            const QJsonObject voice = voiceList.at(j).toObject();
            const QJsonValue sound = voice.value(QStringLiteral("sound"));
            const QJsonValue level = voice.value(QStringLiteral("level"));
            // Only the types are settled here; whether the sound is known and the level within
            // range is left to Mix::check. JSON has one kind of number, so a level written as 1
            // passes isDouble() just as 0.35 does, while "0.35" in quotes does not.
            if (!voiceList.at(j).isObject() || !sound.isString() || !level.isDouble()) {
                error = mixPlace(i, mix.name)
                    + QStringLiteral(": voice %1 is not { \"sound\": text, \"level\": a number from 0 to 1 }").arg(j + 1);
                return std::nullopt;
            }
            mix.voices.append(MixVoice{sound.toString(), level.toDouble()});
        }
        // Runs once all voices are in, since the rules on their number and on repeated sounds need
        // the whole mix. An empty "voices" list gets this far and is refused here.
        if (const MixError refused = mix.check(knownSounds); !refused.isNull()) {
            error = mixPlace(i, mix.name) + QStringLiteral(": ") + refused.description();
            return std::nullopt;
        }
        // The comparison is exact, so "rain" and "Rain" are two names. If the third mix repeats
        // the first, i is 2 and the stored index 0, and the message speaks of mix 3 and mix 1.
        if (const auto earlier = places.constFind(mix.name); earlier != places.cend()) {
            error = QStringLiteral("mix %1 has the same name as mix %2: \"%3\"").arg(i + 1).arg(*earlier + 1).arg(mix.name);
            return std::nullopt;
        }
        places.insert(mix.name, i);
        mixes.append(mix);
    }
    return mixes;
}

} // namespace MixExport
