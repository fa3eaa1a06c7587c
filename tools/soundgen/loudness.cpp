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
        shelf.setCoefficients((vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0,
                              (vh - vb * k / q + k * k) / a0, 2.0 * (k * k - 1.0) / a0,
                              (1.0 - k / q + k * k) / a0);
    }
    {
        const double f0 = 38.13547087602444, q = 0.5003270373238773;
        const double k = std::tan(std::numbers::pi * f0 / rate);
        const double a0 = 1.0 + k / q + k * k;
        highPass.setCoefficients(1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0);
    }
}

double toLufs(double meanSquare) { return -0.691 + 10.0 * std::log10(meanSquare); }

} // namespace

double integrated(const float *left, const float *right, std::size_t frames, int rate)
{
    const std::size_t step = std::size_t(rate) / 10; // 100 ms
    const std::size_t block = 4 * step;              // 400 ms
    if (frames < block)
        return -std::numeric_limits<double>::infinity();

    // Energy per 100 ms step, summed over both channels.
    std::vector<double> stepEnergy(frames / step, 0.0);
    const float *channels[] = {left, right};
    for (const float *x : channels) {
        Biquad shelf, highPass;
        kWeighting(rate, shelf, highPass);
        for (std::size_t i = 0; i < stepEnergy.size() * step; ++i) {
            const double y = highPass.process(shelf.process(x[i]));
            stepEnergy[i / step] += y * y;
        }
    }

    std::vector<double> blocks;
    for (std::size_t s = 0; s + 4 <= stepEnergy.size(); ++s)
        blocks.push_back((stepEnergy[s] + stepEnergy[s + 1] + stepEnergy[s + 2] + stepEnergy[s + 3]) / double(block));

    auto gatedMean = [&](double gateLufs) {
        double sum = 0.0;
        std::size_t count = 0;
        for (double z : blocks) {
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
    const double relative = gatedMean(toLufs(absolute) - 10.0);
    return relative > 0.0 ? toLufs(relative) : -std::numeric_limits<double>::infinity();
}

double samplePeak(const float *left, const float *right, std::size_t frames)
{
    double peak = 0.0;
    for (std::size_t i = 0; i < frames; ++i)
        peak = std::max({peak, double(std::fabs(left[i])), double(std::fabs(right[i]))});
    return peak;
}

} // namespace loudness
