// SPDX-License-Identifier: GPL-3.0-or-later
#include "reverb.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// Turns a mono signal into two reverberated channels by running it through two tanks with slightly
// different delays. In a tank the input goes to all combs side by side, their average then passes
// through the all-passes one after another. The state lives in the delay lines and the comb
// stores, and render builds fresh tanks on each call, so calls do not affect one another. A line
// must be read before it is written, since write replaces the oldest sample and steps on.
struct DelayLine
{
    std::vector<float> data;
    std::size_t pos = 0;
    // At least one slot, because read and write index the buffer without a check, and a short
    // delay at a low rate can round down to 0 samples.
    explicit DelayLine(std::size_t length) : data(std::max<std::size_t>(length, 1), 0.0f) {}
    float read() const { return data[pos]; }
    void write(float v)
    {
        data[pos] = v;
        if (++pos == data.size())
            pos = 0;
    }
};

struct Comb
{
    DelayLine line;
    float feedback;
    float damping;
    float store = 0.0f;
    float process(float in)
    {
        const float out = line.read();
        // One-pole low-pass inside the loop, so high frequencies die sooner with each pass.
        // Damping 0 feeds the output back unchanged; at 1 the store stays at 0 and nothing is fed
        // back.
        store = out * (1.0f - damping) + store * damping;
        line.write(in + store * feedback);
        return out;
    }
};

struct AllPass
{
    DelayLine line;
    float gain;
    float process(float in)
    {
        const float delayed = line.read();
        // The same gain fed back here and subtracted below makes the stage pass all frequencies at
        // equal level, smearing only their timing.
        const float v = in + delayed * gain;
        line.write(v);
        return delayed - v * gain;
    }
};

// Mutually prime-ish delays in milliseconds.
constexpr double kCombMs[] = {25.31, 26.93, 28.97, 30.71, 32.33, 33.79, 35.27, 36.73};
constexpr double kAllPassMs[] = {5.07, 7.71, 9.97, 12.61};

struct Tank
{
    std::vector<Comb> combs;
    std::vector<AllPass> allPasses;

    Tank(int rate, double size, double decay, double damping, double spreadMs)
    {
        for (double ms : kCombMs) {
            const double seconds = (ms * size + spreadMs) / 1000.0;
            const auto length = std::size_t(seconds * rate);
            // Each pass loses just enough to fall 60 dB in decay seconds, whatever the delay:
            // 25.31 ms with a decay of 2 s gives about 0.916, and some 79 passes bring that to
            // 0.001.
            const float feedback = float(std::pow(10.0, -3.0 * seconds / decay));
            combs.push_back({DelayLine(length), feedback, float(damping)});
        }
        for (double ms : kAllPassMs)
            allPasses.push_back({DelayLine(std::size_t((ms + spreadMs * 0.3) / 1000.0 * rate)), 0.5f});
    }

    float process(float in)
    {
        float sum = 0.0f;
        for (Comb &c : combs)
            sum += c.process(in);
        // One eighth, for the eight combs; it has to follow the length of kCombMs.
        sum *= 0.125f;
        for (AllPass &a : allPasses)
            sum = a.process(sum);
        return sum;
    }
};

} // namespace

Reverb::Reverb(int rate, double size, double decaySeconds, double damping)
    : m_rate(rate)
    , m_size(size)
    , m_decay(decaySeconds)
    , m_damping(damping)
{
}

void Reverb::render(const std::vector<float> &in, std::vector<float> &outLeft, std::vector<float> &outRight) const
{
    Tank left(m_rate, m_size, m_decay, m_damping, 0.0);
    Tank right(m_rate, m_size, m_decay, m_damping, 0.53);
    const std::size_t n = in.size();
    // The input must not be one of the output vectors, as they are cleared before it is read.
    outLeft.assign(n, 0.0f);
    outRight.assign(n, 0.0f);
    // Warm the tanks on the loop's tail so the start already carries the
    // reverberation of the end.
    const std::size_t warm = std::min(n, std::size_t(m_decay * 1.5 * m_rate));
    // Output is dropped here, only the tanks' state matters. The cap at n keeps n - warm from
    // wrapping below zero when the input is shorter than the warm-up.
    for (std::size_t i = n - warm; i < n; ++i) {
        left.process(in[i]);
        right.process(in[i]);
    }
    for (std::size_t i = 0; i < n; ++i) {
        outLeft[i] = left.process(in[i]);
        outRight[i] = right.process(in[i]);
    }
}
