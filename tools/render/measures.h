// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <vector>

// How much of a render comes round again, from the correlation of 10-s
// windows of its loudness envelope (the level of each 100 ms) that start
// 20 s or more apart.
struct Repetition
{
    // At the lag where the sound comes round most (a loop's length, for a
    // loop): the mean correlation of every window with the one that far on.
    // A loop heard alone gives 1; sound that never comes round, about 0.
    double atWorstLag = 0;
    double worstLagSeconds = 0;
    // The single closest pair of windows. Chance finds a close pair in any
    // ten minutes of varied sound: fresh noise with random bursts, nothing
    // repeated, scores 0.99. Shown for reference, not as a judgement.
    double closestPair = 0;
};

// What a render is judged by, of stereo audio at `rate` that plays once.
// Loudness is BS.1770 (soundgen's loudness meter); "high-passed" means
// through a 300 Hz high-pass, what a phone speaker leaves.
struct RenderMeasures
{
    double integrated = 0;            // LUFS
    double integratedHighPassed = 0;  // LUFS
    double momentaryMax = 0;          // LUFS, 400 ms windows
    double shortTermMax = 0;          // LUFS, 3 s windows
    double shortTermMin = 0;          // LUFS: the quietest 3 s
    // How much the short-term loudness moves: its 95th percentile less its
    // 10th, in LU. A steady bed moves little.
    double shortTermSpread = 0;
    // Clicks and crackles: rises of the level above 2 kHz (1 ms blocks) to
    // 6 dB or more over the bed there (the median of the second around);
    // rises within 20 ms of the last one counted are the same crackle.
    double transientsPerSecond = 0;
    // Strikes: stretches where the high-passed momentary loudness stands
    // 3 LU or more over its median of the 30 s around; each one's peak, in
    // LUFS, high-passed.
    std::vector<double> strikePeaks;
    double momentaryMaxHighPassed = 0; // LUFS: the loudest 400 ms, high-passed
    Repetition repetition;
};

RenderMeasures measureRender(const float *left, const float *right, std::size_t frames, int rate);
