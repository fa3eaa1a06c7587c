// SPDX-License-Identifier: GPL-3.0-or-later
// The history store as the app's process sees it: the fatal stop when the
// store cannot be opened, the durability of a recording once it returns, and
// a process killed with SIGKILL in the middle of recording.
#include "history/persistencecontroller.h"
#include "storeprobe.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <csignal>

namespace {

const QString Helper = QStringLiteral(HISTORY_HELPER);

// Reads a running helper's standard output as it comes.
class HelperOutput
{
public:
    explicit HelperOutput(QProcess &process) : m_process(process) {}

    QStringList lines()
    {
        m_text += QString::fromUtf8(m_process.readAllStandardOutput());
        QStringList lines = m_text.split(u'\n');
        lines.removeLast(); // an unfinished line
        return lines;
    }

    // Recordings finished so far: each ends by printing the bare count.
    int finishedRecordings()
    {
        static const QRegularExpression count(QStringLiteral("^\\d+$"));
        return int(lines().filter(count).size());
    }

private:
    QProcess &m_process;
    QString m_text;
};

void killHard(QProcess &process)
{
    QVERIFY(process.processId() > 0);
    QCOMPARE(::kill(pid_t(process.processId()), SIGKILL), 0);
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitStatus(), QProcess::CrashExit);
}

} // namespace

class TestHistoryProcess : public QObject
{
    Q_OBJECT

private slots:
    void missingStoreIsCreatedAtStart();
    void unusableStoreStopsTheProcess_data();
    void unusableStoreStopsTheProcess();
    void recordingIsDurableOnReturn();
    void killedWhileRecording_data();
    void killedWhileRecording();
};

void TestHistoryProcess::missingStoreIsCreatedAtStart()
{
    QTemporaryDir data;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(Helper, {QStringLiteral("open")});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    const QString path = data.filePath(QStringLiteral("hushvale/Model.sqlite"));
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()), QStringLiteral("opened %1\n").arg(path));
    QVERIFY(QFileInfo(path).isFile());
    QCOMPARE(StoreProbe(path).integrityCheck(), QStringLiteral("ok"));
}

void TestHistoryProcess::unusableStoreStopsTheProcess_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<QString>("reason");
    QTest::newRow("store path is a folder") << "folder" << "unable to open database file";
    QTest::newRow("file is not a database") << "garbage" << "file is not a database";
}

void TestHistoryProcess::unusableStoreStopsTheProcess()
{
    QFETCH(QString, obstacle);
    QFETCH(QString, reason);

    QTemporaryDir data;
    const QString path = data.filePath(QStringLiteral("hushvale/Model.sqlite"));
    if (obstacle == u"folder") {
        QVERIFY(QDir().mkpath(path));
    } else {
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(8192, 'x'));
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
    environment.remove(QStringLiteral("QT_MESSAGE_PATTERN"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(Helper, {QStringLiteral("open")});
    QVERIFY(process.waitForFinished(30000));

    // Stopped, not returned: the app never runs without its history.
    QCOMPARE(process.exitStatus(), QProcess::CrashExit);
    QVERIFY(process.readAllStandardOutput().isEmpty());
    const QString message = QString::fromUtf8(process.readAllStandardError());
    const QString start = QStringLiteral("Unresolved error Could not open the listening history %1: %2").arg(path, reason);
    QVERIFY2(message.startsWith(start), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral(", {action = open; path = \"%1\"; reason = \"%2\"").arg(path, reason)), qPrintable(message));
}

void TestHistoryProcess::recordingIsDurableOnReturn()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Model.sqlite"));
    QProcess process;
    process.start(Helper, {QStringLiteral("record-and-wait"), path, QStringLiteral("Rain/rain"),
                           QStringLiteral("Wind/wind"), QStringLiteral("Rain/rain2")});
    QVERIFY(process.waitForStarted());
    HelperOutput output(process);
    QTRY_VERIFY_WITH_TIMEOUT(output.lines().contains(QStringLiteral("ready")), 60000);
    QCOMPARE(output.lines(), (QStringList{"1", "2", "Delete Object", "2", "ready"}));

    // No clean shutdown: what the returned recordings wrote must be there.
    killHard(process);
    StoreProbe probe(path);
    QCOMPARE(probe.integrityCheck(), QStringLiteral("ok"));
    QCOMPARE(probe.names(), (QStringList{QStringLiteral("Wind"), QStringLiteral("Rain")}));
    QCOMPARE(probe.rows().at(1).imageName.toString(), QStringLiteral("rain2"));
}

void TestHistoryProcess::killedWhileRecording_data()
{
    QTest::addColumn<int>("after");
    QTest::newRow("early, history still growing") << 4;
    QTest::newRow("history just full") << 12;
    QTest::newRow("longer run") << 40;
}

void TestHistoryProcess::killedWhileRecording()
{
    QFETCH(int, after);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Model.sqlite"));
    QProcess process;
    process.start(Helper, {QStringLiteral("record"), path, QStringLiteral("1000000")});
    QVERIFY(process.waitForStarted());
    HelperOutput output(process);
    // Generous: each recording waits for the disk (fsync), which a busy
    // machine can make slow.
    QTRY_VERIFY_WITH_TIMEOUT(output.finishedRecordings() >= after, 180000);
    killHard(process);
    const int finished = output.finishedRecordings();
    QVERIFY(finished >= after);

    // The store opens as the app would open it and is intact.
    StoreError error;
    auto controller = PersistenceController::open(path, error);
    QVERIFY2(controller, qPrintable(error.description()));
    StoreProbe probe(path);
    QCOMPARE(probe.integrityCheck(), QStringLiteral("ok"));

    // No recording is half there: no entry without a name, never ten.
    const QStringList names = probe.names();
    QVERIFY2(!names.contains(QStringLiteral("<absent>")), qPrintable(names.join(u',')));
    QVERIFY2(names.size() <= 9, qPrintable(names.join(u',')));
    QCOMPARE(QSet<QString>(names.cbegin(), names.cend()).size(), names.size());
    // Finished recordings are all kept (13 sounds come round in turn).
    QVERIFY2(names.size() >= qMin(finished, 9), qPrintable(names.join(u',')));
}

QTEST_GUILESS_MAIN(TestHistoryProcess)
#include "test_historyprocess.moc"
