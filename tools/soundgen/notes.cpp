// SPDX-License-Identifier: GPL-3.0-or-later
#include "notes.h"

#include "synth.h"

#include <algorithm>
#include <cmath>

// Mixes the notes into one mono buffer that reaches the latest end; overlapping notes add up
// without a limit, and an empty list gives a single zero sample.
std::vector<float> renderNotes(const std::vector<Note> &notes, int rate)
{
    double end = 0.0;
    for (const Note &n : notes)
        end = std::max(end, n.start + n.length);
    std::vector<float> out(std::size_t(end * rate) + 1, 0.0f);
    for (const Note &n : notes) {
        const auto first = std::size_t(n.start * rate);
        const auto count = std::size_t(n.length * rate);
        // The caps total 0.65 of the length, so the ramps cannot overlap: a 0.02 s note gets 5 ms
        // and 8 ms.
        const double attack = std::min(0.012, n.length * 0.25);
        const double release = std::min(0.03, n.length * 0.4);
        double phase = 0.0;
        for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
            const double t = double(i) / rate;
            // The glide is even in pitch ratio: from 2000 to 4000 Hz, half time gives 2828 Hz with
            // bend 1 and 2378 Hz with bend 2.
            const double x = std::pow(t / n.length, n.bend);
            double hz = n.fromHz * std::pow(n.toHz / n.fromHz, x);
            if (n.vibratoDepth > 0.0)
                hz *= 1.0 + n.vibratoDepth * std::sin(synth::kTwoPi * n.vibratoHz * t);
            // Adding up cycles sample by sample keeps the wave continuous while hz changes.
            phase += hz / rate;
            phase -= std::floor(phase);
            double env = 1.0;
            if (t < attack)
                env = std::sin(0.5 * std::numbers::pi * t / attack);
            else if (t > n.length - release)
                env = std::sin(0.5 * std::numbers::pi * std::max(0.0, n.length - t) / release);
            const double s = std::sin(synth::kTwoPi * phase) + n.overtone * std::sin(2.0 * synth::kTwoPi * phase);
            out[first + i] += float(n.level * env * env * s);
        }
    }
    return out;
}
