// SPDX-License-Identifier: GPL-3.0-or-later
// The offline renderer (tools/render) on the test scene: a seed gives the
// same bytes every time, and the events heard are exactly those the
// scheduler places for that seed, each from its start time.

#include "scenerender.h"
#include "sound/audioplayer.h"
#include "sound/eventscheduler.h"
#include "sound/scene.h"

#include "platform/base/manualclock.h"

#include <QtTest>

#include <cmath>
#include <vector>

namespace {

const QString Fixtures = QStringLiteral(HV_FIXTURES);
constexpr quint64 Seed = 20261214;
constexpr double Seconds = 40;
constexpr int Rate = 44100;

Scene testScene()
{
    QString why;
    const std::optional<Scene> scene = Scene::load(Fixtures + QStringLiteral("/testscene.json"), &why);
    if (!scene)
        qFatal("the test scene does not load: %s", qPrintable(why));
    return *scene;
}

struct Render
{
    std::vector<qint16> samples; // stereo, interleaved
    int events = -1;
};

Render render(const Scene &scene)
{
    Render out;
    QString why;
    const auto result = SceneRender::render(scene, Seed, Seconds, [&out](const qint16 *samples, qint64 frames, int channels) {
        out.samples.insert(out.samples.end(), samples, samples + frames * channels);
    }, &why);
    if (!result || result->channels != 2 || result->sampleRate != Rate) {
        qWarning() << "render failed:" << why;
        return out;
    }
    out.events = result->eventsStarted;
    return out;
}

} // namespace

class TestRender : public QObject
{
    Q_OBJECT

private slots:
    void theSameSeedGivesTheSameBytes()
    {
        const Render first = render(testScene());
        const Render again = render(testScene());
        QCOMPARE(first.samples.size(), size_t(Seconds * Rate * 2));
        QVERIFY(first.events > 0);
        QCOMPARE(again.events, first.events);
        QVERIFY(first.samples == again.samples);
    }

    // The render less the same render without events leaves the events
    // alone: sound from each placed start on (within 2 ms), and nothing
    // outside the placed events' lengths. Each event joins the mix with the
    // mixer's fade-in, so its first milliseconds are soft but not silent.
    void theEventsAreTheSchedulersAtTheirTimes()
    {
        const Scene scene = testScene();
        Scene bedsOnly = scene;
        bedsOnly.events.clear();
        const Render full = render(scene);
        const Render beds = render(bedsOnly);
        QCOMPARE(full.samples.size(), beds.samples.size());
        const qint64 frames = qint64(full.samples.size() / 2);
        const auto difference = [&](qint64 frame) {
            return std::max(std::abs(full.samples[size_t(2 * frame)] - beds.samples[size_t(2 * frame)]),
                            std::abs(full.samples[size_t(2 * frame + 1)] - beds.samples[size_t(2 * frame + 1)]));
        };
        const auto loudest = [&](qint64 from, qint64 to) {
            int most = 0;
            for (qint64 f = std::max<qint64>(from, 0); f < std::min(to, frames); ++f)
                most = std::max(most, difference(f));
            return most;
        };

        // The variants' lengths, from the app's own player.
        ManualClock clock;
        QList<QList<double>> lengths;
        for (const SceneEventType &type : scene.events) {
            lengths.append(QList<double>());
            for (const QString &file : type.variants) {
                QString why;
                const auto player = AudioPlayer::open(file, &why, &clock);
                QVERIFY2(player, qPrintable(why));
                lengths.last().append(player->duration());
            }
        }

        EventScheduler scheduler(scene.events, Seed);
        std::vector<char> sounding(size_t(frames), 0);
        const qint64 margin = Rate / 50; // 20 ms: the filter's and the ramp's tail
        const qint64 early = Rate / 500; // 2 ms
        int placed = 0;
        QList<qint64> starts;
        for (PlacedEvent event = scheduler.next(); event.startSeconds < Seconds - 0.05; event = scheduler.next()) {
            ++placed;
            const qint64 start = qint64(std::ceil(event.startSeconds * 1000.0)) * Rate / 1000;
            const qint64 end = start + qint64(lengths[event.type][event.variant] * Rate) + margin;
            std::fill(sounding.begin() + std::max<qint64>(start - early, 0), sounding.begin() + std::min(end, frames), 1);
            starts.append(start);
        }
        QCOMPARE(full.events, placed);
        for (qint64 start : std::as_const(starts)) {
            QVERIFY2(loudest(start - early, start + Rate * 30 / 1000) >= 4,
                     qPrintable(QStringLiteral("nothing heard from %1 s on").arg(double(start) / Rate)));
            if (start - early - Rate / 100 >= 0 && !sounding[size_t(start - early - 1)])
                QVERIFY2(loudest(start - early - Rate / 100, start - early) == 0,
                         qPrintable(QStringLiteral("sound before %1 s").arg(double(start) / Rate)));
        }
        for (qint64 f = 0; f < frames; ++f) {
            if (!sounding[size_t(f)] && difference(f) != 0)
                QFAIL(qPrintable(QStringLiteral("an event heard at %1 s that was not placed there").arg(double(f) / Rate)));
        }
    }
};

QTEST_GUILESS_MAIN(TestRender)
#include "test_render.moc"
