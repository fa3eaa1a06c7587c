// SPDX-License-Identifier: GPL-3.0-or-later
// hushvale-soundgen: synthesises catalogue sounds and writes them as MP3.
//   hushvale-soundgen --scene SCENE.json FOLDER
//       all of one sound's scene (assets/scenes/<sound>.json): its bed
//       "<sound>.mp3", its event variants and the player's "<sound>.json"
//   hushvale-soundgen NAME OUTPUT.mp3
//       the bed of one sound only
//   hushvale-soundgen --list
// The same name always gives the same bytes.

#include "biquad.h"
#include "loop.h"
#include "loudness.h"
#include "mp3check.h"
#include "mp3encoder.h"
#include "random.h"
#include "recipes.h"
#include "scenesource.h"
#include "synth.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

constexpr int kBitrate = 160;
// Events are one-shots heard over a bed, not loops listened to for hours;
// a lower rate keeps the many variants within the package's budget.
constexpr int kEventBitrate = 96;
// What encoding and decoding take off the level, measured with these settings.
constexpr double kCodingLossDb = 0.45;
// Headroom kept below full scale in the decoded audio.
constexpr double kPeakCeilingDb = -1.5;
// Where the loudest variant of an event kind peaks before coding, leaving
// the coder room under the ceiling.
constexpr double kEventPeakDb = -2.2;
// Silence around an event, so the coder's edges hold nothing.
constexpr double kEventMarginSeconds = 0.05;

DecodedLevel writeMp3(const Loop &loop, const std::filesystem::path &path, int kbps = kBitrate)
{
    const std::vector<unsigned char> mp3 = encodeMp3(loop, kbps);
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char *>(mp3.data()), std::streamsize(mp3.size()));
        if (!file)
            throw std::runtime_error("cannot write " + path.string());
    }
    return measureMp3(path.string());
}

// Writes the file through a partial name, so a failed run leaves no file
// that looks finished; checks the decoded length and peak.
void commit(const Loop &loop, const DecodedLevel &decoded, const std::filesystem::path &partial,
            const std::filesystem::path &output)
{
    const double peakDb = 20.0 * std::log10(decoded.peak);
    if (decoded.frames != loop.frames() || peakDb > kPeakCeilingDb) {
        std::filesystem::remove(partial);
        throw std::runtime_error(output.filename().string() + " decodes to " + std::to_string(decoded.frames)
                                 + " frames of " + std::to_string(loop.frames()) + ", peak "
                                 + std::to_string(peakDb) + " dBFS");
    }
    std::filesystem::rename(partial, output);
}

// The sound's bed, synthesised and set to the common loudness, written to
// `output`.
void writeBed(const Recipe &recipe, const std::filesystem::path &output)
{
    const std::string name(recipe.name);
    Loop loop(recipe.seconds);
    Random random = Random::fromName(name);
    recipe.render(loop, random);

    // No recipe wants DC or sub-audio rumble; remove it round the loop.
    for (auto *channel : {&loop.left(), &loop.right()})
        synth::filter(*channel, Biquad::highPass(loop.rate(), 18.0), std::size_t(loop.rate()) * 2);

    const double before = loudness::integrated(loop.left().data(), loop.right().data(), loop.frames(), loop.rate());
    if (!std::isfinite(before))
        throw std::runtime_error("the bed came out silent");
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
    commit(loop, decoded, partial, output);
    std::printf("%s: %d s, %.2f LUFS, peak %.1f dBFS, loudest 3 s %+.1f LU, through %.0f Hz high-pass %.1f LUFS\n",
                name.c_str(), recipe.seconds, decoded.lufs, 20.0 * std::log10(decoded.peak),
                decoded.shortTermMax - decoded.lufs, loudness::kPhoneSpeakerHz, decoded.phoneLufs);
}

// One event kind's variants, synthesised, set to a common level and written
// beside the bed. Returns their sounding loudness as heard: the mean over
// the variants, in LUFS.
double writeVariants(const EventRecipe &recipe, int count, const std::filesystem::path &folder)
{
    const int rate = 44100;
    std::vector<OneShot> variants;
    double peak = 0.0;
    for (int index = 0; index < count; ++index) {
        Random random = Random::fromName(std::string(recipe.sound) + "/" + std::string(recipe.event), std::uint64_t(index) + 1);
        OneShot shot = recipe.render(random, rate, index, count);
        for (auto *channel : {&shot.left, &shot.right})
            synth::filterOnce(*channel, Biquad::highPass(rate, 18.0));
        // Whatever the recipe did, it starts and ends without a click.
        shot.fade(rate, 0.002, 0.02);
        const auto margin = std::size_t(kEventMarginSeconds * rate);
        for (auto *channel : {&shot.left, &shot.right}) {
            channel->insert(channel->begin(), margin, 0.0f);
            channel->resize(channel->size() + margin, 0.0f);
        }
        peak = std::max(peak, loudness::samplePeak(shot.left.data(), shot.right.data(), shot.frames()));
        variants.push_back(std::move(shot));
    }
    if (peak <= 0.0)
        throw std::runtime_error(std::string(recipe.event) + " came out silent");
    // One gain for the whole kind: its loudest variant peaks at kEventPeakDb.
    // Coding can overshoot a sharp peak; then the kind comes down by as much
    // and is coded again.
    double gain = synth::dbToGain(kEventPeakDb) / peak;
    std::vector<std::filesystem::path> partials, outputs;
    for (int attempt = 0;; ++attempt) {
        double worstDb = -200.0;
        partials.clear();
        outputs.clear();
        for (int index = 0; index < count; ++index) {
            const OneShot &shot = variants[std::size_t(index)];
            Loop loop(shot.left, shot.right, rate);
            loop.scale(gain);
            outputs.push_back(folder / variantFile(recipe.sound, recipe.event, index));
            partials.push_back(outputs.back().string() + ".part");
            const DecodedLevel decoded = writeMp3(loop, partials.back(), kEventBitrate);
            if (decoded.frames != loop.frames())
                throw std::runtime_error(outputs.back().filename().string() + " decodes to the wrong length");
            worstDb = std::max(worstDb, 20.0 * std::log10(decoded.peak));
        }
        if (worstDb <= kPeakCeilingDb)
            break;
        if (attempt == 3)
            throw std::runtime_error(std::string(recipe.event) + " peaks at " + std::to_string(worstDb) + " dBFS");
        gain *= synth::dbToGain(kPeakCeilingDb - worstDb - 0.2);
    }
    double sum = 0.0;
    for (int index = 0; index < count; ++index) {
        std::filesystem::rename(partials[std::size_t(index)], outputs[std::size_t(index)]);
        OneShot &shot = variants[std::size_t(index)];
        const double asHeard = gain * synth::dbToGain(-kCodingLossDb);
        for (auto *channel : {&shot.left, &shot.right})
            for (float &v : *channel)
                v = float(v * asHeard);
        sum += loudness::sounding(shot.left.data(), shot.right.data(), shot.frames(), rate);
    }
    return sum / count;
}

QJsonArray pair(double low, double high)
{
    const auto round = [](double v) { return std::round(v * 100.0) / 100.0; };
    return {round(low), round(high)};
}

int runScene(const std::filesystem::path &source, const std::filesystem::path &folder)
{
    const std::string name = source.stem().string();
    const Recipe *recipe = findRecipe(name);
    if (!recipe)
        throw std::runtime_error("no recipe named \"" + name + "\"");
    const SceneSource scene = readSceneSource(source.string());
    std::filesystem::create_directories(folder);
    writeBed(*recipe, folder / (name + ".mp3"));

    // Each kind's gain on its files, before the scene's own: its sounding
    // loudness set that far over the bed as it plays. The player's pan
    // takes 3 dB off a sound in both ears alike; make it up.
    const double bedLufs = loudness::kTargetLufs + 20.0 * std::log10(scene.bedLevel);
    const double panLossDb = 10.0 * std::log10(2.0);
    struct Kind
    {
        double levelDbLow = 0.0;
        double levelDbHigh = 0.0;
    };
    std::vector<Kind> kinds;
    for (const EventSource &event : scene.events) {
        const EventRecipe *eventRecipe = findEventRecipe(name, event.name);
        if (!eventRecipe)
            throw std::runtime_error("no event recipe \"" + event.name + "\"");
        const double sounding = writeVariants(*eventRecipe, event.count, folder);
        const double offset = bedLufs - sounding + panLossDb;
        kinds.push_back({event.aboveLow + offset, event.aboveHigh + offset});
    }

    // The whole scene moves by its levelDb. No gain may pass 1 (the player
    // cannot raise a file), so a scene that would need more comes out
    // quieter instead, and says which part held it down.
    double sceneDb = std::min(scene.levelDb, -20.0 * std::log10(scene.bedLevel));
    std::string limit = sceneDb < scene.levelDb ? " (held down by the bed)" : "";
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        if (kinds[k].levelDbHigh + sceneDb > 0.0) {
            sceneDb = -kinds[k].levelDbHigh;
            limit = " (held down by \"" + scene.events[k].name + "\")";
        }
    }

    const double bedLevel = std::round(scene.bedLevel * synth::dbToGain(sceneDb) * 1000.0) / 1000.0;
    QJsonObject bedObject{{"file", QString::fromStdString(name + ".mp3")}, {"level", bedLevel}};
    if (scene.bedDriftDb > 0.0) {
        bedObject.insert("driftDb", scene.bedDriftDb);
        bedObject.insert("driftSeconds", scene.bedDriftSeconds);
    }
    if (scene.bedShuffleLow > 0.0)
        bedObject.insert("shuffleSeconds", pair(scene.bedShuffleLow, scene.bedShuffleHigh));
    QJsonObject root{{"beds", QJsonArray{bedObject}}};
    QJsonArray events;
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        const EventSource &event = scene.events[k];
        QJsonArray variants;
        for (int index = 0; index < event.count; ++index)
            variants.append(QString::fromStdString(variantFile(name, event.name, index)));
        QJsonObject object{{"name", QString::fromStdString(event.name)},
                           {"variants", variants},
                           {"ratePerMinute", event.ratePerMinute},
                           {"clustering", event.clustering},
                           {"minGapSeconds", event.minGapSeconds},
                           {"levelDb", pair(std::max(-96.0, kinds[k].levelDbLow + sceneDb),
                                            std::min(0.0, kinds[k].levelDbHigh + sceneDb))},
                           {"pan", pair(event.panLow, event.panHigh)}};
        if (event.lowpassHigh > 0)
            object.insert("lowpassHz", pair(event.lowpassLow, event.lowpassHigh));
        events.append(object);
    }
    if (!events.isEmpty())
        root.insert("events", events);
    const QByteArray json = QJsonDocument(root).toJson(QJsonDocument::Indented);
    const std::filesystem::path output = folder / (name + ".json");
    {
        std::ofstream file(output.string() + ".part", std::ios::binary | std::ios::trunc);
        file.write(json.constData(), json.size());
        if (!file)
            throw std::runtime_error("cannot write " + output.string());
    }
    std::filesystem::rename(output.string() + ".part", output);
    std::printf("%s scene: bed level %.3f, scene %+.2f dB%s\n", name.c_str(), bedLevel, sceneDb, limit.c_str());
    return 0;
}

int usage()
{
    std::fprintf(stderr, "usage: hushvale-soundgen --scene SCENE.json FOLDER\n"
                         "       hushvale-soundgen NAME OUTPUT.mp3\n"
                         "       hushvale-soundgen --list\n");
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
    if (argc != 3 && !(argc == 4 && std::string(argv[1]) == "--scene"))
        return usage();
    const std::string what = argc == 4 ? argv[2] : argv[1];
    try {
        if (argc == 4)
            return runScene(argv[2], argv[3]);
        const Recipe *recipe = findRecipe(what);
        if (!recipe) {
            std::fprintf(stderr, "hushvale-soundgen: no recipe named \"%s\"\n", what.c_str());
            return 1;
        }
        writeBed(*recipe, argv[2]);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "hushvale-soundgen: %s: %s\n", what.c_str(), e.what());
        return 1;
    }
    return 0;
}
