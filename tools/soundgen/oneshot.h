// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

// A sound played once by the scene (a snap, a strike, a song): stereo, from
// silence to silence.
struct OneShot
{
    std::vector<float> left;
    std::vector<float> right;

    static OneShot mono(const std::vector<float> &samples) { return {samples, samples}; }

    std::size_t frames() const { return std::min(left.size(), right.size()); }

    // Makes room for `seconds` more at the end (a tail, a reverberation).
    void extend(double seconds, int rate)
    {
        const std::size_t n = frames() + std::size_t(seconds * rate);
        left.resize(n, 0.0f);
        right.resize(n, 0.0f);
    }

    // Mixes a mono sound in at a time, panned with equal power.
    void add(const std::vector<float> &mono, double atSeconds, int rate, float gain, float pan = 0.0f)
    {
        const auto at = std::size_t(std::max(0.0, atSeconds) * rate);
        if (at + mono.size() > frames()) {
            left.resize(at + mono.size(), 0.0f);
            right.resize(at + mono.size(), 0.0f);
        }
        const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * std::numbers::pi / 4.0;
        const float gl = gain * float(std::cos(angle) * std::numbers::sqrt2);
        const float gr = gain * float(std::sin(angle) * std::numbers::sqrt2);
        for (std::size_t i = 0; i < mono.size(); ++i) {
            left[at + i] += gl * mono[i];
            right[at + i] += gr * mono[i];
        }
    }

    // Raised-cosine fades at both ends, so it starts and stops without a click
    // whatever the synthesis left there.
    void fade(int rate, double inSeconds, double outSeconds)
    {
        const std::size_t n = frames();
        const auto in = std::min(n, std::size_t(inSeconds * rate));
        const auto out = std::min(n, std::size_t(outSeconds * rate));
        for (std::size_t i = 0; i < in; ++i) {
            const auto g = float(0.5 - 0.5 * std::cos(std::numbers::pi * double(i) / double(in)));
            left[i] *= g;
            right[i] *= g;
        }
        for (std::size_t i = 0; i < out; ++i) {
            const auto g = float(0.5 - 0.5 * std::cos(std::numbers::pi * double(i) / double(out)));
            left[n - 1 - i] *= g;
            right[n - 1 - i] *= g;
        }
    }

    // Drops the silent end (below `floor`, absolute), keeping `keepSeconds` after the last sound.
    void trim(int rate, float floor, double keepSeconds)
    {
        std::size_t last = frames();
        while (last > 0 && std::fabs(left[last - 1]) < floor && std::fabs(right[last - 1]) < floor)
            --last;
        const std::size_t n = std::min(frames(), last + std::size_t(keepSeconds * rate));
        left.resize(n);
        right.resize(n);
    }
};
