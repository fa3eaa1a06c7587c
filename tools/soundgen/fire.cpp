// SPDX-License-Identifier: GPL-3.0-or-later
#include "biquad.h"
#include "curve.h"
#include "loop.h"
#include "random.h"
#include "recipes.h"
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace recipe {

void fire(Loop &loop, Random &random)
{
    const int rate = loop.rate();
    const std::size_t n = loop.frames();

    // The flames: a soft low roar and the breathy rush of burning gas, both
    // flickering, and a faint hiss. One fire in front of the listener: the
    // same flames in both ears, with a little of each side's own.
    Curve flicker(random, n, int(loop.seconds() * 1.5), 0.45, 1.0);
    Curve breath(random, n, int(loop.seconds() / 6), 0.7, 1.0);
    std::vector<float> shared = synth::noise(random, n);
    for (auto *channel : {&loop.left(), &loop.right()}) {
        std::vector<float> own = synth::noise(random, n);
        for (std::size_t i = 0; i < n; ++i)
            own[i] = 0.85f * shared[i] + 0.53f * own[i];
        std::vector<float> roar = own;
        synth::filter(roar, Biquad::lowPass(rate, 180.0, 0.7), std::size_t(rate));
        synth::filter(roar, Biquad::lowPass(rate, 400.0, 0.6), std::size_t(rate));
        std::vector<float> flame = own;
        synth::filter(flame, Biquad::bandPass(rate, 520.0, 0.7), std::size_t(rate));
        std::vector<float> rush = own;
        synth::filter(rush, Biquad::bandPass(rate, 1300.0, 0.8), std::size_t(rate));
        std::vector<float> hiss = synth::noise(random, n);
        synth::filter(hiss, Biquad::highPass(rate, 2500.0, 0.6), std::size_t(rate));
        synth::filter(hiss, Biquad::lowPass(rate, 9000.0, 0.6), std::size_t(rate));
        for (std::size_t i = 0; i < n; ++i) {
            const double f = flicker.at(i) * breath.at(i);
            (*channel)[i] += float(0.3 * f * roar[i] + 0.11 * f * flame[i] + 0.03 * f * rush[i]
                                   + 0.008 * f * f * hiss[i]);
        }
    }

    // Crackles: the wood's sap bursting. They come in little clusters, mostly
    // tiny ticks, now and then a sharp snap with a woody ring.
    double t = 0.0;
    while (t < loop.seconds()) {
        const int cluster = random.chance(0.3) ? 3 + random.below(8) : 1;
        const float pan = random.bipolar() * 0.7f;
        double u = t;
        for (int c = 0; c < cluster; ++c) {
            const bool snap = random.chance(0.07);
            const double length = snap ? random.range(0.02, 0.05) : random.range(0.002, 0.008);
            std::vector<float> crack(std::size_t(length * rate) + 1);
            Biquad tone = Biquad::bandPass(rate, snap ? random.range(700.0, 1600.0) : random.range(1800.0, 6000.0),
                                           snap ? 3.0 : 1.2);
            Biquad edge = Biquad::highPass(rate, 600.0, 0.7);
            const double decay = snap ? random.range(0.004, 0.012) : random.range(0.0004, 0.0015);
            for (std::size_t i = 0; i < crack.size(); ++i) {
                const double s = random.bipolar() * synth::attackDecay(double(i) / rate, 0.0001, decay);
                crack[i] = edge.process(float(s)) * 0.6f + tone.process(float(s)) * (snap ? 2.5f : 1.0f);
            }
            const float level = float(snap ? random.range(0.06, 0.12) : random.power(0.01, 0.12, 2.0));
            loop.add(crack, u, level, std::clamp(pan + random.bipolar() * 0.15f, -1.0f, 1.0f));
            u += random.range(0.01, 0.09);
        }
        t += random.range(0.02, 0.35) + (u - t);
    }
}

} // namespace recipe
