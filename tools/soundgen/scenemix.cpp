// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenemix.h"

#include "loop.h"
#include "loudness.h"
#include "random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The gap after one event of a kind, with the player's clustering: a
// clustered gap is short, the others longer by as much, at the same mean.
double gapAfter(const MixedEvent &kind, Random &random)
{
    // The random part of the mean gap. With 6 a minute, a minimum of 1 s and clustering 0.3, spare
    // is 9, the short mean 0.9 and the long one about 12.47; 0.3 * 0.9 + 0.7 * 12.47 is 9 again,
    // so the whole gap still averages 10 s.
    const double spare = 60.0 / kind.ratePerMinute - kind.minGapSeconds;
    const double shortMean = spare * 0.1;
    const double c = kind.clustering;
    const double longMean = c > 0 ? (spare - c * shortMean) / (1.0 - c) : spare;
    const double mean = random.chance(c) ? shortMean : longMean;
    // An exponential draw. uniform() can be 0 but not 1, so the logarithm's argument stays above 0
    // and the gap finite.
    return kind.minGapSeconds - mean * std::log(1.0 - random.uniform());
}

} // namespace

SceneRender renderScene(const Loop &bed, double bedLevel, const std::vector<MixedEvent> &kinds, double seconds,
                        Random &random)
{
    const int rate = bed.rate();
    const auto n = std::size_t(seconds * rate);
    SceneRender out;
    out.left.resize(n);
    out.right.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The modulo loops the bed for as long as the scene lasts; the bed needs at least one
        // frame.
        out.left[i] = float(bedLevel * bed.left()[i % bed.frames()]);
        out.right[i] = float(bedLevel * bed.right()[i % bed.frames()]);
    }
    for (const MixedEvent &kind : kinds) {
        // The first event falls anywhere within one mean gap, so the kinds do not all start
        // together at 0. All draws share one stream, so adding or reordering one changes every
        // later event.
        double t = random.range(0.0, 60.0 / kind.ratePerMinute);
        int last = -1;
        while (t < seconds) {
            // Each kind needs at least one variant, as the draw is used as an index.
            int variant = random.below(int(kind.variants.size()));
            // With a single variant the redraw would never find a different one, hence the size
            // check.
            if (kind.variants.size() > 1)
                while (variant == last)
                    variant = random.below(int(kind.variants.size()));
            last = variant;
            const double gain = std::pow(10.0, random.range(kind.levelDbLow, kind.levelDbHigh) / 20.0);
            // Maps pan -1..1 to 0..pi/2: -1 is left only, 0 gives both sides 0.707, 1 is right
            // only. The squares of cosine and sine add up to 1, which keeps the power constant.
            const double angle = (random.range(kind.panLow, kind.panHigh) + 1.0) * std::numbers::pi / 4.0;
            // Drawn on a logarithmic scale, so octaves are equally likely: between 1000 and 4000
            // Hz, half the draws fall below 2000. The low end must be above 0 when a high end is
            // set.
            const double cutoff = kind.lowpassHigh > 0
                ? std::exp(random.range(std::log(kind.lowpassLow), std::log(kind.lowpassHigh))) : 0.0;
            // A factor of 1 makes the filter follow the input exactly, which is how no low-pass is
            // expressed.
            const double smooth = cutoff > 0 ? 1.0 - std::exp(-2.0 * std::numbers::pi * cutoff / rate) : 1.0;
            const OneShot &shot = kind.variants[std::size_t(variant)];
            const auto at = std::size_t(t * rate);
            double heldLeft = 0.0, heldRight = 0.0;
            // An event running past the end is cut off there, not wrapped to the start.
            // Overlapping events simply add up.
            for (std::size_t i = 0; i < shot.frames() && at + i < n; ++i) {
                heldLeft += smooth * (shot.left[i] - heldLeft);
                heldRight += smooth * (shot.right[i] - heldRight);
                out.left[at + i] += float(heldLeft * gain * std::cos(angle));
                out.right[at + i] += float(heldRight * gain * std::sin(angle));
            }
            ++out.events;
            t += gapAfter(kind, random);
        }
    }
    return out;
}

SceneLevels measureScene(const SceneRender &render, int rate)
{
    const float *left = render.left.data();
    const float *right = render.right.data();
    const std::size_t n = std::min(render.left.size(), render.right.size());
    SceneLevels levels;
    levels.integrated = loudness::integrated(left, right, n, rate);
    const std::vector<double> momentary = loudness::momentaryLoop(left, right, n, rate);
    const std::vector<double> shortTerm = loudness::shortTermLoop(left, right, n, rate);
    // Stored relative to the integrated value: a loudest stretch at -18 against -23 reads as 5.
    // The render must be long enough for each series to hold a value, since the result of
    // max_element is dereferenced.
    levels.momentaryMax = *std::max_element(momentary.begin(), momentary.end()) - levels.integrated;
    levels.shortTermMax = *std::max_element(shortTerm.begin(), shortTerm.end()) - levels.integrated;
    levels.shortTermMin = *std::min_element(shortTerm.begin(), shortTerm.end()) - levels.integrated;
    levels.peakDb = 20.0 * std::log10(loudness::samplePeak(left, right, n));
    const std::vector<float> phoneLeft = loudness::highPassedLoop(left, n, rate, loudness::kPhoneSpeakerHz);
    const std::vector<float> phoneRight = loudness::highPassedLoop(right, n, rate, loudness::kPhoneSpeakerHz);
    levels.phoneIntegrated = loudness::integrated(phoneLeft.data(), phoneRight.data(), n, rate);
    const std::vector<double> phoneShort = loudness::shortTermLoop(phoneLeft.data(), phoneRight.data(), n, rate);
    // Compared with the high-passed integrated loudness, not the full-range one, so both sides
    // have gone through the same filter.
    levels.phoneShortTermMax = *std::max_element(phoneShort.begin(), phoneShort.end()) - levels.phoneIntegrated;
    return levels;
}
