// SPDX-License-Identifier: GPL-3.0-or-later
#include "curve.h"

#include "random.h"

#include <algorithm>
#include <cmath>

// Draws its points once and afterwards only interpolates between them, so at() keeps no state and
// frames may be asked for in any order.
Curve::Curve(Random &random, std::size_t frames, int points, double lo, double hi)
    : m_framesPerPoint(double(frames) / std::max(points, 1))
    , m_lo(lo)
    , m_hi(hi)
{
    for (int i = 0; i < std::max(points, 1); ++i)
        m_points.push_back(random.range(lo, hi));
}

double Curve::at(std::size_t frame) const
{
    const int n = int(m_points.size());
    const double pos = double(frame) / m_framesPerPoint;
    const int i = int(pos);
    const double t = pos - i;
    // k can be -1 or past the end: with four points, i = 3 reads points 2, 3, 0 and 1.
    auto p = [&](int k) { return m_points[std::size_t(((k % n) + n) % n)]; };
    const double p0 = p(i - 1), p1 = p(i), p2 = p(i + 1), p3 = p(i + 2);
    const double v = 0.5 * ((2 * p1) + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t * t
                            + (-p0 + 3 * p1 - 3 * p2 + p3) * t * t * t);
    // The cubic can overshoot its points.
    return std::clamp(v, m_lo, m_hi);
}
