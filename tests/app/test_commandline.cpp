// SPDX-License-Identifier: GPL-3.0-or-later
// The app's command line, run as people run it: the real program, without
// a display, over a store of its own in a private data folder. --export-focus
// writes every focus period as CSV; a file that cannot be written is one
// line and status 2; --help and --version answer and exit.

#include "history/focusexport.h"
#include "history/focuslog.h"
#include "history/persistencecontroller.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Run
{
    int status = -1;
    QString out;
    QStringList errorLines;
};

FocusPeriod period(const QDateTime &start, int counted, FocusPeriod::Kind kind, bool completed, const QString &sound)
{
    FocusPeriod p;
    p.start = start;
    p.plannedSeconds = 1500;
    p.countedSeconds = counted;
    p.kind = kind;
    p.completed = completed;
    p.sound = sound;
    return p;
}

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;

    QString storePath() const { return m_home.filePath(QStringLiteral("data/hushvale/Model.sqlite")); }

    Run run(const QStringList &arguments)
    {
        QProcess app;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // No display at all: the options must be answered before one is looked for.
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("HOME"), m_home.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        app.setProcessEnvironment(environment);
        app.start(QStringLiteral(HV_APP), arguments);
        Run result;
        if (!app.waitForFinished(30000)) {
            app.kill();
            app.waitForFinished();
            return result;
        }
        result.status = app.exitStatus() == QProcess::NormalExit ? app.exitCode() : -1;
        result.out = QString::fromUtf8(app.readAllStandardOutput());
        result.errorLines = QString::fromUtf8(app.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
        return result;
    }

private slots:
    void init()
    {
        QDir(m_home.filePath(QStringLiteral("data"))).removeRecursively();
    }

    // Without a store nothing is made: the file has the header alone.
    void anExportWithoutAStore()
    {
        const QString csv = m_home.filePath(QStringLiteral("none.csv"));
        const Run result = run({QStringLiteral("--export-focus"), csv});
        QCOMPARE(result.status, 0);
        QVERIFY2(result.errorLines.isEmpty(), qPrintable(result.errorLines.join(u'\n')));
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), FocusExport::csv({}));
        QVERIFY(!QFileInfo::exists(storePath()));
    }

    // The store's periods, one row each, as the statistics view's button
    // writes them too.
    void anExportOfAKnownWeek_data()
    {
        QTest::addColumn<QString>("option");
        QTest::newRow("option and value") << "--export-focus";
        QTest::newRow("option=value") << "--export-focus=";
    }

    void anExportOfAKnownWeek()
    {
        QFETCH(QString, option);
        const QList<FocusPeriod> week{
            period(QDateTime(QDate(2026, 3, 9), QTime(9, 0), Qt::OffsetFromUTC, 3600), 1500, FocusPeriod::Kind::Work, true, "Rain"),
            period(QDateTime(QDate(2026, 3, 9), QTime(9, 25), Qt::OffsetFromUTC, 3600), 300, FocusPeriod::Kind::Break, true, "Rain"),
            period(QDateTime(QDate(2026, 3, 12), QTime(14, 0), Qt::OffsetFromUTC, -18000), 900, FocusPeriod::Kind::LongBreak, true, "Waves"),
            period(QDateTime(QDate(2026, 3, 15), QTime(7, 45), Qt::UTC), 240, FocusPeriod::Kind::Work, false, "Fire"),
        };
        {
            StoreError error;
            auto store = PersistenceController::open(storePath(), error);
            QVERIFY2(store, qPrintable(error.description()));
            for (const FocusPeriod &p : week)
                store->focusLog()->record(p);
        }
        const QString csv = m_home.filePath(QStringLiteral("week.csv"));
        const Run result = run(option.endsWith(u'=') ? QStringList{option + csv} : QStringList{option, csv});
        QCOMPARE(result.status, 0);
        QVERIFY2(result.errorLines.isEmpty(), qPrintable(result.errorLines.join(u'\n')));
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        QCOMPARE(written, FocusExport::csv(week));
        QVERIFY(written.contains("2026-03-12T19:00:00Z,900,long break,yes,Waves\r\n"));
        QCOMPARE(written.count('\n'), 5);
    }

    void whatCannotBeDoneIsOneLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("line");
        QTest::newRow("a missing folder") << QStringList{"--export-focus", "/nonexistent-folder/week.csv"} << 2
                                          << "hushvale: not exported: cannot write /nonexistent-folder/week.csv";
        QTest::newRow("a folder") << QStringList{"--export-focus", "/tmp"} << 2 << "hushvale: not exported: /tmp is a folder";
        QTest::newRow("no file name") << QStringList{"--export-focus"} << 2 << "hushvale: Missing value after";
        QTest::newRow("an empty file name") << QStringList{"--export-focus="} << 2
                                            << "hushvale: --export-focus needs a file name";
        QTest::newRow("an unknown option beside it") << QStringList{"--export-focus", "x.csv", "--everything"} << 2
                                                     << "hushvale: Unknown option 'everything'";
    }

    void whatCannotBeDoneIsOneLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, line);
        const Run result = run(arguments);
        QCOMPARE(result.status, status);
        QCOMPARE(result.errorLines.size(), 1);
        QVERIFY2(result.errorLines.first().startsWith(line), qPrintable(result.errorLines.first()));
        QVERIFY(result.out.isEmpty());
    }

    // A store this release cannot read is said, and left alone.
    void anUnusableStoreIsSaid()
    {
        QVERIFY(QDir().mkpath(QFileInfo(storePath()).absolutePath()));
        {
            QFile file(storePath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray("not a database, just words\n").repeated(100));
        }
        const Run result = run({QStringLiteral("--export-focus"), m_home.filePath(QStringLiteral("out.csv"))});
        QCOMPARE(result.status, 1);
        QCOMPARE(result.errorLines.size(), 1);
        QVERIFY2(result.errorLines.first().startsWith(QStringLiteral("hushvale: cannot read the focus periods: ")),
                 qPrintable(result.errorLines.first()));
        QVERIFY(!QFileInfo::exists(m_home.filePath(QStringLiteral("out.csv"))));
    }

    void helpAndVersion()
    {
        const Run help = run({QStringLiteral("--help")});
        QCOMPARE(help.status, 0);
        QVERIFY2(help.out.startsWith(QStringLiteral("Usage: hushvale [options]")), qPrintable(help.out));
        QVERIFY(help.out.contains(QStringLiteral("--export-focus <FILE>")));
        const Run version = run({QStringLiteral("--version")});
        QCOMPARE(version.status, 0);
        QVERIFY2(QRegularExpression(QStringLiteral("^hushvale \\d+\\.\\d+\\.\\d+\n$")).match(version.out).hasMatch(),
                 qPrintable(version.out));
    }
};

QTEST_MAIN(TestCommandLine)
#include "test_commandline.moc"
