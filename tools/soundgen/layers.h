// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Building blocks that more than one recipe uses. Each adds itself to the
// loop; events are placed by time and wrap round the end like everything else.

#include <vector>

class Loop;
class Random;

namespace layer {

// Rain: a hiss of countless far drops plus distinct near drops.
// `density` is near drops per second; `gain` scales the whole layer.
void rain(Loop &loop, Random &random, double density, float gain);

// Leaves and grass stirred by wind: pink-ish noise with slow gusts.
void breeze(Loop &loop, Random &random, float gain, double brightHz);

// Crickets: steady high chirps from a few insects.
void crickets(Loop &loop, Random &random, int insects, float gain);

// Songbird phrases (chirps, whistles, trills) from `birds` individuals,
// roughly `phrasesPerMinute` each.
void songbirds(Loop &loop, Random &random, int birds, double phrasesPerMinute, float gain);

// Frogs: each sings a croak (a train of buzzy pulses) at its own pitch and pace.
void frogs(Loop &loop, Random &random, int frogs, float gain);

// Crowd voices without words: formant-filtered glottal pulses that talk in
// syllables and phrases, placed round the listener and blurred by a room.
struct Babble
{
    int voices = 8;
    double talkFraction = 0.55;  // share of time each voice is talking
    double roomSeconds = 1.0;    // reverberation time
    double roomMix = 0.5;        // share of reverberated sound
    double lowPassHz = 3500.0;   // distance and muffling
    float gain = 1.0f;
};
void babble(Loop &loop, Random &random, const Babble &how);

// What makes one speaker sound unlike another.
struct Voice
{
    double f0 = 120.0;          // pitch, Hz
    double tract = 1.0;         // formant scale: shorter vocal tracts sound higher
    double vibratoHz = 5.0;     // the slight waver of the pitch
    double vibratoDepth = 0.01; // fraction of the pitch
    double breath = 0.1;        // share of breathy noise in the voicing
    double pace = 1.0;          // syllable length scale
};
// A speaker drawn at random around a pitch.
Voice voice(Random &random, double f0);

// One utterance of a wordless voice, `seconds` long.
std::vector<float> utterance(Random &random, int rate, double seconds, const Voice &voice);

} // namespace layer
