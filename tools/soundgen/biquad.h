// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Second-order filter (transposed direct form II, double precision state so
// very low corner frequencies stay stable). Coefficients follow the usual
// analogue prototypes mapped by the bilinear transform. Changing the design
// keeps the state, so a filter can sweep smoothly.
class Biquad
{
public:
    enum class Type { LowPass, HighPass, BandPass, Peak, LowShelf, HighShelf };

    Biquad() = default;
    Biquad(Type type, double rate, double hz, double q, double gainDb = 0.0);

    static Biquad lowPass(double rate, double hz, double q = 0.7071) { return {Type::LowPass, rate, hz, q}; }
    static Biquad highPass(double rate, double hz, double q = 0.7071) { return {Type::HighPass, rate, hz, q}; }
    // Unity gain at the centre frequency.
    static Biquad bandPass(double rate, double hz, double q) { return {Type::BandPass, rate, hz, q}; }
    static Biquad peak(double rate, double hz, double q, double gainDb) { return {Type::Peak, rate, hz, q, gainDb}; }
    static Biquad lowShelf(double rate, double hz, double gainDb) { return {Type::LowShelf, rate, hz, 0.7071, gainDb}; }
    static Biquad highShelf(double rate, double hz, double gainDb) { return {Type::HighShelf, rate, hz, 0.7071, gainDb}; }

    void design(Type type, double rate, double hz, double q, double gainDb = 0.0);
    void setCoefficients(double b0, double b1, double b2, double a1, double a2);
    void reset() { m_z1 = m_z2 = 0.0; }

    float process(float in)
    {
        const double x = in;
        const double y = m_b0 * x + m_z1;
        m_z1 = m_b1 * x - m_a1 * y + m_z2;
        m_z2 = m_b2 * x - m_a2 * y;
        return float(y);
    }

private:
    double m_b0 = 1.0, m_b1 = 0.0, m_b2 = 0.0, m_a1 = 0.0, m_a2 = 0.0;
    double m_z1 = 0.0, m_z2 = 0.0;
};
