#include "biquad.h"
#include "curve.h"
#include "layers.h"
#include "loop.h"
#include "random.h"
#include "recipes.h"
#include "reverb.h"
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace recipe {

using synth::kTwoPi;

namespace {

// Room tone: the air handling of a building.
void roomTone(Loop &loop, Random &random, double lowPassHz, float gain)
{
    const int rate = loop.rate();
    for (auto *channel : {&loop.left(), &loop.right()}) {
        std::vector<float> air = synth::noise(random, loop.frames());
        synth::filter(air, Biquad::lowPass(rate, lowPassHz, 0.6), std::size_t(rate));
        synth::filter(air, Biquad::highPass(rate, 50.0, 0.6), std::size_t(rate));
        for (std::size_t i = 0; i < loop.frames(); ++i)
            (*channel)[i] += gain * air[i];
    }
}

// Adds sparse events (clinks, chimes, clicks) through a room.
void addInRoom(Loop &loop, const std::vector<float> &left, const std::vector<float> &right, double size, double decay,
               float dry, float wet)
{
    std::vector<float> mono(left.size());
    for (std::size_t i = 0; i < mono.size(); ++i)
        mono[i] = 0.5f * (left[i] + right[i]);
    std::vector<float> wetLeft, wetRight;
    Reverb(loop.rate(), size, decay, 0.45).render(mono, wetLeft, wetRight);
    for (std::size_t i = 0; i < loop.frames(); ++i) {
        loop.left()[i] += dry * left[i] + wet * wetLeft[i];
        loop.right()[i] += dry * right[i] + wet * wetRight[i];
    }
}

// A struck ceramic or glass: a few inharmonic partials dying away.
std::vector<float> clink(Random &random, int rate, double hz, double decay)
{
    const double ratios[] = {1.0, 2.32, 4.25, 6.63};
    std::vector<float> out(std::size_t((decay * 6.0 + 0.01) * rate));
    for (std::size_t k = 0; k < 4; ++k) {
        const double f = hz * ratios[k] * random.range(0.99, 1.01);
        if (f > 16000.0)
            continue;
        const double d = decay / (1.0 + 0.7 * double(k));
        const double level = 1.0 / (1.0 + double(k));
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = double(i) / rate;
            out[i] += float(level * std::sin(kTwoPi * f * t) * synth::attackDecay(t, 0.0005, d));
        }
    }
    return out;
}

// A soft electronic chime: a bell-like tone of a few harmonics.
std::vector<float> chimeNote(int rate, double hz, double seconds)
{
    std::vector<float> out(std::size_t(seconds * rate));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / rate;
        const double env = synth::attackDecay(t, 0.01, seconds * 0.3);
        out[i] = float(env * (std::sin(kTwoPi * hz * t) + 0.3 * std::sin(kTwoPi * 2.0 * hz * t)
                              + 0.08 * std::sin(kTwoPi * 3.0 * hz * t)));
    }
    return out;
}

// Keys pressed on a keyboard: a short click with a plastic thock.
std::vector<float> keystroke(Random &random, int rate, bool spaceBar)
{
    std::vector<float> out(std::size_t(0.03 * rate));
    Biquad click = Biquad::bandPass(rate, random.range(2500.0, 4500.0), 2.0);
    Biquad thock = Biquad::bandPass(rate, spaceBar ? 220.0 : random.range(350.0, 600.0), 3.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / rate;
        const float hit = random.bipolar();
        out[i] = float(click.process(hit) * synth::attackDecay(t, 0.0002, 0.0015)
                       + 1.6 * thock.process(hit) * synth::attackDecay(t, 0.0005, spaceBar ? 0.01 : 0.005));
    }
    return out;
}

// A vehicle going by on the street: tyre roar and engine, swelling as it
// approaches (level falling with distance, and duller far away as the air
// takes the highs), moving across the stereo field, its engine pitch
// dropping with the Doppler shift as it passes.
void passBy(Loop &loop, Random &random, double at, double metresPerSecond, double engineHz, double size, float gain)
{
    const int rate = loop.rate();
    const double span = 12.0;
    const auto frames = std::size_t(span * rate);
    std::vector<float> left(frames), right(frames);
    const bool leftToRight = random.chance(0.5);
    const double closest = random.range(5.0, 16.0); // metres from the listener
    Biquad tyre = Biquad::bandPass(rate, random.range(600.0, 1100.0), 0.6);
    Biquad tyreHigh = Biquad::highPass(rate, 2500.0, 0.6);
    Biquad engine = Biquad::lowPass(rate, 500.0 + 300.0 * size, 0.7);
    Biquad air;
    double phase = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = double(i) / rate - span / 2.0;
        const double x = t * metresPerSecond;
        const double r = std::sqrt(x * x + closest * closest);
        if (i % 64 == 0)
            air.design(Biquad::Type::LowPass, rate, 900.0 + 9000.0 * closest / r, 0.6);
        const double env = closest / r * synth::hann(t + span / 2.0, span);
        const double doppler = 1.0 - metresPerSecond / 343.0 * x / r;
        phase += engineHz * doppler / rate;
        phase -= std::floor(phase);
        const double pulse = phase < 0.3 ? std::sin(std::numbers::pi * phase / 0.3) : 0.0;
        const double noise = random.bipolar();
        const double v = env * air.process(float(tyre.process(float(noise)) * 1.2 + 0.15 * tyreHigh.process(float(noise))
                                                 + size * 0.5 * engine.process(float(pulse - 0.2))));
        const double p = std::clamp((leftToRight ? x : -x) / r * 0.9, -0.9, 0.9);
        const double angle = (p + 1.0) * std::numbers::pi / 4.0;
        left[i] = float(v * std::cos(angle) * 1.4142);
        right[i] = float(v * std::sin(angle) * 1.4142);
    }
    loop.add(left, right, at - span / 2.0, gain * float(6.0 / closest));
}

} // namespace

void airport(Loop &loop, Random &random)
{
    const int rate = loop.rate();
    roomTone(loop, random, 700.0, 0.12f);

    layer::Babble crowd;
    crowd.voices = 16;
    crowd.talkFraction = 0.5;
    crowd.roomSeconds = 2.6;
    crowd.roomMix = 0.65;
    crowd.lowPassHz = 3000.0;
    crowd.gain = 0.5f;
    layer::babble(loop, random, crowd);

    Loop events(int(std::lround(loop.seconds())), rate);

    // Suitcases rolled across the tiles: a rumble ticking at each joint.
    for (int s = 0; s < 5; ++s) {
        const double length = random.range(4.0, 7.0);
        const double tick = random.range(0.22, 0.34);
        std::vector<float> roll(std::size_t(length * rate));
        Biquad low = Biquad::lowPass(rate, 260.0, 0.8);
        Biquad click = Biquad::bandPass(rate, 1400.0, 3.0);
        for (std::size_t i = 0; i < roll.size(); ++i) {
            const double t = double(i) / rate;
            const double ph = std::fmod(t, tick);
            roll[i] = float(synth::hann(t, length) * (0.8 * low.process(random.bipolar())
                                                      + click.process(random.bipolar() * synth::attackDecay(ph, 0.0005, 0.004)) * 3.0));
        }
        events.add(roll, (s + random.uniform() * 0.5) * loop.seconds() / 5,
                   float(random.range(0.15, 0.3)), random.bipolar() * 0.7f);
    }

    // The announcement chime, then a voice over the public address.
    const double chimeAt = random.range(0.2, 0.3) * loop.seconds();
    const double notes[] = {587.33, 739.99, 880.0, 1174.66};
    for (int k = 0; k < 4; ++k)
        events.add(chimeNote(rate, notes[k], 1.8), chimeAt + 0.45 * k, 0.2f, 0.0f);
    std::vector<float> voice = layer::utterance(random, rate, 5.5, 205.0);
    std::vector<float> second = layer::utterance(random, rate, 4.0, 200.0);
    voice.resize(voice.size() + std::size_t(0.5 * rate), 0.0f);
    voice.insert(voice.end(), second.begin(), second.end());
    synth::filterOnce(voice, Biquad::highPass(rate, 400.0, 0.7));
    // Through the public-address horns: a narrow, honky band.
    synth::filterOnce(voice, Biquad::lowPass(rate, 3000.0, 0.7));
    synth::filterOnce(voice, Biquad::lowPass(rate, 3400.0, 0.7));
    synth::filterOnce(voice, Biquad::peak(rate, 1800.0, 1.0, 4.0));
    events.add(voice, chimeAt + 2.6, 0.8f, 0.0f);

    addInRoom(loop, events.left(), events.right(), 2.5, 3.0, 0.35f, 0.6f);

    // An aircraft taking off beyond the windows: a long, low swell.
    for (int j = 0; j < 2; ++j) {
        const double length = 22.0;
        std::vector<float> jet(std::size_t(length * rate));
        Biquad low = Biquad::lowPass(rate, 220.0, 0.7), low2 = Biquad::lowPass(rate, 400.0, 0.6);
        for (std::size_t i = 0; i < jet.size(); ++i) {
            const double t = double(i) / rate;
            jet[i] = float(std::pow(synth::hann(t, length), 1.5) * low2.process(low.process(random.bipolar())));
        }
        loop.add(jet, (0.45 + 0.5 * j + random.range(0.0, 0.1)) * loop.seconds(), 0.8f,
                 j ? 0.5f : -0.5f);
    }
}

void cityDowntown(Loop &loop, Random &random)
{
    const int rate = loop.rate();
    const std::size_t n = loop.frames();

    // The city's constant far-off roar.
    Curve swell(random, n, 10, 0.7, 1.0);
    for (auto *channel : {&loop.left(), &loop.right()}) {
        std::vector<float> roar = synth::noise(random, n);
        synth::filter(roar, Biquad::lowPass(rate, 550.0, 0.7), std::size_t(rate));
        synth::filter(roar, Biquad::lowPass(rate, 1300.0, 0.6), std::size_t(rate));
        for (std::size_t i = 0; i < n; ++i)
            (*channel)[i] += float(0.3 * swell.at(i)) * roar[i];
    }

    // Traffic: cars, now and then a bus.
    const int cars = int(loop.seconds() / 2.6);
    for (int c = 0; c < cars; ++c) {
        const bool bus = c % 9 == 4;
        passBy(loop, random, (c + random.range(0.0, 0.8)) * loop.seconds() / cars, random.range(8.0, 14.0),
               bus ? random.range(28.0, 36.0) : random.range(38.0, 70.0), bus ? 1.0 : 0.4,
               float(random.range(0.05, 0.12)) * (bus ? 1.4f : 1.0f));
    }

    // People on the pavement, and a few horns down the street.
    layer::Babble people;
    people.voices = 6;
    people.talkFraction = 0.4;
    people.roomSeconds = 1.5;
    people.roomMix = 0.5;
    people.lowPassHz = 3500.0;
    people.gain = 0.3f;
    layer::babble(loop, random, people);

    Loop horns(int(std::lround(loop.seconds())), rate);
    for (int h = 0; h < 3; ++h) {
        const double length = random.range(0.25, 0.6);
        std::vector<float> horn(std::size_t(length * rate));
        const double f1 = random.range(380.0, 440.0), f2 = f1 * 1.26;
        Biquad soften = Biquad::lowPass(rate, 1800.0, 0.7);
        for (std::size_t i = 0; i < horn.size(); ++i) {
            const double t = double(i) / rate;
            const double env = std::min({1.0, t / 0.02, (length - t) / 0.04});
            const double sq = std::tanh(3.0 * std::sin(kTwoPi * f1 * t)) + std::tanh(3.0 * std::sin(kTwoPi * f2 * t));
            horn[i] = soften.process(float(sq * env));
        }
        horns.add(horn, (h + random.range(0.1, 0.8)) * loop.seconds() / 3, 0.03f,
                  random.bipolar() * 0.8f);
    }
    addInRoom(loop, horns.left(), horns.right(), 3.0, 1.8, 0.6f, 0.8f);
    layer::songbirds(loop, random, 2, 3.0, 0.015f);
}

void coffeeShop(Loop &loop, Random &random)
{
    const int rate = loop.rate();
    roomTone(loop, random, 500.0, 0.05f);

    layer::Babble guests;
    guests.voices = 10;
    guests.talkFraction = 0.55;
    guests.roomSeconds = 0.9;
    guests.roomMix = 0.45;
    guests.lowPassHz = 4000.0;
    guests.gain = 0.6f;
    layer::babble(loop, random, guests);

    Loop events(int(std::lround(loop.seconds())), rate);
    // Cups set on saucers, and spoons stirring.
    const int cups = int(loop.seconds() / 2.2);
    for (int c = 0; c < cups; ++c) {
        const double at = (c + random.uniform()) * loop.seconds() / cups;
        const float pan = random.bipolar() * 0.8f;
        if (random.chance(0.3)) {
            const int stirs = 4 + random.below(6);
            const double hz = random.range(3800.0, 5500.0);
            for (int s = 0; s < stirs; ++s)
                events.add(clink(random, rate, hz * random.range(0.97, 1.03), 0.03), at + s * 0.28,
                           float(random.range(0.01, 0.02)), pan);
        } else {
            events.add(clink(random, rate, random.range(1700.0, 3000.0), random.range(0.06, 0.15)),
                       at, float(random.range(0.015, 0.035)), pan);
        }
    }
    // The espresso machine: steam wand hissing into milk.
    for (int s = 0; s < 2; ++s) {
        const double length = random.range(4.0, 6.0);
        std::vector<float> steam(std::size_t(length * rate));
        Biquad high = Biquad::highPass(rate, 1800.0, 0.7);
        Biquad body = Biquad::bandPass(rate, 4200.0, 1.0);
        Biquad gurgleFilter = Biquad::lowPass(rate, 12.0, 0.7);
        for (std::size_t i = 0; i < steam.size(); ++i) {
            const double t = double(i) / rate;
            const double gurgle = 0.7 + 0.3 * std::tanh(gurgleFilter.process(random.bipolar() * 30.0f));
            const float x = random.bipolar();
            steam[i] = float(std::pow(synth::hann(t, length), 0.3) * gurgle
                             * (0.4 * high.process(x) + 0.6 * body.process(x)));
        }
        events.add(steam, (0.15 + 0.5 * s + random.range(0.0, 0.2)) * loop.seconds(), 0.012f, -0.6f);
    }
    addInRoom(loop, events.left(), events.right(), 1.2, 0.8, 0.8f, 0.5f);
}

void callCenter(Loop &loop, Random &random)
{
    const int rate = loop.rate();
    roomTone(loop, random, 450.0, 0.06f);

    layer::Babble agents;
    agents.voices = 14;
    agents.talkFraction = 0.7;
    agents.roomSeconds = 0.6;
    agents.roomMix = 0.4;
    agents.lowPassHz = 3400.0;
    agents.gain = 0.7f;
    layer::babble(loop, random, agents);

    Loop events(int(std::lround(loop.seconds())), rate);
    // Typing at several desks, in bursts.
    for (int desk = 0; desk < 6; ++desk) {
        const float pan = random.bipolar() * 0.9f;
        const float level = float(random.range(0.04, 0.08));
        double t = random.uniform() * 6.0;
        while (t < loop.seconds()) {
            const double burst = random.range(1.5, 6.0);
            const double end = t + burst;
            while (t < end) {
                const bool space = random.chance(0.15);
                events.add(keystroke(random, rate, space), t, level * float(random.range(0.6, 1.0)),
                           pan);
                t += random.range(0.07, 0.2);
            }
            t += random.range(3.0, 10.0);
        }
    }
    // Phones ringing across the room: a desk phone's warble (two tones
    // alternating 16 times a second) in rings of a second, above the voices'
    // main band so it carries over them; two phones, each ringing a few times
    // before someone picks up.
    for (int phone = 0; phone < 2; ++phone) {
        const double ringAt = (phone + random.range(0.2, 0.6)) * loop.seconds() / 2;
        const double low = random.range(1350.0, 1500.0), high = low * 1.22;
        const float pan = phone ? -0.6f : 0.7f;
        const int rings = 2 + random.below(2);
        for (int r = 0; r < rings; ++r) {
            const double length = 1.0;
            std::vector<float> ring(std::size_t(length * rate));
            double phase = 0.0;
            for (std::size_t i = 0; i < ring.size(); ++i) {
                const double t = double(i) / rate;
                phase += (std::fmod(t * 16.0, 1.0) < 0.5 ? low : high) / rate;
                const double env = std::min({1.0, t / 0.02, (length - t) / 0.02});
                ring[i] = float(env * (std::sin(kTwoPi * phase) + 0.35 * std::sin(2.0 * kTwoPi * phase)));
            }
            synth::filterOnce(ring, Biquad::lowPass(rate, 4000.0, 0.7));
            events.add(ring, ringAt + 3.0 * r, 0.03f, pan);
        }
    }
    addInRoom(loop, events.left(), events.right(), 1.4, 0.7, 0.8f, 0.4f);
}

} // namespace recipe
