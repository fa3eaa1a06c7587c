// SPDX-License-Identifier: GPL-3.0-or-later
#include "measures.h"

#include "biquad.h"
#include "loudness.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double HighPassHz = loudness::kPhoneSpeakerHz;
constexpr double Silent = -100.0; // in place of -inf, for sums and medians

std::vector<float> highPassed(const float *x, std::size_t frames, int rate, double hz, int stages)
{
    std::vector<float> out(x, x + frames);
    for (int s = 0; s < stages; ++s) {
        Biquad filter = Biquad::highPass(rate, hz);
        for (float &sample : out)
            sample = filter.process(sample);
    }
    return out;
}

std::vector<double> finite(std::vector<double> values)
{
    for (double &value : values)
        value = std::isfinite(value) ? std::max(value, Silent) : Silent;
    return values;
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return Silent;
    const auto at = values.begin() + std::ptrdiff_t(p * double(values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

// The median of the values within `half` places either side of each one,
// worked out every `stride` places and held between.
std::vector<double> runningMedian(const std::vector<double> &values, std::size_t half, std::size_t stride = 1)
{
    std::vector<double> out(values.size());
    std::vector<double> window;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i % stride != 0) {
            out[i] = out[i - 1];
            continue;
        }
        const std::size_t from = i > half ? i - half : 0;
        const std::size_t to = std::min(values.size(), i + half + 1);
        window.assign(values.begin() + std::ptrdiff_t(from), values.begin() + std::ptrdiff_t(to));
        const auto mid = window.begin() + std::ptrdiff_t(window.size() / 2);
        std::nth_element(window.begin(), mid, window.end());
        out[i] = *mid;
    }
    return out;
}

double transientsPerSecond(const float *left, const float *right, std::size_t frames, int rate)
{
    std::vector<float> mono(frames);
    for (std::size_t i = 0; i < frames; ++i)
        mono[i] = 0.5f * (left[i] + right[i]);
    // Fourth order, so the bed's low end does not leak into the blocks.
    const std::vector<float> high = highPassed(mono.data(), frames, rate, 2000.0, 2);
    // 1 ms: a crackle lasts a few milliseconds, and a longer block would
    // average it away into the hiss around it.
    const std::size_t block = std::size_t(rate) / 1000;
    std::vector<double> level;
    for (std::size_t start = 0; start + block <= frames; start += block) {
        double sum = 0;
        for (std::size_t i = start; i < start + block; ++i)
            sum += double(high[i]) * high[i];
        level.push_back(sum > 0 ? std::max(Silent, 10.0 * std::log10(sum / double(block))) : Silent);
    }
    const std::vector<double> bed = runningMedian(level, 500, 10);
    int count = 0;
    std::size_t last = 0;
    bool above = false;
    for (std::size_t i = 0; i < level.size(); ++i) {
        const bool now = level[i] >= bed[i] + 6.0 && level[i] > Silent;
        // A rise counts once; one within 20 ms of the last is the same one.
        if (now && !above && (count == 0 || i - last >= 20)) {
            ++count;
            last = i;
        }
        above = now;
    }
    return double(count) / (double(frames) / rate);
}

std::vector<double> strikePeaks(const std::vector<double> &momentary)
{
    const std::vector<double> median = runningMedian(momentary, 150);
    std::vector<double> peaks;
    std::size_t quietSince = 0;
    bool inStrike = false;
    for (std::size_t i = 0; i < momentary.size(); ++i) {
        if (momentary[i] >= median[i] + 3.0) {
            // Less than 2 s below the mark is the same strike rolling on.
            if (!inStrike && (peaks.empty() || i - quietSince >= 20))
                peaks.push_back(momentary[i]);
            peaks.back() = std::max(peaks.back(), momentary[i]);
            inStrike = true;
        } else if (inStrike) {
            inStrike = false;
            quietSince = i;
        }
    }
    return peaks;
}

// Both repetition figures of a loudness envelope (the level of each 100 ms).
Repetition repetition(const std::vector<double> &envelope)
{
    constexpr std::size_t Window = 100; // 10 s of 100 ms
    constexpr std::size_t Apart = 200;  // 20 s
    Repetition r;
    if (envelope.size() < Window + 2 * Apart)
        return r;
    const std::size_t count = envelope.size() - Window + 1;
    // Each window with its mean taken out and scaled to unit length: the
    // correlation of two is then their dot product.
    std::vector<float> unit(count * Window, 0.0f);
    for (std::size_t w = 0; w < count; ++w) {
        const double *x = envelope.data() + w;
        double mean = 0;
        for (std::size_t i = 0; i < Window; ++i)
            mean += x[i];
        mean /= Window;
        double norm = 0;
        for (std::size_t i = 0; i < Window; ++i)
            norm += (x[i] - mean) * (x[i] - mean);
        if (norm <= 1e-9)
            continue; // a flat window correlates with nothing
        norm = std::sqrt(norm);
        for (std::size_t i = 0; i < Window; ++i)
            unit[w * Window + i] = float((x[i] - mean) / norm);
    }
    // Lags up to half the render, so each lag's mean is over half the
    // windows or more.
    const std::size_t longestLag = count / 2;
    r.closestPair = -1;
    r.atWorstLag = -1;
    for (std::size_t lag = Apart; lag < count; ++lag) {
        double sum = 0;
        for (std::size_t a = 0; a + lag < count; ++a) {
            const float *x = &unit[a * Window];
            const float *y = &unit[(a + lag) * Window];
            float dot = 0;
            for (std::size_t i = 0; i < Window; ++i)
                dot += x[i] * y[i];
            r.closestPair = std::max(r.closestPair, double(dot));
            sum += dot;
        }
        if (lag <= longestLag) {
            const double mean = sum / double(count - lag);
            if (mean > r.atWorstLag) {
                r.atWorstLag = mean;
                r.worstLagSeconds = double(lag) / 10.0;
            }
        }
    }
    return r;
}

} // namespace

RenderMeasures measureRender(const float *left, const float *right, std::size_t frames, int rate)
{
    RenderMeasures m;
    m.integrated = loudness::integrated(left, right, frames, rate);
    const std::vector<float> highLeft = highPassed(left, frames, rate, HighPassHz, 1);
    const std::vector<float> highRight = highPassed(right, frames, rate, HighPassHz, 1);
    m.integratedHighPassed = loudness::integrated(highLeft.data(), highRight.data(), frames, rate);
    const std::vector<double> momentary = finite(loudness::windowed(left, right, frames, rate, 4));
    const std::vector<double> shortTerm = finite(loudness::windowed(left, right, frames, rate, 30));
    if (!momentary.empty())
        m.momentaryMax = *std::max_element(momentary.begin(), momentary.end());
    if (!shortTerm.empty()) {
        m.shortTermMax = *std::max_element(shortTerm.begin(), shortTerm.end());
        m.shortTermMin = *std::min_element(shortTerm.begin(), shortTerm.end());
    }
    m.shortTermSpread = percentile(shortTerm, 0.95) - percentile(shortTerm, 0.10);
    m.transientsPerSecond = transientsPerSecond(left, right, frames, rate);
    const std::vector<double> highMomentary = finite(loudness::windowed(highLeft.data(), highRight.data(), frames, rate, 4));
    if (!highMomentary.empty())
        m.momentaryMaxHighPassed = *std::max_element(highMomentary.begin(), highMomentary.end());
    m.strikePeaks = strikePeaks(highMomentary);
    m.repetition = repetition(finite(loudness::windowed(left, right, frames, rate, 1)));
    return m;
}
