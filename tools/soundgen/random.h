// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

// A small, fully specified random source (splitmix64), so the same seed gives
// the same numbers with every compiler and library; std's distributions are
// implementation-defined and would break byte-identical output.
class Random
{
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}

    // A stream seeded from a text, for one stream per sound or per layer.
    static Random fromName(std::string_view name, std::uint64_t salt = 0)
    {
        std::uint64_t hash = 1469598103934665603ull ^ salt;
        for (unsigned char c : name) {
            hash ^= c;
            hash *= 1099511628211ull;
        }
        return Random(hash);
    }

    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }

    // A new independent stream; the parent moves on by one draw.
    Random fork() { return Random(next() ^ 0x5851f42d4c957f2dull); }

    // Uniform in [0, 1).
    double uniform() { return double(next() >> 11) * 0x1.0p-53; }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    // Uniform in [-1, 1).
    float bipolar() { return float(2.0 * uniform() - 1.0); }
    int below(int n) { return int(uniform() * n); }
    bool chance(double p) { return uniform() < p; }

    // Standard normal (Box-Muller, one value per call).
    double gauss()
    {
        const double u = 1.0 - uniform();
        const double v = uniform();
        return std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * v);
    }

    // Heavy-tailed positive values in [lo, hi]: many small, few large (drops, crackles).
    double power(double lo, double hi, double exponent)
    {
        return lo + (hi - lo) * std::pow(uniform(), exponent);
    }

private:
    std::uint64_t m_state;
};
