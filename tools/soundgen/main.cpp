// SPDX-License-Identifier: GPL-3.0-or-later
// hushvale-soundgen: synthesises one catalogue sound and writes it as MP3.
//   hushvale-soundgen NAME OUTPUT.mp3
//   hushvale-soundgen --list
// The same name always gives the same bytes.

#include "biquad.h"
#include "loop.h"
#include "loudness.h"
#include "mp3check.h"
#include "mp3encoder.h"
#include "random.h"
#include "recipes.h"
#include "synth.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kBitrate = 160;
// What encoding and decoding take off the level, measured with these settings.
constexpr double kCodingLossDb = 0.45;
// Headroom kept below full scale in the decoded audio.
constexpr double kPeakCeilingDb = -1.5;

DecodedLevel writeMp3(const Loop &loop, const std::filesystem::path &path)
{
    const std::vector<unsigned char> mp3 = encodeMp3(loop, kBitrate);
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char *>(mp3.data()), std::streamsize(mp3.size()));
        if (!file)
            throw std::runtime_error("cannot write " + path.string());
    }
    return measureMp3(path.string());
}

int usage()
{
    std::fprintf(stderr, "usage: hushvale-soundgen NAME OUTPUT.mp3\n       hushvale-soundgen --list\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 2 && std::string(argv[1]) == "--list") {
        for (const Recipe &r : recipes())
            std::printf("%.*s\n", int(r.name.size()), r.name.data());
        return 0;
    }
    if (argc != 3)
        return usage();
    const std::string name = argv[1];
    const std::filesystem::path output = argv[2];
    const Recipe *recipe = findRecipe(name);
    if (!recipe) {
        std::fprintf(stderr, "hushvale-soundgen: no recipe named \"%s\"\n", name.c_str());
        return 1;
    }

    try {
        Loop loop(recipe->seconds);
        Random random = Random::fromName(name);
        recipe->render(loop, random);

        // No recipe wants DC or sub-audio rumble; remove it round the loop.
        for (auto *channel : {&loop.left(), &loop.right()})
            synth::filter(*channel, Biquad::highPass(loop.rate(), 18.0), std::size_t(loop.rate()) * 2);

        const double before = loudness::integrated(loop.left().data(), loop.right().data(), loop.frames(), loop.rate());
        if (!std::isfinite(before)) {
            std::fprintf(stderr, "hushvale-soundgen: \"%s\" came out silent\n", name.c_str());
            return 1;
        }
        // MP3 coding lowers the level a little (about 0.45 dB with these
        // settings, the same at every frequency and level), so aim that much
        // higher; then judge by what the decoder gives back and correct if the
        // guess was off.
        loop.scale(synth::dbToGain(loudness::kTargetLufs - before + kCodingLossDb));

        std::filesystem::create_directories(output.parent_path().empty() ? "." : output.parent_path());
        const std::filesystem::path partial = output.string() + ".part";
        DecodedLevel decoded = writeMp3(loop, partial);
        if (std::fabs(decoded.lufs - loudness::kTargetLufs) > 0.05) {
            loop.scale(synth::dbToGain(loudness::kTargetLufs - decoded.lufs));
            decoded = writeMp3(loop, partial);
        }
        const double peakDb = 20.0 * std::log10(decoded.peak);
        if (decoded.frames != loop.frames() || peakDb > kPeakCeilingDb) {
            std::filesystem::remove(partial);
            std::fprintf(stderr, "hushvale-soundgen: \"%s\" decodes to %zu frames of %zu, peak %.2f dBFS (ceiling %.1f)\n",
                         name.c_str(), decoded.frames, loop.frames(), peakDb, kPeakCeilingDb);
            return 1;
        }
        std::filesystem::rename(partial, output);
        std::printf("%s: %d s, %.2f LUFS, peak %.1f dBFS, loudest 3 s %+.1f LU, through %.0f Hz high-pass %.1f LUFS\n",
                    name.c_str(), recipe->seconds, decoded.lufs, peakDb, decoded.shortTermMax - decoded.lufs,
                    loudness::kPhoneSpeakerHz, decoded.phoneLufs);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "hushvale-soundgen: %s: %s\n", name.c_str(), e.what());
        return 1;
    }
    return 0;
}
