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
    // mid-range whoosh and the hiss of the air vents above.
    Curve drift(random, n, 8, 0.9, 1.05);
    for (auto *channel : {&loop.left(), &loop.right()}) {
        std::vector<float> low = synth::noise(random, n);
        synth::filter(low, Biquad::lowPass(rate, 300.0, 0.7), warm);
        synth::filter(low, Biquad::lowPass(rate, 600.0, 0.6), warm);
        synth::filter(low, Biquad::highPass(rate, 35.0, 0.7), warm);
        std::vector<float> mid = synth::noise(random, n);
        synth::filter(mid, Biquad::bandPass(rate, 900.0, 0.5), warm);
        std::vector<float> vent = synth::noise(random, n);
        synth::filter(vent, Biquad::bandPass(rate, 6000.0, 0.9), warm);
        for (std::size_t i = 0; i < n; ++i)
            (*channel)[i] += float(drift.at(i)) * (0.5f * low[i] + 0.05f * mid[i]) + 0.006f * vent[i];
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
    // each blade passes.
    const double shaft = loop.snapHz(14.5);
    for (auto *channel : {&loop.left(), &loop.right()}) {
        std::vector<float> air = synth::noise(random, n);
        synth::filter(air, Biquad::highPass(rate, 70.0, 0.6), warm);
        synth::filter(air, Biquad::lowPass(rate, 2200.0, 0.6), warm);
        synth::filter(air, Biquad::peak(rate, 420.0, 1.2, 5.0), warm);
        std::vector<float> grille = synth::noise(random, n);
        synth::filter(grille, Biquad::bandPass(rate, 3200.0, 1.5), warm);
        for (std::size_t i = 0; i < n; ++i) {
            const double t = double(i) / rate;
            const double pulse = 1.0 + 0.06 * std::sin(kTwoPi * shaft * 7.0 * t) + 0.04 * std::sin(kTwoPi * shaft * t);
            (*channel)[i] += float(pulse) * (0.3f * air[i] + 0.015f * grille[i]);
        }
    }
    // The compressor's hum and the fan's blade tone.
    addHum(loop, random, 100.0, {1.0, 0.6, 0.25, 0.12}, 0.01f, 0.1f);
    addHum(loop, random, shaft * 7.0, {1.0, 0.3}, 0.006f, -0.1f, 0.2);
}

void train(Loop &loop, Random &random)
{
    const int rate = loop.rate();
    const std::size_t n = loop.frames();
    const std::size_t warm = std::size_t(rate) * 2;

    // The car rolling: a deep rumble and the roar of wheels on steel, rising
    // and falling a little as the track changes under it.
    Curve track(random, n, 14, 0.75, 1.0);
    const double sway = loop.snapHz(0.37);
    for (auto *channel : {&loop.left(), &loop.right()}) {
        std::vector<float> rumble = synth::noise(random, n);
        synth::filter(rumble, Biquad::lowPass(rate, 160.0, 0.8), warm);
        synth::filter(rumble, Biquad::highPass(rate, 30.0, 0.7), warm);
        std::vector<float> roll = synth::noise(random, n);
        synth::filter(roll, Biquad::bandPass(rate, 700.0, 0.8), warm);
        std::vector<float> hiss = synth::noise(random, n);
        synth::filter(hiss, Biquad::bandPass(rate, 3000.0, 0.7), warm);
        for (std::size_t i = 0; i < n; ++i) {
            const double t = double(i) / rate;
            const double swayGain = 1.0 + 0.08 * std::sin(kTwoPi * sway * t);
            (*channel)[i] += float(swayGain * (0.7 * rumble[i] + 0.1 * track.at(i) * roll[i])) + 0.006f * hiss[i];
        }
    }

    // Rail joints: each wheel pair strikes the gap; the two axles of the near
    // bogie give the familiar double beat, the far bogie answers softly.
    // A whole number of joints fits in the loop, so the rhythm never stumbles.
    const int joints = int(std::round(loop.seconds() / 1.15));
    const double period = loop.seconds() / joints;
    auto clack = [&](double level, double darkness) {
        std::vector<float> out(std::size_t(0.12 * rate));
        Biquad ring1 = Biquad::bandPass(rate, random.range(1700.0, 2000.0), 8.0);
        Biquad ring2 = Biquad::bandPass(rate, random.range(2900.0, 3300.0), 10.0);
        Biquad body = Biquad::lowPass(rate, 900.0 * (1.0 - 0.6 * darkness), 0.7);
        double phase = 0.0;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = double(i) / rate;
            const float hit = random.bipolar() * synth::attackDecay(t, 0.0005, 0.012);
            phase += (75.0 - 150.0 * t) / rate;
            const double thump = std::sin(kTwoPi * phase) * synth::attackDecay(t, 0.002, 0.035);
            const double metal = ring1.process(hit) + 0.6 * ring2.process(hit);
            out[i] = float(level * (1.6 * thump + 2.5 * body.process(hit) + (1.0 - darkness) * 3.0 * metal));
        }
        // Heard from inside the car: the floor takes the edge off.
        synth::filterOnce(out, Biquad::lowPass(rate, 4500.0, 0.7));
        return out;
    };
    const double axleGap = 0.105;
    for (int j = 0; j < joints; ++j) {
        const double at = j * period + random.range(-0.004, 0.004);
        const double strength = random.range(0.8, 1.0);
        loop.add(clack(strength, 0.0), at, 0.8f, -0.15f);
        loop.add(clack(strength * 0.9, 0.1), at + axleGap, 0.8f, -0.1f);
        loop.add(clack(strength * 0.6, 0.5), at + period * 0.52, 0.7f, 0.3f);
        loop.add(clack(strength * 0.55, 0.6), at + period * 0.52 + axleGap, 0.7f, 0.35f);
    }
}

} // namespace recipe
