// SPDX-License-Identifier: GPL-3.0-or-later
// The packaged assets: every catalogue sound and picture is present, and each
// sound, decoded by the player's own decoder, has its intended length,
// loops without a seam, sits at the common loudness and never clips. Each
// sound's scene parses as the player reads it, names files that are there,
// and played through the app's own engine comes out at the common loudness,
// with nothing that jumps out of a sleep sound.

#include <QtTest>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include "platform/base/assetcatalog.h"
#include "sound/catalogue.h"
#include "sound/mp3stream.h"
#include "sound/scene.h"

#include <loudness.h>
#include <measures.h>
#include <recipes.h>
#include <scenerender.h>

#include <algorithm>
#include <cmath>
#include <numbers>

// (seconds, level in dBFS) pieces of a test signal.
using Segments = QList<QPair<double, double>>;

namespace {

// Two channels of samples in [-1, 1).
struct Pcm
{
    long rate = 0;
    int channels = 0;
    std::vector<float> left;
    std::vector<float> right;
    QString error; // empty on success
};

// Decodes the whole file as the player does (gapless, 16-bit).
Pcm decodeMp3(const QByteArray &mp3)
{
    Pcm out;
    const std::unique_ptr<Mp3Stream> stream = Mp3Stream::open(mp3, &out.error);
    if (!stream)
        return out;
    out.rate = stream->format().sampleRate();
    out.channels = stream->format().channelCount();
    const QByteArray pcm = stream->decodeAll();
    const auto *first = reinterpret_cast<const qint16 *>(pcm.constData());
    const std::vector<qint16> samples(first, first + pcm.size() / qsizetype(sizeof(qint16)));
    for (std::size_t i = 0; i < samples.size(); i += std::size_t(out.channels)) {
        out.left.push_back(samples[i] / 32768.0f);
        out.right.push_back(samples[i + std::size_t(out.channels) - 1] / 32768.0f);
    }
    return out;
}

struct Steps
{
    double seam = 0.0;  // |first - last| across the wrap, worst channel
    double inner = 0.0; // largest step between neighbours inside the file
    double local = 0.0; // largest step within 100 ms either side of the wrap
};

Steps measureSteps(const Pcm &audio)
{
    Steps steps;
    const std::size_t n = audio.left.size();
    const std::size_t near = std::size_t(audio.rate) / 10;
    for (const std::vector<float> *x : {&audio.left, &audio.right}) {
        const std::vector<float> &s = *x;
        steps.seam = std::max(steps.seam, double(std::fabs(s.front() - s.back())));
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const double step = std::fabs(s[i + 1] - s[i]);
            steps.inner = std::max(steps.inner, step);
            if (i < near || i + 1 >= n - near)
                steps.local = std::max(steps.local, step);
        }
    }
    return steps;
}

double toDb(double gain) { return 20.0 * std::log10(gain); }

// A stereo sine (1 kHz unless told) in segments of (seconds, level in dBFS).
Pcm sineProgramme(const Segments &segments, double hz = 1000.0)
{
    Pcm audio;
    audio.rate = 44100;
    audio.channels = 2;
    double t = 0.0;
    for (const auto &segment : segments) {
        const double amplitude = std::pow(10.0, segment.second / 20.0);
        const auto count = std::size_t(std::llround(segment.first * audio.rate));
        for (std::size_t i = 0; i < count; ++i, t += 1.0 / audio.rate) {
            const float v = float(amplitude * std::sin(2.0 * std::numbers::pi * hz * t));
            audio.left.push_back(v);
            audio.right.push_back(v);
        }
    }
    return audio;
}

QByteArray resource(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Integrated loudness of a loop as a phone's small speaker gives it.
double phoneLoudness(const Pcm &audio)
{
    const std::size_t n = audio.left.size();
    const std::vector<float> left = loudness::highPassedLoop(audio.left.data(), n, int(audio.rate), loudness::kPhoneSpeakerHz);
    const std::vector<float> right = loudness::highPassedLoop(audio.right.data(), n, int(audio.rate), loudness::kPhoneSpeakerHz);
    return loudness::integrated(left.data(), right.data(), n, int(audio.rate));
}

// How far the loudest 3 s of a loop rise above its integrated loudness.
double shortTermAbove(const Pcm &audio, double integrated)
{
    const std::vector<double> shortTerm = loudness::shortTermLoop(audio.left.data(), audio.right.data(), audio.left.size(),
                                                                  int(audio.rate));
    return *std::max_element(shortTerm.begin(), shortTerm.end()) - integrated;
}

std::optional<Scene> loadScene(const QString &name, QString *error)
{
    return Scene::load(AssetCatalog::scenePath(name), error);
}

// Ten minutes of a scene as the app plays it (through its own engine,
// offline, from a fixed seed), measured.
struct ScenePlayed
{
    RenderMeasures measures;
    int events = 0;
    QString error;
};

ScenePlayed playScene(const Scene &scene)
{
    ScenePlayed played;
    std::vector<float> left, right;
    const auto sink = [&](const qint16 *samples, qint64 frames, int channels) {
        for (qint64 f = 0; f < frames; ++f) {
            left.push_back(samples[f * channels] / 32768.0f);
            right.push_back(samples[f * channels + channels - 1] / 32768.0f);
        }
    };
    const std::optional<SceneRender::Result> result = SceneRender::render(scene, 20261214, 600.0, sink, &played.error);
    if (!result)
        return played;
    played.events = result->eventsStarted;
    played.measures = measureRender(left.data(), right.data(), left.size(), result->sampleRate);
    return played;
}

// What a scene names: its beds and every variant of its events.
QStringList sceneFiles(const Scene &scene)
{
    QStringList files;
    for (const SceneBed &bed : scene.beds)
        files << bed.file;
    for (const SceneEventType &type : scene.events)
        files << type.variants;
    return files;
}

} // namespace

class TestAssets : public QObject
{
    Q_OBJECT

private slots:
    void catalogueResolves_data();
    void catalogueResolves();
    void namesThatAreNoSound_data();
    void namesThatAreNoSound();
    void otherPictures_data();
    void otherPictures();
    void picturesStayWithinSvgTiny();
    void namedColour();
    void loudnessMeter_data();
    void loudnessMeter();
    void shortTermMeter_data();
    void shortTermMeter();
    void phoneSpeakerFilter_data();
    void phoneSpeakerFilter();
    void sound_data();
    void sound();
    void phoneSpeakerLoudnessIsEven();
    void generatorIsDeterministic();
    void scene_data();
    void scene();
    void eventRecipesAreAllUsed();
    void scenePlayed_data();
    void scenePlayed();
    void scenesThroughPhoneSpeakerAreEven();
    void assetsSize();

private:
    // Each scene is played once, for every check that needs it.
    const ScenePlayed &playedScene(const QString &name);
    QHash<QString, ScenePlayed> m_played;
};

void TestAssets::catalogueResolves_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &name : catalogueNames())
        QTest::newRow(qPrintable(name)) << name;
}

void TestAssets::catalogueResolves()
{
    QFETCH(QString, name);
    QVERIFY(AssetCatalog::hasAudio(name));
    QVERIFY(AssetCatalog::hasPicture(name));
    QVERIFY2(findRecipe(name.toStdString()), "the generator has no recipe of this name");
    QSvgRenderer renderer(AssetCatalog::picturePath(name));
    QVERIFY(renderer.isValid());
}

// A name read from the history store becomes part of a path: none may reach
// a file outside the sounds, even one that exists.
void TestAssets::namesThatAreNoSound_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << QString();
    QTest::newRow("a folder up to a sound") << QStringLiteral("../sounds/Rain");
    QTest::newRow("a sound's folder") << QStringLiteral("Rain/..");
    QTest::newRow("dots") << QStringLiteral("..");
    QTest::newRow("an absolute path") << QStringLiteral("/sounds/Rain");
    QTest::newRow("a name with a NUL") << QStringLiteral("Rain") + QChar(0);
    QTest::newRow("not in the catalogue") << QStringLiteral("Rain ");
}

void TestAssets::namesThatAreNoSound()
{
    QFETCH(QString, name);
    QVERIFY(!AssetCatalog::hasAudio(name));
}

void TestAssets::otherPictures_data()
{
    QTest::addColumn<QString>("name");
    // The sound pictures must be drawn too: a valid but empty SVG would pass
    // a mere existence check.
    for (const QString &name : catalogueNames() + QStringList{"f1", "Pomodoro", "Logo"})
        QTest::newRow(qPrintable(name)) << name;
}

void TestAssets::otherPictures()
{
    QFETCH(QString, name);
    QVERIFY(AssetCatalog::hasPicture(name));
    QSvgRenderer renderer(AssetCatalog::picturePath(name));
    QVERIFY(renderer.isValid());
    QImage image(96, 96, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    // Something is drawn, and not in a single flat colour.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            colours.insert(image.pixel(x, y));
    QVERIFY2(colours.size() > 8, qPrintable(QStringLiteral("only %1 colours").arg(colours.size())));
}

void TestAssets::picturesStayWithinSvgTiny()
{
    // Qt SVG draws the Tiny 1.2 profile and silently drops the rest, so a
    // picture using these would look different in the app than in a browser.
    const QStringList unsupported = {"<filter", "<mask", "<style", "class=", "<pattern", "<foreignObject", "<image"};
    const QStringList names = QDir(QStringLiteral(":/pictures")).entryList(QDir::Files);
    QVERIFY(names.size() >= catalogueNames().size() + 3);
    for (const QString &file : names) {
        const QByteArray svg = resource(QStringLiteral(":/pictures/") + file);
        for (const QString &feature : unsupported)
            QVERIFY2(!svg.contains(feature.toUtf8()), qPrintable(file + QStringLiteral(" uses ") + feature));
    }
}

void TestAssets::namedColour()
{
    const QColor colour = AssetCatalog::color(QStringLiteral("Color"));
    QVERIFY(colour.isValid());
    // It fills the panel under white controls: it must be dark.
    QVERIFY2(colour.lightnessF() < 0.4, qPrintable(colour.name()));
}

void TestAssets::loudnessMeter_data()
{
    // The stereo 1 kHz test signals of EBU Tech 3341 and their expected
    // integrated loudness; the last three exercise the gates.
    QTest::addColumn<Segments>("segments");
    QTest::addColumn<double>("expected");
    using S = Segments;
    QTest::newRow("-23 dBFS") << S{{20.0, -23.0}} << -23.0;
    QTest::newRow("-33 dBFS") << S{{20.0, -33.0}} << -33.0;
    QTest::newRow("relative gate") << S{{10.0, -36.0}, {60.0, -23.0}, {10.0, -36.0}} << -23.0;
    QTest::newRow("both gates") << S{{10.0, -72.0}, {10.0, -36.0}, {60.0, -23.0}, {10.0, -36.0}, {10.0, -72.0}}
                                << -23.0;
    QTest::newRow("level steps") << S{{20.0, -26.0}, {20.1, -20.0}, {20.0, -26.0}} << -23.0;
}

void TestAssets::loudnessMeter()
{
    QFETCH(Segments, segments);
    QFETCH(double, expected);
    const Pcm audio = sineProgramme(segments);
    const double measured = loudness::integrated(audio.left.data(), audio.right.data(), audio.left.size(), 44100);
    QVERIFY2(std::fabs(measured - expected) <= 0.1, qPrintable(QString::number(measured)));
}

void TestAssets::shortTermMeter_data()
{
    // Played as loops. EBU Tech 3341 case 9 (1.34 s at -20 dBFS, 1.66 s at
    // -30, repeated) holds every 3 s window at -23 LUFS; a loud stretch in a
    // quiet loop is found wherever it lies, also across the wrap.
    QTest::addColumn<Segments>("segments");
    QTest::addColumn<double>("loudest");
    QTest::addColumn<double>("quietest");
    using S = Segments;
    S alternating;
    for (int i = 0; i < 20; ++i)
        alternating << qMakePair(1.34, -20.0) << qMakePair(1.66, -30.0);
    QTest::newRow("steady") << S{{20.0, -23.0}} << -23.0 << -23.0;
    QTest::newRow("alternating 3 s") << alternating << -23.0 << -23.0;
    QTest::newRow("loud stretch") << S{{10.0, -36.0}, {5.0, -20.0}, {10.0, -36.0}} << -20.0 << -36.0;
    QTest::newRow("loud across the wrap") << S{{2.0, -20.0}, {20.0, -36.0}, {2.0, -20.0}} << -20.0 << -36.0;
    QTest::newRow("short burst") << S{{10.0, -36.0}, {1.0, -20.0}, {10.0, -36.0}} << -24.56 << -36.0;
}

void TestAssets::shortTermMeter()
{
    QFETCH(Segments, segments);
    QFETCH(double, loudest);
    QFETCH(double, quietest);
    const Pcm audio = sineProgramme(segments);
    const std::vector<double> shortTerm = loudness::shortTermLoop(audio.left.data(), audio.right.data(), audio.left.size(), 44100);
    QCOMPARE(shortTerm.size(), audio.left.size() / 4410);
    const auto [low, high] = std::minmax_element(shortTerm.begin(), shortTerm.end());
    QVERIFY2(std::fabs(*high - loudest) <= 0.1, qPrintable(QString::number(*high)));
    QVERIFY2(std::fabs(*low - quietest) <= 0.1, qPrintable(QString::number(*low)));
}

void TestAssets::phoneSpeakerFilter_data()
{
    // A second-order Butterworth high-pass at 300 Hz: -3 dB at the corner,
    // about 12 dB per octave below it, nothing taken above.
    QTest::addColumn<double>("hz");
    QTest::addColumn<double>("dropDb");
    QTest::newRow("1 kHz") << 1000.0 << -0.04;
    QTest::newRow("300 Hz") << 300.0 << -3.01;
    QTest::newRow("150 Hz") << 150.0 << -12.30;
    QTest::newRow("100 Hz") << 100.0 << -19.14;
}

void TestAssets::phoneSpeakerFilter()
{
    QFETCH(double, hz);
    QFETCH(double, dropDb);
    // A whole number of cycles, so the loop's wrap is as smooth as the rest.
    const Pcm audio = sineProgramme({{10.0, -20.0}}, hz);
    const double full = loudness::integrated(audio.left.data(), audio.right.data(), audio.left.size(), 44100);
    const double phone = phoneLoudness(audio);
    QVERIFY2(std::fabs(phone - full - dropDb) <= 0.1, qPrintable(QString::number(phone - full)));
}

void TestAssets::sound_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &name : catalogueNames())
        QTest::newRow(qPrintable(name)) << name;
}

void TestAssets::sound()
{
    QFETCH(QString, name);
    const Recipe *recipe = findRecipe(name.toStdString());
    QVERIFY(recipe);
    const Pcm audio = decodeMp3(resource(AssetCatalog::audioPath(name)));
    QVERIFY2(audio.error.isEmpty(), qPrintable(audio.error));
    QCOMPARE(audio.rate, 44100L);
    QCOMPARE(audio.channels, 2);

    // Gapless decoding gives back exactly the synthesised loop, at least a minute.
    const std::size_t frames = audio.left.size();
    QCOMPARE(frames, std::size_t(recipe->seconds) * 44100u);
    QVERIFY(frames >= 60u * 44100u);

    const double lufs = loudness::integrated(audio.left.data(), audio.right.data(), frames, int(audio.rate));
    const double peak = loudness::samplePeak(audio.left.data(), audio.right.data(), frames);
    const Steps steps = measureSteps(audio);
    const double above = shortTermAbove(audio, lufs);
    qInfo("%-28s %6.3f s  %6.2f LUFS  peak %6.2f dBFS  loudest 3 s %+.1f LU  seam step %.4f  inner max %.4f  "
          "near-seam max %.4f",
          qPrintable(name), double(frames) / audio.rate, lufs, toDb(peak), above, steps.seam, steps.inner, steps.local);

    QVERIFY2(std::fabs(lufs - loudness::kTargetLufs) <= 1.0, qPrintable(QString::number(lufs)));
    // Sleep-safe: no stretch of 3 s comes more than 4 LU above the whole.
    QVERIFY2(above <= 4.0, qPrintable(QString::number(above)));
    // No sample on the 16-bit rails.
    QVERIFY2(peak < 32767.0 / 32768.0, "clipped");
    // Played end to start, the wrap is no bigger a jump than the file's own
    // steps, nor than those of the audio right around it.
    QVERIFY2(steps.seam <= steps.inner, qPrintable(QString::number(steps.seam)));
    QVERIFY2(steps.seam <= steps.local, qPrintable(QString::number(steps.seam)));
}

void TestAssets::phoneSpeakerLoudnessIsEven()
{
    // Through a phone's small speaker no sound may drop far below the rest:
    // every two sounds stay within 3 LU of each other.
    double lowest = 0.0, highest = -1000.0;
    QString quietest, loudest;
    for (const QString &name : catalogueNames()) {
        const Pcm audio = decodeMp3(resource(AssetCatalog::audioPath(name)));
        QVERIFY2(audio.error.isEmpty(), qPrintable(audio.error));
        const double phone = phoneLoudness(audio);
        qInfo("%-28s through %.0f Hz high-pass %6.2f LUFS", qPrintable(name), loudness::kPhoneSpeakerHz, phone);
        if (quietest.isEmpty() || phone < lowest)
            lowest = phone, quietest = name;
        if (loudest.isEmpty() || phone > highest)
            highest = phone, loudest = name;
    }
    QVERIFY2(highest - lowest <= 3.0, qPrintable(QStringLiteral("%1 %2 LUFS, %3 %4 LUFS")
                                                     .arg(quietest).arg(lowest, 0, 'f', 2)
                                                     .arg(loudest).arg(highest, 0, 'f', 2)));
}

void TestAssets::generatorIsDeterministic()
{
    // Built once by the build, once here: the same recipe gives the same bytes.
    const QString name = QStringLiteral("Air Conditioner");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString output = dir.filePath(QStringLiteral("again.mp3"));
    QProcess generator;
    generator.start(QStringLiteral(HV_SOUNDGEN), {name, output});
    QVERIFY(generator.waitForFinished(120000));
    QCOMPARE(generator.exitStatus(), QProcess::NormalExit);
    QCOMPARE(generator.exitCode(), 0);
    const QByteArray again = resource(output);
    QVERIFY(!again.isEmpty());
    QVERIFY(again == resource(AssetCatalog::audioPath(name)));
}

void TestAssets::scene_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &name : catalogueNames())
        QTest::newRow(qPrintable(name)) << name;
}

void TestAssets::scene()
{
    QFETCH(QString, name);
    QString error;
    const std::optional<Scene> scene = loadScene(name, &error);
    QVERIFY2(scene, qPrintable(error));
    // The first bed is the sound's own loop, the one the checks above measure.
    QCOMPARE(scene->beds.first().file, AssetCatalog::audioPath(name));
    for (const SceneEventType &type : scene->events) {
        QVERIFY2(findEventRecipe(name.toStdString(), type.name.toStdString()),
                 qPrintable(type.name + QStringLiteral(": the generator has no recipe for it")));
        // Enough variants that a listener does not learn them.
        QVERIFY2(type.variants.size() >= 8 && type.variants.size() <= 20, qPrintable(type.name));
        for (const QString &file : type.variants) {
            const Pcm shot = decodeMp3(resource(file));
            QVERIFY2(shot.error.isEmpty(), qPrintable(file + QStringLiteral(": ") + shot.error));
            QCOMPARE(shot.channels, 2);
            QCOMPARE(shot.rate, 44100L);
            // A one-shot: short (the longest, an aircraft taking off, well
            // under a minute), in from silence and out to silence, unclipped.
            QVERIFY2(shot.left.size() > 441 && shot.left.size() <= 45u * 44100u, qPrintable(file));
            const double peak = loudness::samplePeak(shot.left.data(), shot.right.data(), shot.left.size());
            QVERIFY2(peak < 32767.0 / 32768.0 && peak > 0.01, qPrintable(file));
            const std::size_t edge = 441; // 10 ms
            const double start = loudness::samplePeak(shot.left.data(), shot.right.data(), edge);
            const double end = loudness::samplePeak(shot.left.data() + shot.left.size() - edge,
                                                    shot.right.data() + shot.right.size() - edge, edge);
            QVERIFY2(start < peak * 0.01 && end < peak * 0.01,
                     qPrintable(file + QStringLiteral(" edges at %1, %2 of its peak").arg(start / peak).arg(end / peak)));
        }
    }
}

void TestAssets::eventRecipesAreAllUsed()
{
    // An event recipe no scene names would be synthesised by nobody.
    for (const EventRecipe &recipe : eventRecipes()) {
        const QString sound = QString::fromUtf8(recipe.sound.data(), qsizetype(recipe.sound.size()));
        const QString event = QString::fromUtf8(recipe.event.data(), qsizetype(recipe.event.size()));
        QVERIFY2(catalogueNames().contains(sound), qPrintable(sound));
        const std::optional<Scene> scene = loadScene(sound, nullptr);
        QVERIFY(scene);
        QVERIFY2(std::any_of(scene->events.begin(), scene->events.end(),
                             [&](const SceneEventType &type) { return type.name == event; }),
                 qPrintable(sound + QStringLiteral(": no event ") + event));
    }
}

const ScenePlayed &TestAssets::playedScene(const QString &name)
{
    if (!m_played.contains(name)) {
        QString error;
        const std::optional<Scene> scene = loadScene(name, &error);
        ScenePlayed played;
        if (scene)
            played = playScene(*scene);
        else
            played.error = error;
        m_played.insert(name, played);
    }
    return m_played[name];
}

void TestAssets::scenePlayed_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &name : catalogueNames())
        QTest::newRow(qPrintable(name)) << name;
}

void TestAssets::scenePlayed()
{
    QFETCH(QString, name);
    const ScenePlayed &played = playedScene(name);
    QVERIFY2(played.error.isEmpty(), qPrintable(played.error));
    const RenderMeasures &m = played.measures;
    const double momentaryAbove = m.momentaryMax - m.integrated;
    const double shortAbove = m.shortTermMax - m.integrated;
    const double quietest = m.shortTermMin - m.integrated;
    qInfo("%-28s %3d events in 600 s  %6.2f LUFS  loudest 400 ms %+.1f LU  3 s %+.1f LU  quietest 3 s %+.1f LU  "
          "through %.0f Hz high-pass %6.2f LUFS  %.1f transients/s",
          qPrintable(name), played.events, m.integrated, momentaryAbove, shortAbove, quietest,
          loudness::kPhoneSpeakerHz, m.integratedHighPassed, m.transientsPerSecond);

    // Events come, and the whole sits at the common loudness.
    const std::optional<Scene> scene = loadScene(name, nullptr);
    QVERIFY(scene);
    if (!scene->events.isEmpty())
        QVERIFY2(played.events >= 5, qPrintable(QString::number(played.events)));
    // The nightingale's loudness is its songs, about fifty in ten minutes
    // over a near-silent night: which variants come moves it by a third of
    // a LU from one stretch to another (-22.7 to -23.8 over seven seeds),
    // where every other scene stays within a tenth or two.
    const double tolerance = name == QLatin1String("Nightingale") ? 1.0 : 0.5;
    QVERIFY2(std::fabs(m.integrated - loudness::kTargetLufs) <= tolerance, qPrintable(QString::number(m.integrated)));

    // A sleep sound: nothing jumps out.
    bool forSleep = false;
    for (const SoundsRow &row : sleepCatalogue())
        for (const SoundsInfo &info : row)
            forSleep = forSleep || info.name == name;
    if (forSleep) {
        QVERIFY2(momentaryAbove <= 6.0, qPrintable(QString::number(momentaryAbove)));
        QVERIFY2(shortAbove <= 4.0, qPrintable(QString::number(shortAbove)));
    }
    if (name == QLatin1String("Nightingale")) {
        // The pauses between songs do not drop away.
        QVERIFY2(quietest >= -15.0, qPrintable(QString::number(quietest)));
    }
    if (name == QLatin1String("Thunderstorm and light rain")) {
        // Each strike still rolls on a phone's small speaker.
        QVERIFY(m.strikePeaks.size() >= 5);
        for (double peak : m.strikePeaks)
            QVERIFY2(peak - m.integratedHighPassed >= 2.0, qPrintable(QString::number(peak - m.integratedHighPassed)));
    }
    if (name == QLatin1String("Fire")) {
        // A wood fire crackles.
        QVERIFY2(m.transientsPerSecond >= 5.0, qPrintable(QString::number(m.transientsPerSecond)));
    }
}

void TestAssets::scenesThroughPhoneSpeakerAreEven()
{
    // As heard through a phone's small speaker, no scene drops far below
    // the rest: every two stay within 3 LU of each other.
    double lowest = 0.0, highest = -1000.0;
    QString quietest, loudest;
    for (const QString &name : catalogueNames()) {
        const ScenePlayed &played = playedScene(name);
        QVERIFY2(played.error.isEmpty(), qPrintable(played.error));
        const double phone = played.measures.integratedHighPassed;
        if (quietest.isEmpty() || phone < lowest)
            lowest = phone, quietest = name;
        if (loudest.isEmpty() || phone > highest)
            highest = phone, loudest = name;
    }
    QVERIFY2(highest - lowest <= 3.0, qPrintable(QStringLiteral("%1 %2 LUFS, %3 %4 LUFS")
                                                     .arg(quietest).arg(lowest, 0, 'f', 2)
                                                     .arg(loudest).arg(highest, 0, 'f', 2)));
}

void TestAssets::assetsSize()
{
    // Every file the scenes name, once: what the package carries.
    QSet<QString> files;
    for (const QString &name : catalogueNames()) {
        const std::optional<Scene> scene = loadScene(name, nullptr);
        QVERIFY(scene);
        const QStringList named = sceneFiles(*scene);
        files.unite(QSet<QString>(named.begin(), named.end()));
        files.insert(AssetCatalog::scenePath(name));
    }
    qint64 bytes = 0;
    for (const QString &file : std::as_const(files)) {
        QFileInfo info(file);
        QVERIFY2(info.exists(), qPrintable(file));
        bytes += info.size();
    }
    qInfo("%lld files, %.1f MB", qlonglong(files.size()), double(bytes) / 1e6);
    QVERIFY2(bytes < 60'000'000, qPrintable(QString::number(bytes)));
}

QTEST_GUILESS_MAIN(TestAssets)
#include "test_assets.moc"
