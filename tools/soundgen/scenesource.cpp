// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenesource.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace {

// Reads a hand-written scene description from JSON into a SceneSource, checking values as it goes,
// and builds the file names of event variants. The two read helpers leave an absent key at its
// default but reject a present one of the wrong type. Problems they or the reader find end in
// fail, which throws with the path in front and never returns, so the code after a check can rely
// on it. The first problem stops the reading, and no partial scene is returned.
[[noreturn]] void fail(const std::string &path, const std::string &what)
{
    throw std::runtime_error(path + ": " + what);
}

// Leaves low and high untouched when the key is absent. A value that is not an array converts to
// an empty one and so fails the size check; equal numbers are accepted.
void readPair(const QJsonObject &object, const char *key, double *low, double *high, const std::string &path)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined())
        return;
    const QJsonArray pair = value.toArray();
    if (pair.size() != 2 || !pair[0].isDouble() || !pair[1].isDouble() || pair[0].toDouble() > pair[1].toDouble())
        fail(path, std::string("\"") + key + "\" is not a pair of numbers, low first");
    *low = pair[0].toDouble();
    *high = pair[1].toDouble();
}

// An explicit null is not undefined, so it is an error and does not select the fallback.
double readNumber(const QJsonObject &object, const char *key, double fallback, const std::string &path)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined())
        return fallback;
    if (!value.isDouble())
        fail(path, std::string("\"") + key + "\" is not a number");
    return value.toDouble();
}

} // namespace

SceneSource readSceneSource(const std::string &path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        fail(path, file.errorString().toStdString());
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    // Covers both broken JSON, where the parser yields a null document, and well-formed JSON with
    // an array at the top.
    if (!document.isObject())
        fail(path, "not a JSON object: " + error.errorString().toStdString());
    const QJsonObject root = document.object();
    SceneSource scene;
    scene.bedLevel = readNumber(root, "bedLevel", 1.0, path);
    if (scene.bedLevel <= 0.0 || scene.bedLevel > 1.0)
        fail(path, "\"bedLevel\" must lie above 0 and up to 1");
    scene.levelDb = readNumber(root, "levelDb", 0.0, path);
    if (!std::isfinite(scene.levelDb) || std::fabs(scene.levelDb) > 40.0)
        fail(path, "\"levelDb\" must lie within -40 and 40");
    scene.bedDriftDb = readNumber(root, "bedDriftDb", 0.0, path);
    scene.bedDriftSeconds = readNumber(root, "bedDriftSeconds", 20.0, path);
    // The seconds are checked even when the drift is 0 and goes unused.
    if (scene.bedDriftDb < 0.0 || scene.bedDriftDb > 12.0 || scene.bedDriftSeconds < 1.0 || scene.bedDriftSeconds > 600.0)
        fail(path, "\"bedDriftDb\" must lie within 0 and 12, \"bedDriftSeconds\" within 1 and 600");
    readPair(root, "bedShuffleSeconds", &scene.bedShuffleLow, &scene.bedShuffleHigh, path);
    // A low of 0, the default, skips the check. Otherwise readPair has already ensured low <=
    // high, so testing the low end against 2 and the high end against 600 bounds both.
    if (scene.bedShuffleLow != 0.0 && (scene.bedShuffleLow < 2.0 || scene.bedShuffleHigh > 600.0))
        fail(path, "\"bedShuffleSeconds\" must lie within 2 and 600");
    // Without an "events" array the loop has nothing to visit, and the scene is the bed alone.
    for (const QJsonValue &value : root.value(QLatin1String("events")).toArray()) {
        // An entry that is not an object becomes an empty one and is then rejected for its missing
        // name.
        const QJsonObject object = value.toObject();
        EventSource event;
        event.name = object.value(QLatin1String("name")).toString().toStdString();
        if (event.name.empty())
            fail(path, "an event has no \"name\"");
        // The fallback of 0 fails the range check, which makes the key required. Fractions are cut
        // first: 2.7 counts as 2, and 0.5 becomes 0 and is refused.
        event.count = int(readNumber(object, "count", 0, path));
        if (event.count < 1 || event.count > 99)
            fail(path, event.name + ": \"count\" must be 1 to 99");
        event.ratePerMinute = readNumber(object, "ratePerMinute", 1.0, path);
        event.clustering = readNumber(object, "clustering", 0.0, path);
        event.minGapSeconds = readNumber(object, "minGapSeconds", 0.0, path);
        // Checked separately because readPair accepts a missing key silently, which would leave
        // the event at 0 to 0 over the bed.
        if (!object.contains(QLatin1String("aboveBedLu")))
            fail(path, event.name + ": no \"aboveBedLu\"");
        readPair(object, "aboveBedLu", &event.aboveLow, &event.aboveHigh, path);
        readPair(object, "pan", &event.panLow, &event.panHigh, path);
        readPair(object, "lowpassHz", &event.lowpassLow, &event.lowpassHigh, path);
        scene.events.push_back(event);
    }
    return scene;
}

std::string variantFile(std::string_view sound, std::string_view event, int index)
{
    char number[16];
    // Index 11 of "Fire" and "snap" gives "Fire-snap-12.mp3". Padding to two digits keeps the
    // names in numeric order when sorted, up to the 99 variants the reader allows.
    std::snprintf(number, sizeof number, "%02d", index + 1);
    return std::string(sound) + "-" + std::string(event) + "-" + number + ".mp3";
}
