// SPDX-License-Identifier: GPL-3.0-or-later
// Scenes: the file format and its faults, the catalogue's scenes,
// the event scheduler with a fixed seed, and a rendered test scene that does
// not repeat where its beds do.

#include "platform/base/assetcatalog.h"
#include "sound/audioplayer.h"
#include "sound/bedshuffle.h"
#include "sound/catalogue.h"
#include "sound/decodestream.h"
#include "sound/eventscheduler.h"
#include "sound/mp3stream.h"
#include "sound/scene.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

// Checks scenes at three levels: parsed text against expected fields or error wording, schedules
// and shuffle plans against numeric rules, and decoded sound against samples worked out
// independently here. The offline mix goes from decodeClip through render, which draws placements
// from EventScheduler, then envelope and worstRepeat reduce it to a score of how far the sound
// resembles itself one lag later. Shuffled beds take another path: DecodeStream's output is
// compared sample by sample with what BedShuffle's plan selects from the fully decoded file. Frame
// arithmetic assumes 44100 Hz throughout, and seeds are fixed so that a run can be repeated.
const QString Fixtures = QStringLiteral(HV_FIXTURES);

// A sound decoded whole, as float stereo.
struct Clip
{
    // Both channels are filled in step, so they have the same length and the left one can stand
    // for the frame count.
    std::vector<float> left;
    std::vector<float> right;
    qint64 frames() const { return qint64(left.size()); }
};

// Returns an empty clip, with a warning, when the file cannot be opened or has another rate. The
// mixer adds nothing for an empty clip, so such a file is heard as silence and does not stop the
// test here.
Clip decodeClip(const QString &path)
{
    Clip clip;
    QString error;
    const auto stream = Mp3Stream::open(AudioPlayer::readEncoded(path, &error), &error);
    // There is no resampling further on: offsets and block lengths are computed for 44100 Hz, so
    // another rate would shift and stretch the sound.
    if (!stream || stream->format().sampleRate() != 44100) {
        qWarning() << path << error;
        return clip;
    }
    const QByteArray pcm = stream->decodeAll();
    const int channels = stream->format().channelCount();
    const auto *samples = reinterpret_cast<const qint16 *>(pcm.constData());
    const qint64 frames = pcm.size() / stream->format().bytesPerFrame();
    for (qint64 f = 0; f < frames; ++f) {
        clip.left.push_back(samples[f * channels] / 32768.0f);
        // The last channel serves as the right one: for stereo that is index 1, for mono it is
        // index 0 again, so both sides get the same sample.
        clip.right.push_back(samples[f * channels + channels - 1] / 32768.0f);
    }
    return clip;
}

// The scene mixed offline: every bed looped at its level, every event the
// scheduler places at its level, pan and low-pass.
Clip render(const Scene &scene, double seconds, quint64 seed, bool withEvents)
{
    // The fraction of a frame is dropped; 180 s gives 7,938,000 frames.
    const qint64 total = qint64(seconds * 44100);
    // The vectors start at zero because beds and events are added into them. The sums stay in
    // float and are not clipped, so loud overlaps keep their true level for the envelope.
    Clip out{std::vector<float>(size_t(total)), std::vector<float>(size_t(total))};
    for (const SceneBed &bed : scene.beds) {
        const Clip clip = decodeClip(bed.file);
        // The test for an empty clip also guards the modulo below, which would otherwise divide by
        // zero.
        for (qint64 f = 0; f < total && clip.frames() > 0; ++f) {
            // The modulo loops the bed without a fade: in a clip of 308,700 frames (7 s), output
            // frame 308,700 takes clip frame 0 again.
            out.left[size_t(f)] += float(bed.level) * clip.left[size_t(f % clip.frames())];
            out.right[size_t(f)] += float(bed.level) * clip.right[size_t(f % clip.frames())];
        }
    }
    if (!withEvents)
        return out;
    // Indexed by event type, then by variant, in the scene's own order, because a placed event
    // names its sound by these two numbers. Decoding up front means that a variant placed many
    // times is decoded once per render.
    QList<QList<Clip>> variants;
    for (const SceneEventType &type : scene.events) {
        variants.append(QList<Clip>());
        for (const QString &file : type.variants)
            variants.last().append(decodeClip(file));
    }
    EventScheduler scheduler(scene.events, seed);
    // The scheduler is asked until a start falls at or past the end, so this relies on starts
    // coming in time order. That last event is dropped.
    for (PlacedEvent event = scheduler.next(); event.startSeconds < seconds; event = scheduler.next()) {
        const Clip &clip = variants[event.type][event.variant];
        // Decibels to an amplitude factor: -20 dB gives 0.1, and -6 dB gives about 0.5.
        const float gain = float(std::pow(10.0, event.levelDb / 20.0));
        // Equal-power panning: pan -1 gives angle 0 (left 1, right 0), pan 0 gives 45 degrees
        // (about 0.707 on both sides), and pan 1 gives 90 degrees (right alone). The squares of
        // the two gains add up to 1, so panning does not change the power of a sound that is equal
        // in both channels.
        const double angle = (event.pan + 1.0) * M_PI / 4.0;
        const float toLeft = gain * float(std::cos(angle));
        const float toRight = gain * float(std::sin(angle));
        // Coefficient of a one-pole low-pass: at 1000 Hz it is about 0.133, so each output moves
        // 13 % of the way to the new sample. A cutoff of 0 means no filter; the coefficient is
        // then 1 and the sample passes unchanged.
        const double a = event.lowpassHz > 0 ? 1.0 - std::exp(-2.0 * M_PI * event.lowpassHz / 44100.0) : 1.0;
        // The filter's memory, one value per channel, starts from silence for each event so that
        // nothing carries over from the one before.
        double l = 0;
        double r = 0;
        const qint64 start = qint64(event.startSeconds * 44100);
        // An event that starts before the end but runs past it is cut off at the last frame.
        for (qint64 f = 0; f < clip.frames() && start + f < total; ++f) {
            l += a * (clip.left[size_t(f)] - l);
            r += a * (clip.right[size_t(f)] - r);
            out.left[size_t(start + f)] += toLeft * float(l);
            out.right[size_t(start + f)] += toRight * float(r);
        }
    }
    return out;
}

// Loudness envelope: the level in dB of each tenth of a second.
std::vector<double> envelope(const Clip &clip)
{
    // A tenth of a second at 44100 Hz, which gives ten envelope values per second; worstRepeat
    // counts its window, lag and step in these units.
    const qint64 block = 4410;
    std::vector<double> out;
    // A last block that is not full is left out, since its mean would rest on fewer frames.
    for (qint64 start = 0; start + block <= clip.frames(); start += block) {
        double sum = 0;
        for (qint64 f = start; f < start + block; ++f)
            sum += double(clip.left[size_t(f)]) * clip.left[size_t(f)] + double(clip.right[size_t(f)]) * clip.right[size_t(f)];
        // The mean is taken over both channels, hence twice the block. The small addend keeps the
        // logarithm finite: digital silence comes out as -120 dB.
        out.push_back(10.0 * std::log10(sum / double(2 * block) + 1e-12));
    }
    return out;
}

// Pearson correlation of two runs of n values: 1 for the same shape, 0 for none in common, -1 for
// the opposite. Means and scale cancel out, so a passage that returns louder or softer by a fixed
// number of dB still counts as a repeat.
double correlation(const double *a, const double *b, size_t n)
{
    const double meanA = std::accumulate(a, a + n, 0.0) / double(n);
    const double meanB = std::accumulate(b, b + n, 0.0) / double(n);
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < n; ++i) {
        ab += (a[i] - meanA) * (b[i] - meanB);
        aa += (a[i] - meanA) * (a[i] - meanA);
        bb += (b[i] - meanB) * (b[i] - meanB);
    }
    // A run without any variation would make the divisor zero; it counts as uncorrelated.
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0.0;
}

// The largest correlation between a 10-s window of the envelope and the
// window `lagSeconds` later, over windows a second apart.
double worstRepeat(const std::vector<double> &env, double lagSeconds)
{
    // Ten seconds, at ten envelope values a second.
    const size_t window = 100;
    // Rounded rather than truncated, so that a lag a hair under a whole tenth does not lose a
    // step; 7.0 s gives 70.
    const size_t lag = size_t(std::lround(lagSeconds * 10));
    // The lowest value a correlation can take. It is also the result when the envelope is too
    // short for a single pair of windows.
    double worst = -1;
    // The later window must fit as well: with 1800 values and a lag of 70, starts run from 0 to
    // 1630, which makes 164 pairs.
    for (size_t start = 0; start + lag + window <= env.size(); start += 10)
        worst = std::max(worst, correlation(&env[start], &env[start + lag], window));
    return worst;
}

// An event type with fixed level, pan and low-pass ranges. scheduleKeepsRateGapsAndVariants checks
// against the same numbers written out, so the two must change together. The variant names need no
// files behind them, as the tests that use this look at the schedule and decode nothing.
SceneEventType eventType(double rate, double clustering, double minGap, int variants)
{
    SceneEventType type;
    type.name = QStringLiteral("test");
    for (int v = 0; v < variants; ++v)
        type.variants.append(QStringLiteral("v%1.mp3").arg(v));
    type.ratePerMinute = rate;
    type.clustering = clustering;
    type.minGapSeconds = minGap;
    type.levelDbLow = -20;
    type.levelDbHigh = -6;
    type.panLow = -0.5;
    type.panHigh = 0.25;
    type.lowpassLowHz = 1000;
    type.lowpassHighHz = 4000;
    return type;
}

} // namespace

// Qt Test runs each private slot as a test of its own; a slot whose name ends in _data supplies
// the rows for the one it is named after.
class TestScene : public QObject
{
    Q_OBJECT

private slots:
    // Error texts here are fragments that the parser's message must contain, so rewording a
    // message there can break a row. A good row must have a.mp3 as its first bed, because the test
    // checks that path.
    void parsesAndRejects_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("error"); // empty: a good scene
        QTest::newRow("one bed") << QByteArray(R"({"beds": [{"file": "a.mp3"}]})") << QString();
        // Covers both ways to write a range: "pan" as a single number, "levelDb" and "lowpassHz"
        // as a low and high pair. The second bed shows that "level" may be left out.
        QTest::newRow("beds and an event")
            << QByteArray(R"({"beds": [{"file": "a.mp3", "level": 0.5}, {"file": "b.mp3"}],
                              "events": [{"name": "e", "variants": ["x.mp3"], "ratePerMinute": 2,
                                          "clustering": 0.3, "minGapSeconds": 5, "levelDb": [-12, -3],
                                          "pan": 0.2, "lowpassHz": [500, 5000]}]})")
            << QString();
        QTest::newRow("not JSON") << QByteArray("beds: a.mp3") << QStringLiteral("not a JSON object");
        QTest::newRow("no bed") << QByteArray(R"({"beds": []})") << QStringLiteral("at least one bed");
        QTest::newRow("bed without file") << QByteArray(R"({"beds": [{"level": 1}]})") << QStringLiteral("no \"file\"");
        QTest::newRow("level above 1") << QByteArray(R"({"beds": [{"file": "a.mp3", "level": 2}]})")
                                       << QStringLiteral("\"level\" must be a number from 0 to 1");
        QTest::newRow("a drifting bed") << QByteArray(R"({"beds": [{"file": "a.mp3", "driftDb": 4, "driftSeconds": 15}]})")
                                        << QString();
        QTest::newRow("drift too deep") << QByteArray(R"({"beds": [{"file": "a.mp3", "driftDb": 20}]})")
                                        << QStringLiteral("\"driftDb\" must be a number from 0 to 12");
        QTest::newRow("drift too quick") << QByteArray(R"({"beds": [{"file": "a.mp3", "driftDb": 3, "driftSeconds": 0.1}]})")
                                         << QStringLiteral("\"driftSeconds\" must be a number from 1 to 600");
        // The low end, 1 s, is what breaks the rule; 5 s alone would lie within it.
        QTest::newRow("stretches too short") << QByteArray(R"({"beds": [{"file": "a.mp3", "shuffleSeconds": [1, 5]}]})")
                                             << QStringLiteral("\"shuffleSeconds\" must lie within 2 to 600");
        QTest::newRow("event without variants")
            << QByteArray(R"({"beds": [{"file": "a.mp3"}], "events": [{"name": "e", "ratePerMinute": 1}]})")
            << QStringLiteral("event e: no \"variants\"");
        QTest::newRow("rate of zero")
            << QByteArray(R"({"beds": [{"file": "a.mp3"}], "events": [{"name": "e", "variants": ["x.mp3"], "ratePerMinute": 0}]})")
            << QStringLiteral("\"ratePerMinute\"");
        QTest::newRow("clustering of 1")
            << QByteArray(R"({"beds": [{"file": "a.mp3"}], "events": [{"name": "e", "variants": ["x.mp3"], "clustering": 1}]})")
            << QStringLiteral("\"clustering\"");
        QTest::newRow("pan range backwards")
            << QByteArray(R"({"beds": [{"file": "a.mp3"}], "events": [{"name": "e", "variants": ["x.mp3"], "pan": [0.5, -0.5]}]})")
            << QStringLiteral("\"pan\" must lie within -1 to 1, low first");
        QTest::newRow("level above full")
            << QByteArray(R"({"beds": [{"file": "a.mp3"}], "events": [{"name": "e", "variants": ["x.mp3"], "levelDb": [-3, 6]}]})")
            << QStringLiteral("\"levelDb\"");
        // Thirty a minute is one every 2 s on average, exactly the minimum gap. That leaves no
        // room for gaps to vary, so the case of equality is refused too.
        QTest::newRow("rate too high for the gap")
            << QByteArray(R"({"beds": [{"file": "a.mp3"}], "events": [{"name": "e", "variants": ["x.mp3"], "ratePerMinute": 30, "minGapSeconds": 2}]})")
            << QStringLiteral("a rate of 30 a minute cannot keep a gap of 2 s");
    }

    void parsesAndRejects()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, error);
        QString why;
        const std::optional<Scene> scene = Scene::parse(json, QStringLiteral("/scenes"), &why);
        if (error.isEmpty()) {
            QVERIFY2(scene, qPrintable(why));
            // A relative file name is resolved against the folder passed to parse.
            QCOMPARE(scene->beds.first().file, QStringLiteral("/scenes/a.mp3"));
        } else {
            QVERIFY(!scene);
            QVERIFY2(why.contains(error), qPrintable(why));
        }
    }

    void theTestSceneLoads()
    {
        QString why;
        const std::optional<Scene> scene = Scene::load(Fixtures + QStringLiteral("/testscene.json"), &why);
        QVERIFY2(scene, qPrintable(why));
        QCOMPARE(scene->beds.size(), 2);
        QCOMPARE(scene->beds[0].file, Fixtures + QStringLiteral("/bed-7s.mp3"));
        QCOMPARE(scene->beds[0].level, 0.1);
        QCOMPARE(scene->events.size(), 2);
        QCOMPARE(scene->events[0].variants.size(), 3);
        QCOMPARE(scene->events[0].clustering, 0.5);
        QCOMPARE(scene->events[1].levelDbLow, -6.0);
        // An upper cutoff of 0 stands for no low-pass, as render treats it.
        QCOMPARE(scene->events[1].lowpassHighHz, 0.0);
    }

    // Every catalogue sound is a scene whose one bed is its own file (the
    // loop the asset tests measure), at a level the player can give it, and
    // whose events name files that are there. How loud the scene plays as a
    // whole is checked with the assets.
    void catalogueScenesStartWithTheirOwnLoop()
    {
        const QStringList names = catalogueNames();
        // A fixed count, so a sound that goes missing from the list is noticed; it has to be
        // changed whenever the catalogue grows or shrinks.
        QCOMPARE(names.size(), 15);
        for (const QString &name : names) {
            QString why;
            const std::optional<Scene> scene = Scene::load(AssetCatalog::scenePath(name), &why);
            QVERIFY2(scene, qPrintable(why));
            QCOMPARE(scene->beds.size(), 1);
            QCOMPARE(scene->beds.first().file, AssetCatalog::audioPath(name));
            QVERIFY2(scene->beds.first().level > 0.0 && scene->beds.first().level <= 1.0, qPrintable(name));
            for (const SceneEventType &type : scene->events)
                for (const QString &variant : type.variants)
                    QVERIFY2(QFile::exists(variant), qPrintable(variant));
        }
    }

    // Two hours of one event type: the mean rate holds, no gap is shorter
    // than the minimum, no variant comes twice in a row, and level, pan and
    // low-pass stay in their ranges.
    void scheduleKeepsRateGapsAndVariants_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("clustering");
        QTest::addColumn<double>("minGap");
        QTest::addColumn<int>("variants");
        // Each row leaves the mean gap above the minimum: here 30 s against 10 s, in the next row
        // 3 s against 0.5 s.
        QTest::newRow("sparse, even") << 2.0 << 0.0 << 10.0 << 3;
        QTest::newRow("busy, in bursts") << 20.0 << 0.7 << 0.5 << 4;
        QTest::newRow("two variants, bursts") << 6.0 << 0.5 << 2.0 << 2;
        // With a single variant a repeat cannot be avoided, so the check against repeats is
        // skipped for this row.
        QTest::newRow("one variant") << 4.0 << 0.2 << 3.0 << 1;
    }

    void scheduleKeepsRateGapsAndVariants()
    {
        QFETCH(double, rate);
        QFETCH(double, clustering);
        QFETCH(double, minGap);
        QFETCH(int, variants);
        const SceneEventType type = eventType(rate, clustering, minGap, variants);
        // One type alone, so that neighbouring events can be compared directly; with several types
        // the minimum gap could not be read off successive starts.
        EventScheduler scheduler({type}, 20261214);
        const double hours = 2;
        QList<PlacedEvent> events;
        for (PlacedEvent event = scheduler.next(); event.startSeconds < hours * 3600; event = scheduler.next())
            events.append(event);
        // For the sparse row 2 x 60 x 2 = 240 events, so the 10 % tolerance accepts 217 to 263.
        const double expected = rate * 60 * hours;
        QVERIFY2(std::abs(events.size() - expected) < expected * 0.1,
                 qPrintable(QStringLiteral("%1 events, %2 expected").arg(events.size()).arg(expected)));
        for (qsizetype i = 0; i < events.size(); ++i) {
            const PlacedEvent &event = events[i];
            QVERIFY(event.levelDb >= -20 && event.levelDb <= -6);
            QVERIFY(event.pan >= -0.5 && event.pan <= 0.25);
            // The cutoff is given a tiny slack for rounding, while level and pan must keep to
            // their bounds exactly.
            QVERIFY(event.lowpassHz >= 1000 - 1e-6 && event.lowpassHz <= 4000 + 1e-6);
            QVERIFY(event.variant >= 0 && event.variant < variants);
            if (i == 0)
                continue;
            QVERIFY2(event.startSeconds - events[i - 1].startSeconds >= minGap,
                     qPrintable(QStringLiteral("gap %1 at %2").arg(event.startSeconds - events[i - 1].startSeconds).arg(i)));
            if (variants > 1)
                QVERIFY(event.variant != events[i - 1].variant);
        }
        // Every variant is used.
        for (int v = 0; v < variants; ++v)
            QVERIFY(std::any_of(events.begin(), events.end(), [v](const PlacedEvent &e) { return e.variant == v; }));
    }

    // The seed decides everything: the same seed gives the same events,
    // another gives others.
    void theSeedDecides()
    {
        // Two types, so that the order in which their events interleave is compared as well as
        // each type's own times.
        const QList<SceneEventType> types{eventType(6, 0.3, 2, 3), eventType(3, 0, 5, 2)};
        EventScheduler first(types, 7);
        EventScheduler again(types, 7);
        EventScheduler other(types, 8);
        int differ = 0;
        for (int i = 0; i < 200; ++i) {
            const PlacedEvent a = first.next();
            const PlacedEvent b = again.next();
            const PlacedEvent c = other.next();
            QCOMPARE(a.startSeconds, b.startSeconds);
            QCOMPARE(a.type, b.type);
            QCOMPARE(a.variant, b.variant);
            QCOMPARE(a.levelDb, b.levelDb);
            // The comparison adds 1 for each start that differs; more than 190 of 200 must, which
            // leaves room for a few chance matches.
            differ += a.startSeconds != c.startSeconds;
        }
        QVERIFY(differ > 190);
    }

    // Clustering bunches events: at the same mean rate, gaps vary far more.
    void clusteringMakesBursts()
    {
        // Returns the mean gap and the standard deviation divided by that mean. The ratio has no
        // unit: equal gaps would give 0, and bunching with long pauses raises it.
        const auto spread = [](double clustering) {
            EventScheduler scheduler({eventType(10, clustering, 1, 2)}, 99);
            std::vector<double> gaps;
            // The first start is the reference point, so the wait before it does not count as a
            // gap.
            double last = scheduler.next().startSeconds;
            for (int i = 0; i < 5000; ++i) {
                const double start = scheduler.next().startSeconds;
                gaps.push_back(start - last);
                last = start;
            }
            const double mean = std::accumulate(gaps.begin(), gaps.end(), 0.0) / double(gaps.size());
            double variance = 0;
            for (double gap : gaps)
                variance += (gap - mean) * (gap - mean);
            return std::pair{mean, std::sqrt(variance / double(gaps.size())) / mean};
        };
        const auto [evenMean, evenSpread] = spread(0.0);
        const auto [burstMean, burstSpread] = spread(0.8);
        // Ten events a minute means 6 s on average. Both means are held within 5 % of that, so a
        // wider spread cannot come from a changed rate.
        QVERIFY(std::abs(evenMean - 6.0) < 0.3);
        QVERIFY(std::abs(burstMean - 6.0) < 0.3);
        QVERIFY2(burstSpread > evenSpread * 1.5, qPrintable(QStringLiteral("%1 against %2").arg(burstSpread).arg(evenSpread)));
    }

    // Three minutes of the test scene: its beds alone repeat where they
    // loop (the loudness envelope says so), and with its events no 10-s
    // window of the envelope correlates above 0.5 with the window one loop
    // of either bed later. The two beds together repeat every 77 s; that
    // figure is printed too.
    void aRenderDoesNotRepeatWhereItsBedsDo()
    {
        QString why;
        const std::optional<Scene> scene = Scene::load(Fixtures + QStringLiteral("/testscene.json"), &why);
        QVERIFY2(scene, qPrintable(why));
        // The same seed and length are used with and without events, so the events are the sole
        // difference between the two envelopes.
        const std::vector<double> beds = envelope(render(*scene, 180, 20261214, false));
        QCOMPARE(beds.size(), size_t(1800));
        const std::vector<double> full = envelope(render(*scene, 180, 20261214, true));
        // The loop lengths of the two beds in seconds; 77 is their least common multiple, when
        // both start together again.
        for (double lag : {7.0, 11.0}) {
            // Shows first that the measure does detect a loop. Without this, a low score with
            // events would prove nothing.
            QVERIFY2(worstRepeat(beds, lag) > 0.8, qPrintable(QString::number(worstRepeat(beds, lag))));
            const double worst = worstRepeat(full, lag);
            qInfo("one loop of %.0f s later: worst correlation %.2f (beds alone %.2f)", lag, worst, worstRepeat(beds, lag));
            QVERIFY2(worst <= 0.5, qPrintable(QStringLiteral("%1 s: %2").arg(lag).arg(worst)));
        }
        qInfo("both beds' period, 77 s later: worst correlation %.2f (beds alone %.2f)", worstRepeat(full, 77.0),
              worstRepeat(beds, 77.0));
    }

    // A shuffled bed's plan: stretches follow one another, each within its
    // length range, none taking up what the one before played (fade
    // included); any frame finds its stretch again; the seed decides.
    void shuffledStretchesKeepClearOfTheLast_data()
    {
        QTest::addColumn<double>("length");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::addColumn<double>("fade");
        QTest::newRow("a minute's bed, 4-9 s") << 60.0 << 4.0 << 9.0 << 1.0;
        // Two stretches of the longest kind with their fades take 2 x (9 + 1) = 20 s, which is
        // still too short; half a second more allows a plan.
        QTest::newRow("just long enough") << 20.5 << 4.0 << 9.0 << 1.0;
        QTest::newRow("one length") << 90.0 << 6.0 << 6.0 << 0.5;
    }

    void shuffledStretchesKeepClearOfTheLast()
    {
        QFETCH(double, length);
        QFETCH(double, low);
        QFETCH(double, high);
        QFETCH(double, fade);
        const auto frames = [](double seconds) { return qint64(seconds * 44100); };
        // The plan works in frames throughout, and the last argument is the seed.
        const BedShuffle plan(frames(length), frames(low), frames(high), frames(fade), 11);
        QVERIFY(!plan.isNone());
        const qint64 sound = frames(length);
        BedShuffle::Stretch stretch = plan.first();
        QCOMPARE(stretch.start, 0);
        QCOMPARE(stretch.from, 0);
        QList<qint64> froms;
        for (int k = 0; k < 1000; ++k) {
            // The length range applies to the stretch without its fade-out, which is added
            // separately in the sums below.
            QVERIFY(stretch.frames >= frames(low) && stretch.frames <= frames(high));
            const BedShuffle::Stretch after = plan.next(stretch);
            QCOMPARE(after.start, stretch.start + stretch.frames);
            // The new stretch, fade-out included, starts past where the last
            // one's fade-out ended and ends before that one began (round the
            // sound).
            const qint64 lastEnd = stretch.from + stretch.frames + plan.crossfadeFrames();
            // Distance forward from there to the new stretch, going round the end. The remainder
            // can be negative in C++, hence the second step: with a 60 s sound, an end at 60 s and
            // a new start at 5 s, -55 becomes 5.
            const qint64 gap = ((after.from - lastEnd) % sound + sound) % sound;
            QVERIFY2(gap + after.frames + plan.crossfadeFrames() <= sound - (stretch.frames + plan.crossfadeFrames()),
                     qPrintable(QStringLiteral("stretch %1").arg(after.index)));
            BedShuffle::Stretch before;
            // The middle of the stretch, far from either border, so a rounding slip at an edge
            // cannot hide which stretch is found.
            const qint64 probe = after.start + after.frames / 2;
            const BedShuffle::Stretch found = plan.at(probe, &before);
            QCOMPARE(found.index, after.index);
            QCOMPARE(found.from, after.from);
            QCOMPARE(before.index, stretch.index);
            froms.append(after.from);
            stretch = after;
        }
        // Places spread over the sound, not a few favourites.
        QSet<qint64> tenths;
        // Integer division sorts each place into one of ten equal parts of the sound: 27 s of 60 s
        // falls into part 4. All ten must turn up in the 1000 stretches.
        for (qint64 from : froms)
            tenths.insert(from * 10 / sound);
        QCOMPARE(tenths.size(), 10);
        const BedShuffle other(frames(length), frames(low), frames(high), frames(fade), 12);
        // The second stretches are compared because a plan's first one starts at 0 whatever the
        // seed.
        QVERIFY(other.next(other.first()).from != plan.next(plan.first()).from);
        // Too short to keep two stretches apart: it loops whole.
        QVERIFY(BedShuffle(frames(2 * (high + fade)), frames(low), frames(high), frames(fade), 11).isNone());
    }

    // A shuffled bed as decoded for playing: exactly its stretches of the
    // whole sound, each crossfading into the next at equal power, and a run
    // that starts later in the bed's time (after a pause) plays what that
    // time holds.
    void aShuffledBedPlaysItsStretches()
    {
        QString error;
        const QByteArray encoded = AudioPlayer::readEncoded(Fixtures + QStringLiteral("/long.mp3"), &error);
        const auto stream = Mp3Stream::open(encoded, &error);
        QVERIFY2(stream, qPrintable(error));
        const QByteArray whole = stream->decodeAll();
        const auto *pcm = reinterpret_cast<const qint16 *>(whole.constData());
        // Four bytes a frame: 16-bit stereo, which the indexing below takes for granted as well.
        const qint64 length = whole.size() / 4;
        const BedShuffle plan(length, 3 * 44100, 5 * 44100, 44100, 5);
        QVERIFY(!plan.isNone());
        const qint64 fade = plan.crossfadeFrames();
        // Works out one sample from the plan and the whole decoded sound, without DecodeStream.
        // Since the comparison is exact, the fade's formula and its rounding must agree with the
        // player's to the last bit.
        const auto expected = [&](qint64 at, int channel) {
            BedShuffle::Stretch before;
            const BedShuffle::Stretch stretch = plan.at(at, &before);
            const qint64 into = at - stretch.start;
            const qint16 in = pcm[((stretch.from + into) % length) * 2 + channel];
            // The first stretch has nothing before it to fade from, so it starts at full level.
            if (stretch.index == 0 || into >= fade)
                return int(in);
            // The old stretch continues past its own length while it fades: with 132,300 frames,
            // 100 frames into the new stretch it is at frame 132,400 after its start.
            const qint16 out = pcm[((before.from + before.frames + into) % length) * 2 + channel];
            // Taken at the middle of the frame, so the angle stays strictly between 0 and 90
            // degrees. Halfway through, both gains are about 0.707.
            const double angle = (double(into) + 0.5) / double(fade) * (M_PI / 2);
            // Equal-power gains can add up to 1.41, so two loud samples may exceed 16 bits: 30,000
            // on both sides would give about 42,426 and is held at 32,767.
            return int(std::clamp(std::lround(in * std::sin(angle) + out * std::cos(angle)), -32768L, 32767L));
        };
        // A static setting, not tied to one stream, so it is put back after the loop.
        DecodeStream::letReadersWait(true);
        for (qint64 startAt : {qint64(0), qint64(12345) + 7 * 44100}) {
            // The stream gets the start twice: wrapped into the sound, and as the bed's running
            // time, from which the plan's stretch follows.
            DecodeStream bed(encoded, stream->format(), length, startAt % length, -1, plan, startAt);
            // With stretches of at most 5 s, 40 s takes in at least seven changes from one stretch
            // to the next.
            const qint64 frames = 40 * 44100;
            std::vector<qint16> heard(size_t(frames) * 2);
            qint64 got = 0;
            // Counts are in frames, while the buffer holds two samples for each, hence got * 2.
            // The last request is cut down so it cannot write past the end.
            while (got < frames)
                got += bed.read(reinterpret_cast<char *>(heard.data() + got * 2), qMin<qint64>(frames - got, 4410));
            // Mismatches are counted to the end rather than stopping at the first: the total and
            // the first position tell a shifted run from a slip in one fade.
            qint64 wrong = 0;
            qint64 firstWrong = -1;
            for (qint64 f = 0; f < frames; ++f) {
                for (int c = 0; c < 2; ++c) {
                    if (heard[size_t(f * 2 + c)] != expected(startAt + f, c)) {
                        ++wrong;
                        if (firstWrong < 0)
                            firstWrong = f;
                    }
                }
            }
            QVERIFY2(wrong == 0, qPrintable(QStringLiteral("from %1: %2 samples differ, the first at frame %3")
                                                .arg(startAt).arg(wrong).arg(firstWrong)));
        }
        DecodeStream::letReadersWait(false);
    }
};

QTEST_GUILESS_MAIN(TestScene)
#include "test_scene.moc"
