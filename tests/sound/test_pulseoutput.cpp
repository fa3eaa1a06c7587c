// SPDX-License-Identifier: GPL-3.0-or-later
// The output to a real sound server: the private PulseAudio with a null sink
// that tests/e2e/session.sh starts. Play and Pause come in bursts when a
// lock screen sends PlayPause without waiting for answers; each play opens
// a connection of its own, and a pause may come while the server is still
// setting it up. However they come, every descriptor the connections took
// (sockets, the shared memory the server hands over, its eventfds) is given
// back.
#include "platform/base/clock.h"
#include "sound/audioplayer.h"

#include <QDir>
#include <QtTest>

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
};

QTEST_MAIN(TestPulseOutput)
#include "test_pulseoutput.moc"
