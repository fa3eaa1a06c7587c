// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "oneshot.h"

#include <vector>

class Loop;
class Random;

// One event kind as the player gets it: its variants and how it places them.
struct MixedEvent
{
    std::vector<OneShot> variants;
    double ratePerMinute = 1.0;
    double clustering = 0.0;
    double minGapSeconds = 0.0;
    double levelDbLow = 0.0; // gain on the file
    double levelDbHigh = 0.0;
    double panLow = 0.0;
    double panHigh = 0.0;
    double lowpassLow = 0.0; // 0: none
    double lowpassHigh = 0.0;
};

// A stretch of a scene as a listener hears it: the bed looping and events
// placed at random the way the player places them (mean gap 60 / rate, never
// under the minimum, clustering, no variant twice running; level, pan and
// a one-pole low-pass drawn from their ranges; equal-power pan).
struct SceneRender
{
    std::vector<float> left;
    std::vector<float> right;
    int events = 0;
};
SceneRender renderScene(const Loop &bed, double bedLevel, const std::vector<MixedEvent> &kinds, double seconds,
                        Random &random);

// Its levels, in LUFS and in LU against the integrated loudness.
struct SceneLevels
{
    double integrated = 0.0;
    double momentaryMax = 0.0;  // loudest 400 ms, LU over
    double shortTermMax = 0.0;  // loudest 3 s, LU over
    double shortTermMin = 0.0;  // quietest 3 s, LU over (negative)
    double phoneIntegrated = 0.0; // through a phone speaker's high-pass
    double phoneShortTermMax = 0.0; // loudest 3 s through it, LU over its integrated
    double peakDb = 0.0;
};
SceneLevels measureScene(const SceneRender &render, int rate);
