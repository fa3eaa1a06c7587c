// SPDX-License-Identifier: GPL-3.0-or-later
#include "biquad.h"
#include "curve.h"
#include "layers.h"
#include "loop.h"
#include "loudness.h"
#include "notes.h"
#include "random.h"
#include "recipes.h"
#include "reverb.h"
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace recipe {

namespace {

constexpr double kCallsEvenOut = 0.6;

// Adds calls made in open air: the sound itself and the echo of the trees.
void addOutdoors(Loop &loop, const Loop &calls, double decay, float wet)
{
    std::vector<float> mono(loop.frames());
    for (std::size_t i = 0; i < mono.size(); ++i)
        mono[i] = 0.5f * (calls.left()[i] + calls.right()[i]);
    std::vector<float> wetLeft, wetRight;
    Reverb(loop.rate(), 2.2, decay, 0.5).render(mono, wetLeft, wetRight);
    for (std::size_t i = 0; i < loop.frames(); ++i) {
        loop.left()[i] += calls.left()[i] + wet * wetLeft[i];
        loop.right()[i] += calls.right()[i] + wet * wetRight[i];
    }
}

// Sleep sounds: where two calls meet, or one bird sings close, the loudest
// moments are brought part of the way down to the rest, so none wakes.
void evenOutCalls(Loop &calls)
{
    synth::evenOut(calls.left(), calls.right(), calls.rate(), kCallsEvenOut, std::size_t(calls.rate()));
}

// Insects of the canopy: a bright buzz pulsing fast, swelling and fading.
void cicadas(Loop &loop, Random &random, int count, float gain)
{
    const int rate = loop.rate();
    for (int c = 0; c < count; ++c) {
        const double centre = random.range(3800.0, 6500.0);
        const double pulse = random.range(60.0, 140.0);
        const float pan = random.bipolar() * 0.8f;
        const int songs = std::max(1, int(loop.seconds() / random.range(14.0, 24.0)));
        for (int s = 0; s < songs; ++s) {
            const double length = random.range(6.0, 11.0);
            std::vector<float> buzz(std::size_t(length * rate));
            Biquad bp = Biquad::bandPass(rate, centre, 7.0);
            Biquad bp2 = Biquad::bandPass(rate, centre * 1.02, 7.0);
            for (std::size_t i = 0; i < buzz.size(); ++i) {
                const double t = double(i) / rate;
                const double am = std::pow(0.5 + 0.5 * std::sin(synth::kTwoPi * pulse * t), 3.0);
                const double swell = std::pow(synth::hann(t, length), 0.7) * (0.7 + 0.3 * std::sin(synth::kTwoPi * 0.4 * t));
                buzz[i] = float(bp2.process(bp.process(random.bipolar())) * am * swell * 3.0);
            }
            const double at = (s + random.range(0.0, 0.6)) * loop.seconds() / songs;
            loop.add(buzz, at, gain * float(random.range(0.6, 1.0)), pan);
        }
    }
}

// How one bird sings on a given night: its pitch, its trill rate.
struct Singer
{
    double pitch = 1.0;     // scales every frequency
    double trillGap = 0.034; // seconds between trill notes
};

// The elements a song is made of; a song strings a few of them together.
enum class Element { Repeats, Crescendo, Trill, Rattle, Whistle };

void addElement(Element element, const Singer &singer, Random &random, std::vector<Note> &notes, double &t)
{
    const double p = singer.pitch;
    switch (element) {
    case Element::Repeats: { // repeated sharp notes, "chook chook chook"
        const double f = random.range(2500.0, 4200.0) * p;
        const int count = 4 + random.below(5);
        const double gap = random.range(0.08, 0.13);
        for (int i = 0; i < count; ++i)
            notes.push_back({t + i * gap, 0.035, f * 1.6, f * 0.7, 0.75, 0.6, 0.0, 0.0, 0.15});
        t += count * gap + 0.08;
        break;
    }
    case Element::Crescendo: { // pure notes growing louder, "piu piu piu"
        const double f = random.range(1100.0, 1700.0) * p;
        const int count = 4 + random.below(3);
        for (int i = 0; i < count; ++i)
            notes.push_back({t + i * 0.3, 0.2, f * 0.97, f * 1.04, 0.5 + 0.4 * i / (count - 1), 1.0, 0.0, 0.0, 0.05});
        t += count * 0.3 + 0.1;
        break;
    }
    case Element::Trill: { // a fast trill between two pitches
        const double lo = random.range(2000.0, 3000.0) * p, hi = lo * random.range(1.3, 1.7);
        const double gap = singer.trillGap * random.range(0.92, 1.08);
        const int count = int(random.range(0.5, 0.9) / gap);
        for (int i = 0; i < count; ++i)
            notes.push_back({t + i * gap, gap * 0.8, i % 2 ? hi : lo, i % 2 ? lo : hi, 0.65, 1.0, 0.0, 0.0, 0.1});
        t += count * gap + 0.1;
        break;
    }
    case Element::Rattle: { // a rattle of very fast clicks
        const double f = random.range(3500.0, 5500.0) * p;
        const int count = 14 + random.below(12);
        for (int i = 0; i < count; ++i)
            notes.push_back({t + i * 0.018, 0.01, f, f * 0.8, 0.6, 1.0, 0.0, 0.0, 0.4});
        t += count * 0.018 + 0.12;
        break;
    }
    case Element::Whistle: { // a rich whistle sliding up, then a drop
        const double f = random.range(1600.0, 2400.0) * p;
        notes.push_back({t, 0.35, f, f * 1.5, 0.8, 1.4, 22.0, 0.015, 0.2});
        notes.push_back({t + 0.4, 0.12, f * 2.0, f * 1.1, 0.65, 0.8, 0.0, 0.0, 0.2});
        t += 0.62;
        break;
    }
    }
}

// One song from the bird's grammar: soft opening notes, three to five
// elements in an order of their own (never the same one twice running),
// mostly a closing flourish.
std::vector<Note> nightingaleSongNotes(Random &random, const Singer &singer)
{
    std::vector<Note> notes;
    double t = 0.0;
    const int intro = 1 + random.below(3);
    for (int i = 0; i < intro; ++i) {
        const double f = random.range(1400.0, 2200.0) * singer.pitch;
        notes.push_back({t, 0.09, f, f * 1.05, 0.4, 1.0, 0.0, 0.0, 0.2});
        t += random.range(0.18, 0.3);
    }
    const int elements = 3 + random.below(3);
    int last = -1;
    for (int e = 0; e < elements; ++e) {
        int next = random.below(4);
        if (next >= last && last >= 0)
            ++next;
        else if (last < 0)
            next = random.below(5);
        last = next;
        addElement(Element(next), singer, random, notes, t);
    }
    if (random.chance(0.7)) {
        const double f = random.range(3000.0, 4500.0) * singer.pitch;
        notes.push_back({t, 0.06, f * 0.7, f * 1.3, 0.75, 1.0, 0.0, 0.0, 0.1});
        notes.push_back({t + 0.08, 0.09, f * 1.2, f * 0.6, 0.8, 0.8, 0.0, 0.0, 0.1});
    }
    return notes;
}

} // namespace

void frogsAndBirds(Loop &loop, Random &random)
{
    layer::breeze(loop, random, 0.35f, 1500.0);
    Loop calls(int(std::lround(loop.seconds())), loop.rate());
    layer::frogs(calls, random, 6, 0.09f);
    layer::songbirds(calls, random, 5, 6.0, 0.07f);
    layer::crickets(calls, random, 3, 0.012f);
    evenOutCalls(calls);
    addOutdoors(loop, calls, 1.2, 0.6f);
}

void rainforest(Loop &loop, Random &random)
{
    layer::breeze(loop, random, 0.5f, 2500.0);
    layer::rain(loop, random, 8.0, 0.22f);
    Loop calls(int(std::lround(loop.seconds())), loop.rate());
    cicadas(calls, random, 3, 0.04f);
    layer::crickets(calls, random, 4, 0.01f);
    layer::songbirds(calls, random, 8, 5.0, 0.05f);
    layer::frogs(calls, random, 2, 0.035f);
    evenOutCalls(calls);
    addOutdoors(loop, calls, 2.0, 0.9f);
}

void nightingale(Loop &loop, Random &random)
{
    const int rate = loop.rate();
    const std::size_t n = loop.frames();
    // The night around the singer: leaves stirring, a few crickets, and a
    // stream somewhere off in the dark. The songs come as events.
    layer::breeze(loop, random, 0.3f, 900.0);
    layer::crickets(loop, random, 2, 0.006f);
    Curve flow(random, n, int(loop.seconds() / 5), 0.7, 1.0);
    for (auto *channel : {&loop.left(), &loop.right()}) {
        std::vector<float> water = synth::noise(random, n);
        synth::filter(water, Biquad::bandPass(rate, 650.0, 0.6), std::size_t(rate));
        synth::filter(water, Biquad::lowPass(rate, 1400.0, 0.7), std::size_t(rate));
        for (std::size_t i = 0; i < n; ++i)
            (*channel)[i] += float(0.05 * flow.at(i)) * water[i];
    }
    // Its burble: small bubbles, far away and dulled.
    Loop bubbles(int(std::lround(loop.seconds())), rate);
    for (double t = 0.0; t < loop.seconds(); t += random.range(0.04, 0.25)) {
        const double f = random.range(350.0, 900.0);
        std::vector<Note> notes = {{0.0, random.range(0.02, 0.05), f, f * random.range(1.2, 1.6), 1.0, 0.7, 0.0, 0.0, 0.05}};
        bubbles.add(renderNotes(notes, rate), t, float(random.power(0.002, 0.012, 2.0)), random.bipolar() * 0.3f);
    }
    for (auto *channel : {&bubbles.left(), &bubbles.right()})
        synth::filter(*channel, Biquad::lowPass(rate, 1200.0, 0.7), std::size_t(rate));
    for (std::size_t i = 0; i < n; ++i) {
        loop.left()[i] += bubbles.left()[i];
        loop.right()[i] += bubbles.right()[i];
    }
}

OneShot rainforestCall(Random &random, int rate, int, int)
{
    // A call of the tropical forest somewhere in the canopy: soft hoots in
    // a short series, or a long falling whistle, answered by the trees.
    std::vector<Note> notes;
    std::vector<float> call;
    if (random.chance(0.5)) {
        const double f = random.range(420.0, 560.0);
        const int count = 2 + random.below(4);
        const double gap = random.range(0.36, 0.5);
        for (int k = 0; k < count; ++k)
            notes.push_back({k * gap, 0.28, f * 1.04, f * 0.97, 1.0 - 0.15 * k, 1.0, 0.0, 0.0, 0.25});
        call = renderNotes(notes, rate);
        synth::filterOnce(call, Biquad::lowPass(rate, 1800.0, 0.7));
    } else {
        const double f = random.range(1800.0, 2600.0);
        notes.push_back({0.0, random.range(0.6, 0.9), f, f * 0.55, 0.6, 1.6, 6.0, 0.01, 0.1});
        if (random.chance(0.6))
            notes.push_back({notes[0].length + 0.25, 0.5, f * 0.9, f * 0.5, 0.45, 1.6, 6.0, 0.01, 0.1});
        call = renderNotes(notes, rate);
    }
    OneShot shot = OneShot::mono(call);
    shot.extend(2.5, rate);
    std::vector<float> dry = shot.left, wetLeft, wetRight;
    Reverb(rate, 2.2, 2.0, 0.5).render(dry, wetLeft, wetRight);
    for (std::size_t i = 0; i < shot.frames(); ++i) {
        shot.left[i] = dry[i] + 0.9f * wetLeft[i];
        shot.right[i] = dry[i] + 0.9f * wetRight[i];
    }
    shot.fade(rate, 0.001, 1.0);
    return shot;
}

OneShot nightingaleSong(Random &random, int rate, int, int)
{
    // Each variant a song of its own: its order of elements, its trill rate,
    // its pitch. Sung from a bush a little way off, the grove answering.
    const Singer singer{random.range(0.93, 1.08), random.range(0.026, 0.042)};
    std::vector<float> song = renderNotes(nightingaleSongNotes(random, singer), rate);
    synth::filterOnce(song, Biquad::highPass(rate, 900.0, 0.7));
    // A song for sleeping to: its loud parts (a trill, the top of a
    // crescendo) are brought most of the way down to the rest, so no part
    // of it jumps out of the quiet night.
    synth::evenOut(song, rate, 0.85);
    OneShot shot = OneShot::mono(song);
    shot.extend(2.0, rate);
    std::vector<float> dry = shot.left, wetLeft, wetRight;
    Reverb(rate, 2.2, 1.8, 0.5).render(dry, wetLeft, wetRight);
    for (std::size_t i = 0; i < shot.frames(); ++i) {
        shot.left[i] = dry[i] + 0.8f * wetLeft[i];
        shot.right[i] = dry[i] + 0.8f * wetRight[i];
    }
    shot.fade(rate, 0.001, 1.0);
    // Every song as loud as the next; the scene varies them, a little.
    const double sounding = loudness::sounding(shot.left.data(), shot.right.data(), shot.frames(), rate);
    const auto gain = float(synth::dbToGain(-20.0 - sounding));
    for (auto *channel : {&shot.left, &shot.right})
        for (float &v : *channel)
            v *= gain;
    return shot;
}

} // namespace recipe
