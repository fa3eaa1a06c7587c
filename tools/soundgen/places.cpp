// SPDX-License-Identifier: GPL-3.0-or-later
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

// A cup, saucer, glass or spoon: each object rings at its own inharmonic
// partials, damped as ceramic, glass or metal are.
struct Tableware
{
    std::vector<double> partialsHz;
    std::vector<double> decays; // seconds, per partial
    double knockHz;             // colour of the impact's noise
};

enum class Ware { Cup, Saucer, Glass, Spoon };

Tableware tableware(Random &random, Ware kind)
{
    Tableware object;
    double base = 0.0, decay = 0.0;
    std::vector<double> ratios;
    switch (kind) {
    case Ware::Cup:
        base = random.range(1500.0, 2600.0), decay = random.range(0.05, 0.1);
        ratios = {1.0, random.range(2.2, 2.6), random.range(3.9, 4.6), random.range(6.1, 7.0)};
        break;
    case Ware::Saucer:
        base = random.range(900.0, 1600.0), decay = random.range(0.04, 0.08);
        ratios = {1.0, random.range(1.6, 1.9), random.range(2.8, 3.3), random.range(4.4, 5.2), random.range(6.5, 7.5)};
        break;
    case Ware::Glass:
        base = random.range(1800.0, 3200.0), decay = random.range(0.12, 0.25);
        ratios = {1.0, random.range(2.6, 2.8), random.range(5.0, 5.3)};
        break;
    case Ware::Spoon:
        base = random.range(2200.0, 3600.0), decay = random.range(0.02, 0.05);
        ratios = {1.0, random.range(2.6, 2.9), random.range(5.2, 5.6)};
        break;
    }
    for (std::size_t k = 0; k < ratios.size(); ++k) {
        const double hz = base * ratios[k];
        // Glass and china ring up to 8-10 kHz; a thin spoon less high.
        if (hz > (kind == Ware::Spoon ? 7000.0 : 10000.0))
            break;
        object.partialsHz.push_back(hz);
        object.decays.push_back(decay / (1.0 + 0.6 * double(k)) * random.range(0.8, 1.2));
    }
    object.knockHz = random.range(2500.0, 5000.0);
    return object;
}

// One strike: a short noisy knock of the impact, then the partials, each
// struck a little differently each time.
std::vector<float> strike(Random &random, int rate, const Tableware &object, double force)
{
    double longest = 0.0;
    for (double d : object.decays)
        longest = std::max(longest, d);
    std::vector<float> out(std::size_t((longest * 6.0 + 0.02) * rate));
    Biquad knock = Biquad::bandPass(rate, object.knockHz * random.range(0.85, 1.15), 1.2);
    for (std::size_t i = 0; i < out.size() && i < std::size_t(0.01 * rate); ++i)
        out[i] = float(1.4 * knock.process(random.bipolar() * synth::attackDecay(double(i) / rate, 0.0003, 0.0018)));
    for (std::size_t k = 0; k < object.partialsHz.size(); ++k) {
        const double hz = object.partialsHz[k] * random.range(0.995, 1.005);
        const double level = random.range(0.3, 1.0) / (1.0 + 0.5 * double(k));
        const double phase = random.uniform();
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = double(i) / rate;
            out[i] += float(level * std::sin(kTwoPi * (hz * t + phase)) * synth::attackDecay(t, 0.0006, object.decays[k]));
        }
    }
    for (float &v : out)
        v = float(v * force);
    return out;
}

// A chair pushed back over the floor: stick-slip judder through the legs'
// and seat's resonance, which rises as it is pushed faster, then set down.
std::vector<float> chairScrape(Random &random, int rate)
{
    const double length = random.range(0.35, 0.8);
    std::vector<float> out(std::size_t((length + 0.2) * rate));
    const double from = random.range(300.0, 500.0), to = from * random.range(1.2, 1.6);
    const double judder = random.range(25.0, 45.0);
    Biquad body;
    double phase = 0.0;
    for (std::size_t i = 0; i < std::size_t(length * rate); ++i) {
        const double t = double(i) / rate;
        if (i % 32 == 0)
            body.design(Biquad::Type::BandPass, rate, from + (to - from) * t / length, 5.0);
        phase += judder * random.range(0.8, 1.2) / rate;
        const double stick = std::pow(0.5 + 0.5 * std::sin(kTwoPi * phase), 4.0);
        out[i] = float(3.0 * body.process(float(random.bipolar() * stick)) * std::pow(synth::hann(t, length), 0.5));
    }
    Biquad thud = Biquad::lowPass(rate, 250.0, 1.0);
    const std::size_t down = std::size_t(length * rate);
    for (std::size_t i = down; i < out.size(); ++i)
        out[i] += float(2.0 * thud.process(random.bipolar() * synth::attackDecay(double(i - down) / rate, 0.002, 0.02)));
    return out;
}

// The coffee grinder: a motor's buzz and the grit of the beans, spinning
// up, then down when it stops.
std::vector<float> grinder(Random &random, int rate)
{
    const double length = random.range(4.0, 6.5);
    std::vector<float> out(std::size_t((length + 0.6) * rate));
    const double motor = random.range(120.0, 160.0);
    Biquad grit = Biquad::bandPass(rate, random.range(1800.0, 2800.0), 1.0);
    Biquad gritEnvelope = Biquad::lowPass(rate, 40.0, 0.7);
    Biquad motorBody = Biquad::lowPass(rate, 1500.0, 0.7);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / rate;
        const double speed = t < 0.3 ? 0.5 + 0.5 * std::sin(0.5 * std::numbers::pi * t / 0.3)
                                     : (t < length ? 1.0 : std::exp(-(t - length) / 0.25));
        phase += motor * speed / rate;
        phase -= std::floor(phase);
        const double buzz = motorBody.process(float(2.0 * phase - 1.0));
        const double bite = 0.6 + 0.4 * std::tanh(gritEnvelope.process(random.bipolar() * 20.0f));
        const double beans = t < length ? grit.process(random.bipolar()) * bite : 0.0;
        const double fade = std::min(1.0, t / 0.05) * (t < length ? 1.0 : speed);
        out[i] = float(fade * (0.35 * buzz + 1.2 * beans));
    }
    return out;
}

// At the till: the card reader's beep, then the drawer's bell and its slide.
std::vector<float> till(Random &random, int rate)
{
    std::vector<float> out(std::size_t(2.2 * rate));
    const double beepHz = random.range(1800.0, 2400.0);
    for (std::size_t i = 0; i < std::size_t(0.14 * rate); ++i) {
        const double t = double(i) / rate;
        out[i] += float(0.5 * std::sin(kTwoPi * beepHz * t) * std::min({1.0, t / 0.005, (0.14 - t) / 0.005}));
    }
    const auto bell = std::size_t(0.9 * rate);
    const double bellHz = random.range(2000.0, 2600.0);
    Biquad slide = Biquad::bandPass(rate, 600.0, 1.0);
    for (std::size_t i = bell; i < out.size(); ++i) {
        const double t = double(i - bell) / rate;
        out[i] += float(0.6 * (std::sin(kTwoPi * bellHz * t) + 0.4 * std::sin(kTwoPi * bellHz * 2.76 * t))
                        * synth::attackDecay(t, 0.001, 0.35));
        out[i] += float(1.5 * slide.process(random.bipolar()) * synth::hann(t - 0.05, 0.3));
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
// `rough` adds the uneven firing of a motorbike's or a truck's engine.
OneShot passing(Random &random, int rate, double metresPerSecond, double engineHz, double size, double rough = 0.0)
{
    const double span = 12.0;
    const auto frames = std::size_t(span * rate);
    OneShot shot;
    shot.left.resize(frames);
    shot.right.resize(frames);
    const bool leftToRight = random.chance(0.5);
    const double closest = random.range(5.0, 16.0); // metres from the listener
    Biquad tyre = Biquad::bandPass(rate, random.range(600.0, 1100.0), 0.6);
    Biquad tyreHigh = Biquad::highPass(rate, 2500.0, 0.6);
    Biquad engine = Biquad::lowPass(rate, 500.0 + 300.0 * size + 1200.0 * rough, 0.7);
    Biquad air;
    double phase = 0.0;
    double misfire = 1.0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = double(i) / rate - span / 2.0;
        const double x = t * metresPerSecond;
        const double r = std::sqrt(x * x + closest * closest);
        if (i % 64 == 0)
            air.design(Biquad::Type::LowPass, rate, 900.0 + 9000.0 * closest / r, 0.6);
        const double env = closest / r * synth::hann(t + span / 2.0, span);
        const double doppler = 1.0 - metresPerSecond / 343.0 * x / r;
        phase += engineHz * doppler / rate;
        if (phase >= 1.0) {
            phase -= std::floor(phase);
            misfire = 1.0 + rough * random.bipolar();
        }
        const double pulse = phase < 0.3 ? misfire * std::sin(std::numbers::pi * phase / 0.3) : 0.0;
        const double noise = random.bipolar();
        const double v = env * air.process(float(tyre.process(float(noise)) * 1.2 + 0.15 * tyreHigh.process(float(noise))
                                                 + size * 0.5 * engine.process(float(pulse - 0.2))));
        const double p = std::clamp((leftToRight ? x : -x) / r * 0.9, -0.9, 0.9);
        const double angle = (p + 1.0) * std::numbers::pi / 4.0;
        shot.left[i] = float(v * std::cos(angle) * 1.4142 * 6.0 / closest);
        shot.right[i] = float(v * std::sin(angle) * 1.4142 * 6.0 / closest);
    }
    return shot;
}

void passBy(Loop &loop, Random &random, double at, double metresPerSecond, double engineHz, double size, float gain)
{
    const OneShot shot = passing(random, loop.rate(), metresPerSecond, engineHz, size);
    loop.add(shot.left, shot.right, at - 6.0, gain);
}

// Footsteps passing: the soft fall of each step, and on hard heels a sharp
// click; they come near and pass on.
OneShot footsteps(Random &random, int rate)
{
    const bool heels = random.chance(0.5);
    const double pace = random.range(0.48, 0.62);
    const double length = random.range(5.0, 10.0);
    const float from = random.bipolar() * 0.9f, to = -from;
    OneShot shot;
    for (double t = 0.0; t < length; t += pace * random.range(0.96, 1.04)) {
        std::vector<float> step(std::size_t(0.06 * rate));
        Biquad sole = Biquad::lowPass(rate, random.range(200.0, 320.0), 0.9);
        Biquad heel = Biquad::bandPass(rate, random.range(2800.0, 4500.0), 2.0);
        for (std::size_t i = 0; i < step.size(); ++i) {
            const double u = double(i) / rate;
            const float x = random.bipolar();
            step[i] = float(2.0 * sole.process(x * synth::attackDecay(u, 0.003, 0.015))
                            + (heels ? 1.6 * heel.process(x * synth::attackDecay(u, 0.0003, 0.004)) : 0.0));
        }
        const double near = synth::hann(t, length);
        shot.add(step, t, rate, float(0.3 + 0.7 * near), from + (to - from) * float(t / length));
    }
    return shot;
}

} // namespace

namespace {

// A one-shot heard in a room: itself, and the room's reverberation after it.
OneShot inRoom(const OneShot &dry, int rate, double size, double decay, float dryGain, float wetGain)
{
    OneShot out = dry;
    out.extend(decay * 1.2, rate);
    std::vector<float> mono(out.frames());
    for (std::size_t i = 0; i < mono.size(); ++i)
        mono[i] = 0.5f * (out.left[i] + out.right[i]);
    std::vector<float> wetLeft, wetRight;
    Reverb(rate, size, decay, 0.45).render(mono, wetLeft, wetRight);
    for (std::size_t i = 0; i < out.frames(); ++i) {
        out.left[i] = dryGain * out.left[i] + wetGain * wetLeft[i];
        out.right[i] = dryGain * out.right[i] + wetGain * wetRight[i];
    }
    return out;
}

// Luggage trolleys: a loose metal cage rattling over the floor.
std::vector<float> trolley(Random &random, int rate)
{
    const double length = random.range(4.0, 7.0);
    std::vector<float> out(std::size_t(length * rate));
    Biquad cage[3] = {Biquad::bandPass(rate, random.range(1100.0, 1600.0), 12.0),
                      Biquad::bandPass(rate, random.range(2100.0, 2700.0), 14.0),
                      Biquad::bandPass(rate, random.range(3200.0, 3900.0), 16.0)};
    Biquad wheels = Biquad::lowPass(rate, 300.0, 0.8);
    Biquad bumpiness = Biquad::lowPass(rate, 3.0, 0.7);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / rate;
        const double bumps = 0.5 + 0.5 * std::tanh(bumpiness.process(random.bipolar() * 20.0f));
        const float rattle = random.chance(45.0 * bumps / rate) ? float(random.power(0.2, 1.0, 2.0) * random.bipolar()) : 0.0f;
        const double metal = cage[0].process(rattle) + 0.8 * cage[1].process(rattle) + 0.6 * cage[2].process(rattle);
        out[i] = float(synth::hann(t, length) * (6.0 * metal + 0.6 * wheels.process(random.bipolar())));
    }
    return out;
}

} // namespace

void airport(Loop &loop, Random &random)
{
    const int rate = loop.rate();
    // The air handling of a tall hall: a low rush and a brighter hiss.
    roomTone(loop, random, 700.0, 0.09f);
    roomTone(loop, random, 6000.0, 0.02f);

    layer::Babble crowd;
    crowd.voices = 16;
    crowd.talkFraction = 0.5;
    crowd.roomSeconds = 2.6;
    crowd.roomMix = 0.65;
    crowd.lowPassHz = 6500.0;
    crowd.gain = 0.5f;
    layer::babble(loop, random, crowd);

    // Trolleys far off in the hall; the nearer sounds (cases, steps, the
    // announcements, aircraft beyond the windows) come as events.
    Loop far(int(std::lround(loop.seconds())), rate);
    for (int k = 0; k < 3; ++k)
        far.add(trolley(random, rate), (k + random.range(0.1, 0.6)) * loop.seconds() / 3, float(random.range(0.05, 0.08)),
                random.bipolar() * 0.7f);
    addInRoom(loop, far.left(), far.right(), 2.5, 3.0, 0.35f, 0.6f);
}

OneShot airportCase(Random &random, int rate, int, int)
{
    // A suitcase rolled across the tiles: a rumble ticking at each joint,
    // passing across the hall.
    const double length = random.range(4.0, 7.0);
    const double tick = random.range(0.22, 0.34);
    std::vector<float> roll(std::size_t(length * rate));
    Biquad low = Biquad::lowPass(rate, 260.0, 0.8);
    Biquad click = Biquad::bandPass(rate, random.range(1200.0, 1700.0), 3.0);
    for (std::size_t i = 0; i < roll.size(); ++i) {
        const double t = double(i) / rate;
        const double ph = std::fmod(t, tick);
        roll[i] = float(synth::hann(t, length) * (0.8 * low.process(random.bipolar())
                                                  + click.process(random.bipolar() * synth::attackDecay(ph, 0.0005, 0.004)) * 3.0));
    }
    OneShot shot;
    shot.left.resize(roll.size());
    shot.right.resize(roll.size());
    const double from = random.bipolar() * 0.8, to = -from;
    for (std::size_t i = 0; i < roll.size(); ++i) {
        const double p = from + (to - from) * double(i) / double(roll.size());
        const double angle = (p + 1.0) * std::numbers::pi / 4.0;
        shot.left[i] = float(roll[i] * std::cos(angle) * std::numbers::sqrt2);
        shot.right[i] = float(roll[i] * std::sin(angle) * std::numbers::sqrt2);
    }
    return inRoom(shot, rate, 2.5, 3.0, 0.6f, 0.5f);
}

OneShot airportSteps(Random &random, int rate, int, int)
{
    // Someone walking through the hall.
    return inRoom(footsteps(random, rate), rate, 2.5, 3.0, 0.6f, 0.5f);
}

OneShot airportAnnouncement(Random &random, int rate, int, int)
{
    // The chime, then a voice over the public address: a narrow, honky band
    // from horns high up, ringing round the hall.
    OneShot shot;
    const double base = random.range(0.94, 1.06);
    const double notes[] = {587.33, 739.99, 880.0, 1174.66};
    const int first = random.below(2);
    for (int k = 0; k < 3 + random.below(2); ++k)
        shot.add(chimeNote(rate, notes[(first + k) % 4] * base, 1.8), 0.45 * k, rate, 0.08f);
    const layer::Voice announcer = layer::voice(random, random.chance(0.5) ? 205.0 : 120.0);
    std::vector<float> voice;
    const int sentences = 2 + random.below(3);
    for (int k = 0; k < sentences; ++k) {
        std::vector<float> part = layer::utterance(random, rate, random.range(2.5, 5.5), announcer);
        voice.insert(voice.end(), part.begin(), part.end());
        voice.resize(voice.size() + std::size_t(random.range(0.4, 0.8) * rate), 0.0f);
    }
    synth::filterOnce(voice, Biquad::highPass(rate, 400.0, 0.7));
    synth::filterOnce(voice, Biquad::lowPass(rate, 4500.0, 0.7));
    synth::filterOnce(voice, Biquad::lowPass(rate, 5000.0, 0.7));
    synth::filterOnce(voice, Biquad::peak(rate, 1800.0, 1.0, 4.0));
    synth::evenOut(voice, rate, 0.75);
    // The amplifier rounds off the peaks of the voice, as a PA does.
    double power = 0.0;
    std::size_t voiced = 0;
    for (float v : voice)
        if (std::fabs(v) > 1e-4f)
            power += double(v) * v, ++voiced;
    const double ceiling = 2.5 * std::sqrt(power / double(std::max<std::size_t>(voiced, 1)));
    // Then the voice at a set level (0.12 RMS), the chime softer than it.
    for (float &v : voice)
        v = float(0.12 / (ceiling / 2.5) * ceiling * std::tanh(v / ceiling));
    shot.add(voice, 2.4, rate, 1.0f);
    return inRoom(shot, rate, 3.0, 3.2, 0.45f, 0.7f);
}

OneShot airportTakeoff(Random &random, int rate, int, int)
{
    // An aircraft taking off beyond the windows: the roar swells slowly as
    // it throttles up and rolls nearer, the turbines' whine rising with it,
    // then fades more quickly as it climbs away, the whine falling. The
    // glass takes most of what is above a few hundred hertz.
    const double length = random.range(25.0, 35.0);
    const double peakAt = length * random.range(0.6, 0.7);
    const double whineHz = random.range(2200.0, 3000.0);
    const double glassHz = random.range(700.0, 1100.0);
    OneShot shot;
    shot.left.resize(std::size_t(length * rate));
    shot.right.resize(shot.left.size());
    Biquad low = Biquad::lowPass(rate, 220.0, 0.7), low2 = Biquad::lowPass(rate, 500.0, 0.6);
    Biquad lowR = Biquad::lowPass(rate, 220.0, 0.7), low2R = Biquad::lowPass(rate, 500.0, 0.6);
    Biquad mid = Biquad::bandPass(rate, 900.0, 0.7);
    Biquad glassL = Biquad::lowPass(rate, glassHz, 0.7), glassR = Biquad::lowPass(rate, glassHz, 0.7);
    double phase = 0.0;
    for (std::size_t i = 0; i < shot.left.size(); ++i) {
        const double t = double(i) / rate;
        const double env = t < peakAt ? std::pow(0.5 - 0.5 * std::cos(std::numbers::pi * t / peakAt), 1.5)
                                      : std::pow(0.5 + 0.5 * std::cos(std::numbers::pi * (t - peakAt) / (length - peakAt)), 1.2);
        const double spool = t < peakAt ? 0.75 + 0.25 * t / peakAt : 1.0 - 0.12 * (t - peakAt) / (length - peakAt);
        phase += whineHz * spool / rate;
        phase -= std::floor(phase);
        const double whine = std::sin(kTwoPi * phase) + 0.3 * std::sin(2.0 * kTwoPi * phase);
        const double common = 0.25 * mid.process(random.bipolar()) + 0.004 * whine * env;
        shot.left[i] = float(env * (glassL.process(float(low2.process(low.process(random.bipolar())) + common))));
        shot.right[i] = float(env * (glassR.process(float(low2R.process(lowR.process(random.bipolar())) + common))));
    }
    return shot;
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
            (*channel)[i] += float(0.2 * swell.at(i)) * roar[i];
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
    // Tables round the room, each with its own cups, saucers, glasses and
    // spoons: set down, picked up, knocked together, stirred.
    struct Table
    {
        float pan;
        Tableware cup, saucer, glass, spoon;
    };
    std::vector<Table> tables;
    for (int t = 0; t < 6; ++t)
        tables.push_back({random.bipolar() * 0.85f, tableware(random, Ware::Cup), tableware(random, Ware::Saucer),
                          tableware(random, Ware::Glass), tableware(random, Ware::Spoon)});
    const int moments = int(loop.seconds() / 2.0);
    for (int c = 0; c < moments; ++c) {
        const double at = (c + random.uniform()) * loop.seconds() / moments;
        const Table &table = tables[std::size_t(random.below(int(tables.size())))];
        const double what = random.uniform();
        if (what < 0.25) {
            // Stirring: the spoon knocks round the cup, unevenly.
            const int stirs = 4 + random.below(7);
            double t = at;
            for (int s = 0; s < stirs; ++s) {
                events.add(strike(random, rate, random.chance(0.7) ? table.cup : table.spoon, random.range(0.3, 1.0)), t,
                           0.012f, table.pan);
                t += std::clamp(0.3 + 0.08 * random.gauss(), 0.15, 0.5);
            }
        } else if (what < 0.65) {
            // A cup set on its saucer: the saucer rings, and the cup with it.
            events.add(strike(random, rate, table.saucer, random.range(0.5, 1.0)), at, 0.02f, table.pan);
            events.add(strike(random, rate, table.cup, random.range(0.3, 0.7)), at + random.range(0.0, 0.006), 0.015f,
                       table.pan);
        } else if (what < 0.85) {
            events.add(strike(random, rate, table.glass, random.range(0.3, 1.0)), at, 0.015f, table.pan);
        } else {
            events.add(strike(random, rate, table.spoon, random.range(0.5, 1.0)), at, 0.015f, table.pan);
        }
    }

    // Chairs pushed back, the grinder now and then, the till.
    for (int c = 0; c < 4; ++c)
        events.add(chairScrape(random, rate), (c + random.range(0.1, 0.9)) * loop.seconds() / 4, 0.02f,
                   random.bipolar() * 0.8f);
    for (int g = 0; g < 2; ++g)
        events.add(grinder(random, rate), (0.3 + 0.5 * g + random.range(0.0, 0.15)) * loop.seconds(), 0.01f, -0.55f);
    for (int t = 0; t < 2; ++t)
        events.add(till(random, rate), (0.05 + 0.5 * t + random.range(0.0, 0.15)) * loop.seconds(), 0.012f, -0.3f);

    // The espresso machine: the steam wand hissing into milk, easing in and out.
    for (int s = 0; s < 2; ++s) {
        const double length = random.range(4.0, 6.0);
        std::vector<float> steam(std::size_t(length * rate));
        Biquad high = Biquad::highPass(rate, 1800.0, 0.7);
        Biquad body = Biquad::bandPass(rate, random.range(3500.0, 4500.0), 1.2);
        Biquad top = Biquad::lowPass(rate, 7000.0, 0.7), top2 = Biquad::lowPass(rate, 8000.0, 0.7);
        Biquad gurgleFilter = Biquad::lowPass(rate, 12.0, 0.7);
        for (std::size_t i = 0; i < steam.size(); ++i) {
            const double t = double(i) / rate;
            const double gurgle = 0.65 + 0.35 * std::tanh(gurgleFilter.process(random.bipolar() * 30.0f));
            const double ease = std::min({1.0, t / 0.8, (length - t) / 1.5});
            const float x = random.bipolar();
            steam[i] = top2.process(top.process(float(ease * ease * gurgle * (0.3 * high.process(x) + 0.7 * body.process(x)))));
        }
        events.add(steam, (0.15 + 0.5 * s + random.range(0.0, 0.2)) * loop.seconds(), 0.007f, -0.6f);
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
        // Near enough to hear the keys over the voices.
        const float level = float(random.range(0.07, 0.12));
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
    // The phones ringing come as events of the scene.
    addInRoom(loop, events.left(), events.right(), 1.4, 0.7, 0.8f, 0.4f);
}

OneShot callCenterRing(Random &random, int rate, int, int)
{
    // A desk phone ringing across the room: its warble (two tones
    // alternating 16 times a second) in rings of a second, above the voices'
    // main band so it carries over them, two to four rings before someone
    // picks up.
    const double low = random.range(1250.0, 1550.0), high = low * random.range(1.18, 1.26);
    const double warble = random.range(15.0, 20.0);
    const double every = random.range(2.8, 3.4);
    const int rings = 2 + random.below(3);
    OneShot shot;
    for (int r = 0; r < rings; ++r) {
        const double length = random.range(0.9, 1.1);
        std::vector<float> ring(std::size_t(length * rate));
        double phase = 0.0;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const double t = double(i) / rate;
            phase += (std::fmod(t * warble, 1.0) < 0.5 ? low : high) / rate;
            const double env = std::min({1.0, t / 0.02, (length - t) / 0.02});
            ring[i] = float(env * (std::sin(kTwoPi * phase) + 0.35 * std::sin(2.0 * kTwoPi * phase)));
        }
        synth::filterOnce(ring, Biquad::lowPass(rate, 4000.0, 0.7));
        // The last ring is cut short by the hand on the receiver.
        if (r == rings - 1)
            ring.resize(std::size_t(random.range(0.2, 1.0) * double(ring.size())));
        shot.add(ring, every * r, rate, 1.0f);
    }
    shot.fade(rate, 0.001, 0.02);
    return inRoom(shot, rate, 1.4, 0.7, 0.8f, 0.4f);
}

OneShot coffeeClink(Random &random, int rate, int, int)
{
    // A cup set down on its saucer, or two glasses touching: china and
    // glass ringing up to 8-10 kHz.
    OneShot shot;
    if (random.chance(0.6)) {
        const Tableware saucer = tableware(random, Ware::Saucer), cup = tableware(random, Ware::Cup);
        shot.add(strike(random, rate, saucer, random.range(0.6, 1.0)), 0.0, rate, 1.0f);
        shot.add(strike(random, rate, cup, random.range(0.4, 0.8)), random.range(0.0, 0.006), rate, 0.8f);
    } else {
        const Tableware a = tableware(random, Ware::Glass), b = tableware(random, Ware::Glass);
        shot.add(strike(random, rate, a, random.range(0.6, 1.0)), 0.0, rate, 1.0f);
        shot.add(strike(random, rate, b, random.range(0.5, 0.9)), random.range(0.0, 0.003), rate, 0.9f);
    }
    return inRoom(shot, rate, 1.2, 0.8, 0.8f, 0.4f);
}

OneShot coffeeCutlery(Random &random, int rate, int, int)
{
    // Cutlery: a spoon stirring round a cup, or a knife and fork on a plate,
    // uneven little knocks for a few seconds.
    OneShot shot;
    const Tableware spoon = tableware(random, Ware::Spoon);
    const Tableware other = tableware(random, random.chance(0.5) ? Ware::Cup : Ware::Saucer);
    const int knocks = 4 + random.below(9);
    double t = 0.0;
    for (int k = 0; k < knocks; ++k) {
        shot.add(strike(random, rate, random.chance(0.6) ? other : spoon, random.range(0.2, 0.8)), t, rate, 1.0f);
        t += std::clamp(0.3 + 0.1 * random.gauss(), 0.12, 0.6);
    }
    return inRoom(shot, rate, 1.2, 0.8, 0.8f, 0.4f);
}

OneShot coffeeDoorBell(Random &random, int rate, int, int)
{
    // The bell over the door: a small brass bell on a spring, struck a few
    // times as the door swings, ringing on.
    const double base = random.range(1900.0, 2600.0);
    const double ratios[] = {1.0, 2.32, 4.06, 5.9};
    const int hits = 2 + random.below(4);
    std::vector<float> bell(std::size_t(2.5 * rate), 0.0f);
    double at = 0.0;
    for (int h = 0; h < hits; ++h) {
        const double force = h == 0 ? 1.0 : random.range(0.3, 0.8);
        const auto from = std::size_t(at * rate);
        for (std::size_t k = 0; k < 4; ++k) {
            const double hz = base * ratios[k] * random.range(0.998, 1.002);
            const double decay = 0.7 / (1.0 + double(k));
            for (std::size_t i = from; i < bell.size(); ++i) {
                const double t = double(i - from) / rate;
                bell[i] += float(force / (1.0 + double(k)) * std::sin(kTwoPi * hz * t) * synth::attackDecay(t, 0.0005, decay));
            }
        }
        at += random.range(0.08, 0.25);
    }
    OneShot shot = OneShot::mono(bell);
    shot.fade(rate, 0.001, 0.4);
    return inRoom(shot, rate, 1.2, 0.8, 0.8f, 0.4f);
}

OneShot coffeeLaugh(Random &random, int rate, int, int)
{
    // Someone laughing at a table: a burst of breathy voiced "ha"s, quick
    // and falling in pitch and strength.
    const layer::Voice who = layer::voice(random, random.chance(0.5) ? random.range(190.0, 260.0) : random.range(105.0, 150.0));
    const int has = 3 + random.below(5);
    const double pace = random.range(0.16, 0.24);
    const double f0 = who.f0 * random.range(1.1, 1.3);
    const double formant = random.range(650.0, 900.0) * who.tract;
    const double seconds = has * pace + 0.3;
    std::vector<float> laugh(std::size_t(seconds * rate), 0.0f);
    Biquad f1 = Biquad::bandPass(rate, formant, 3.0), f2 = Biquad::bandPass(rate, formant * 1.7, 4.0);
    Biquad breath = Biquad::bandPass(rate, 1500.0, 0.8);
    double phase = 0.0;
    for (std::size_t i = 0; i < laugh.size(); ++i) {
        const double t = double(i) / rate;
        const int syllable = int(t / pace);
        if (syllable >= has)
            break;
        const double u = t - syllable * pace;
        const double fall = 1.0 - 0.5 * double(syllable) / has;
        const double env = synth::hann(u, pace * 0.75) * fall;
        phase += f0 * (1.0 - 0.25 * double(syllable) / has) * (1.0 - 0.3 * u / pace) / rate;
        phase -= std::floor(phase);
        const double pulse = phase < 0.4 ? std::sin(std::numbers::pi * phase / 0.4) : 0.0;
        const float air = random.bipolar();
        laugh[i] = float(env * (f1.process(float(pulse)) + 0.5 * f2.process(float(pulse)) + 0.35 * breath.process(air)));
    }
    OneShot shot = OneShot::mono(laugh);
    shot.fade(rate, 0.005, 0.05);
    return inRoom(shot, rate, 1.2, 0.8, 0.8f, 0.45f);
}

OneShot cityMotorbike(Random &random, int rate, int, int)
{
    // A motorbike going by: quick, its engine high and rough.
    return passing(random, rate, random.range(13.0, 20.0), random.range(75.0, 120.0), 0.9, 0.35);
}

OneShot cityTruck(Random &random, int rate, int, int)
{
    // A lorry going by: slow, a deep diesel.
    return passing(random, rate, random.range(6.0, 10.0), random.range(22.0, 32.0), 1.5, 0.15);
}

OneShot cityBusBrake(Random &random, int rate, int, int)
{
    // A bus pulling in at its stop: the brakes' squeal, then the air let
    // out of them in a hiss.
    const double squeal = random.range(0.4, 1.2);
    const double hiss = random.range(0.5, 1.2);
    const double seconds = squeal + 0.2 + hiss + 0.3;
    std::vector<float> out(std::size_t(seconds * rate), 0.0f);
    const double hz = random.range(1600.0, 3200.0);
    double phase = 0.0;
    Biquad grind = Biquad::bandPass(rate, hz * 2.0, 3.0);
    for (std::size_t i = 0; i < std::size_t(squeal * rate); ++i) {
        const double t = double(i) / rate;
        phase += hz * (1.0 + 0.01 * std::sin(kTwoPi * 6.0 * t)) / rate;
        const double env = synth::hann(t, squeal);
        out[i] = float(env * (0.5 * std::sin(kTwoPi * phase) + 0.2 * grind.process(random.bipolar())));
    }
    Biquad air = Biquad::highPass(rate, 2500.0, 0.7), top = Biquad::lowPass(rate, random.range(7000.0, 10000.0), 0.7);
    const auto from = std::size_t((squeal + 0.2) * rate);
    for (std::size_t i = from; i < out.size(); ++i) {
        const double t = double(i - from) / rate;
        const double env = synth::attackDecay(t, 0.01, hiss * 0.5);
        out[i] += float(env * 1.2 * top.process(air.process(random.bipolar())));
    }
    OneShot shot = OneShot::mono(out);
    return inRoom(shot, rate, 3.0, 1.8, 0.7f, 0.5f);
}

OneShot citySiren(Random &random, int rate, int, int)
{
    // A siren some streets away: its wail rising and falling, dulled by the
    // buildings between, coming and going.
    const double seconds = random.range(14.0, 24.0);
    const double low = random.range(600.0, 750.0), high = low * random.range(1.8, 2.1);
    const double period = random.range(3.0, 4.5);
    std::vector<float> out(std::size_t(seconds * rate));
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / rate;
        const double sweep = 0.5 - 0.5 * std::cos(kTwoPi * t / period);
        phase += (low + (high - low) * sweep) / rate;
        phase -= std::floor(phase);
        const double wave = std::sin(kTwoPi * phase) + 0.3 * std::sin(2.0 * kTwoPi * phase) + 0.15 * std::sin(3.0 * kTwoPi * phase);
        out[i] = float(wave * std::pow(synth::hann(t, seconds), 1.5));
    }
    synth::filterOnce(out, Biquad::lowPass(rate, random.range(1500.0, 2500.0), 0.7));
    return inRoom(OneShot::mono(out), rate, 3.0, 2.2, 0.5f, 0.8f);
}

OneShot citySteps(Random &random, int rate, int, int)
{
    // Someone walking past on the pavement.
    return inRoom(footsteps(random, rate), rate, 3.0, 1.2, 0.8f, 0.3f);
}

} // namespace recipe
