// SPDX-License-Identifier: GPL-3.0-or-later
// Reads raw 16-bit stereo PCM (what parec records from a sink's monitor) on
// standard input. Prints the wall-clock time when the first sound (not
// silence) arrives; when sound has stopped for 10 ms, the wall-clock time it
// stopped (what was read is taken to have come in step with the sink); each
// time sound comes back after such a silence, how long it was; at the end of input how much
// there was, how loud, and the largest step from one sample to the next in
// either channel (where a sound is cut or starts at full level, that step is
// a click).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace {

long long realtimeNs()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// About -54 dBFS: quieter than any of the test sounds, louder than dither.
constexpr int SoundThreshold = 64;
// A silence shorter than this (in samples of both channels) is no gap.
constexpr long long GapSamples = 441 * 2;

} // namespace

int main()
{
    int16_t buffer[4096];
    long long samples = 0;
    long long soundSamples = 0;
    double sumSquares = 0;
    bool heard = false;
    long long lastSound = 0;
    bool silent = false;
    int previous[2] = {0, 0};
    int largestStep = 0;
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0)
            break;
        const long long count = got / 2;
        for (long long i = 0; i < count; ++i) {
            const int value = buffer[i];
            sumSquares += double(value) * value;
            const int channel = int((samples + i) % 2);
            if (samples + i >= 2) // the first frame has nothing before it
                largestStep = std::max(largestStep, std::abs(value - previous[channel]));
            previous[channel] = value;
            if (std::abs(value) > SoundThreshold) {
                ++soundSamples;
                if (!heard) {
                    heard = true;
                    std::printf("first-sound %lld\n", realtimeNs());
                    std::fflush(stdout);
                } else if (silent || samples + i - lastSound > GapSamples) {
                    std::printf("sound-after-silence %.1f ms %lld\n", (samples + i - lastSound - 1) / 88.2,
                                realtimeNs());
                    std::fflush(stdout);
                }
                lastSound = samples + i;
                silent = false;
            }
        }
        samples += count;
        if (heard && !silent && samples - 1 - lastSound > GapSamples) {
            silent = true;
            const long long since = (samples - 1 - lastSound) * 1000000000LL / 88200;
            std::printf("silence-from %lld\n", realtimeNs() - since);
            std::fflush(stdout);
        }
    }
    const double rms = samples > 0 ? std::sqrt(sumSquares / samples) / 32768.0 : 0.0;
    std::printf("seconds %.2f sound-seconds %.2f rms %.4f\n", samples / 88200.0, soundSamples / 88200.0, rms);
    std::printf("largest-step %d\n", largestStep);
    return 0;
}
