// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <vector>

// A stereo loop being synthesised. Time wraps: whatever is placed past the end
// continues at the start, so the last sample leads straight into the first
// and the loop has no seam to hide.
class Loop
{
public:
    explicit Loop(int seconds, int rate = 44100);
    // Takes audio made elsewhere (a one-shot to encode).
    Loop(std::vector<float> left, std::vector<float> right, int rate);

    int rate() const { return m_rate; }
    std::size_t frames() const { return m_left.size(); }
    double seconds() const { return double(frames()) / m_rate; }

    std::vector<float> &left() { return m_left; }
    std::vector<float> &right() { return m_right; }
    const std::vector<float> &left() const { return m_left; }
    const std::vector<float> &right() const { return m_right; }

    // The frame at a time in seconds, wrapped into the loop.
    std::size_t frameAt(double seconds) const;
    // The nearest frequency that completes a whole number of cycles in the
    // loop, so a steady tone or a modulator meets itself at the seam.
    double snapHz(double hz) const;

    // Mixes a mono sound in from `atSeconds` (wrapping round the end), panned
    // -1 (left) .. 1 (right) with equal power.
    void add(const std::vector<float> &mono, double atSeconds, float gain, float pan = 0.0f);
    void add(const std::vector<float> &left, const std::vector<float> &right, double atSeconds, float gain);
    void scale(double gain);

private:
    int m_rate;
    std::vector<float> m_left;
    std::vector<float> m_right;
};
