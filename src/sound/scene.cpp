// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene.h"

#include "platform/base/programpages.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QResource>

#include <cmath>

namespace {

// Reads [low, high] (or one number for both) under `key`; absent: the default.
bool readRange(const QJsonObject &object, const QString &key, double min, double max, double *low, double *high,
               QString *why)
{
    const QJsonValue value = object.value(key);
    // With the key missing, *low and *high keep what the caller put there, so a default may lie
    // outside min to max: shuffleSeconds stays 0, meaning no shuffling, although a written value
    // must be at least 2. A JSON null is not missing; it fails below as neither a number nor a
    // pair.
    if (value.isUndefined())
        return true;
    if (value.isDouble()) {
        *low = *high = value.toDouble();
    } else {
        const QJsonArray range = value.toArray();
        if (!value.isArray() || range.size() != 2 || !range[0].isDouble() || !range[1].isDouble()) {
            *why = QStringLiteral("\"%1\" is not a number or a pair of numbers").arg(key);
            return false;
        }
        *low = range[0].toDouble();
        *high = range[1].toDouble();
    }
    // Once low is known not to exceed high, testing low against min and high against max covers
    // both ends. For levelDb, [-18, -6] passes and [-6, -18] fails on order. The outputs are
    // already written here, so a caller must drop them on false.
    if (*low > *high || *low < min || *high > max) {
        *why = QStringLiteral("\"%1\" must lie within %2 to %3, low first").arg(key).arg(min).arg(max);
        return false;
    }
    return true;
}

// The single-value partner of readRange(), with the same rule for a missing key; here *out changes
// only once the value has passed, and both limits are allowed.
bool readNumber(const QJsonObject &object, const QString &key, double min, double max, double *out, QString *why)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        return true;
    if (!value.isDouble() || value.toDouble() < min || value.toDouble() > max) {
        *why = QStringLiteral("\"%1\" must be a number from %2 to %3").arg(key).arg(min).arg(max);
        return false;
    }
    *out = value.toDouble();
    return true;
}

QString resolve(const QString &folder, const QString &file)
{
    return folder.isEmpty() ? file : folder + u'/' + file;
}

} // namespace

std::optional<Scene> Scene::parse(const QByteArray &json, const QString &folder, QString *error)
{
    QString why;
    const auto fail = [&](const QString &what) -> std::optional<Scene> {
        if (error)
            *error = what;
        return std::nullopt;
    };
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // Text that does not parse leaves a null document, so this one test refuses broken JSON as
    // well as valid JSON with an array at the top.
    if (!document.isObject())
        return fail(QStringLiteral("not a JSON object (%1)").arg(parseError.errorString()));
    const QJsonObject root = document.object();

    Scene scene;
    // A missing "beds", or one that is not an array, reads as an empty array and ends in the same
    // error.
    const QJsonArray beds = root.value(u"beds").toArray();
    if (beds.isEmpty())
        return fail(QStringLiteral("a scene needs at least one bed"));
    for (const QJsonValue &value : beds) {
        // An entry that is not an object becomes an empty one and is refused for having no "file".
        const QJsonObject object = value.toObject();
        SceneBed bed;
        const QString file = object.value(u"file").toString();
        if (file.isEmpty())
            return fail(QStringLiteral("a bed has no \"file\""));
        bed.file = resolve(folder, file);
        // The chain stops at the first bad value, so why describes that one.
        if (!readNumber(object, QStringLiteral("level"), 0, 1, &bed.level, &why)
            || !readNumber(object, QStringLiteral("driftDb"), 0, 12, &bed.driftDb, &why)
            || !readNumber(object, QStringLiteral("driftSeconds"), 1, 600, &bed.driftSeconds, &why)
            || !readRange(object, QStringLiteral("shuffleSeconds"), 2, 600, &bed.shuffleLowSeconds,
                          &bed.shuffleHighSeconds, &why))
            return fail(QStringLiteral("bed %1: %2").arg(file, why));
        // The order of the file is kept and matters: the first bed goes to the voice's own player,
        // the others to SceneLayers.
        scene.beds.append(bed);
    }

    // Events are optional: without the key the loop does not run.
    for (const QJsonValue &value : root.value(u"events").toArray()) {
        const QJsonObject object = value.toObject();
        SceneEventType type;
        type.name = object.value(u"name").toString();
        if (type.name.isEmpty())
            return fail(QStringLiteral("an event type has no \"name\""));
        for (const QJsonValue &variant : object.value(u"variants").toArray()) {
            if (variant.toString().isEmpty())
                return fail(QStringLiteral("event %1: a variant is not a file name").arg(type.name));
            type.variants.append(resolve(folder, variant.toString()));
        }
        if (type.variants.isEmpty())
            return fail(QStringLiteral("event %1: no \"variants\"").arg(type.name));
        // A low-pass of 0 (none) can only come from leaving the key out, since written values
        // start at 20.
        if (!readNumber(object, QStringLiteral("ratePerMinute"), 0.001, 600, &type.ratePerMinute, &why)
            || !readNumber(object, QStringLiteral("clustering"), 0, 0.95, &type.clustering, &why)
            || !readNumber(object, QStringLiteral("minGapSeconds"), 0, 3600, &type.minGapSeconds, &why)
            || !readRange(object, QStringLiteral("levelDb"), -96, 0, &type.levelDbLow, &type.levelDbHigh, &why)
            || !readRange(object, QStringLiteral("pan"), -1, 1, &type.panLow, &type.panHigh, &why)
            || !readRange(object, QStringLiteral("lowpassHz"), 20, 24000, &type.lowpassLowHz, &type.lowpassHighHz, &why))
            return fail(QStringLiteral("event %1: %2").arg(type.name, why));
        // 60 / rate is the average spacing in seconds, which must be longer than the gap. At 2 a
        // minute it is 30 s, so a gap of 4 fits; at 15 a minute it is 4 s, and the same gap is
        // refused. The lower limit on the rate rules out dividing by zero.
        if (60.0 / type.ratePerMinute <= type.minGapSeconds)
            return fail(QStringLiteral("event %1: a rate of %2 a minute cannot keep a gap of %3 s")
                            .arg(type.name).arg(type.ratePerMinute).arg(type.minGapSeconds));
        scene.events.append(type);
    }
    return scene;
}

std::optional<Scene> Scene::load(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    QString why;
    std::optional<Scene> scene = parse(file.readAll(), QFileInfo(path).path(), &why);
    // Compiled in, the scene lies between sounds: reading it brought their
    // pages into the mapping too.
    if (path.startsWith(u':')) {
        // Reached whether or not parse() accepted the scene, as the bytes have been read either
        // way.
        const QResource resource(path);
        releaseProgramPages(resource.data(), resource.size());
    }
    // The path is put before the reason from parse(); on success *error is left untouched.
    if (!scene && error)
        *error = QStringLiteral("%1: %2").arg(path, why);
    return scene;
}
