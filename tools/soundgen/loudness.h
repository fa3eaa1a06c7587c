#pragma once

#include <cstddef>

// Loudness of a stereo programme as ITU-R BS.1770-4 / EBU R128 define it:
// K-weighted mean square in 400 ms blocks overlapping by 75 %, gated at
// -70 LUFS absolute and 10 LU below the ungated level.
namespace loudness {

// Every sound is normalised to this integrated loudness: EBU R128's
// programme level, comfortably soft for falling asleep at normal device volume.
constexpr double kTargetLufs = -23.0;

// Integrated loudness in LUFS; -inf for silence or audio shorter than a block.
double integrated(const float *left, const float *right, std::size_t frames, int rate);

// Largest absolute sample value of either channel.
double samplePeak(const float *left, const float *right, std::size_t frames);

} // namespace loudness
