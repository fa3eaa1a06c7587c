// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "captureoutput.h"
#include "platform/base/manualclock.h"
#include "platform/base/preferences.h"
#include "sound/audioplayer.h"
#include "sound/sleeptimer.h"
#include "soundparts.h"
#include "sound/sound.h"

namespace {

constexpr qint64 Second = 44100;

// The app's Sound and sleep timer over a manual clock, a capture device and
// a preferences file that outlives the rig.
struct Rig : SoundParts
{
    explicit Rig(const QString &preferencesPath)
        : preferences(preferencesPath)
    {
    }

    // As the panel's play button starts a sound: looping, IsPlay set.
    void start(const QString &name)
    {
        sound.loadSound(name);
        sound.setupRemoteCommands();
        sound.player()->setNumberOfLoops(-1);
        sound.player()->setCurrentTime(sound.currentTime());
        sound.play();
        sound.setIsPlay(true);
    }

    CaptureDevice device;
    ManualClock clock;
    Preferences preferences;
    Sound sound{services(&clock, device.factory())};
    SleepTimer timer{&sound, &clock, &preferences};
};

// The gain that best turns `original` into `heard` (least squares).
double gainOf(const QByteArray &heard, const QByteArray &original)
{
    const auto *h = reinterpret_cast<const qint16 *>(heard.constData());
    const auto *o = reinterpret_cast<const qint16 *>(original.constData());
    double ho = 0, oo = 0;
    for (qint64 i = 0; i < qMin(heard.size(), original.size()) / 2; ++i) {
        ho += double(h[i]) * o[i];
        oo += double(o[i]) * o[i];
    }
    return oo > 0 ? ho / oo : 0.0;
}

int loudest(const QByteArray &pcm)
{
    const auto *s = reinterpret_cast<const qint16 *>(pcm.constData());
    int peak = 0;
    for (qint64 i = 0; i < pcm.size() / 2; ++i)
        peak = qMax(peak, std::abs(int(s[i])));
    return peak;
}

} // namespace

class TestSleepTimer : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString preferencesPath() const { return m_dir.filePath(QStringLiteral("prefs.ini")); }

private slots:
    void initTestCase()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("hushvale.*.debug=false"));
    }

    void init()
    {
        QFile::remove(preferencesPath());
    }

    // When it runs out the stream's level falls in a straight line to
    // silence over the fade, then the sound pauses as the panel pauses it.
    void fadesSteadilyThenPauses()
    {
        const QByteArray original = decodeWhole(QStringLiteral(":/sounds/Long.mp3"));
        QVERIFY(!original.isEmpty());
        Rig rig(preferencesPath());
        rig.start(QStringLiteral("Long"));
        QVERIFY(rig.timer.choose(15));
        QCOMPARE(rig.timer.remainingText(), QStringLiteral("Stops in 15 min"));
        rig.clock.advance(30 * 1000);
        QCOMPARE(rig.timer.remainingText(), QStringLiteral("Stops in 15 min"));
        rig.clock.advance(30 * 1000 + 1);
        QCOMPARE(rig.timer.remainingText(), QStringLiteral("Stops in 14 min"));
        rig.clock.advance(14 * 60 * 1000 - 1);
        QVERIFY(rig.sound.isPlaying());
        QVERIFY(rig.device.playFrames(Second)); // still at full level

        // Each second of the fade, one second of sound, measured against the file.
        double previous = 1.0;
        for (int s = 1; s < 30; ++s) {
            rig.clock.advance(1000);
            QVERIFY(rig.sound.isPlaying());
            const qint64 from = rig.device.captured().size() + Second / 10 * 4; // past the slope
            QVERIFY(rig.device.playFrames(Second));
            const QByteArray heard = rig.device.captured().mid(from);
            const qint64 at = (from / 4) % (original.size() / 4);
            const double gain = gainOf(heard, (original + original).mid(at * 4, heard.size()));
            const double expected = 1.0 - s / 30.0;
            QVERIFY2(qAbs(gain - expected) < 0.01,
                     qPrintable(QStringLiteral("second %1: gain %2, expected %3").arg(s).arg(gain).arg(expected)));
            QVERIFY(gain < previous);
            previous = gain;
        }
        // The end of the fade is silence, still playing.
        rig.clock.advance(1000);
        QVERIFY(rig.sound.isPlaying());
        const qint64 silentFrom = rig.device.captured().size() + Second / 10 * 4;
        QVERIFY(rig.device.playFrames(Second));
        QCOMPARE(loudest(rig.device.captured().mid(silentFrom)), 0);

        const double placeHeard = rig.sound.player()->currentTime();
        rig.clock.advance(100);
        QVERIFY(!rig.sound.isPlaying());
        QCOMPARE(rig.sound.isPlay(), false);
        QCOMPARE(rig.sound.currentTime(), placeHeard);
        QCOMPARE(rig.nowPlaying.playbackState(), NowPlayingInfoCenter::PlaybackState::Paused);
        // Only silence follows, and the timer is off with the level full again.
        const qint64 tail = rig.device.captured().size();
        rig.device.play(Second);
        QCOMPARE(loudest(rig.device.captured().mid(tail)), 0);
        QVERIFY(!rig.timer.isActive());
        QCOMPARE(rig.timer.remainingText(), QString());
        QCOMPARE(rig.sound.level(), 1.0);
        rig.sound.play();
        const qint64 again = rig.device.captured().size() + Second / 10 * 4;
        QVERIFY(rig.device.playFrames(Second));
        const qint64 at = qint64(std::llround(placeHeard * Second)) + Second / 10;
        QVERIFY(qAbs(gainOf(rig.device.captured().mid(again), original.mid(at * 4, Second * 4 * 9 / 10)) - 1.0) < 0.01);
    }

    // A pause by hand, from the panel or from the lock screen, cancels the
    // timer; so does Off, and a fade under way is undone.
    void handPauseOrOffCancels_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<qint64>("afterMs");
        QTest::newRow("panel, counting") << QStringLiteral("panel") << qint64(60000);
        QTest::newRow("lock screen, counting") << QStringLiteral("lock screen") << qint64(60000);
        QTest::newRow("lock screen, fading") << QStringLiteral("lock screen") << qint64(15 * 60000 + 10000);
        QTest::newRow("off, counting") << QStringLiteral("off") << qint64(60000);
        QTest::newRow("off, fading") << QStringLiteral("off") << qint64(15 * 60000 + 10000);
    }

    void handPauseOrOffCancels()
    {
        QFETCH(QString, how);
        QFETCH(qint64, afterMs);
        Rig rig(preferencesPath());
        rig.start(QStringLiteral("Tone"));
        QVERIFY(rig.timer.choose(15));
        rig.clock.advance(afterMs);
        if (how == QLatin1String("panel"))
            rig.sound.pauseKeepingPlace();
        else if (how == QLatin1String("lock screen"))
            QCOMPARE(rig.commands.pauseCommand()->send(), RemoteCommand::Success);
        else
            QVERIFY(rig.timer.choose(0));
        QVERIFY(!rig.timer.isActive());
        QCOMPARE(rig.timer.remainingText(), QString());
        QCOMPARE(rig.sound.level(), 1.0);
        const bool playing = rig.sound.isPlaying();
        QCOMPARE(playing, how == QLatin1String("off"));
        rig.clock.advance(60 * 60000);
        QCOMPARE(rig.sound.isPlaying(), playing);
        QCOMPARE(rig.sound.level(), 1.0);
    }

    // Playing another sound keeps the timer, and it stops that sound.
    void anotherSoundKeepsIt()
    {
        Rig rig(preferencesPath());
        rig.start(QStringLiteral("Tone"));
        QVERIFY(rig.timer.choose(30));
        rig.clock.advance(10 * 60000);
        rig.start(QStringLiteral("Long"));
        QVERIFY(rig.timer.isActive());
        QCOMPARE(rig.timer.remainingText(), QStringLiteral("Stops in 20 min"));
        rig.clock.advance(20 * 60000 + SleepTimer::FadeMs + 100);
        QVERIFY(!rig.sound.isPlaying());
        QVERIFY(!rig.timer.isActive());
    }

    // The count goes on while the machine sleeps: past the end, the sound
    // pauses the moment it wakes; inside the fade, it fades from there.
    void suspendCounts_data()
    {
        QTest::addColumn<qint64>("sleepMs");
        QTest::addColumn<bool>("playingOnWaking");
        QTest::addColumn<double>("levelOnWaking");
        QTest::newRow("past the end") << qint64(20 * 60000) << false << 1.0;
        QTest::newRow("just past the fade") << qint64(15 * 60000 + SleepTimer::FadeMs + 1000) << false << 1.0;
        QTest::newRow("into the fade") << qint64(15 * 60000 + 12000) << true << 0.6;
        QTest::newRow("before the end") << qint64(10 * 60000) << true << 1.0;
    }

    void suspendCounts()
    {
        QFETCH(qint64, sleepMs);
        QFETCH(bool, playingOnWaking);
        QFETCH(double, levelOnWaking);
        Rig rig(preferencesPath());
        rig.start(QStringLiteral("Tone"));
        QVERIFY(rig.timer.choose(15));
        rig.clock.suspend(sleepMs);
        QCOMPARE(rig.sound.isPlaying(), playingOnWaking);
        QCOMPARE(rig.sound.isPlay(), playingOnWaking);
        QVERIFY(qAbs(rig.sound.level() - levelOnWaking) < 1e-9);
        QCOMPARE(rig.timer.isActive(), playingOnWaking);
    }

    // The last duration chosen is offered first, after a relaunch too.
    void lastChoiceSurvivesARelaunch()
    {
        {
            Rig rig(preferencesPath());
            QCOMPARE(rig.timer.choices(), (QList<int>{0, 15, 30, 45, 60, 90}));
            QVERIFY(!rig.timer.choose(20));
            QVERIFY(!rig.timer.choose(-1));
            QVERIFY(!rig.timer.isActive());
            QVERIFY(rig.timer.choose(45));
            QVERIFY(rig.timer.choose(0)); // Off is not a duration: 45 stays the last one
        }
        Rig relaunched(preferencesPath());
        QCOMPARE(relaunched.preferences.sleepTimerMinutes(), 45);
        QCOMPARE(relaunched.timer.choices(), (QList<int>{45, 0, 15, 30, 60, 90}));
        QVERIFY(!relaunched.timer.isActive());
    }
};

QTEST_GUILESS_MAIN(TestSleepTimer)
#include "test_sleeptimer.moc"
