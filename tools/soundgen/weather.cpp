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

using synth::kTwoPi;

void rain(Loop &loop, Random &random)
{
    const int rate = loop.rate();
    const std::size_t n = loop.frames();
    layer::rain(loop, random, 70.0, 1.0f);
    // The low body of heavy rain on a wide surface, and water running off.
    for (auto *channel : {&loop.left(), &loop.right()}) {
        std::vector<float> body = synth::noise(random, n);
        synth::filter(body, Biquad::lowPass(rate, 320.0, 0.6), std::size_t(rate));
        synth::filter(body, Biquad::highPass(rate, 60.0, 0.6), std::size_t(rate));
        for (std::size_t i = 0; i < n; ++i)
            (*channel)[i] += 0.05f * body[i];
    }
}

namespace {

// One distant thunder: a low rumble made of several overlapping rolls, each
// a swell of deep noise, darker as it goes on.
std::vector<float> thunder(Random &random, int rate, double seconds, double nearness)
{
    const auto n = std::size_t(seconds * rate);
    std::vector<float> out = synth::noise(random, n);
    const int rolls = 3 + random.below(4);
    struct Roll
    {
        double at, attack, decay, level;
    };
    std::vector<Roll> list;
    for (int r = 0; r < rolls; ++r)
        list.push_back({r == 0 ? 0.0 : random.range(0.3, seconds * 0.55), random.range(2.0, 3.5),
                        random.range(1.2, 3.0), r == 0 ? 1.0 : random.range(0.4, 1.0)});
    Biquad low1, low2;
    Biquad flutterFilter = Biquad::lowPass(rate, 6.0, 0.7);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        double env = 0.0;
        // Each roll swells in over a second or more (a raised-cosine rise, no
        // sudden step even in the bass) so the storm rumbles rather than bangs.
        for (const Roll &r : list) {
            const double u = t - r.at;
            if (u > 0.0)
                env += r.level * (u < r.attack ? 0.5 - 0.5 * std::cos(std::numbers::pi * u / r.attack)
                                               : std::exp(-(u - r.attack) / r.decay));
        }
        // Rolling: a slow random flutter on the level.
        const double flutter = 0.6 + 0.4 * std::tanh(3.0 * flutterFilter.process(random.bipolar() * 40.0f));
        if (i % 64 == 0) {
            const double cutoff = (150.0 + 400.0 * nearness) * (0.5 + 0.5 * std::exp(-t / 2.5));
            low1.design(Biquad::Type::LowPass, rate, cutoff, 0.7);
            low2.design(Biquad::Type::LowPass, rate, cutoff * 1.5, 0.6);
        }
        const double fadeOut = std::min(1.0, (seconds - t) / 1.5);
        out[i] = float(low2.process(low1.process(out[i])) * env * flutter * fadeOut);
    }
    return out;
}

} // namespace

void thunderstorm(Loop &loop, Random &random)
{
    const int rate = loop.rate();
    const std::size_t n = loop.frames();
    layer::rain(loop, random, 35.0, 0.6f);

    // A distant rumble bed that never quite stops during a storm.
    Curve swell(random, n, 12, 0.5, 1.0);
    for (auto *channel : {&loop.left(), &loop.right()}) {
        std::vector<float> bed = synth::noise(random, n);
        synth::filter(bed, Biquad::lowPass(rate, 110.0, 0.7), std::size_t(rate) * 2);
        synth::filter(bed, Biquad::lowPass(rate, 160.0, 0.6), std::size_t(rate) * 2);
        for (std::size_t i = 0; i < n; ++i)
            (*channel)[i] += float(0.12 * swell.at(i) * swell.at(i)) * bed[i];
    }

    // Thunders at uneven intervals, some nearer than others, from varying sides.
    const int count = 6;
    for (int k = 0; k < count; ++k) {
        const double nearness = k == 2 ? 0.9 : random.range(0.1, 0.6);
        const double length = random.range(7.0, 12.0);
        const double at = (k + random.range(0.0, 0.5)) * loop.seconds() / count;
        const float pan = random.bipolar() * 0.6f;
        std::vector<float> left = thunder(random, rate, length, nearness);
        std::vector<float> right = thunder(random, rate, length, nearness);
        // Mostly the same rumble in both ears, a little of another for width.
        for (std::size_t i = 0; i < left.size(); ++i) {
            const float l = left[i], r = right[i];
            left[i] = (0.8f * l + 0.4f * r) * (1.0f - 0.5f * pan);
            right[i] = (0.8f * l - 0.4f * r) * (1.0f + 0.5f * pan);
        }
        loop.add(left, right, at, float(0.3 + 0.2 * nearness));
    }
}

void windInSpace(Loop &loop, Random &random)
{
    const int rate = loop.rate();
    const std::size_t n = loop.frames();

    // Wind: noise through a few resonant band-passes whose centres drift and
    // whose levels gust, so it whistles and moans rather than hisses.
    for (auto *channel : {&loop.left(), &loop.right()}) {
        std::vector<float> source = synth::noise(random, n);
        std::vector<float> mix(n, 0.0f);
        for (int band = 0; band < 4; ++band) {
            Curve centre(random, n, 9 + band * 2, 180.0 * (band + 1), 480.0 * (band + 1));
            Curve gust(random, n, 11 + band, 0.0, 1.0);
            const double q = 4.0 + band * 3.0;
            Biquad bp;
            std::vector<float> x = source;
            synth::circular(x, std::size_t(rate), [&](float s, std::size_t i) {
                if (i % 32 == 0)
                    bp.design(Biquad::Type::BandPass, rate, centre.at(i), q);
                const double g = gust.at(i);
                return float(g * g) * bp.process(s);
            });
            for (std::size_t i = 0; i < n; ++i)
                mix[i] += x[i] * float(1.0 / (1.0 + 0.4 * band));
        }
        // A deep, slow roar under it.
        std::vector<float> roar = synth::noise(random, n);
        synth::filter(roar, Biquad::lowPass(rate, 140.0, 0.7), std::size_t(rate) * 2);
        for (std::size_t i = 0; i < n; ++i)
            (*channel)[i] += 0.5f * mix[i] + 0.15f * roar[i];
    }

    // Space: a soft drone of fifths that beat slowly against themselves.
    const double roots[] = {55.0, 82.5, 110.0, 164.8};
    Curve bloom(random, n, 7, 0.3, 1.0);
    for (double root : roots) {
        const double a = loop.snapHz(root);
        const double b = loop.snapHz(root * 1.003);
        double pa = random.uniform(), pb = random.uniform();
        // Under the wind, not over it: a presence more felt than heard.
        const float level = float(0.006 * 55.0 / root);
        for (std::size_t i = 0; i < n; ++i) {
            const double t = double(i) / rate;
            const double v = level * bloom.at(i) * (std::sin(kTwoPi * (a * t + pa)) + std::sin(kTwoPi * (b * t + pb)));
            loop.left()[i] += float(v);
            loop.right()[i] += float(v * 0.9);
        }
    }
}

} // namespace recipe
