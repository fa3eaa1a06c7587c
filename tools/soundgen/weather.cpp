// SPDX-License-Identifier: GPL-3.0-or-later
#include "biquad.h"
#include "curve.h"
#include "layers.h"
#include "loop.h"
#include "loudness.h"
#include "random.h"
#include "recipes.h"
#include "reverb.h"
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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

void thunderstorm(Loop &loop, Random &random)
{
    const int rate = loop.rate();
    const std::size_t n = loop.frames();
    layer::rain(loop, random, 35.0, 0.6f);

    // A distant rumble that never quite stops during a storm; the strikes
    // themselves come as events of the scene.
    Curve swell(random, n, 12, 0.5, 1.0);
    for (auto *channel : {&loop.left(), &loop.right()}) {
        std::vector<float> bed = synth::noise(random, n);
        synth::filter(bed, Biquad::lowPass(rate, 110.0, 0.7), std::size_t(rate) * 2);
        synth::filter(bed, Biquad::lowPass(rate, 160.0, 0.6), std::size_t(rate) * 2);
        for (std::size_t i = 0; i < n; ++i)
            (*channel)[i] += float(0.12 * swell.at(i) * swell.at(i)) * bed[i];
    }
}

OneShot thunderStrike(Random &random, int rate, int index, int count)
{
    // Variants run from overhead to far off. Near: the crack of the channel
    // itself, bright up to 5-8 kHz, then rolls of echoes off the clouds and
    // land, several peaks over 5-20 s with plenty above 300 Hz. Far: only
    // the low roll, the air having taken the rest.
    const double distance = count > 1 ? double(index) / (count - 1) : 0.5;
    const double seconds = random.range(5.0, 9.0) + (1.0 - distance) * random.range(2.0, 11.0);
    const auto n = std::size_t(seconds * rate);
    std::vector<float> out(n, 0.0f);

    // The rolls: swells of noise at uneven times, the first strongest.
    struct Roll
    {
        double at, attack, decay, level;
    };
    std::vector<Roll> rolls;
    const int peaks = 3 + random.below(5);
    for (int r = 0; r < peaks; ++r) {
        const double at = r == 0 ? random.range(0.05, 0.3) : random.range(0.4, seconds * 0.6);
        rolls.push_back({at, random.range(0.15, 0.5) + distance * random.range(0.3, 1.2), random.range(0.6, 2.5),
                         r == 0 ? 1.0 : random.range(0.35, 0.95)});
    }
    const double brightHz = 2500.0 * std::pow(0.12, distance); // 2.5 kHz near, 300 Hz far
    Biquad low1, low2;
    Biquad flutter = Biquad::lowPass(rate, 9.0, 0.7);
    Biquad body = Biquad::lowPass(rate, 140.0, 0.7);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        double env = 0.0;
        for (const Roll &r : rolls) {
            const double u = t - r.at;
            if (u > 0.0)
                env += r.level * (u < r.attack ? 0.5 - 0.5 * std::cos(std::numbers::pi * u / r.attack)
                                               : std::exp(-(u - r.attack) / r.decay));
        }
        const double wobble = 0.55 + 0.45 * std::tanh(3.0 * flutter.process(random.bipolar() * 40.0f));
        if (i % 64 == 0) {
            // Each roll starts brighter and darkens as it goes.
            const double cutoff = brightHz * (0.45 + 0.55 * std::exp(-t / 3.0)) + 120.0;
            low1.design(Biquad::Type::LowPass, rate, cutoff, 0.7);
            low2.design(Biquad::Type::LowPass, rate, cutoff * 1.4, 0.6);
        }
        const float s = random.bipolar();
        out[i] = float((low2.process(low1.process(s)) + 0.6 * body.process(s)) * env * wobble);
    }

    // The crack: a burst of ripping reports in the first quarter second,
    // fading out of the variants as they get further away.
    const double crack = std::max(0.0, 1.0 - distance / 0.45);
    if (crack > 0.0) {
        const double topHz = random.range(5000.0, 8000.0);
        Biquad top1 = Biquad::lowPass(rate, topHz, 0.7);
        Biquad top2 = Biquad::lowPass(rate, topHz, 0.7);
        Biquad floor = Biquad::highPass(rate, 250.0, 0.7);
        const int reports = 4 + random.below(8);
        std::vector<float> burst(std::min(n, std::size_t(0.6 * rate)), 0.0f);
        for (int r = 0; r < reports; ++r) {
            const auto at = std::size_t(random.range(0.0, 0.25) * rate);
            const double decay = random.range(0.01, 0.05);
            const double level = crack * random.range(0.6, 1.6);
            for (std::size_t i = 0; at + i < burst.size(); ++i)
                burst[at + i] += float(level * random.bipolar() * synth::attackDecay(double(i) / rate, 0.001, decay));
        }
        // The crack is as loud as the roll at most, then rounded off: in a
        // room of rain it should startle, not deafen.
        double rollPower = 0.0;
        for (float v : out)
            rollPower += double(v) * v;
        const double limit = 3.0 * std::sqrt(rollPower / double(n));
        for (std::size_t i = 0; i < burst.size(); ++i) {
            const double v = out[i] + 0.5 * top2.process(top1.process(floor.process(burst[i])));
            out[i] = float(limit * std::tanh(v / limit));
        }
    }

    // The loudest moments of the rolls and the crack brought down towards
    // the rest: a strike should startle, not deafen.
    synth::evenOut(out, rate, 0.6);

    OneShot shot;
    shot.left = out;
    shot.right = out;
    // Echoes from the clouds arrive from everywhere: a long, dark room.
    std::vector<float> wetLeft, wetRight;
    shot.extend(2.5, rate);
    std::vector<float> dry = shot.left;
    Reverb(rate, 3.0, 2.5, 0.6).render(dry, wetLeft, wetRight);
    for (std::size_t i = 0; i < shot.frames(); ++i) {
        shot.left[i] = 0.8f * dry[i] + 0.6f * wetLeft[i];
        shot.right[i] = 0.8f * dry[i] + 0.6f * wetRight[i];
    }
    shot.fade(rate, 0.001, 1.5);
    // Heard from further off, a strike is quieter as well as duller: 4 dB
    // from the nearest to the furthest, whatever the filters took. No more,
    // so the nearest does not wake a sleeper and the furthest still rolls
    // over the rain on a small speaker.
    const double sounding = loudness::sounding(shot.left.data(), shot.right.data(), shot.frames(), rate);
    const auto gain = float(synth::dbToGain(-20.0 - 4.0 * distance - sounding));
    for (auto *channel : {&shot.left, &shot.right})
        for (float &v : *channel)
            v *= gain;
    return shot;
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
