// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

// A sung or whistled note: the pitch glides from `fromHz` to `toHz` over the
// note (exponentially, shaped by `bend`: 1 straight, <1 early, >1 late), with
// optional vibrato, under a soft attack and release.
struct Note
{
    double start = 0.0;   // seconds from the phrase's start
    double length = 0.1;  // seconds
    double fromHz = 3000.0;
    double toHz = 3000.0;
    double level = 1.0;
    double bend = 1.0;
    double vibratoHz = 0.0;
    double vibratoDepth = 0.0; // fraction of the pitch
    double overtone = 0.12;    // level of the second harmonic
};

// Renders notes into one mono buffer long enough to hold them all.
std::vector<float> renderNotes(const std::vector<Note> &notes, int rate);
