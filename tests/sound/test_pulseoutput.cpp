// SPDX-License-Identifier: GPL-3.0-or-later
// The output to a real sound server: the private PulseAudio with a null sink
// that tests/e2e/session.sh starts. Play and Pause come in bursts when a
// lock screen sends PlayPause without waiting for answers; each play opens
// a connection of its own, and a pause may come while the server is still
// setting it up. However they come, every descriptor the connections took
// (sockets, the shared memory the server hands over, its eventfds) is given
// back. A voice that joins or leaves a mix, and a level change, replace
// what the server holds without a gap in the rest of the mix.
#include "platform/base/clock.h"
#include "sound/audioplayer.h"
#include "sound/mixer.h"

#include <QDir>
#include <QtTest>

#include <cmath>

#include <cstring>
#include <unistd.h>

namespace {

// What this process has open, by kind ("socket:", "/memfd:pulseaudio",
// "anon_inode:[eventfd]", ...).
QMap<QString, int> openDescriptors()
{
    QMap<QString, int> kinds;
    const QDir folder(QStringLiteral("/proc/self/fd"));
    for (const QString &fd : folder.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char target[4096];
        const ssize_t size = ::readlink(QFile::encodeName(folder.filePath(fd)).constData(), target, sizeof target);
        if (size <= 0)
            continue; // the listing's own descriptor, closed meanwhile
        QString kind = QString::fromLocal8Bit(target, size);
        kind.remove(QRegularExpression(QStringLiteral("\\[\\d+\\]$"))).remove(QStringLiteral(" (deleted)"));
        ++kinds[kind];
    }
    return kinds;
}

// A fixture's player on the mix; looping unless it plays once.
std::unique_ptr<AudioPlayer> openOn(Mixer &mixer, Clock *clock, const char *file, Mixer::Entry entry = Mixer::Entry::Faded)
{
    QString error;
    auto player = AudioPlayer::open(QStringLiteral(HV_FIXTURES "/") + QLatin1String(file), &error, clock,
                                    mixer.factory(entry));
    if (!player)
        qWarning() << error;
    else if (entry == Mixer::Entry::Faded)
        player->setNumberOfLoops(-1);
    return player;
}

// What reaches a null sink that cannot rewind (so its monitor gives
// exactly what it played), recorded by parec while the sink is the default.
class SinkRecording
{
public:
    SinkRecording()
    {
        const QString module = pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                                      QStringLiteral("sink_name=hv_replace"), QStringLiteral("norewinds=1"),
                                      QStringLiteral("rate=44100"), QStringLiteral("channels=2")});
        m_module = module.trimmed();
        m_previous = pactl({QStringLiteral("get-default-sink")}).trimmed();
        pactl({QStringLiteral("set-default-sink"), QStringLiteral("hv_replace")});
        m_parec.start(QStringLiteral("parec"),
                      {QStringLiteral("-d"), QStringLiteral("hv_replace.monitor"), QStringLiteral("--latency-msec=20"),
                       QStringLiteral("--raw"), QStringLiteral("--format=s16le"), QStringLiteral("--rate=44100"),
                       QStringLiteral("--channels=2")});
        m_parec.waitForStarted();
    }
    ~SinkRecording()
    {
        stop();
        if (!m_previous.isEmpty())
            pactl({QStringLiteral("set-default-sink"), m_previous});
        if (!m_module.isEmpty())
            pactl({QStringLiteral("unload-module"), m_module});
    }
    bool ready() const { return !m_module.isEmpty() && m_parec.state() == QProcess::Running; }

    // Left and right samples, interleaved.
    QVector<qint16> stop()
    {
        if (m_parec.state() == QProcess::Running) {
            m_parec.terminate();
            m_parec.waitForFinished();
        }
        m_pcm += m_parec.readAllStandardOutput();
        QVector<qint16> samples(int(m_pcm.size() / 2));
        std::memcpy(samples.data(), m_pcm.constData(), size_t(samples.size()) * 2);
        return samples;
    }

private:
    static QString pactl(const QStringList &arguments)
    {
        QProcess process;
        process.start(QStringLiteral("pactl"), arguments);
        process.waitForFinished();
        return QString::fromLocal8Bit(process.readAllStandardOutput());
    }

    QProcess m_parec;
    QByteArray m_pcm;
    QString m_module;
    QString m_previous;
};

// Silent stretches of at least `minFrames`, as [first, end) frames.
QList<QPair<int, int>> silences(const QVector<qint16> &samples, int minFrames)
{
    constexpr int Quiet = 64; // about -54 dBFS, under any of the fixtures
    QList<QPair<int, int>> found;
    const int frames = samples.size() / 2;
    int start = -1;
    for (int i = 0; i <= frames; ++i) {
        const bool quiet = i < frames && std::abs(samples[2 * i]) < Quiet && std::abs(samples[2 * i + 1]) < Quiet;
        if (quiet && start < 0)
            start = i;
        if (!quiet && start >= 0) {
            if (i - start >= minFrames)
                found.append({start, i});
            start = -1;
        }
    }
    return found;
}

} // namespace

class TestPulseOutput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(QFile::exists(qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/pulse/native")),
                 "run under tests/e2e/session.sh");
    }

    void burstsGiveBackEveryDescriptor_data()
    {
        QTest::addColumn<int>("cycles");
        QTest::addColumn<int>("gapStepUs");
        QTest::addColumn<int>("gapSteps");
        QTest::newRow("back to back") << 300 << 0 << 1;
        // From nothing to a little past the server's set-up of a connection.
        QTest::newRow("pauses across the set-up") << 600 << 100 << 30;
    }

    void burstsGiveBackEveryDescriptor()
    {
        QFETCH(int, cycles);
        QFETCH(int, gapStepUs);
        QFETCH(int, gapSteps);
        QString error;
        // The real server's own timing, and the system's clock for the player's.
        SystemClock clock;
        std::unique_ptr<AudioPlayer> player = AudioPlayer::open(QStringLiteral(HV_FIXTURES "/long.mp3"), &error, &clock);
        QVERIFY2(player, qPrintable(error));
        player->setNumberOfLoops(-1);
        const QMap<QString, int> before = openDescriptors();
        // One play heard, then paused: it gives back everything.
        QVERIFY(player->play());
        QTRY_VERIFY(player->currentTime() > 0);
        player->pause();
        QTRY_COMPARE_WITH_TIMEOUT(openDescriptors(), before, 10000);

        for (int i = 0; i < cycles; ++i) {
            QVERIFY(player->play());
            if (gapStepUs > 0)
                ::usleep(useconds_t(i % gapSteps * gapStepUs));
            player->pause();
            QCoreApplication::processEvents();
        }
        // A paused run ramps down for up to half a second; a connection
        // still being set up is closed once it is, at the latest in 5 s.
        QTRY_COMPARE_WITH_TIMEOUT(openDescriptors(), before, 10000);
    }

    // Pink noise plays on while a tone joins it, changes level and leaves;
    // each replaces the seconds the server holds. Heard: the noise without a
    // break from its start to its own pause, and silence after that.
    void aMixChangesWithoutAGap()
    {
        SinkRecording recording;
        QVERIFY2(recording.ready(), "no null sink to record from");
        SystemClock clock;
        Mixer mixer;
        auto noise = openOn(mixer, &clock, "long.mp3");
        auto tone = openOn(mixer, &clock, "tone.mp3");
        QVERIFY(noise && tone);
        noise->setNumberOfLoops(0);
        // The null sink renders in blocks once something records: let it.
        QTest::qWait(500);
        QVERIFY(noise->play());
        QTest::qWait(1500);
        QVERIFY(tone->play());
        QTest::qWait(1300);
        tone->setLevel(0.4);
        QTest::qWait(700);
        tone->pause();
        QTest::qWait(1200);
        noise->pause();
        QTest::qWait(1200);
        const QVector<qint16> heard = recording.stop();

        const QList<QPair<int, int>> quiet = silences(heard, 44100 / 100);
        QStringList where;
        for (const auto &[first, end] : quiet)
            where.append(QStringLiteral("%1-%2 s").arg(first / 44100.0, 0, 'f', 3).arg(end / 44100.0, 0, 'f', 3));
        QVERIFY2(quiet.size() == 2, qPrintable(QStringLiteral("silent stretches of 10 ms or more: ") + where.join(u", ")));
        QCOMPARE(quiet.first().first, 0);          // before the noise began
        QCOMPARE(quiet.last().second, heard.size() / 2); // after its pause, to the end
        const double heardSeconds = double(quiet.last().first - quiet.first().second) / 44100;
        QVERIFY2(heardSeconds > 4.0, qPrintable(QStringLiteral("the noise was heard for %1 s").arg(heardSeconds)));
    }

    // Changes that come faster than the server's queue is written over (a
    // slider dragged) each wait for the one under way, and the last is
    // heard at once, not after the seconds the server holds.
    void theLastOfQuickChangesIsHeardSoon()
    {
        SinkRecording recording;
        QVERIFY2(recording.ready(), "no null sink to record from");
        SystemClock clock;
        Mixer mixer;
        auto tone = openOn(mixer, &clock, "tone.mp3");
        QVERIFY(tone);
        QTest::qWait(500);
        QVERIFY(tone->play());
        QTest::qWait(1500);
        for (int step = 9; step >= 2; --step) {
            tone->setLevel(step / 10.0);
            QTest::qWait(3);
        }
        QTest::qWait(700);
        const QVector<qint16> heard = recording.stop();
        const auto rmsOf = [&heard](qsizetype from, qsizetype to) {
            double sum = 0;
            for (qsizetype i = from * 2; i < to * 2; ++i)
                sum += double(heard[i]) * heard[i];
            return std::sqrt(sum / double((to - from) * 2));
        };
        const qsizetype frames = heard.size() / 2;
        QVERIFY(frames > 44100 * 2);
        // The tone at full level just before the changes, at 0.2 at the end.
        const double full = rmsOf(frames - 44100 * 3 / 2, frames - 44100);
        const double last = rmsOf(frames - 44100 / 4, frames);
        QVERIFY2(full > 1000, qPrintable(QString::number(full)));
        QVERIFY2(std::abs(last / full - 0.2) < 0.03, qPrintable(QStringLiteral("%1 of full level").arg(last / full)));
    }

    // Events that come between two of the server's requests are heard as
    // far apart as they came (joined where the last write ended, they
    // would start together).
    void eventsComeAsFarApartAsTheyCame()
    {
        SinkRecording recording;
        QVERIFY2(recording.ready(), "no null sink to record from");
        SystemClock clock;
        Mixer mixer;
        auto bed = openOn(mixer, &clock, "tone.mp3");
        QVERIFY(bed);
        bed->setLevel(0.0); // a mix that plays, silent
        QVERIFY(bed->play());
        QTest::qWait(1000);
        std::vector<std::unique_ptr<AudioPlayer>> events;
        QElapsedTimer apart;
        for (int i = 0; i < 2; ++i) {
            if (i == 1)
                QTest::qWait(700); // longer than the chirp
            events.push_back(openOn(mixer, &clock, "chirp-1.mp3", Mixer::Entry::Sharp));
            QVERIFY(events.back() && events.back()->play());
            if (i == 0)
                apart.start();
        }
        const double cameApartMs = double(apart.elapsed());
        // Each is heard the server's buffer and its sink's latency after it came.
        QTest::qWait(8000);
        const QVector<qint16> heard = recording.stop();
        const auto onsetFrom = [&heard](qsizetype frame) {
            for (qsizetype i = frame * 2; i < heard.size(); ++i) {
                if (std::abs(heard[i]) > 2000)
                    return i / 2;
            }
            return qsizetype(-1);
        };
        const qsizetype first = onsetFrom(0);
        QVERIFY2(first >= 0, "no event heard");
        const qsizetype second = onsetFrom(first + 44100 * 6 / 10); // past the first chirp
        QVERIFY2(second >= 0, "one onset only: the events started together");
        const double heardApartMs = double(second - first) * 1000.0 / 44100.0;
        QVERIFY2(std::abs(heardApartMs - cameApartMs) < 30,
                 qPrintable(QStringLiteral("came %1 ms apart, heard %2 ms apart").arg(cameApartMs).arg(heardApartMs)));
    }
};

QTEST_MAIN(TestPulseOutput)
#include "test_pulseoutput.moc"
