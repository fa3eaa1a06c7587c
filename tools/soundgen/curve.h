// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <vector>

class Random;

// A slow random control signal that is periodic over the loop: random values
// at evenly spaced points, joined by a smooth (Catmull-Rom) curve that wraps
// from the last point back to the first. Used for gusts, swells, intensity.
class Curve
{
public:
    Curve(Random &random, std::size_t frames, int points, double lo, double hi);

    double at(std::size_t frame) const;

private:
    std::vector<double> m_points;
    double m_framesPerPoint;
    double m_lo;
    double m_hi;
};
