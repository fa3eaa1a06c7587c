// SPDX-License-Identifier: GPL-3.0-or-later
#include "loop.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

// Two equal-length sample buffers act as one stereo ring that sounds are summed into. frameAt
// turns a time into a start index, and both add overloads write on from there, going back to index
// 0 at the end, so a sound longer than the loop overlaps itself. Nothing is clipped on the way;
// scale changes the level of the whole mix afterwards.
Loop::Loop(int seconds, int rate)
    : m_rate(rate)
    , m_left(std::size_t(seconds) * std::size_t(rate), 0.0f)
    , m_right(std::size_t(seconds) * std::size_t(rate), 0.0f)
{
}

Loop::Loop(std::vector<float> left, std::vector<float> right, int rate)
    : m_rate(rate)
    , m_left(std::move(left))
    , m_right(std::move(right))
{
    // frames() reads only the left channel, so the right is cut or padded with silence to match.
    m_right.resize(m_left.size(), 0.0f);
}

std::size_t Loop::frameAt(double seconds) const
{
    const auto n = static_cast<long long>(frames());
    // Rounding comes before the remainder, so a time just short of the end can land on frame 0.
    // The remainder keeps the sign of a negative time, hence the correction below.
    const long long r = std::llround(seconds * m_rate) % n;
    return static_cast<std::size_t>(r < 0 ? r + n : r);
}

double Loop::snapHz(double hz) const
{
    // At least one cycle: in a 60 s loop 0.37 Hz makes 22.2 cycles, so it becomes 22 / 60 Hz.
    return std::max(1.0, std::round(hz * seconds())) / seconds();
}

void Loop::add(const std::vector<float> &mono, double atSeconds, float gain, float pan)
{
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * std::numbers::pi / 4.0;
    // The factor sqrt(2) gives a centred sound a gain of 1 in each ear; at a hard side one ear
    // gets 1.414 and the other nothing.
    const float gl = gain * float(std::cos(angle)) * float(std::numbers::sqrt2);
    const float gr = gain * float(std::sin(angle)) * float(std::numbers::sqrt2);
    std::size_t j = frameAt(atSeconds);
    for (float s : mono) {
        m_left[j] += gl * s;
        m_right[j] += gr * s;
        if (++j == frames())
            j = 0;
    }
}

void Loop::add(const std::vector<float> &left, const std::vector<float> &right, double atSeconds, float gain)
{
    std::size_t j = frameAt(atSeconds);
    const std::size_t n = std::min(left.size(), right.size());
    for (std::size_t i = 0; i < n; ++i) {
        m_left[j] += gain * left[i];
        m_right[j] += gain * right[i];
        if (++j == frames())
            j = 0;
    }
}

void Loop::scale(double gain)
{
    for (float &s : m_left)
        s = float(s * gain);
    for (float &s : m_right)
        s = float(s * gain);
}
