// SPDX-License-Identifier: GPL-3.0-or-later
#include "loudness.h"

#include "biquad.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace loudness {
namespace {

// The two K-weighting stages (a high shelf for the head, a high pass for the
// low end), derived for any sample rate from their analogue prototypes.
void kWeighting(double rate, Biquad &shelf, Biquad &highPass)
{
    {
        const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
        const double k = std::tan(std::numbers::pi * f0 / rate);
        const double vh = std::pow(10.0, gainDb / 20.0);
        const double vb = std::pow(vh, 0.4996667741545416);
        const double a0 = 1.0 + k / q + k * k;
        // Numerator first, then the feedback terms, all divided by a0. Low frequencies pass at
        // gain 1 and the top of the band at vh, about 1.585.
        shelf.setCoefficients((vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0,
                              (vh - vb * k / q + k * k) / a0, 2.0 * (k * k - 1.0) / a0,
                              (1.0 - k / q + k * k) / a0);
    }
    {
        const double f0 = 38.13547087602444, q = 0.5003270373238773;
        const double k = std::tan(std::numbers::pi * f0 / rate);
        const double a0 = 1.0 + k / q + k * k;
        // The 1, -2, 1 numerator cancels a constant offset completely. It is not divided by a0, so
        // the pass band sits a hair above unity.
        highPass.setCoefficients(1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0);
    }
}

// The offset makes up for the gain of the weighting filters near 1 kHz. The argument must be above
// zero, so callers test for silence first.
double toLufs(double meanSquare) { return -0.691 + 10.0 * std::log10(meanSquare); }

// K-weighted energy per 100 ms step, summed over both channels. With `warm`
// the filters first run over that many samples of the end, as a loop plays.
std::vector<double> stepEnergies(const float *left, const float *right, std::size_t frames, int rate,
                                 std::size_t warm)
{
    const std::size_t step = std::size_t(rate) / 10;
    // Samples after the last whole step are left out of the measurement.
    std::vector<double> energy(frames / step, 0.0);
    const float *channels[] = {left, right};
    for (const float *x : channels) {
        // Fresh filters for each channel, so the end of the left does not ring into the right.
        Biquad shelf, highPass;
        kWeighting(rate, shelf, highPass);
        // The output is dropped; only the filter state matters here. A warm of 0 skips the loop,
        // and the minimum keeps short audio from indexing before its start.
        for (std::size_t i = frames - std::min(warm, frames); i < frames; ++i)
            highPass.process(shelf.process(x[i]));
        for (std::size_t i = 0; i < energy.size() * step; ++i) {
            const double y = highPass.process(shelf.process(x[i]));
            // These are plain sums of squares; callers divide by their window length in frames,
            // not by the channel count, so equal sound in both channels reads 3 dB above one
            // channel alone.
            energy[i / step] += y * y;
        }
    }
    return energy;
}

} // namespace

double integrated(const float *left, const float *right, std::size_t frames, int rate)
{
    const std::size_t step = std::size_t(rate) / 10; // 100 ms
    const std::size_t block = 4 * step;              // 400 ms
    if (frames < block)
        return -std::numeric_limits<double>::infinity();

    const std::vector<double> stepEnergy = stepEnergies(left, right, frames, rate, 0);

    std::vector<double> blocks;
    // Each block starts one step after the last, so 1 s of audio (10 steps) gives 7 blocks.
    for (std::size_t s = 0; s + 4 <= stepEnergy.size(); ++s)
        blocks.push_back((stepEnergy[s] + stepEnergy[s + 1] + stepEnergy[s + 2] + stepEnergy[s + 3]) / double(block));

    auto gatedMean = [&](double gateLufs) {
        double sum = 0.0;
        std::size_t count = 0;
        for (double z : blocks) {
            // The zero test keeps digital silence out of the logarithm. Energies are averaged, not
            // decibels.
            if (z > 0.0 && toLufs(z) > gateLufs) {
                sum += z;
                ++count;
            }
        }
        return count ? sum / double(count) : 0.0;
    };

    const double absolute = gatedMean(-70.0);
    if (absolute <= 0.0)
        return -std::numeric_limits<double>::infinity();
    // The second pass starts again from all blocks with a gate set by the first. With half the
    // blocks at -20 and half at -40 LUFS, the first mean is about -23, the gate falls at -33, and
    // the result is -20.
    const double relative = gatedMean(toLufs(absolute) - 10.0);
    return relative > 0.0 ? toLufs(relative) : -std::numeric_limits<double>::infinity();
}

namespace {

// Loudness in windows of `steps` 100 ms steps, every 100 ms, wrapping from
// the end into the start as a loop plays.
std::vector<double> windowsLoop(const float *left, const float *right, std::size_t frames, int rate, std::size_t steps)
{
    // One second of the end settles the filters, so the first step carries what rings over the
    // seam.
    const std::vector<double> energy = stepEnergies(left, right, frames, rate, std::size_t(rate));
    const std::size_t n = energy.size();
    std::vector<double> out;
    // This also protects the unsigned subtraction below from wrapping.
    if (n < steps)
        return out;
    // A running sum over the last `steps` steps.
    double sum = 0.0;
    // Primes the sum with the last steps - 1 steps, so the window for step 0 already reaches back
    // over the seam. With 600 steps and a window of 4, that is 597 to 599.
    for (std::size_t s = n - steps + 1; s < n; ++s)
        sum += energy[s];
    const double window = double(steps * (std::size_t(rate) / 10));
    for (std::size_t s = 0; s < n; ++s) {
        sum += energy[s];
        // The test also catches a sum that rounding has left slightly below zero.
        out.push_back(sum > 0.0 ? toLufs(sum / window) : -std::numeric_limits<double>::infinity());
        // Drops the oldest step, ready for the next one; adding n first keeps the unsigned index
        // from going below zero.
        sum -= energy[(s + n - steps + 1) % n];
    }
    return out;
}

} // namespace

std::vector<double> shortTermLoop(const float *left, const float *right, std::size_t frames, int rate)
{
    return windowsLoop(left, right, frames, rate, 30);
}

std::vector<double> momentaryLoop(const float *left, const float *right, std::size_t frames, int rate)
{
    return windowsLoop(left, right, frames, rate, 4);
}

double sounding(const float *left, const float *right, std::size_t frames, int rate)
{
    // 10 ms blocks (as long as a snap), gated as the integrated loudness is.
    const std::size_t block = std::size_t(rate) / 100;
    // Audio shorter than 10 ms has no blocks and ends up as silence below.
    std::vector<double> blocks(frames / block, 0.0);
    for (const float *x : {left, right}) {
        Biquad shelf, highPass;
        kWeighting(rate, shelf, highPass);
        for (std::size_t i = 0; i < blocks.size() * block; ++i) {
            const double y = highPass.process(shelf.process(x[i]));
            blocks[i / block] += y * y / double(block);
        }
    }
    auto gatedMean = [&](double gateLufs) {
        double sum = 0.0;
        std::size_t count = 0;
        for (double z : blocks)
            if (z > 0.0 && toLufs(z) > gateLufs)
                sum += z, ++count;
        return count ? sum / double(count) : 0.0;
    };
    const double absolute = gatedMean(-70.0);
    if (absolute <= 0.0)
        return -std::numeric_limits<double>::infinity();
    // The loudest block is never below the mean, so at least one passes this gate and the
    // logarithm gets a positive value.
    return toLufs(gatedMean(toLufs(absolute) - 10.0));
}

std::vector<double> windowed(const float *left, const float *right, std::size_t frames, int rate,
                             std::size_t steps)
{
    const std::vector<double> energy = stepEnergies(left, right, frames, rate, 0);
    std::vector<double> out;
    const double window = double(steps * (std::size_t(rate) / 10));
    double sum = 0.0;
    for (std::size_t s = 0; s < energy.size(); ++s) {
        sum += energy[s];
        // Nothing is reported until the window is full, so 10 steps with a window of 4 give 7
        // values.
        if (s + 1 < steps)
            continue;
        out.push_back(sum > 0.0 ? toLufs(sum / window) : -std::numeric_limits<double>::infinity());
        sum -= energy[s + 1 - steps];
    }
    return out;
}

std::vector<float> highPassedLoop(const float *channel, std::size_t frames, int rate, double hz)
{
    Biquad filter = Biquad::highPass(rate, hz);
    // Runs the last 100 ms through first and discards it, so the filtered start follows on from
    // the end without a start-up transient.
    for (std::size_t i = frames - std::min(frames, std::size_t(rate) / 10); i < frames; ++i)
        filter.process(channel[i]);
    std::vector<float> out(frames);
    for (std::size_t i = 0; i < frames; ++i)
        out[i] = filter.process(channel[i]);
    return out;
}

double samplePeak(const float *left, const float *right, std::size_t frames)
{
    double peak = 0.0;
    // Looks at stored samples only, not at peaks between them; no frames gives 0.
    for (std::size_t i = 0; i < frames; ++i)
        peak = std::max({peak, double(std::fabs(left[i])), double(std::fabs(right[i]))});
    return peak;
}

} // namespace loudness
