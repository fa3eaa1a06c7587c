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
std::vector<float> wave(Random &random, int rate, double seconds, double breakAt, double size, double brightness,
                        double washLength)
{
    const auto n = std::size_t(seconds * rate);
    std::vector<float> out(n, 0.0f);
    Biquad swellLow = Biquad::lowPass(rate, 260.0, 0.7);
    Biquad crashLow, crashHigh = Biquad::highPass(rate, 140.0, 0.6);
    Biquad washHigh = Biquad::highPass(rate, 1800.0, 0.6), washLow;
    Biquad fizzColour = Biquad::bandPass(rate, 5200.0, 0.8);
    const double crashDecay = 1.2 + 1.0 * size;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        const double u = t - breakAt;
        // Swell: a deep rise in the seconds before the break.
        const double swell = u < 0.0 ? std::pow(std::max(0.0, 1.0 + u / std::max(breakAt, 0.3)), 2.0)
                                     : std::exp(-u / 1.2);
        const double low = swellLow.process(random.bipolar()) * swell * 1.6;

        // Break: a broad roar that opens fast and darkens as it falls.
        double crash = 0.0;
        if (u > -0.2) {
            if (i % 64 == 0)
                crashLow.design(Biquad::Type::LowPass, rate, (900.0 + 4000.0 * brightness) * std::exp(-std::max(0.0, u) / 2.5) + 400.0, 0.6);
            // The break builds over most of a second (a smooth S-shaped
            // rise, so it swells in rather than switching on), then falls away.
            const double rise = std::min(1.0, (u + 0.2) / std::min(1.0, breakAt + 0.2));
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
    // The waves themselves come as events of the scene.
}

namespace {

// Pebbles dragged back by the backwash: small stones knocking, thick while
// the water runs back, thinning as it drains.
void pebbles(Random &random, int rate, std::vector<float> &out, double from, double length, double size)
{
    double t = from;
    while (t < from + length) {
        const double left = 1.0 - (t - from) / length;
        const auto at = std::size_t(t * rate);
        const double hz = random.range(1800.0, 5500.0);
        Biquad knock = Biquad::bandPass(rate, hz, 6.0);
        const double level = random.power(0.02, 0.25, 2.5) * size * left;
        for (std::size_t i = 0; i < std::size_t(0.012 * rate) && at + i < out.size(); ++i)
            out[at + i] += float(level * 4.0 * knock.process(random.bipolar() * synth::attackDecay(double(i) / rate, 0.0002, 0.0008)));
        t += random.range(0.004, 0.05) / (0.15 + left);
    }
}

OneShot waveOf(Random &random, int rate, double size)
{
    const double build = random.range(0.3, 2.0);
    const double wash = random.range(4.0, 10.0);
    const double brightness = random.range(0.4, 1.0);
    const double length = build + 1.0 + wash + 1.5;
    const double side = random.bipolar() * 0.4;
    std::vector<float> a = wave(random, rate, length, build, size, brightness, wash);
    std::vector<float> b = wave(random, rate, length, build, size, brightness, wash);
    // The backwash runs in the last part of the wash.
    std::vector<float> stones(a.size(), 0.0f);
    pebbles(random, rate, stones, build + 0.3 + wash * 0.45, wash * 0.55, std::sqrt(size));
    OneShot shot;
    shot.left.resize(a.size());
    shot.right.resize(a.size());
    const double stoneSide = random.bipolar() * 0.5;
    for (std::size_t i = 0; i < a.size(); ++i) {
        shot.left[i] = float((0.75 * a[i] + 0.45 * b[i]) * (1.0 - side) + stones[i] * (1.0 - stoneSide));
        shot.right[i] = float((0.75 * a[i] - 0.45 * b[i]) * (1.0 + side) + stones[i] * (1.0 + stoneSide));
    }
    // A shore to sleep by: the crash brought part of the way down to the
    // wash, so no break jumps out of the surf.
    synth::evenOut(shot.left, shot.right, rate, 0.7);
    return shot;
}

} // namespace

OneShot beachWave(Random &random, int rate, int, int)
{
    // Mostly middling waves, now and then a small one.
    return waveOf(random, rate, random.chance(0.3) ? random.range(0.55, 0.7) : random.range(0.75, 1.0));
}

OneShot waveSet(Random &random, int rate, int, int)
{
    // A set: three or four larger waves close behind each other.
    const int count = 3 + random.below(2);
    OneShot set;
    double at = 0.0;
    for (int k = 0; k < count; ++k) {
        OneShot one = waveOf(random, rate, random.range(1.05, 1.35));
        const auto from = std::size_t(at * rate);
        if (set.frames() < from + one.frames()) {
            set.left.resize(from + one.frames(), 0.0f);
            set.right.resize(from + one.frames(), 0.0f);
        }
        for (std::size_t i = 0; i < one.frames(); ++i) {
            set.left[from + i] += one.left[i];
            set.right[from + i] += one.right[i];
        }
        at += random.range(6.0, 9.0);
    }
    return set;
}

} // namespace recipe
