// SPDX-License-Identifier: GPL-3.0-or-later
#include "biquad.h"
#include "curve.h"
#include "layers.h"
#include "loop.h"
#include "random.h"
#include "recipes.h"
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace recipe {

namespace {

// One wave, in one ear: the swell that builds as it comes in, the break,
// and the long fizzing wash up the sand. `fromLeft` skews the break to
// the left or right so waves arrive from different places along the shore.
std::vector<float> wave(Random &random, int rate, double seconds, double breakAt, double size, double brightness)
{
    const auto n = std::size_t(seconds * rate);
    std::vector<float> out(n, 0.0f);
    Biquad swellLow = Biquad::lowPass(rate, 260.0, 0.7);
    Biquad crashLow, crashHigh = Biquad::highPass(rate, 140.0, 0.6);
    Biquad washHigh = Biquad::highPass(rate, 1800.0, 0.6), washLow;
    Biquad fizzColour = Biquad::bandPass(rate, 5200.0, 0.8);
    const double crashDecay = 1.2 + 1.0 * size;
    const double washLength = 5.0 + 2.5 * size;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        const double u = t - breakAt;
        // Swell: a deep rise in the seconds before the break.
        const double swell = u < 0.0 ? std::pow(std::max(0.0, 1.0 + u / breakAt), 2.0)
                                     : std::exp(-u / 1.2);
        const double low = swellLow.process(random.bipolar()) * swell * 1.6;

        // Break: a broad roar that opens fast and darkens as it falls.
        double crash = 0.0;
        if (u > -0.2) {
            if (i % 64 == 0)
                crashLow.design(Biquad::Type::LowPass, rate, (900.0 + 4000.0 * brightness) * std::exp(-std::max(0.0, u) / 2.5) + 400.0, 0.6);
            // The break builds over most of a second (a smooth S-shaped
            // rise, so it swells in rather than switching on), then falls away.
            const double rise = std::min(1.0, (u + 0.2) / 1.0);
            const double onset = rise * rise * (3.0 - 2.0 * rise);
            crash = crashLow.process(crashHigh.process(random.bipolar())) * onset
                    * std::exp(-std::max(0.0, u - 0.8) / crashDecay) * size;
        }

        // Wash: water sliding up the sand and back, a bright hiss crowded
        // with tiny bursting bubbles, thinning out as it sinks in.
        double wash = 0.0;
        if (u > 0.3) {
            const double w = u - 0.3;
            if (i % 64 == 0)
                washLow.design(Biquad::Type::LowPass, rate, 2500.0 + 4500.0 * std::exp(-w / 3.0), 0.6);
            const double rise = 1.0 - std::exp(-w / 0.9);
            const double env = rise * rise * std::exp(-w / (washLength * 0.4));
            double fizz = 0.0;
            if (random.chance(0.05 * std::exp(-w / 3.0)))
                fizz = random.bipolar() * 6.0;
            wash = (washLow.process(washHigh.process(random.bipolar())) + 0.4 * fizzColour.process(float(fizz))) * env * 0.6 * size;
        }
        // Fade the tail so overlapping waves never end in a cut.
        const double fade = std::min(1.0, (seconds - t) / 1.0);
        out[i] = float((low + crash + wash) * fade);
    }
    return out;
}

} // namespace

void waves(Loop &loop, Random &random)
{
    const int rate = loop.rate();
    const std::size_t n = loop.frames();

    // The sea behind the breakers: a low, steady surf that rises and falls,
    // and the far hiss of other waves along the shore.
    Curve surf(random, n, 15, 0.5, 1.0);
    for (auto *channel : {&loop.left(), &loop.right()}) {
        std::vector<float> bed = synth::noise(random, n);
        synth::filter(bed, Biquad::lowPass(rate, 450.0, 0.6), std::size_t(rate));
        synth::filter(bed, Biquad::lowPass(rate, 900.0, 0.6), std::size_t(rate));
        std::vector<float> far = synth::noise(random, n);
        synth::filter(far, Biquad::bandPass(rate, 1500.0, 0.5), std::size_t(rate));
        synth::filter(far, Biquad::lowPass(rate, 5000.0, 0.6), std::size_t(rate));
        for (std::size_t i = 0; i < n; ++i)
            (*channel)[i] += float(surf.at(i)) * (0.3f * bed[i] + 0.1f * far[i]);
    }
    layer::breeze(loop, random, 0.25f, 1200.0);

    // Waves on an uneven cycle: random intervals scaled to fill the loop exactly.
    const int count = 10;
    std::vector<double> gaps;
    double total = 0.0;
    for (int k = 0; k < count; ++k) {
        gaps.push_back(random.range(7.0, 11.5));
        total += gaps.back();
    }
    double at = random.uniform() * 3.0;
    for (int k = 0; k < count; ++k) {
        const double size = k % 3 == 1 ? random.range(0.55, 0.75) : random.range(0.8, 1.1);
        const double brightness = random.range(0.4, 1.0);
        const double breakAt = random.range(2.5, 3.5);
        const double length = breakAt + 9.0 + 2.0 * size;
        const double side = random.bipolar() * 0.5;
        std::vector<float> a = wave(random, rate, length, breakAt, size, brightness);
        std::vector<float> b = wave(random, rate, length, breakAt, size, brightness);
        std::vector<float> left(a.size()), right(a.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            left[i] = float((0.75 * a[i] + 0.45 * b[i]) * (1.0 - side));
            right[i] = float((0.75 * a[i] - 0.45 * b[i]) * (1.0 + side));
        }
        loop.add(left, right, at - breakAt, 0.3f);
        at += gaps[std::size_t(k)] * loop.seconds() / total;
    }
}

} // namespace recipe
