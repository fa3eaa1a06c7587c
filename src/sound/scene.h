// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One layer that plays all the time, looping the whole file (its loop
// length is the file's length).
struct SceneBed
{
    QString file;            // resolved: a path or a ":/" resource
    double level = 1.0;      // 0..1
    // A slow wander of its level that never repeats (LevelDrift): within
    // ±driftDb/2, a new value about every driftSeconds; 0: none.
    double driftDb = 0;
    double driftSeconds = 20;
    // Played as stretches of this many seconds from random places of the
    // file (BedShuffle) instead of looping whole; 0: loops whole.
    double shuffleLowSeconds = 0;
    double shuffleHighSeconds = 0;
};

// A kind of sound that comes now and then: a call, a gust, a chime.
struct SceneEventType
{
    QString name;
    QStringList variants;    // resolved files, one picked per event
    double ratePerMinute = 1;
    double clustering = 0;   // 0: evenly random; towards 1: in bursts
    double minGapSeconds = 0;
    double levelDbLow = 0;   // each event's level, in dB below full
    double levelDbHigh = 0;
    double panLow = 0;       // -1 left .. 1 right
    double panHigh = 0;
    double lowpassLowHz = 0; // a far event is duller: 0 for none
    double lowpassHighHz = 0;
};

// What a catalogue sound plays: beds that loop (several with lengths that
// share no factor repeat together only after hours) and events placed at
// random (EventScheduler). Described by a small JSON file beside the audio:
//   {"beds":   [{"file": "Rain.mp3", "level": 1.0}],
//    "events": [{"name": "chime", "variants": ["a.mp3", "b.mp3"],
//                "ratePerMinute": 2, "clustering": 0.3, "minGapSeconds": 4,
//                "levelDb": [-18, -6], "pan": [-0.7, 0.7], "lowpassHz": [1500, 8000]}]}
// File names are taken from the folder of the scene file.
class Scene
{
public:
    QList<SceneBed> beds;
    QList<SceneEventType> events;

    // Null, with a description naming what is wrong, for a file that is
    // not such a scene; nothing is guessed.
    static std::optional<Scene> parse(const QByteArray &json, const QString &folder, QString *error);
    static std::optional<Scene> load(const QString &path, QString *error);
};
