// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

// A plain feedback-comb and all-pass reverberator giving a stereo room from a
// mono source, run round the loop so the tail of the end rings on into the
// start.
class Reverb
{
public:
    // size scales the delays (1 = a mid-sized room), decaySeconds is RT60,
    // damping (0..1) darkens the tail.
    Reverb(int rate, double size, double decaySeconds, double damping);

    void render(const std::vector<float> &in, std::vector<float> &outLeft, std::vector<float> &outRight) const;

private:
    int m_rate;
    double m_size;
    double m_decay;
    double m_damping;
};
