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

using synth::kTwoPi;

namespace {

// A steady tone with a few harmonics, exactly periodic over the loop.
void addHum(Loop &loop, Random &random, double hz, const std::vector<double> &harmonics, float gain, float pan,
            double wobbleDepth = 0.0)
{
    const int rate = loop.rate();
    const double base = loop.snapHz(hz);
    const double wobble = loop.snapHz(0.2);
    std::vector<float> tone(loop.frames());
    std::vector<double> phases;
    for (std::size_t h = 0; h < harmonics.size(); ++h)
        phases.push_back(random.uniform());
    for (std::size_t i = 0; i < tone.size(); ++i) {
        const double t = double(i) / rate;
        double v = 0.0;
        for (std::size_t h = 0; h < harmonics.size(); ++h)
            v += harmonics[h] * std::sin(kTwoPi * ((h + 1) * base * t + phases[h]));
        tone[i] = float(v * (1.0 + wobbleDepth * std::sin(kTwoPi * wobble * t)));
    }
    loop.add(tone, 0, gain, pan);
}

} // namespace

void airplane(Loop &loop, Random &random)
{
    const int rate = loop.rate();
    const std::size_t n = loop.frames();
    const std::size_t warm = std::size_t(rate) * 2;

    // Cabin roar: air rushing past the fuselage, strongest low down, with a
    // mid-range whoosh and the hiss of the air vents above. One cabin round
    // the listener: mostly the same air in both ears, a little of each side's
    // own for width.
    Curve drift(random, n, 8, 0.9, 1.05);
    std::vector<float> shared = synth::noise(random, n);
    for (auto *channel : {&loop.left(), &loop.right()}) {
        std::vector<float> own = synth::noise(random, n);
        for (std::size_t i = 0; i < n; ++i)
            own[i] = 0.85f * shared[i] + 0.53f * own[i];
        std::vector<float> low = own;
        synth::filter(low, Biquad::lowPass(rate, 300.0, 0.7), warm);
        synth::filter(low, Biquad::lowPass(rate, 600.0, 0.6), warm);
        synth::filter(low, Biquad::highPass(rate, 35.0, 0.7), warm);
        std::vector<float> mid = own;
        synth::filter(mid, Biquad::bandPass(rate, 900.0, 0.5), warm);
        std::vector<float> upper = own;
        synth::filter(upper, Biquad::bandPass(rate, 2000.0, 0.7), warm);
        // Through the cabin's lining: the whoosh has no bright edge.
        synth::filter(mid, Biquad::lowPass(rate, 3500.0, 0.7), warm);
        synth::filter(upper, Biquad::lowPass(rate, 3500.0, 0.7), warm);
        std::vector<float> vent = synth::noise(random, n);
        synth::filter(vent, Biquad::bandPass(rate, 6000.0, 0.9), warm);
        for (std::size_t i = 0; i < n; ++i)
            (*channel)[i] += float(drift.at(i)) * (0.4f * low[i] + 0.11f * mid[i] + 0.012f * upper[i])
                             + 0.006f * vent[i];
    }
    // Two engines at nearly the same speed: a drone that beats slowly.
    addHum(loop, random, 88.0, {1.0, 0.5, 0.3, 0.15, 0.08}, 0.012f, -0.3f);
    addHum(loop, random, 88.35, {1.0, 0.5, 0.3, 0.15, 0.08}, 0.012f, 0.3f);
    addHum(loop, random, 1120.0, {1.0}, 0.0012f, 0.0f, 0.3);
}

void airConditioner(Loop &loop, Random &random)
{
    const int rate = loop.rate();
    const std::size_t n = loop.frames();
    const std::size_t warm = std::size_t(rate) * 2;

    // The fan: broadband air pushed through a grille, pulsing very slightly as
    // each blade passes. One unit on the wall: the same air in both ears,
    // with a little of each side's own.
    const double shaft = loop.snapHz(18.5);
    std::vector<float> shared = synth::noise(random, n);
    for (auto *channel : {&loop.left(), &loop.right()}) {
        std::vector<float> air = synth::noise(random, n);
        for (std::size_t i = 0; i < n; ++i)
            air[i] = 0.88f * shared[i] + 0.47f * air[i];
        std::vector<float> grille = air;
        synth::filter(air, Biquad::highPass(rate, 70.0, 0.6), warm);
        synth::filter(air, Biquad::lowPass(rate, 2200.0, 0.6), warm);
        synth::filter(air, Biquad::peak(rate, 420.0, 1.2, 5.0), warm);
        synth::filter(grille, Biquad::bandPass(rate, 3200.0, 1.5), warm);
        for (std::size_t i = 0; i < n; ++i) {
            const double t = double(i) / rate;
            const double pulse = 1.0 + 0.06 * std::sin(kTwoPi * shaft * 7.0 * t) + 0.04 * std::sin(kTwoPi * shaft * t);
            (*channel)[i] += float(pulse) * (0.3f * air[i] + 0.015f * grille[i]);
        }
    }
    // The compressor's hum and the fan's blade tone, far enough apart
    // (100 and about 130 Hz) not to beat against each other.
    addHum(loop, random, 100.0, {1.0, 0.6, 0.25, 0.12}, 0.01f, 0.1f);
    addHum(loop, random, shaft * 7.0, {1.0, 0.3}, 0.006f, -0.1f, 0.2);
}

void train(Loop &loop, Random &random)
{
    const int rate = loop.rate();
    const std::size_t n = loop.frames();
    const std::size_t warm = std::size_t(rate) * 2;

    // The train's speed drifts, so the time between rail joints wanders
    // between about 1.05 and 1.25 s. Joints are counted by integrating the
    // speed (in rails per second) over the loop; it is scaled so a whole
    // number of rails passes in one loop, and the rhythm meets itself at the seam.
    Curve jointPeriod(random, n, 5, 1.06, 1.24);
    const std::size_t stride = std::size_t(rate) / 1000; // speed held per millisecond
    std::vector<double> rails(n / stride + 1, 0.0);       // rails passed at each millisecond
    for (std::size_t k = 1; k < rails.size(); ++k)
        rails[k] = rails[k - 1] + 0.001 / jointPeriod.at((k - 1) * stride);
    const double unscaled = rails.back();
    const double joints = std::round(unscaled);
    for (double &r : rails)
        r *= joints / unscaled;
    // When the train has rolled `x` rails, wrapping round the loop.
    auto timeAt = [&](double x) {
        const double turns = std::floor(x / joints);
        x -= turns * joints;
        const auto it = std::lower_bound(rails.begin(), rails.end(), x);
        const std::size_t k = std::size_t(std::max<std::ptrdiff_t>(1, it - rails.begin()));
        const double f = (x - rails[k - 1]) / std::max(1e-9, rails[k] - rails[k - 1]);
        return (double(k - 1) + f) * 0.001 + turns * loop.seconds();
    };
    // Speed relative to the mean, per frame.
    auto speedAt = [&](std::size_t i) { return loop.seconds() / (jointPeriod.at(i) * unscaled); };

    // The car rolling: a deep rumble under the floor, and the roar of the
    // wheels on the rails, a band of resonances from 300 Hz to 2 kHz that
    // grows with the speed and changes a little as the track does.
    Curve track(random, n, 14, 0.75, 1.0);
    const double sway = loop.snapHz(0.37);
    for (auto *channel : {&loop.left(), &loop.right()}) {
        std::vector<float> rumble = synth::noise(random, n);
        synth::filter(rumble, Biquad::lowPass(rate, 160.0, 0.8), warm);
        synth::filter(rumble, Biquad::highPass(rate, 30.0, 0.7), warm);
        std::vector<float> roar = synth::noise(random, n);
        std::vector<float> roll(n, 0.0f);
        for (double hz : {420.0, 780.0, 1250.0}) {
            std::vector<float> band = roar;
            synth::filter(band, Biquad::bandPass(rate, hz * random.range(0.95, 1.05), 1.6), warm);
            for (std::size_t i = 0; i < n; ++i)
                roll[i] += band[i];
        }
        synth::filter(roll, Biquad::highPass(rate, 280.0, 0.7), warm);
        synth::filter(roll, Biquad::lowPass(rate, 2200.0, 0.7), warm);
        std::vector<float> hiss = synth::noise(random, n);
        synth::filter(hiss, Biquad::bandPass(rate, 3000.0, 0.7), warm);
        for (std::size_t i = 0; i < n; ++i) {
            const double t = double(i) / rate;
            const double swayGain = 1.0 + 0.08 * std::sin(kTwoPi * sway * t);
            const double speed = speedAt(i);
            (*channel)[i] += float(swayGain * (0.35 * rumble[i] + 0.16 * speed * speed * track.at(i) * roll[i]))
                             + 0.01f * hiss[i];
        }
    }

    // A wheel striking a joint: a knock of noise through the bogie's low
    // resonance and the car body's, a click and the ring of the steel.
    auto clack = [&](double level, double darkness) {
        std::vector<float> out(std::size_t(0.2 * rate));
        Biquad low = Biquad::bandPass(rate, random.range(58.0, 80.0), 2.2);
        Biquad floor = Biquad::bandPass(rate, random.range(150.0, 240.0), 2.5);
        Biquad ring1 = Biquad::bandPass(rate, random.range(1700.0, 2000.0), 8.0);
        Biquad ring2 = Biquad::bandPass(rate, random.range(2900.0, 3300.0), 10.0);
        Biquad body = Biquad::bandPass(rate, 700.0 * (1.0 - 0.5 * darkness), 0.9);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = double(i) / rate;
            const double knock = random.bipolar() * synth::attackDecay(t, 0.003, 0.03);
            const float hit = random.bipolar() * synth::attackDecay(t, 0.0005, 0.01);
            const double metal = ring1.process(hit) + 0.6 * ring2.process(hit);
            out[i] = float(level * (9.0 * low.process(float(knock)) + 3.0 * floor.process(float(knock))
                                    + 2.0 * body.process(hit) + (1.0 - darkness) * 2.5 * metal));
        }
        // Heard from inside the car: the floor takes the edge off.
        synth::filterOnce(out, Biquad::lowPass(rate, 4500.0, 0.7));
        return out;
    };

    // Rail joints: each wheel pair strikes the gap; the two axles of the near
    // bogie give the familiar double beat, the far bogie answers softly. The
    // gaps between them are distances, so they shrink as the train speeds up.
    const double axleGap = 0.09;  // rails
    const double farBogie = 0.52; // rails
    for (int j = 0; j < int(joints); ++j) {
        const double strength = random.range(0.75, 1.0);
        const double loose = random.range(-0.025, 0.025); // joints are not all laid alike
        loop.add(clack(strength, 0.0), timeAt(j) + loose, 0.8f, -0.15f);
        loop.add(clack(strength * 0.9, 0.1), timeAt(j + axleGap) + loose + random.range(-0.006, 0.006), 0.8f, -0.1f);
        loop.add(clack(strength * 0.6, 0.5), timeAt(j + farBogie) + loose + random.range(-0.01, 0.01), 0.7f, 0.3f);
        loop.add(clack(strength * 0.55, 0.6), timeAt(j + farBogie + axleGap) + loose + random.range(-0.01, 0.01), 0.7f,
                 0.35f);
    }

    // Now and then the train runs over points: a brief, uneven clatter.
    for (int p = 0; p < 2; ++p) {
        double at = (p + random.range(0.2, 0.7)) * loop.seconds() / 2;
        const int strikes = 7 + random.below(6);
        for (int k = 0; k < strikes; ++k) {
            loop.add(clack(random.range(0.35, 0.7), random.range(0.0, 0.4)), at, 0.7f, random.range(-0.4, 0.4));
            at += random.range(0.04, 0.2);
        }
    }
}

} // namespace recipe
