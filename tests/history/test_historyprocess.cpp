// SPDX-License-Identifier: GPL-3.0-or-later
// The history store as the app's process sees it: the stop when the store
// cannot be opened (status 1 and the line, never an abort), the wait for a
// store that another process keeps busy, the durability of a recording once
// it returns, and a process killed with SIGKILL in the middle of recording
// or of saving a mix.
#include "history/persistencecontroller.h"
#include "history/savedmixes.h"
#include "mixsteps.h"
#include "storeprobe.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <csignal>

namespace {

const QString Helper = QStringLiteral(HISTORY_HELPER);
const QString Locker = QStringLiteral(STORE_LOCKER);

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

// Another process holding a store's lock until its standard input is closed.
class LockHolder
{
public:
    LockHolder(const QString &path, const QString &reach)
    {
        m_process.start(Locker, {path, reach});
    }
    ~LockHolder()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
    }
    bool waitUntilHeld()
    {
        HelperOutput output(m_process);
        return QTest::qWaitFor([&] { return output.lines().contains(QStringLiteral("held")); }, 30000);
    }
    void letGo()
    {
        m_process.closeWriteChannel();
        m_process.waitForFinished(10000);
    }

private:
    QProcess m_process;
};

// The environment of the app's process with its data folder in `data`.
QProcessEnvironment appEnvironment(const QString &data)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
    environment.remove(QStringLiteral("QT_MESSAGE_PATTERN"));
    return environment;
}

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
    void storeBusyAtStartIsWaitedFor();
    void recordingIsDurableOnReturn();
    void killedWhileRecording_data();
    void killedWhileRecording();
    void killedWhileSavingAMix_data();
    void killedWhileSavingAMix();
};

void TestHistoryProcess::missingStoreIsCreatedAtStart()
{
    QTemporaryDir data;
    QProcess process;
    process.setProcessEnvironment(appEnvironment(data.path()));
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
    // Waited for a few seconds first, then given up.
    QTest::newRow("another process keeps it locked") << "locked" << "database is locked";
}

void TestHistoryProcess::unusableStoreStopsTheProcess()
{
    QFETCH(QString, obstacle);
    QFETCH(QString, reason);

    QTemporaryDir data;
    const QString path = data.filePath(QStringLiteral("hushvale/Model.sqlite"));
    std::unique_ptr<LockHolder> holder;
    if (obstacle == u"folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (obstacle == u"garbage") {
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(8192, 'x'));
    } else {
        StoreError error;
        QVERIFY2(PersistenceController::open(path, error), qPrintable(error.description()));
        holder = std::make_unique<LockHolder>(path, QStringLiteral("everyone"));
        QVERIFY(holder->waitUntilHeld());
    }
    QProcess process;
    process.setProcessEnvironment(appEnvironment(data.path()));
    process.start(Helper, {QStringLiteral("open")});
    QVERIFY(process.waitForFinished(30000));

    // Stopped as a program stops, not aborted: the app never runs without
    // its history, and says why.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    QVERIFY(process.readAllStandardOutput().isEmpty());
    const QString message = QString::fromUtf8(process.readAllStandardError());
    const QString start = QStringLiteral("Unresolved error Could not open the listening history %1: %2").arg(path, reason);
    QVERIFY2(message.startsWith(start), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral(", {action = open; path = \"%1\"; reason = \"%2\"").arg(path, reason)), qPrintable(message));
    QCOMPARE(message.count(u'\n'), 1);
}

// Another process holding the store's lock when the app starts makes it
// wait, not stop: it opens once the lock is let go.
void TestHistoryProcess::storeBusyAtStartIsWaitedFor()
{
    QTemporaryDir data;
    const QString path = data.filePath(QStringLiteral("hushvale/Model.sqlite"));
    {
        StoreError error;
        QVERIFY2(PersistenceController::open(path, error), qPrintable(error.description()));
    }
    LockHolder holder(path, QStringLiteral("everyone"));
    QVERIFY(holder.waitUntilHeld());

    QProcessEnvironment environment = appEnvironment(data.path());
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("hushvale.history.debug=true"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(Helper, {QStringLiteral("open")});
    QVERIFY(process.waitForStarted());
    QByteArray errors;
    QTRY_VERIFY_WITH_TIMEOUT((errors += process.readAllStandardError()).contains("history store busy, trying again"), 30000);
    holder.letGo();

    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()), QStringLiteral("opened %1\n").arg(path));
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

void TestHistoryProcess::killedWhileSavingAMix_data()
{
    QTest::addColumn<int>("after");
    QTest::newRow("after the first saves") << 2;
    QTest::newRow("later") << 25;
    QTest::newRow("much later") << 80;
}

// The helper replaces one mix over and over; killed at any moment, the
// store holds that mix as one save left it (the last that returned, or the
// one under way), never voices of two.
void TestHistoryProcess::killedWhileSavingAMix()
{
    QFETCH(int, after);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Model.sqlite"));
    QProcess process;
    process.start(Helper, {QStringLiteral("save-mixes"), path, QStringLiteral("1000000")});
    QVERIFY(process.waitForStarted());
    HelperOutput output(process);
    QTRY_VERIFY_WITH_TIMEOUT(output.finishedRecordings() >= after, 180000);
    killHard(process);
    const int finished = output.finishedRecordings();
    QVERIFY(finished >= after);

    StoreError error;
    auto controller = PersistenceController::open(path, error);
    QVERIFY2(controller, qPrintable(error.description()));
    QCOMPARE(StoreProbe(path).integrityCheck(), QStringLiteral("ok"));
    const auto mixes = controller->savedMixes()->mixes(error);
    QVERIFY2(mixes, qPrintable(error.description()));
    QCOMPARE(mixes->size(), 1);
    const Mix kept = mixes->first();
    QCOMPARE(kept.name, QStringLiteral("Loop"));
    // Save i printed i + 1 once it returned: the last that returned is
    // finished - 1; the one under way when the process died is finished.
    const bool lastReturned = kept.voices == mixVoices(finished - 1);
    const bool underWay = kept.voices == mixVoices(finished);
    QVERIFY2(lastReturned || underWay,
             qPrintable(QStringLiteral("%1 voices after %2 saves").arg(kept.voices.size()).arg(finished)));
    qInfo("killed after %d saves; the store holds %s", finished, lastReturned ? "the last that returned" : "the one under way");
}

QTEST_GUILESS_MAIN(TestHistoryProcess)
#include "test_historyprocess.moc"
