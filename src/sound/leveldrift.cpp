// SPDX-License-Identifier: GPL-3.0-or-later
#include "leveldrift.h"

#include "seededvalues.h"

#include <cmath>

namespace {

// The second strand's steps, against the first's: not a simple ratio, so
// the two never line up into a beat.
constexpr double SlowerBy = 1.618;

} // namespace

LevelDrift::LevelDrift(double depthDb, double seconds, quint64 seed, int sampleRate)
    : m_depthDb(depthDb > 0.0 ? depthDb : 0.0)
    , m_framesPerStep(qMax(1.0, seconds * double(sampleRate)))
    , m_seed(seeded::mix(seed))
{
}

double LevelDrift::strand(double position, quint64 salt) const
{
    const double floor = std::floor(position);
    const auto step = qint64(floor);
    const auto value = [this, salt](qint64 at) { return seeded::unit(m_seed ^ salt ^ quint64(at)) * 2.0 - 1.0; };
    const double t = position - floor;
    const double smooth = t * t * (3.0 - 2.0 * t); // no corner at a step
    const double from = value(step);
    return from + (value(step + 1) - from) * smooth;
}

double LevelDrift::gainAt(qint64 frame) const
{
    if (isNone())
        return 1.0;
    const double position = double(frame) / m_framesPerStep;
    // -1 .. 1 together
    const double wander = (strand(position, 0x51) + 0.5 * strand(position / SlowerBy, 0xa7)) / 1.5;
    return std::pow(10.0, wander * m_depthDb / 40.0);
}
