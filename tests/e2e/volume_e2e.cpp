// SPDX-License-Identifier: GPL-3.0-or-later
// The system volume against a real sound server that stops answering: run by
// session.sh, which gives the server's PID. While the server is stopped
// (SIGSTOP) reading and setting the volume return at once with the value
// known; once it continues, the value set reaches the sink. The player
// panel's slider follows the sink's volume, wherever it was changed.
#include "appfixture.h"
#include "common/cardselection.h"
#include "platform/desktop/systemvolume.h"
#include "player/tabplayerview.h"

#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

#include <csignal>
#include <sys/types.h>

namespace {

// The null sink's volume in percent, as pactl tells it; -1 when it cannot.
int sinkPercent()
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("get-sink-volume"), qEnvironmentVariable("HV_NULL_SINK")});
    if (!pactl.waitForFinished(5000))
        return -1;
    const QString text = QString::fromUtf8(pactl.readAllStandardOutput());
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("(\\d+)%")).match(text);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

bool setSinkPercent(int percent)
{
    return QProcess::execute(QStringLiteral("pactl"), {QStringLiteral("set-sink-volume"), qEnvironmentVariable("HV_NULL_SINK"),
                                                       QStringLiteral("%1%").arg(percent)}) == 0;
}

} // namespace

class VolumeE2E : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_server = pid_t(qEnvironmentVariableIntValue("HV_PULSE_PID"));
        QVERIFY2(m_server > 0, "run inside tests/e2e/session.sh");
    }

    // Never leave the server stopped, whatever failed.
    void cleanup() { ::kill(m_server, SIGCONT); }

    void aStoppedServerNeverHoldsTheCaller()
    {
        QVERIFY(setSinkPercent(40));
        SystemVolume volume;
        QSignalSpy told(&volume, &SystemVolume::outputVolumeChanged);
        QTRY_COMPARE(told.count(), 1); // the server's answer to the first read
        QCOMPARE(qRound(volume.outputVolume() * 100), 40);
        QVERIFY(volume.usesServer());

        QCOMPARE(::kill(m_server, SIGSTOP), 0);
        // Both return while the server is stopped: the value known comes back.
        volume.setOutputVolume(0.7f);
        QCOMPARE(volume.outputVolume(), 0.7f);
        volume.setOutputVolume(0.65f);
        QCOMPARE(volume.outputVolume(), 0.65f);
        QCOMPARE(::kill(m_server, SIGCONT), 0);

        // The server answers again: the last value set is the sink's.
        QTRY_COMPARE(sinkPercent(), 65);
        QTRY_VERIFY(volume.usesServer());
        QCOMPARE(volume.outputVolume(), 0.65f);
        QCOMPARE(told.count(), 1); // nothing stale came back in between
    }

    // The slider shows the sink's volume once the server has answered, and
    // moves when the shell's own slider moves it; under the user's finger it
    // keeps what the user chose.
    void panelSliderFollowsTheSinkOutsideADrag()
    {
        QVERIFY(setSinkPercent(30));
        AppFixture fixture;
        CardSelection selection;
        TabPlayerView panel(fixture.services.get(), &selection, QStringLiteral("Rain"), QString(),
                            QStringLiteral("Rain"));
        QTRY_COMPARE(qRound(panel.valume() * 100), 30);

        QVERIFY(setSinkPercent(55));
        fixture.volume.outputVolume(); // as the shell's change is noticed: a fresh read
        QTRY_COMPARE(qRound(panel.valume() * 100), 55);

        panel.setValume(0.8f);
        panel.volumeDragStarted();
        QVERIFY(setSinkPercent(20));
        fixture.volume.outputVolume();
        QTRY_COMPARE(qRound(fixture.volume.outputVolume() * 100), 20);
        QCOMPARE(panel.valume(), 0.8f);
        panel.volumeDragEnded();
        fixture.clock.advance(10);
        QTRY_COMPARE(sinkPercent(), 80);
    }

private:
    pid_t m_server = 0;
};

QTEST_MAIN(VolumeE2E)
#include "volume_e2e.moc"
