// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Small helpers shared by the recipes.

#include "biquad.h"
#include "random.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

namespace synth {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// White noise of unit variance.
inline std::vector<float> noise(Random &random, std::size_t n)
{
    std::vector<float> out(n);
    for (float &s : out)
        s = random.bipolar() * 1.7320508f;
    return out;
}

// Runs a per-sample process over a loop-long buffer as if the loop had
// already been playing: first over the last `warm` samples without keeping
// the result (which fills the process's state with what precedes sample 0
// when the loop repeats), then over the whole buffer. Filters, reverbs and
// envelope followers come out continuous across the seam this way.
template<class F>
void circular(std::vector<float> &x, std::size_t warm, F &&process)
{
    const std::size_t n = x.size();
    warm = std::min(warm, n);
    for (std::size_t i = n - warm; i < n; ++i)
        process(x[i], i);
    for (std::size_t i = 0; i < n; ++i)
        x[i] = process(x[i], i);
}

// A fixed filter run round the loop.
inline void filter(std::vector<float> &x, Biquad f, std::size_t warm)
{
    circular(x, warm, [&f](float s, std::size_t) { return f.process(s); });
}

// A fixed filter over a one-off event (starts from rest, no wrap).
inline void filterOnce(std::vector<float> &x, Biquad f)
{
    for (float &s : x)
        s = f.process(s);
}

// Attack then exponential decay, t in seconds from the event's start.
inline float attackDecay(double t, double attack, double decay)
{
    if (t < 0.0)
        return 0.0f;
    if (t < attack)
        return float(std::sin(0.5 * std::numbers::pi * t / attack));
    return float(std::exp(-(t - attack) / decay));
}

// Smooth rise and fall over a span (raised cosine), 0 outside [0, length].
inline float hann(double t, double length)
{
    if (t <= 0.0 || t >= length)
        return 0.0f;
    return float(0.5 - 0.5 * std::cos(kTwoPi * t / length));
}

// Brings the loud stretches of a one-off sound towards its typical level
// (the mean of a 50 ms power follower where anything sounds): above it, the
// gain falls by `strength` (0 none .. 1 all) of the excess. Both channels of
// a stereo sound take the same gain, from their mean power, so nothing moves
// across the stereo field. For a loop, `warm` samples from its end first
// fill the follower (as `circular` does), so the gain meets itself at the seam.
inline void evenOut(std::vector<float> &left, std::vector<float> &right, int rate, double strength,
                    std::size_t warm = 0)
{
    const std::size_t n = std::min(left.size(), right.size());
    std::vector<double> level(n);
    double power = 0.0, sum = 0.0;
    std::size_t counted = 0;
    const double follow = 1.0 - std::exp(-1.0 / (0.05 * rate));
    const auto powerAt = [&](std::size_t i) {
        return 0.5 * (double(left[i]) * left[i] + double(right[i]) * right[i]);
    };
    for (std::size_t i = n - std::min(warm, n); i < n; ++i)
        power += follow * (powerAt(i) - power);
    for (std::size_t i = 0; i < n; ++i) {
        power += follow * (powerAt(i) - power);
        level[i] = std::sqrt(power);
        if (level[i] > 1e-4)
            sum += level[i], ++counted;
    }
    const double typical = counted ? sum / double(counted) : 1.0;
    for (std::size_t i = 0; i < n; ++i) {
        if (level[i] > typical) {
            const double gain = std::pow(typical / level[i], strength);
            left[i] = float(left[i] * gain);
            right[i] = float(right[i] * gain);
        }
    }
}

inline void evenOut(std::vector<float> &x, int rate, double strength)
{
    std::vector<float> copy = x;
    evenOut(x, copy, rate, strength);
}

inline double dbToGain(double db) { return std::pow(10.0, db / 20.0); }

} // namespace synth
