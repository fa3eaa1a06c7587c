// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

// What a sound's scene is made of, as written by hand in
// assets/scenes/<sound>.json:
//   {"bedLevel": 0.25, "levelDb": -3.2,
//    "events": [{"name": "snap", "count": 12, "ratePerMinute": 6, "clustering": 0.3,
//                "minGapSeconds": 1, "aboveBedLu": [10, 18], "pan": [-0.5, 0.5],
//                "lowpassHz": [6000, 16000]}]}
// The bed is the sound's recipe; `bedLevel` (0..1, default 1) sets it against
// the events. Each event kind has `count` variants, synthesised by its event
// recipe into "<sound>-<name>-NN.mp3". `aboveBedLu` is how loud an event
// sounds over the bed as it plays (its sounding loudness, loudness::sounding,
// against the bed's integrated loudness); the generator turns it into the
// player's levels. `levelDb` moves the bed and every event together, so the
// whole scene as the player plays it sits at the common loudness; it is
// measured through the player's engine and written by scripts/level-scenes.sh.
// `bedDriftDb` and `bedDriftSeconds` give the bed a slow wander of level
// that never repeats, made by the player (LevelDrift), in place of a swell
// written into the loop that would come round with it; `bedShuffleSeconds`
// [low, high] has the player take the bed in stretches of that length from
// random places (BedShuffle), so its texture never comes round in the same
// order. The other keys pass to the player's scene as they are.
struct EventSource
{
    std::string name;
    int count = 0;
    double ratePerMinute = 1.0;
    double clustering = 0.0;
    double minGapSeconds = 0.0;
    double aboveLow = 0.0;
    double aboveHigh = 0.0;
    double panLow = 0.0;
    double panHigh = 0.0;
    double lowpassLow = 0.0; // 0: none
    double lowpassHigh = 0.0;
};

struct SceneSource
{
    double bedLevel = 1.0;
    double levelDb = 0.0;
    double bedDriftDb = 0.0; // the player's slow wander of the bed's level; 0: none
    double bedDriftSeconds = 20.0;
    double bedShuffleLow = 0.0; // the player's stretches of the bed, in seconds; 0: it loops whole
    double bedShuffleHigh = 0.0;
    std::vector<EventSource> events;
};

// Throws std::runtime_error naming what is wrong.
SceneSource readSceneSource(const std::string &path);

// The file of one variant: index from 0, numbered from 01 in the name.
std::string variantFile(std::string_view sound, std::string_view event, int index);
