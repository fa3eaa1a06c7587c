// SPDX-License-Identifier: GPL-3.0-or-later
#include "biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Turns a filter type, corner frequency, Q and gain into the five coefficients that process()
// applies to each sample. Both the constructor and any later retuning go through design(), which
// hands its normalised result to setCoefficients(). Neither touches the running state.
Biquad::Biquad(Type type, double rate, double hz, double q, double gainDb)
{
    design(type, rate, hz, q, gainDb);
}

void Biquad::design(Type type, double rate, double hz, double q, double gainDb)
{
    // At half the rate sin(w) and with it alpha would be 0, leaving the filter undamped. At a rate
    // of 48000, a request for 30000 Hz becomes 23520.
    hz = std::clamp(hz, 1.0, rate * 0.49);
    const double w = 2.0 * std::numbers::pi * hz / rate;
    const double cw = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * q);
    // The square root of the linear gain, because the peak and shelf forms reach a * a: 6 dB gives
    // a = 1.41 and a gain of 2.
    const double a = std::pow(10.0, gainDb / 40.0);
    double b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
    switch (type) {
    case Type::LowPass:
        b0 = (1 - cw) / 2; b1 = 1 - cw; b2 = b0;
        a0 = 1 + alpha; a1 = -2 * cw; a2 = 1 - alpha;
        break;
    case Type::HighPass:
        b0 = (1 + cw) / 2; b1 = -(1 + cw); b2 = b0;
        a0 = 1 + alpha; a1 = -2 * cw; a2 = 1 - alpha;
        break;
    case Type::BandPass:
        b0 = alpha; b1 = 0; b2 = -alpha;
        a0 = 1 + alpha; a1 = -2 * cw; a2 = 1 - alpha;
        break;
    case Type::Peak:
        b0 = 1 + alpha * a; b1 = -2 * cw; b2 = 1 - alpha * a;
        a0 = 1 + alpha / a; a1 = -2 * cw; a2 = 1 - alpha / a;
        break;
    case Type::LowShelf: {
        const double s = 2 * std::sqrt(a) * alpha;
        b0 = a * ((a + 1) - (a - 1) * cw + s);
        b1 = 2 * a * ((a - 1) - (a + 1) * cw);
        b2 = a * ((a + 1) - (a - 1) * cw - s);
        a0 = (a + 1) + (a - 1) * cw + s;
        a1 = -2 * ((a - 1) + (a + 1) * cw);
        a2 = (a + 1) + (a - 1) * cw - s;
        break;
    }
    case Type::HighShelf: {
        const double s = 2 * std::sqrt(a) * alpha;
        b0 = a * ((a + 1) + (a - 1) * cw + s);
        b1 = -2 * a * ((a - 1) + (a + 1) * cw);
        b2 = a * ((a + 1) + (a - 1) * cw - s);
        a0 = (a + 1) - (a - 1) * cw + s;
        a1 = 2 * ((a - 1) - (a + 1) * cw);
        a2 = (a + 1) - (a - 1) * cw - s;
        break;
    }
    }
    // process() has no a0 term, so a0 is divided out here.
    setCoefficients(b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0);
}

void Biquad::setCoefficients(double b0, double b1, double b2, double a1, double a2)
{
    m_b0 = b0;
    m_b1 = b1;
    m_b2 = b2;
    m_a1 = a1;
    m_a2 = a2;
}
