// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <vector>

// Loudness of a stereo programme as ITU-R BS.1770-4 / EBU R128 define it:
// K-weighted mean square in 400 ms blocks overlapping by 75 %, gated at
// -70 LUFS absolute and 10 LU below the ungated level.
namespace loudness {

// Every sound is normalised to this integrated loudness: EBU R128's
// programme level, comfortably soft for falling asleep at normal device volume.
constexpr double kTargetLufs = -23.0;

// Integrated loudness in LUFS; -inf for silence or audio shorter than a block.
double integrated(const float *left, const float *right, std::size_t frames, int rate);

// Short-term loudness (3 s windows, ungated) every 100 ms, in LUFS, of audio
// that plays as a loop: the windows run on across the end into the start,
// and the weighting filters start as if the loop had been playing.
std::vector<double> shortTermLoop(const float *left, const float *right, std::size_t frames, int rate);

// Momentary loudness (400 ms windows, ungated) every 100 ms, as above.
std::vector<double> momentaryLoop(const float *left, const float *right, std::size_t frames, int rate);

// The loudness of a short sound while it sounds (a snap, a wave, a call):
// gated like the integrated loudness but in 10 ms blocks, so a sound much
// shorter than 400 ms still has a level and its silent tail does not count.
double sounding(const float *left, const float *right, std::size_t frames, int rate);

// Loudness of windows `steps` 100 ms steps long, one window every 100 ms
// from the first full one on, ungated, of audio that plays once (not a
// loop): momentary loudness with 4 steps, short-term with 30, the level of
// each step alone with 1. -inf for a silent window.
std::vector<double> windowed(const float *left, const float *right, std::size_t frames, int rate,
                             std::size_t steps);

// The cut-off of a small phone speaker, below which it gives next to nothing.
constexpr double kPhoneSpeakerHz = 300.0;

// One channel of a loop through a second-order (Butterworth) high-pass, run
// round the loop: what a speaker that cannot move air below `hz` leaves.
std::vector<float> highPassedLoop(const float *channel, std::size_t frames, int rate, double hz);

// Largest absolute sample value of either channel.
double samplePeak(const float *left, const float *right, std::size_t frames);

} // namespace loudness
