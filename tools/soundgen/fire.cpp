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

namespace {

// One small crackle: a tick of noise, bright and very short.
std::vector<float> tick(Random &random, int rate, double level)
{
    const double length = random.range(0.002, 0.008);
    std::vector<float> crack(std::size_t(length * rate) + 1);
    Biquad tone = Biquad::bandPass(rate, random.range(1800.0, 6000.0), 1.2);
    Biquad edge = Biquad::highPass(rate, 600.0, 0.7);
    const double decay = random.range(0.0004, 0.0015);
    for (std::size_t i = 0; i < crack.size(); ++i) {
        const double s = random.bipolar() * synth::attackDecay(double(i) / rate, 0.0001, decay);
        crack[i] = float(level) * (edge.process(float(s)) * 0.6f + tone.process(float(s)));
    }
    return crack;
}

} // namespace

void fire(Loop &loop, Random &random)
{
    const int rate = loop.rate();
    const std::size_t n = loop.frames();

    // How much is burning: a slow swell over tens of seconds that the
    // flames and the crackling both follow.
    Curve fuel(random, n, std::max(4, int(loop.seconds() / 12)), 0.0, 1.0);

    // The flames: a soft low roar and the breath of burning gas, both
    // flickering, a little rush and a faint hiss. One fire in front of the
    // listener: the same flames in both ears, with a little of each side's own.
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
        // Kept below the crackles' band (2-10 kHz), so the snaps and ticks
        // stand clear of the flames there as they do by a real fire.
        synth::filter(flame, Biquad::lowPass(rate, 2500.0, 0.7), std::size_t(rate));
        std::vector<float> rush = own;
        synth::filter(rush, Biquad::bandPass(rate, 1300.0, 0.8), std::size_t(rate));
        std::vector<float> hiss = synth::noise(random, n);
        synth::filter(hiss, Biquad::highPass(rate, 2500.0, 0.6), std::size_t(rate));
        synth::filter(hiss, Biquad::lowPass(rate, 9000.0, 0.6), std::size_t(rate));
        for (std::size_t i = 0; i < n; ++i) {
            const double f = flicker.at(i) * breath.at(i) * (0.75 + 0.25 * fuel.at(i));
            // The roar kept low: a wood fire is heard by its crackle more
            // than by its rush.
            (*channel)[i] += float(0.15 * f * roar[i] + 0.09 * f * flame[i] + 0.012 * f * rush[i]
                                   + 0.004 * f * f * hiss[i]);
        }
    }

    // Crackling: the wood's sap bursting in bursts of tiny ticks, from five
    // to thirty bursts a second as the fuel swells; a burst is one tick or
    // a few in a quick run, the first the strongest. Each stands well clear
    // of the hiss, so the ear hears separate crackles, not a fizz. The
    // louder snaps come as events of the scene.
    double t = 0.0;
    while (t < loop.seconds()) {
        const double burning = fuel.at(loop.frameAt(t));
        const double perSecond = 5.0 + 25.0 * burning;
        const int burst = random.chance(0.35) ? 2 + random.below(4) : 1;
        const float pan = random.bipolar() * 0.7f;
        const double size = random.power(0.02, 0.09, 2.0);
        double u = t;
        for (int c = 0; c < burst; ++c) {
            const double level = size * (c == 0 ? 1.0 : random.range(0.3, 0.8));
            loop.add(tick(random, rate, level), u, 1.0f, std::clamp(pan + random.bipolar() * 0.15f, -1.0f, 1.0f));
            u += random.range(0.004, 0.015);
        }
        // Gaps drawn so the bursts average `perSecond`.
        t += -std::log(1.0 - random.uniform()) / perSecond;
    }
}

OneShot fireSnap(Random &random, int rate, int, int)
{
    // A pocket of sap bursting: two to five sharp reports a few ms apart,
    // their energy mostly between 2 and 10 kHz, then a short woody ring.
    std::vector<float> out(std::size_t(0.2 * rate), 0.0f);
    const int reports = 2 + random.below(4);
    const double wood = random.range(700.0, 1500.0);
    double at = 0.0;
    for (int r = 0; r < reports; ++r) {
        Biquad low = Biquad::highPass(rate, 2000.0, 0.7);
        Biquad high = Biquad::lowPass(rate, 10000.0, 0.7);
        Biquad presence = Biquad::peak(rate, random.range(3000.0, 6500.0), 1.2, 6.0);
        Biquad ring = Biquad::bandPass(rate, wood * random.range(0.95, 1.05), 8.0);
        const double decay = random.range(0.002, 0.006);
        const double level = r == 0 ? 1.0 : random.range(0.3, 0.9);
        const auto start = std::size_t(at * rate);
        for (std::size_t i = start; i < out.size(); ++i) {
            const double e = synth::attackDecay(double(i - start) / rate, 0.0002, decay);
            if (e < 1e-4 && i > start + std::size_t(0.002 * rate))
                break;
            const float s = random.bipolar() * float(e);
            out[i] += float(level) * (presence.process(high.process(low.process(s))) * 1.6f + 0.5f * ring.process(s));
        }
        at += random.range(0.002, 0.012);
    }
    OneShot shot = OneShot::mono(out);
    shot.trim(rate, 1e-5f, 0.02);
    return shot;
}

OneShot fireSettle(Random &random, int rate, int, int)
{
    // A log shifting as it burns through: a dull knock of wood on wood, then
    // embers crumbling and trickling down for a second or so.
    const double length = random.range(0.9, 1.8);
    std::vector<float> out(std::size_t(length * rate), 0.0f);
    const double knockHz = random.range(90.0, 180.0);
    Biquad body = Biquad::bandPass(rate, knockHz, 4.0);
    Biquad bodyHigh = Biquad::bandPass(rate, knockHz * 2.7, 3.0);
    for (std::size_t i = 0; i < std::size_t(0.25 * rate); ++i) {
        const double e = synth::attackDecay(double(i) / rate, 0.003, 0.05);
        const float s = random.bipolar() * float(e);
        out[i] += 6.0f * body.process(s) + 2.0f * bodyHigh.process(s);
    }
    // The crumble: many small ticks, thick at first, thinning out.
    const double crumble = random.range(0.5, length - 0.2);
    Biquad grit = Biquad::bandPass(rate, random.range(2500.0, 5000.0), 0.9);
    double t = 0.03;
    while (t < crumble) {
        const double thin = 1.0 - t / crumble;
        const auto at = std::size_t(t * rate);
        const double decay = random.range(0.0005, 0.002);
        const double level = random.power(0.05, 0.4, 2.0) * (0.3 + 0.7 * thin);
        for (std::size_t i = 0; i < std::size_t(0.01 * rate) && at + i < out.size(); ++i)
            out[at + i] += float(level) * grit.process(random.bipolar() * synth::attackDecay(double(i) / rate, 0.0002, decay));
        t += random.range(0.004, 0.03) / (0.2 + thin);
    }
    OneShot shot;
    shot.left = out;
    shot.right = out;
    // Spread a little: the embers fall over a width.
    Biquad side = Biquad::highPass(rate, 1500.0, 0.7);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float s = 0.2f * side.process(random.bipolar()) * float(std::fabs(out[i]));
        shot.left[i] += s;
        shot.right[i] -= s;
    }
    shot.fade(rate, 0.001, 0.15);
    return shot;
}

OneShot fireSap(Random &random, int rate, int, int)
{
    // Sap boiling out of a cut end: a thin hiss that wavers, with a whistle
    // gliding in it and a few tiny spits.
    const double length = random.range(1.5, 4.0);
    const auto n = std::size_t(length * rate);
    std::vector<float> out(n, 0.0f);
    const double whistleHz = random.range(2500.0, 4500.0);
    const double glide = random.range(0.8, 1.25);
    Biquad band = Biquad::bandPass(rate, random.range(4000.0, 7000.0), 1.5);
    Biquad whistle;
    Biquad waver = Biquad::lowPass(rate, 8.0, 0.7);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        if (i % 64 == 0)
            whistle.design(Biquad::Type::BandPass, rate, whistleHz * std::pow(glide, t / length), 30.0);
        const double w = 0.6 + 0.4 * std::tanh(4.0 * waver.process(random.bipolar() * 30.0f));
        const double env = std::pow(synth::hann(t, length), 0.5) * w;
        const float s = random.bipolar();
        out[i] = float(env * (band.process(s) + 2.5 * whistle.process(s)));
    }
    const int spits = 2 + random.below(5);
    for (int k = 0; k < spits; ++k) {
        const auto at = std::size_t(random.range(0.1, length - 0.1) * rate);
        for (std::size_t i = 0; i < std::size_t(0.004 * rate) && at + i < n; ++i)
            out[at + i] += 0.5f * random.bipolar() * synth::attackDecay(double(i) / rate, 0.0001, 0.0007);
    }
    return OneShot::mono(out);
}

} // namespace recipe
