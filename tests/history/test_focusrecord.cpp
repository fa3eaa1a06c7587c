// SPDX-License-Identifier: GPL-3.0-or-later
// The focus timer's record in the history store, on a real SQLite file: the
// migrations that add it and then the saved mixes, each taken both ways
// between releases; periods kept and
// read back as they were; the 4:00-to-4:00 day; the CSV they export to.
#include "history/focusexport.h"
#include "history/focuslog.h"
#include "history/historydatabase.h"
#include "history/objectcontext.h"
#include "history/persistencecontroller.h"
#include "history/savedmixes.h"
#include "storeprobe.h"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A file that cannot be opened reads as empty, the same as one of zero bytes.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The offset is fixed rather than taken from the system's time zone, so the expected days and UTC
// times are the same on any machine.
QDateTime at(int month, int day, int hour, int minute, int offsetHours)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute), Qt::OffsetFromUTC, offsetHours * 3600);
}

FocusPeriod period(const QDateTime &start, int counted, FocusPeriod::Kind kind, bool completed, const QString &sound)
{
    FocusPeriod p;
    p.start = start;
    // A completed period was planned as long as it counted; an abandoned one keeps a plan of 1500
    // seconds whatever its kind, so a break given up after 42 seconds has 1500 planned and 42
    // counted.
    p.plannedSeconds = completed ? counted : 1500;
    p.countedSeconds = counted;
    p.kind = kind;
    p.completed = completed;
    p.sound = sound;
    return p;
}

} // namespace

class TestFocusRecord : public QObject
{
    Q_OBJECT

private slots:
    // A store of an earlier release is brought up to date with all it held:
    // from the release before the focus record (version 1), and from the
    // one before the saved mixes (version 2). The store then written is one
    // either release refuses as newer, and leaves untouched.
    void theMigrationBothWays_data()
    {
        QTest::addColumn<int>("earlier");
        QTest::newRow("from before the focus record") << 1;
        QTest::newRow("from before the saved mixes") << 2;
    }

    void theMigrationBothWays()
    {
        QFETCH(int, earlier);
        // Both rows need a schema newer than version 2, or there would be no migration left to
        // test.
        QVERIFY(HistoryDatabase::SchemaVersion >= 3);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Model.sqlite"));
        const FocusPeriod before = period(at(2, 27, 9, 0, 1), 1500, FocusPeriod::Kind::Work, true, "Rain");
        StoreError error;
        {
            // The block closes the old store before the probe looks at the file. The context is
            // declared after the database it uses, so it is destroyed first.
            auto old = HistoryDatabase::openAsVersion(path, earlier, error);
            QVERIFY2(old, qPrintable(error.description()));
            QCOMPARE(old->schemaVersion(), earlier);
            ObjectContext context(old.get());
            context.insertSounddd()->setName(QStringLiteral("Rain"));
            QVERIFY(context.save());
            // A version 1 store has no table for periods yet, so only the version 2 row can put
            // one in.
            if (earlier >= 2)
                QVERIFY(old->addFocusPeriod(before, error));
        }
        {
            StoreProbe probe(path);
            // Checks the starting point: the file must really lack the later tables, otherwise the
            // migration could pass without adding anything.
            QCOMPARE(probe.userVersion(), earlier);
            QVERIFY(!probe.scalar(QStringLiteral("SELECT name FROM sqlite_master WHERE name = 'Mix'")).isValid());
            QCOMPARE(probe.scalar(QStringLiteral("SELECT name FROM sqlite_master WHERE name = 'FocusPeriod'")).isValid(),
                     earlier >= 2);
        }

        const Mix mix{QStringLiteral("Rainy study"), {{QStringLiteral("Rain"), 1.0}, {QStringLiteral("Fire"), 0.35}}};
        {
            // Opening through the controller is what migrates the store. The period and the mix
            // saved next show that the new tables can be written as well as found.
            auto current = PersistenceController::open(path, error);
            QVERIFY2(current, qPrintable(error.description()));
            QCOMPARE(current->schemaVersion(), HistoryDatabase::SchemaVersion);
            current->focusLog()->record(period(at(3, 1, 9, 0, 1), 1500, FocusPeriod::Kind::Work, true, "Rain"));
            MixError mixError;
            QVERIFY2(current->savedMixes()->save(mix, {QStringLiteral("Rain"), QStringLiteral("Fire")},
                                                 SavedMixes::IfNameTaken::Refuse, mixError),
                     qPrintable(mixError.description()));
        }
        {
            StoreProbe probe(path);
            QCOMPARE(probe.names(), QStringList{QStringLiteral("Rain")});
            // From version 2 the earlier period and the one just recorded make 2; from version 1
            // only the new one is there. The mix has two voices, hence two rows in MixVoice.
            QCOMPARE(probe.scalar(QStringLiteral("SELECT count(*) FROM FocusPeriod")).toInt(), earlier >= 2 ? 2 : 1);
            QCOMPARE(probe.scalar(QStringLiteral("SELECT count(*) FROM MixVoice")).toInt(), 2);
            QCOMPARE(probe.integrityCheck(), QStringLiteral("ok"));
        }

        // Taken once the controller and the probe have closed, so the bytes on disk are settled
        // before the older versions try the file.
        const QByteArray written = contents(path);
        // Tries each version from the starting one up to the last before the current. With a
        // current version of 3, a store begun at 1 is offered to versions 1 and 2, and one begun
        // at 2 only to version 2.
        for (int version = earlier; version < HistoryDatabase::SchemaVersion; ++version) {
            StoreError refused;
            QVERIFY(!HistoryDatabase::openAsVersion(path, version, refused));
            QVERIFY2(refused.description().contains(
                         QStringLiteral("schema version %1, newer than this build knows (%2)")
                             .arg(HistoryDatabase::SchemaVersion).arg(version)),
                     qPrintable(refused.description()));
            QCOMPARE(refused.cause(), StoreError::Cause::Other);
            // Compared after every attempt, so a refusal that wrote to the file first would show
            // at the version that did it.
            QCOMPARE(contents(path), written);
        }

        // And the current release opens it again as it left it.
        auto again = PersistenceController::open(path, error);
        QVERIFY2(again, qPrintable(error.description()));
        const auto periods = again->focusLog()->periods(QDateTime(), error);
        QVERIFY(periods);
        QCOMPARE(periods->size(), earlier >= 2 ? 2 : 1);
        // The period kept before the migration starts on 27 February and the later one on 1 March,
        // so the earlier must come first, unchanged in every field compared.
        if (earlier >= 2)
            QCOMPARE(periods->first(), before);
        const auto mixes = again->savedMixes()->mixes(error);
        QVERIFY(mixes);
        QCOMPARE(*mixes, QList<Mix>{mix});
        // The one entry saved under the old schema must still be readable through the context, not
        // only by plain SQL.
        const auto listens = again->viewContext()->fetchSounddd(QStringLiteral("name"));
        QVERIFY(listens);
        QCOMPARE(listens->size(), 1);
    }

    // Something else's file at version 1 is refused before any step of the
    // migration touches it.
    void aForeignFileIsNotMigrated()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Model.sqlite"));
        {
            // The probe creates the file and must close before the bytes are read. Neither
            // statement is run for its result: scalar() serves here just to execute them.
            StoreProbe setup(path);
            setup.scalar(QStringLiteral("CREATE TABLE notes (body TEXT)"));
            setup.scalar(QStringLiteral("PRAGMA user_version = 1"));
        }
        const QByteArray before = contents(path);
        StoreError error;
        QVERIFY(!PersistenceController::open(path, error));
        QVERIFY2(error.description().contains(QStringLiteral("not a listening-history store")),
                 qPrintable(error.description()));
        // Equal bytes show that the check comes before any write.
        QCOMPARE(contents(path), before);
    }

    void periodsReadBackAsKept_data()
    {
        // The rows vary what is easily lost in storage: the offset's sign and its minutes, the
        // kind, a count of zero, an absent sound and text with quotes.
        QTest::addColumn<FocusPeriod>("kept");
        QTest::newRow("completed work, east of UTC")
            << period(at(3, 1, 23, 30, 2), 1500, FocusPeriod::Kind::Work, true, "Rain");
        QTest::newRow("an abandoned break, west of UTC")
            << period(at(3, 1, 6, 5, -7), 42, FocusPeriod::Kind::Break, false, "Fireplace");
        // Built by hand because at() takes whole hours only; 5:45 is 20700 seconds.
        QTest::newRow("a long break at +05:45")
            << period(QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::OffsetFromUTC, 5 * 3600 + 45 * 60), 900,
                      FocusPeriod::Kind::LongBreak, true, "Waves");
        QTest::newRow("no sound chosen") << period(at(3, 1, 8, 0, 0), 0, FocusPeriod::Kind::Work, false, QString());
        QTest::newRow("a sound with a comma and quotes")
            << period(at(3, 1, 8, 0, 0), 60, FocusPeriod::Kind::Work, false, "Rain, \"heavy\"");
    }

    void periodsReadBackAsKept()
    {
        QFETCH(FocusPeriod, kept);
        QTemporaryDir dir;
        StoreError error;
        auto store = PersistenceController::open(dir.filePath(QStringLiteral("Model.sqlite")), error);
        QVERIFY(store);
        // The spy must be connected before record() is called, or the signal would be missed.
        QSignalSpy recorded(store->focusLog(), &FocusLog::recorded);
        store->focusLog()->record(kept);
        QCOMPARE(recorded.count(), 1);
        // Nothing may be left waiting: the period has to be in the store by the time record()
        // returns.
        QCOMPARE(store->focusLog()->waitingPeriods(), 0);
        // A null QDateTime sets no lower bound, so all periods come back.
        const auto periods = store->focusLog()->periods(QDateTime(), error);
        QVERIFY(periods);
        QCOMPARE(periods->size(), 1);
        const FocusPeriod read = periods->first();
        QCOMPARE(read.start, kept.start);
        // QDateTime compares moments, so 23:30 at +02:00 equals 21:30 UTC. The offset needs its
        // own check, because the day of a period depends on it.
        QCOMPARE(read.start.offsetFromUtc(), kept.start.offsetFromUtc());
        QCOMPARE(read.day(), kept.day());
        QCOMPARE(read, kept);
        // Only those that began at or after a moment.
        QCOMPARE(store->focusLog()->periods(kept.start.addSecs(1), error)->size(), 0);
        // The bound is inclusive: a start equal to it is found, while a bound one second later
        // finds nothing.
        QCOMPARE(store->focusLog()->periods(kept.start, error)->size(), 1);
    }

    // A row the store holds that cannot be a period is left out, not misread.
    void rowsThatAreNotPeriodsAreLeftOut()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Model.sqlite"));
        StoreError error;
        auto store = PersistenceController::open(path, error);
        QVERIFY(store);
        store->focusLog()->record(period(at(3, 1, 8, 0, 0), 60, FocusPeriod::Kind::Work, false, "Rain"));
        {
            // The row goes in through a second connection while the store stays open, bypassing
            // whatever checks record() makes.
            StoreProbe probe(path);
            // An offset no clock gives.
            probe.scalar(QStringLiteral("INSERT INTO FocusPeriod (startUtcMs, offsetSeconds, plannedSeconds, countedSeconds,"
                                        " kind, completed) VALUES (0, 999999, 60, 60, 'work', 1)"));
        }
        const auto periods = store->focusLog()->periods(QDateTime(), error);
        // The bad row must not make the whole read fail: the call still succeeds and returns the
        // one good period.
        QVERIFY(periods);
        QCOMPARE(periods->size(), 1);
    }

    // Days run from 4:00 to 4:00 on the clock the period began by.
    void theDayBeginsAtFour_data()
    {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QDate>("day");
        QTest::newRow("evening") << at(3, 14, 23, 30, 1) << QDate(2026, 3, 14);
        QTest::newRow("just after midnight") << at(3, 15, 0, 30, 1) << QDate(2026, 3, 14);
        QTest::newRow("a minute before four") << at(3, 15, 3, 59, 1) << QDate(2026, 3, 14);
        QTest::newRow("four") << at(3, 15, 4, 0, 1) << QDate(2026, 3, 15);
        // 4:00 at +01:00, 3:00 UTC and 5:00 at +02:00 are one moment. Read in UTC it is before
        // four and belongs to the 14th; on the other two clocks it belongs to the 15th.
        QTest::newRow("the same moment in UTC") << at(3, 15, 3, 0, 0) << QDate(2026, 3, 14);
        QTest::newRow("and at +02:00") << at(3, 15, 5, 0, 2) << QDate(2026, 3, 15);
        QTest::newRow("far east") << at(3, 15, 3, 0, 14) << QDate(2026, 3, 14);
        QTest::newRow("far west") << at(3, 15, 4, 30, -12) << QDate(2026, 3, 15);
        // Going back a day must also cross into the month before.
        QTest::newRow("the first of a month") << at(4, 1, 2, 0, 0) << QDate(2026, 3, 31);
    }

    void theDayBeginsAtFour()
    {
        QFETCH(QDateTime, moment);
        QFETCH(QDate, day);
        QCOMPARE(FocusPeriod::dayOf(moment), day);
    }

    // A known week as CSV: UTC starts, seconds counted, kind, completed, sound.
    void aKnownWeekAsCsv()
    {
        // The starts use several offsets so that the conversion to UTC shows: 23:30 at +01:00
        // becomes 22:30Z, and 14:00 at -05:00 becomes 19:00Z.
        const QList<FocusPeriod> week{
            period(at(3, 9, 9, 0, 1), 1500, FocusPeriod::Kind::Work, true, "Rain"),
            period(at(3, 9, 9, 25, 1), 300, FocusPeriod::Kind::Break, true, "Rain"),
            period(at(3, 10, 23, 30, 1), 600, FocusPeriod::Kind::Work, false, "Fireplace"),
            period(at(3, 12, 14, 0, -5), 900, FocusPeriod::Kind::LongBreak, true, "Waves"),
            period(at(3, 15, 7, 45, 0), 0, FocusPeriod::Kind::Work, false, QString()),
            period(at(3, 15, 8, 0, 0), 1500, FocusPeriod::Kind::Work, true, "City, \"night\""),
        };
        // Lines end in CR LF, the last one too. A sound holding a comma or quotes is put in quotes
        // with its own quotes doubled, and no sound leaves the last field empty. Planned seconds
        // are not exported.
        const QByteArray expected = "start_utc,seconds_counted,kind,completed,sound\r\n"
                                    "2026-03-09T08:00:00Z,1500,work,yes,Rain\r\n"
                                    "2026-03-09T08:25:00Z,300,break,yes,Rain\r\n"
                                    "2026-03-10T22:30:00Z,600,work,no,Fireplace\r\n"
                                    "2026-03-12T19:00:00Z,900,long break,yes,Waves\r\n"
                                    "2026-03-15T07:45:00Z,0,work,no,\r\n"
                                    "2026-03-15T08:00:00Z,1500,work,yes,\"City, \"\"night\"\"\"\r\n";
        QCOMPARE(FocusExport::csv(week), expected);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("week.csv"));
        QString error;
        QVERIFY2(FocusExport::write(path, week, error), qPrintable(error));
        // The file must hold the same bytes as csv() gives, with no line ending translated on the
        // way.
        QCOMPARE(contents(path), expected);
    }

    void anUnwritablePathIsSaid_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("a missing folder") << "missing/week.csv";
        // An empty value stands for the temporary folder itself, which exists but cannot be
        // written as a file.
        QTest::newRow("a folder") << "";
        QTest::newRow("below a file") << "plain/week.csv";
    }

    void anUnwritablePathIsSaid()
    {
        QFETCH(QString, where);
        QTemporaryDir dir;
        {
            // Creates the ordinary file that the "below a file" row then uses as if it were a
            // folder. The block closes it before the export is tried.
            QFile plain(dir.filePath(QStringLiteral("plain")));
            QVERIFY(plain.open(QIODevice::WriteOnly));
        }
        const QString path = where.isEmpty() ? dir.path() : dir.filePath(where);
        QString error;
        // No periods are passed, so the failure can only come from the path.
        QVERIFY(!FocusExport::write(path, {}, error));
        QVERIFY2(error.contains(path), qPrintable(error));
        // A failed export must not leave a file behind. In the folder row the path exists, but as
        // a folder, so it passes too.
        QVERIFY(!QFileInfo(path).isFile());
    }
};

QTEST_MAIN(TestFocusRecord)
#include "test_focusrecord.moc"
