// SPDX-License-Identifier: GPL-3.0-or-later
#include "layers.h"

#include "biquad.h"
#include "curve.h"
#include "loop.h"
#include "notes.h"
#include "random.h"
#include "reverb.h"
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace layer {

using synth::kTwoPi;

// Adds layers of natural and crowd sound on top of what a Loop already holds, with all variation
// drawn from the caller's Random, so moving or inserting a draw changes what follows it. Steady
// sounds are loop-length noise, filtered and then scaled per channel. Short events are rendered
// into their own buffers and placed with loop.add at a time in seconds. Voices take a longer path:
// voice() picks a speaker, utterance() speaks a phrase, and babble() gathers the phrases in a
// separate loop, adds the room and mixes the result in.
void rain(Loop &loop, Random &random, double density, float gain)
{
    const int rate = loop.rate();
    const std::size_t n = loop.frames();
    const std::size_t warm = std::size_t(rate);

    // The hiss: far drops too many to tell apart. Shared and separate noise
    // per channel give width without a hole in the middle; the level breathes
    // slowly as the shower thickens and thins.
    Curve intensity(random, n, int(loop.seconds() / 6), 0.8, 1.1);
    std::vector<float> common = synth::noise(random, n);
    for (auto *channel : {&loop.left(), &loop.right()}) {
        std::vector<float> hiss = synth::noise(random, n);
        // The squared weights add up to 0.36 + 0.64 = 1, so the sum of two independent noises
        // stays as loud as one of them.
        for (std::size_t i = 0; i < n; ++i)
            hiss[i] = 0.6f * hiss[i] + 0.8f * common[i];
        synth::filter(hiss, Biquad::highPass(rate, 500.0, 0.6), warm);
        synth::filter(hiss, Biquad::lowPass(rate, 10000.0, 0.5), warm);
        synth::filter(hiss, Biquad::peak(rate, 3500.0, 0.8, 3.0), warm);
        for (std::size_t i = 0; i < n; ++i)
            (*channel)[i] += gain * 0.05f * float(intensity.at(i)) * hiss[i];
    }

    // Grain: many tiny ticks that make the hiss sound wet rather than like a fan.
    const auto grains = std::size_t(loop.seconds() * density * 12.0);
    // Twelve grains go with each near drop: 60 seconds at a density of 10 give 7200 grains and 600
    // drops. Each grain has a new filter, so no ringing carries over from the one before.
    for (std::size_t g = 0; g < grains; ++g) {
        std::vector<float> tick(std::size_t(rate * 0.004));
        Biquad colour = Biquad::bandPass(rate, random.range(2500.0, 9000.0), 1.5);
        for (std::size_t i = 0; i < tick.size(); ++i)
            tick[i] = colour.process(random.bipolar() * synth::attackDecay(double(i) / rate, 0.0002, 0.0008));
        loop.add(tick, random.uniform() * loop.seconds(), gain * float(random.power(0.01, 0.06, 2.0)),
                 random.bipolar());
    }

    // Near drops: a click of impact, then the small rising ring of the air
    // bubble it traps, or a dull tap on a leaf or a roof.
    const auto drops = std::size_t(loop.seconds() * density);
    for (std::size_t d = 0; d < drops; ++d) {
        const bool bubble = random.chance(0.45);
        const double length = bubble ? random.range(0.015, 0.04) : random.range(0.008, 0.02);
        std::vector<float> drop(std::size_t(rate * length));
        if (bubble) {
            const double f0 = random.range(1200.0, 4200.0);
            const double decay = random.range(0.004, 0.012);
            double phase = 0.0;
            for (std::size_t i = 0; i < drop.size(); ++i) {
                const double t = double(i) / rate;
                // Phase counts cycles and is summed step by step, so the rising pitch never makes
                // the sine jump. Over the longest drop, 40 ms, the rise is 32 %: 2000 Hz ends at
                // 2640.
                phase += f0 * (1.0 + 8.0 * t) / rate;
                const double click = t < 0.0015 ? random.bipolar() * (1.0 - t / 0.0015) : 0.0;
                drop[i] = float(0.6 * click + synth::attackDecay(t, 0.0008, decay) * std::sin(kTwoPi * phase));
            }
        } else {
            // The tap has no pitch of its own, only a noise burst coloured by the band-pass. The
            // factor 2 makes up for some of the energy the filter takes out.
            Biquad body = Biquad::bandPass(rate, random.range(700.0, 2500.0), random.range(1.0, 3.0));
            const double decay = random.range(0.002, 0.006);
            for (std::size_t i = 0; i < drop.size(); ++i)
                drop[i] = body.process(random.bipolar() * synth::attackDecay(double(i) / rate, 0.0005, decay)) * 2.0f;
        }
        loop.add(drop, random.uniform() * loop.seconds(), gain * float(random.power(0.02, 0.25, 3.0)),
                 random.bipolar() * 0.9f);
    }
}

// One gust curve drives both loudness and brightness, so a stronger wind is also a sharper one.
// The two channels share that curve but have separate noise.
void breeze(Loop &loop, Random &random, float gain, double brightHz)
{
    const int rate = loop.rate();
    const std::size_t n = loop.frames();
    Curve gust(random, n, std::max(4, int(loop.seconds() / 5)), 0.25, 1.0);
    Random sway = random.fork();
    Curve lag(sway, n, std::max(4, int(loop.seconds() / 5)), 0.0, 0.3);
    for (auto *channel : {&loop.left(), &loop.right()}) {
        std::vector<float> x = synth::noise(random, n);
        Biquad low1, low2;
        Biquad air = Biquad::highPass(rate, 120.0, 0.6);
        const bool isLeft = channel == &loop.left();
        synth::circular(x, std::size_t(rate) * 2, [&](float s, std::size_t i) {
            // The lag moves the channels in opposite directions: a gust of 0.6 with a lag of 0.2
            // gives 0.66 on the left and 0.54 on the right, so the wind leans from side to side.
            // The lower limit keeps some air moving.
            const double g = std::clamp(gust.at(i) + (isLeft ? lag.at(i) : -lag.at(i)) * 0.3, 0.1, 1.0);
            // Retuning costs trigonometry, so it is done every 32 frames. With brightHz at 1000,
            // the corner runs from 440 Hz at g = 0.1 to 1250 Hz at g = 1.
            if (i % 32 == 0) {
                low1.design(Biquad::Type::LowPass, rate, brightHz * (0.35 + 0.9 * g), 0.6);
                low2.design(Biquad::Type::LowPass, rate, brightHz * (0.35 + 0.9 * g), 0.6);
            }
            // Squaring g widens the swing in level: 0.5 plays at a quarter of full strength.
            return float(g * g) * low2.process(low1.process(air.process(s)));
        });
        for (std::size_t i = 0; i < n; ++i)
            (*channel)[i] += gain * 0.1f * x[i];
    }
}

void crickets(Loop &loop, Random &random, int insects, float gain)
{
    const int rate = loop.rate();
    for (int k = 0; k < insects; ++k) {
        const double carrier = random.range(4200.0, 5600.0);
        const int pulses = 2 + random.below(3);
        const double pulseGap = random.range(0.03, 0.045);
        const double period = random.range(0.5, 0.9);
        // Rounding to a whole number of chirps lets the rhythm run on across the loop's seam. For
        // 60 seconds and a period of 0.7 that is 86 chirps, 0.698 seconds apart.
        const int chirps = std::max(1, int(std::round(loop.seconds() / period)));
        const float pan = random.bipolar() * 0.8f;
        const float level = gain * float(random.range(0.3, 1.0));
        std::vector<Note> notes;
        for (int p = 0; p < pulses; ++p)
            notes.push_back({p * pulseGap, 0.018, carrier, carrier * 0.99, 1.0, 1.0, 0.0, 0.0, 0.05});
        // Rendered once per insect; its chirps differ only in time and level.
        const std::vector<float> chirp = renderNotes(notes, rate);
        const double offset = random.uniform() * period;
        for (int c = 0; c < chirps; ++c) {
            // Insects pause now and then; a chirp skipped keeps the rhythm.
            if (random.chance(0.12))
                continue;
            const double at = offset + c * loop.seconds() / chirps + random.range(-0.01, 0.01);
            loop.add(chirp, at, level * float(random.range(0.8, 1.0)), pan);
        }
    }
}

namespace {

// One bird's phrase, in its own repertoire.
std::vector<Note> birdPhrase(Random &random, int kind, double pitch)
{
    // Notes are laid end to end by t, the start of the next one in seconds from the start of the
    // phrase.
    std::vector<Note> notes;
    double t = 0.0;
    switch (kind) {
    case 0: { // bright chirps falling in pitch
        const int count = 3 + random.below(5);
        for (int i = 0; i < count; ++i) {
            const double f = pitch * random.range(0.95, 1.08);
            // Each chirp falls from 1.5 f to f. The next starts at least 90 ms later, after this
            // one's 70 ms at most, so they stay separate.
            notes.push_back({t, random.range(0.04, 0.07), f * 1.5, f, random.range(0.7, 1.0), 0.7});
            t += random.range(0.09, 0.14);
        }
        break;
    }
    case 1: { // a short whistled tune
        const int count = 3 + random.below(4);
        double f = pitch * 0.7;
        for (int i = 0; i < count; ++i) {
            const double next = pitch * random.range(0.55, 0.95);
            const double length = random.range(0.12, 0.3);
            // Each note glides from the pitch where the last one ended, which joins the separate
            // whistles into a tune.
            notes.push_back({t, length, f, next, random.range(0.6, 1.0), 1.0, 28.0, 0.01, 0.2});
            f = next;
            t += length + random.range(0.05, 0.15);
        }
        break;
    }
    case 2: { // a trill of tiny up-and-down sweeps
        const int count = 10 + random.below(14);
        const double rateHz = random.range(16.0, 24.0);
        for (int i = 0; i < count; ++i) {
            const double f = pitch * (1.0 - 0.15 * i / count);
            // A sweep fills 60 % of its slot: at 20 per second, 30 ms of sound in every 50. The
            // level rises from half to full in the middle of the trill and sinks back.
            notes.push_back({t, 0.6 / rateHz, f * 0.85, f * 1.1, 0.5 + 0.5 * std::sin(3.14 * i / count), 0.5});
            t += 1.0 / rateHz;
        }
        break;
    }
    default: { // two-note call, the second higher
        notes.push_back({0.0, 0.16, pitch * 0.6, pitch * 0.62, 1.0, 1.0, 0.0, 0.0, 0.15});
        notes.push_back({0.24, 0.22, pitch * 0.8, pitch * 0.78, 0.8, 1.0, 0.0, 0.0, 0.15});
        break;
    }
    }
    return notes;
}

} // namespace

void songbirds(Loop &loop, Random &random, int birds, double phrasesPerMinute, float gain)
{
    const int rate = loop.rate();
    for (int b = 0; b < birds; ++b) {
        // The repertoires are dealt out in turn, so the first four birds all sing differently and
        // a fifth shares the first one's.
        const int kind = b % 4;
        const double pitch = random.range(2600.0, 4600.0);
        const float pan = random.bipolar() * 0.9f;
        // Larger means nearer here: 1.0 is the loudest bird, low-passed at 9000 Hz, and 0.3 the
        // faintest, low-passed at 4800 Hz.
        const float distance = float(random.range(0.3, 1.0));
        const int phrases = std::max(1, int(std::round(loop.seconds() / 60.0 * phrasesPerMinute * random.range(0.7, 1.3))));
        for (int p = 0; p < phrases; ++p) {
            std::vector<float> phrase = renderNotes(birdPhrase(random, kind, pitch), rate);
            // Farther birds are duller.
            synth::filterOnce(phrase, Biquad::lowPass(rate, 3000.0 + 6000.0 * distance, 0.7));
            // Each phrase has its own slot and starts within the first 80 % of it. Eight phrases
            // in 120 seconds get slots of 15 seconds, so their starts are at least 3 seconds
            // apart.
            const double at = (p + random.range(0.0, 0.8)) * loop.seconds() / phrases;
            loop.add(phrase, at, gain * distance * float(random.range(0.6, 1.0)), pan);
        }
    }
}

void frogs(Loop &loop, Random &random, int count, float gain)
{
    const int rate = loop.rate();
    for (int f = 0; f < count; ++f) {
        // The first frog sits an octave lower, at 80 to 210 Hz, giving the chorus a bass.
        const double f0 = random.range(160.0, 420.0) * (f == 0 ? 0.5 : 1.0);
        const double pulseRate = random.range(14.0, 36.0);
        const int pulses = 3 + random.below(8);
        const double formant = f0 * random.range(2.5, 5.0);
        const float pan = random.bipolar() * 0.85f;
        const float level = gain * float(random.range(0.35, 1.0));

        // A frog calls in bouts: several croaks, then a rest.
        double t = random.uniform() * 4.0;
        // Time is checked here and again for each croak, so a bout stops at the loop's end instead
        // of starting more croaks beyond it.
        while (t < loop.seconds()) {
            const int croaks = 3 + random.below(7);
            const double gap = random.range(0.6, 1.6);
            for (int c = 0; c < croaks && t < loop.seconds(); ++c) {
                // No two croaks alike: pulse rate and pitch wander by 5-10 %.
                const double sign = random.chance(0.5) ? 1.0 : -1.0;
                const double croakRate = pulseRate * (1.0 + sign * random.range(0.05, 0.10));
                const double croakPitch = f0 * (1.0 + (random.chance(0.5) ? 1.0 : -1.0) * random.range(0.05, 0.10));
                // Sound fills 60 % of each pulse period; the silence between makes the croak
                // rattle instead of hum.
                const double pulseLength = 0.6 / croakRate;
                const int thisPulses = std::max(2, pulses + random.below(3) - 1);
                // The extra 50 ms leaves room for the filters below to ring out after the last
                // pulse.
                std::vector<float> croak(std::size_t((thisPulses / croakRate + 0.05) * rate), 0.0f);
                double phase = 0.0;
                for (int p = 0; p < thisPulses; ++p) {
                    const auto start = std::size_t(p / croakRate * rate);
                    const double pitch = croakPitch * (1.0 + 0.04 * std::sin(p * 1.3));
                    for (std::size_t i = 0; i < std::size_t(pulseLength * rate) && start + i < croak.size(); ++i) {
                        const double u = double(i) / rate;
                        phase += pitch / rate;
                        double buzz = 0.0;
                        // Eight harmonics falling off as 1/h approximate a sawtooth, rich enough
                        // for the formant filter to have something to pick out at 2.5 to 5 times
                        // the frog's pitch.
                        for (int h = 1; h <= 8; ++h)
                            buzz += std::sin(kTwoPi * h * phase) / h;
                        croak[start + i] += float(buzz * synth::hann(u, pulseLength));
                    }
                }
                synth::filterOnce(croak, Biquad::bandPass(rate, formant, 2.5));
                synth::filterOnce(croak, Biquad::lowPass(rate, 2500.0, 0.7));
                loop.add(croak, t, level * float(random.range(0.7, 1.0)) * 2.0f, pan);
                t += thisPulses / croakRate + gap * random.range(0.8, 1.2);
            }
            // This rest comes on top of the gap already added after the last croak.
            t += random.range(3.0, 9.0);
        }
    }
}

namespace {

// The three lowest resonances of the mouth and throat, in Hz, before scaling to a speaker.
struct Vowel
{
    double f1, f2, f3;
};

// Average formant frequencies of a handful of vowels (adult speakers).
constexpr Vowel kVowels[] = {
    {730, 1090, 2440}, {270, 2290, 3010}, {300, 870, 2240}, {530, 1840, 2480},
    {570, 840, 2410},  {660, 1720, 2410}, {520, 1190, 2390}, {440, 1020, 2240},
};

} // namespace

// Draws the traits that stay with one speaker. The tract value multiplies formant frequencies, so
// a larger one means a shorter tract: at 1.15 a first formant of 730 Hz moves to about 840.
Voice voice(Random &random, double f0)
{
    Voice v;
    v.f0 = f0;
    v.tract = (f0 > 160.0 ? 1.15 : 1.0) * random.range(0.93, 1.07); // higher voices, shorter tracts
    v.vibratoHz = random.range(4.2, 6.8);
    v.vibratoDepth = random.range(0.004, 0.016);
    v.breath = random.range(0.0, 0.3);
    v.pace = random.range(0.85, 1.2);
    return v;
}

// Speech by source and filter: a pulse train at the voice's pitch runs through three band-passes
// that follow the vowels, and noise at the syllable starts stands in for consonants. No words are
// formed, only the rhythm and colour of talk.
std::vector<float> utterance(Random &random, int rate, double seconds, const Voice &voice)
{
    const auto n = std::size_t(seconds * rate);
    std::vector<float> out(n, 0.0f);
    const double f0 = voice.f0;
    const double scale = voice.tract;
    const double vibratoPhase = random.uniform();

    // Syllables: consonant onset, voiced nucleus.
    struct Syllable
    {
        double start, length;
        Vowel vowel;
        // The share by which pitch rises in mid-syllable; 0.2 lifts 100 Hz to 120.
        double accent;
        int onset; // 0 none, 1 hiss, 2 burst
    };
    std::vector<Syllable> syllables;
    // No syllable starts in the last 0.1 seconds. One begun earlier may run past the end, where
    // the phrase envelope fades it out. A phrase of 0.1 seconds or less gets no syllables.
    for (double t = 0.0; t < seconds - 0.1;) {
        const double length = random.range(0.11, 0.28) * voice.pace;
        syllables.push_back({t, length, kVowels[random.below(8)], random.chance(0.3) ? random.range(0.08, 0.2) : 0.0,
                             random.below(3)});
        t += length + (random.chance(0.15) ? random.range(0.04, 0.12) : 0.0);
    }

    Biquad formant[3];
    // Starts from a neutral, evenly spaced mouth position, and the first vowel is reached by
    // gliding from there.
    double current[3] = {500.0 * scale, 1500.0 * scale, 2500.0 * scale};
    double phase = 0.0;
    double previous = 0.0;
    Biquad hissColour = Biquad::highPass(rate, random.range(2500.0, 4500.0), 0.8);
    std::size_t s = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        while (s + 1 < syllables.size() && t >= syllables[s + 1].start)
            ++s;
        // Without syllables, one plain vowel covers the whole phrase, so the empty list is never
        // indexed.
        const Syllable &syl = syllables.empty() ? Syllable{0, seconds, kVowels[0], 0, 0} : syllables[s];
        const double u = t - syl.start;

        // Pitch falls across the phrase; stressed syllables rise.
        const double pitch = f0 * (1.05 - 0.18 * t / seconds) * (1.0 + syl.accent * synth::hann(u, syl.length))
                             * (1.0 + voice.vibratoDepth * std::sin(kTwoPi * (voice.vibratoHz * t + vibratoPhase)));
        // Phase is the position within one glottal cycle, kept below 1. Pitch changes only its
        // speed, so vibrato and accents cause no jumps.
        phase += pitch / rate;
        if (phase >= 1.0)
            phase -= 1.0;
        // A glottal pulse: smooth opening, quicker closing, then closed.
        double g = 0.0;
        // Opening takes 45 % of the cycle and closing 17 %, and for the rest g stays 0. The pieces
        // meet at 1 and at 0, so the pulse has no steps.
        if (phase < 0.45)
            g = 0.5 - 0.5 * std::cos(std::numbers::pi * phase / 0.45);
        else if (phase < 0.62)
            g = std::cos(0.5 * std::numbers::pi * (phase - 0.45) / 0.17);
        // Radiated: the pulse's slope, with breath noise while the folds are open.
        const double source = (g - previous) * rate / pitch * 0.05 + voice.breath * 0.15 * g * random.bipolar();
        // Kept for the next frame's slope. The source multiplies that slope by rate / pitch, the
        // number of frames in a cycle, so a pulse is as strong at 200 Hz as at 100.
        previous = g;

        if (i % 64 == 0) {
            const double targets[3] = {syl.vowel.f1 * scale, syl.vowel.f2 * scale, syl.vowel.f3 * scale};
            for (int k = 0; k < 3; ++k) {
                // Moves 12 % of the remaining way every 64 frames, so about half the distance is
                // covered in six steps and vowels blend into each other.
                current[k] += (targets[k] - current[k]) * 0.12;
                // Q is frequency over bandwidth, which fixes the bandwidths at 60, 90 and 120 Hz
                // whatever the vowel: 720 Hz in the first formant gives a Q of 12.
                formant[k].design(Biquad::Type::BandPass, rate, current[k], current[k] / (60.0 + 30.0 * k));
            }
        }
        // The upper formants carry what makes it sound like speech rather
        // than a hum through a wall; the source is weak up there, so lift them.
        const double voiced = formant[0].process(float(source)) + 1.6 * formant[1].process(float(source))
                              + 1.1 * formant[2].process(float(source));
        // Voicing swells through the nucleus after the consonant.
        const double onsetLength = syl.onset ? 0.05 : 0.0;
        // After a consonant the voice's window starts 30 ms in, overlapping the last 20 ms of a
        // hiss. The power of 0.6 broadens the window, turning 0.5 into 0.66.
        const double nucleus = std::pow(synth::hann(u - onsetLength * 0.6, syl.length - onsetLength * 0.6), 0.6);
        double consonant = 0.0;
        if (syl.onset == 1 && u < onsetLength)
            consonant = 0.1 * hissColour.process(random.bipolar()) * synth::hann(u, onsetLength);
        else if (syl.onset == 2 && u < 0.015)
            consonant = 0.12 * random.bipolar() * synth::attackDecay(u, 0.001, 0.004);
        // Fades in over 50 ms and out over 80, whichever is lower, so a phrase cut off in
        // mid-syllable ends without a click.
        const double phraseEnvelope = std::min({1.0, t / 0.05, (seconds - t) / 0.08});
        out[i] = float((voiced * nucleus + consonant) * std::max(0.0, phraseEnvelope));
    }
    return out;
}

void babble(Loop &loop, Random &random, const Babble &how)
{
    const int rate = loop.rate();
    const std::size_t n = loop.frames();
    // A separate loop keeps the room and filters below off the layers already in the target. It is
    // made in whole seconds but read over the target's n frames, so both must have the same
    // length.
    Loop dry(int(std::lround(loop.seconds())), rate);

    for (int v = 0; v < how.voices; ++v) {
        const bool high = random.chance(0.5);
        // The two ranges lie on either side of the 160 Hz limit in voice(), so the high speakers
        // get the shorter tract.
        const Voice speaker = voice(random, high ? random.range(175.0, 240.0) : random.range(95.0, 140.0));
        const float pan = random.bipolar() * 0.85f;
        const float level = float(random.range(0.35, 1.0));
        double t = random.uniform() * 3.0;
        while (t < loop.seconds()) {
            const double talk = random.range(1.2, 4.5);
            Voice now = speaker;
            // Varies a copy, so each phrase starts from the speaker's own pitch and the changes
            // don't add up.
            now.f0 *= random.range(0.95, 1.05);
            std::vector<float> words = utterance(random, rate, talk, now);
            dry.add(words, t, level, pan);
            // Sets the pause so that speech fills talkFraction of the time on average: 3 seconds
            // of talk at 0.4 call for 4.5 of silence. The fraction must be above 0 and at most 1.
            const double pause = talk * (1.0 - how.talkFraction) / how.talkFraction * random.range(0.5, 1.5);
            t += talk + pause;
        }
    }

    const std::size_t warm = std::size_t(rate);
    std::vector<float> mono(n);
    // All the voices share one room, so the reverb gets their mono sum and returns a left and a
    // right side.
    for (std::size_t i = 0; i < n; ++i)
        mono[i] = 0.5f * (dry.left()[i] + dry.right()[i]);
    std::vector<float> wetLeft, wetRight;
    Reverb(rate, 1.6, how.roomSeconds, 0.4).render(mono, wetLeft, wetRight);
    for (auto *channel : {&dry.left(), &dry.right()}) {
        std::vector<float> &wet = channel == &dry.left() ? wetLeft : wetRight;
        for (std::size_t i = 0; i < n; ++i)
            (*channel)[i] = float((1.0 - how.roomMix) * (*channel)[i] + how.roomMix * 2.5 * wet[i]);
        // Filtering after the room is mixed in muffles the echoes along with the voices. Two
        // low-passes in a row give a steeper fall than one.
        synth::filter(*channel, Biquad::lowPass(rate, how.lowPassHz, 0.6), warm);
        synth::filter(*channel, Biquad::lowPass(rate, how.lowPassHz * 1.5, 0.6), warm);
        synth::filter(*channel, Biquad::highPass(rate, 120.0, 0.6), warm);
    }
    // By now dry holds the finished mix, room included.
    loop.add(dry.left(), dry.right(), 0, how.gain);
}

} // namespace layer
