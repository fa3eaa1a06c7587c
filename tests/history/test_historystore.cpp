// SPDX-License-Identifier: GPL-3.0-or-later
// The history's object store on a real SQLite file: opening and migrating,
// waiting for a store another connection keeps locked, pending changes, save
// and rollback, failures from a locked file, and the live listings with
// their texts cut to a bound.
#include "history/historydatabase.h"
#include "history/historylisting.h"
#include "history/objectcontext.h"
#include "history/persistencecontroller.h"
#include "history/storeopener.h"
#include "platform/base/manualclock.h"
#include "storefixture.h"
#include "storeprobe.h"
#include "writelock.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

namespace {

// An entry without a name gives an invalid QVariant, which toString() turns into an empty string,
// so expected lists in these tests write such an entry as "".
QStringList listedNames(const HistoryListing &listing)
{
    QStringList names;
    for (int i = 0; i < listing.count(); ++i)
        names.append(listing.get(i).value(QStringLiteral("name")).toString());
    return names;
}

// Runs statements on a file through a throwaway connection.
void runSql(const QString &filePath, const QStringList &statements)
{
    // The connection name is fixed and can be taken again by the next call because it is removed
    // at the end.
    const QString name = QStringLiteral("setup");
    {
        // The inner block ends the life of the connection object and its queries before
        // removeDatabase() runs; Qt warns about a connection still in use when one of them
        // outlives that call.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(filePath);
        QVERIFY(db.open());
        for (const QString &sql : statements) {
            QSqlQuery query(db);
            QVERIFY2(query.exec(sql), qPrintable(sql));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace

// QtTest runs the private slots as tests, and a slot ending in _data fills the table that the slot
// of the same name reads row by row with QFETCH. A test that needs a file builds its own temporary
// folder or StoreFixture, so no store passes from one test to the next.
class TestHistoryStore : public QObject
{
    Q_OBJECT

private slots:
    void missingStoreIsCreated();
    void defaultLocationIsAppData();
    void openFailures_data();
    void openFailures();
    void busyStoreAtStartIsTriedAgain_data();
    void busyStoreAtStartIsTriedAgain();
    void olderSchemaIsMigrated();
    void attributesAreStoredAsTyped_data();
    void attributesAreStoredAsTyped();
    void pendingChangesAndSave();
    void rollbackDiscardsSinceLastSave();
    void lockedSaveFailsAndKeepsChangesPending();
    void listingOrder_data();
    void listingOrder();
    void listingFollowsSavesOnly();
    void listingWithUnknownKeyIsEmpty();
    void longTextsAreReadCutToABound_data();
    void longTextsAreReadCutToABound();
    void atomicWorkReachesTheDiskTogether();
};

// Neither "deeper" nor "still" exists inside the fresh temporary folder, so opening has to create
// the folders as well as the file.
void TestHistoryStore::missingStoreIsCreated()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("deeper/still/Model.sqlite"));
    QVERIFY(!QFile::exists(path));
    StoreError error;
    auto controller = PersistenceController::open(path, error);
    QVERIFY2(controller, qPrintable(error.description()));
    QVERIFY(QFile::exists(path));
    QCOMPARE(controller->filePath(), path);
    QCOMPARE(controller->schemaVersion(), HistoryDatabase::SchemaVersion);
    // SQLite reports user_version 0 for a file that never set one, so a schema version of 0 could
    // not be told from a brand-new database.
    QVERIFY(HistoryDatabase::SchemaVersion >= 1);

    // The controller is still open here, so the probe reads the file next to a live connection.
    StoreProbe probe(path);
    QCOMPARE(probe.userVersion(), HistoryDatabase::SchemaVersion);
    // Write-ahead logging is recorded in the file itself, which is why another connection can see
    // it. The tests that read the store during an unfinished write depend on it, since readers
    // then go on seeing the last committed state.
    QCOMPARE(probe.journalMode(), QStringLiteral("wal"));
    QCOMPARE(probe.scalar(QStringLiteral("SELECT count(*) FROM Sounddd")).toInt(), 0);
}

void TestHistoryStore::defaultLocationIsAppData()
{
    const QString expected = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/Model.sqlite");
    QCOMPARE(PersistenceController::defaultStorePath(), expected);
    // The test run points the data folder into its own fresh home.
    QVERIFY(expected.startsWith(qEnvironmentVariable("XDG_DATA_HOME")));
}

// The obstacle picks the branch of openFailures() that prepares the path, and the reason is a
// fragment that the error's description must contain.
void TestHistoryStore::openFailures_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<QString>("reason");

    QTest::newRow("store path is a folder") << "folder" << "unable to open database file";
    QTest::newRow("file is not a database") << "garbage" << "file is not a database";
    QTest::newRow("data folder blocked by a file") << "blocked" << "cannot be created";
    QTest::newRow("written by a newer release") << "newer" << "newer than this build knows";
    QTest::newRow("database of something else") << "foreign" << "not a listening-history store";
    // With user_version left at 0 this file has the same version as a new, empty database, so the
    // tables it holds are what gives it away.
    QTest::newRow("unversioned database of something else") << "foreign0" << "it holds other tables (notes)";
}

void TestHistoryStore::openFailures()
{
    QFETCH(QString, obstacle);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Model.sqlite"));
    // Stays empty where no regular file lies at the path, as with "folder" and "blocked", and the
    // comparison at the end is then skipped.
    QByteArray before;
    if (obstacle == u"folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (obstacle == u"garbage") {
        // The QFile lives just as long as this branch, so its buffer is flushed and the file
        // closed before the store is opened.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 32 bytes repeated 200 times make 6400, well past SQLite's 100-byte header, so the header
        // check has real bytes to reject. An empty file would count as a valid new database.
        before = QByteArray("these are notes, not a database\n").repeated(200);
        file.write(before);
    } else if (obstacle == u"blocked") {
        // Opening for writing creates a plain file named "data", and the store path is then moved
        // below it, where no folder can be made.
        QFile file(dir.filePath(QStringLiteral("data")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        path = dir.filePath(QStringLiteral("data/hushvale/Model.sqlite"));
    } else if (obstacle == u"newer") {
        runSql(path, {QStringLiteral("PRAGMA user_version = 999")});
    } else if (obstacle == u"foreign") {
        // Version 1 is within the range this build knows, so the version check alone would let the
        // file through.
        runSql(path, {QStringLiteral("CREATE TABLE notes (body TEXT)"), QStringLiteral("PRAGMA user_version = 1")});
    } else if (obstacle == u"foreign0") {
        runSql(path, {QStringLiteral("CREATE TABLE notes (body TEXT)")});
    }
    // The three cases prepared by runSql() get their bytes read here, after its connection has
    // closed. "garbage" already has them from what was written.
    if (QFileInfo(path).isFile() && before.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        before = file.readAll();
    }

    StoreError error;
    QVERIFY(!PersistenceController::open(path, error));
    QVERIFY(!error.isNull());
    QVERIFY2(error.description().contains(path), qPrintable(error.description()));
    QVERIFY2(error.description().contains(reason), qPrintable(error.description()));
    QVERIFY(error.userInfoDescription().contains(QStringLiteral("path = \"%1\"").arg(path)));
    const QString fatal = PersistenceController::fatalMessage(error);
    // The fatal text is pinned word for word: the prefix, the description, a comma and the user
    // info, in that order.
    QCOMPARE(fatal, QStringLiteral("Unresolved error ") + error.description() + QStringLiteral(", ") + error.userInfoDescription());

    // A file that could not be used is left exactly as it was.
    if (!before.isEmpty()) {
        // Comparing bytes catches even small side effects of a refused open: setting a version or
        // switching to write-ahead logging would change the database header.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }
}

void TestHistoryStore::busyStoreAtStartIsTriedAgain_data()
{
    QTest::addColumn<QString>("obstacle");  // "none", "locked" (readers kept out too) or "garbage"
    QTest::addColumn<int>("letGoAfterMs");  // the lock is let go; -1: never
    QTest::addColumn<bool>("opens");
    QTest::addColumn<int>("attempts");
    QTest::addColumn<QString>("reason");

    // The number of retries comes from the opener's own constants, so the row for a lock held to
    // the end follows them when they change.
    const int retries = int(StoreOpener::BusyWaitMs / StoreOpener::RetryIntervalMs);
    QTest::newRow("free: opens at once") << "none" << -1 << true << 1 << QString();
    // Seven attempts fit a retry interval of 200 ms: one at the start, five up to the 1000 ms
    // mark, and the one at 1200 ms that finds the lock gone. Unlike the next row, this figure is
    // written out and must be adapted when the interval changes.
    QTest::newRow("let go after a second: opens") << "locked" << 1000 << true << 7 << QString();
    // The first attempt is not a retry, hence the 1 added to the number of intervals that fit into
    // the wait.
    QTest::newRow("held past the wait: busy") << "locked" << -1 << false << 1 + retries << "database is locked";
    QTest::newRow("not a database: no waiting") << "garbage" << -1 << false << 1 << "file is not a database";
}

// A store another process holds when the app starts is tried again on the
// clock for five seconds; a store that is broken is not waited for.
void TestHistoryStore::busyStoreAtStartIsTriedAgain()
{
    QFETCH(QString, obstacle);
    QFETCH(int, letGoAfterMs);
    QFETCH(bool, opens);
    QFETCH(int, attempts);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Model.sqlite"));
    // Filled in the "locked" case alone; a lock that is not released by hand stays held until the
    // test function ends.
    std::unique_ptr<WriteLock> lock;
    if (obstacle == u"garbage") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(8192, 'x'));
    } else {
        StoreError error;
        // The controller returned here is a temporary that dies with the statement, so the store
        // exists with its full schema and this connection to it is closed before the lock is
        // taken.
        QVERIFY2(PersistenceController::open(path, error), qPrintable(error.description()));
    }
    if (obstacle == u"locked") {
        // A plain write lock leaves readers of a write-ahead-logging store alone, and opening a
        // current store could then get through. Keeping everyone out makes the open itself meet
        // the lock.
        lock = std::make_unique<WriteLock>(path, WriteLock::Reach::Everyone);
        QVERIFY(lock->isHeld());
    }

    ManualClock clock;
    StoreOpener opener(path, &clock);
    // The spy is in place before start(), so a signal sent from within the first attempt would be
    // counted too.
    QSignalSpy finished(&opener, &StoreOpener::finished);
    opener.start();
    if (letGoAfterMs >= 0) {
        clock.advance(letGoAfterMs);
        // After the first second the opener must still be trying, otherwise releasing the lock
        // would prove nothing.
        QVERIFY(!opener.isFinished());
        lock->release();
    }
    // A full wait covers both endings: the next retry after a release, and giving up when the lock
    // stays.
    clock.advance(StoreOpener::BusyWaitMs);
    QVERIFY(opener.isFinished());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(opener.attempts(), attempts);
    auto controller = opener.takeController();
    QCOMPARE(controller != nullptr, opens);
    if (opens) {
        QVERIFY(opener.error().isNull());
        QCOMPARE(controller->schemaVersion(), HistoryDatabase::SchemaVersion);
    } else {
        QVERIFY2(opener.error().description().contains(reason), qPrintable(opener.error().description()));
        // isBusy() separates a store worth waiting for from a broken one, and must be false for
        // the garbage file.
        QCOMPARE(opener.error().isBusy(), obstacle == u"locked");
    }
    // A timer left running would mean the opener goes on trying after it has reported its result.
    QCOMPARE(clock.activeTimers(), 0);
}

void TestHistoryStore::olderSchemaIsMigrated()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Model.sqlite"));
    // A file at version 0: SQLite's own empty database.
    runSql(path, {QStringLiteral("PRAGMA user_version = 0"), QStringLiteral("VACUUM")});
    // Confirms the starting point, so the version found after opening is the work of the
    // migration.
    QCOMPARE(StoreProbe(path).userVersion(), 0);

    StoreError error;
    auto controller = PersistenceController::open(path, error);
    QVERIFY2(controller, qPrintable(error.description()));
    QCOMPARE(controller->schemaVersion(), HistoryDatabase::SchemaVersion);
    // A migrated store has to take writes as well as report the right version, and the row serves
    // as a marker for the second open below.
    const auto entry = controller->viewContext()->insertSounddd();
    entry->setName(QStringLiteral("Rain"));
    QVERIFY(controller->viewContext()->save());
    // The first connection is closed before the file is opened again, so the second open starts
    // from what is on disk.
    controller.reset();

    // Opening a current file again changes nothing.
    controller = PersistenceController::open(path, error);
    QVERIFY(controller);
    StoreProbe probe(path);
    QCOMPARE(probe.userVersion(), HistoryDatabase::SchemaVersion);
    // The row written before is still there, so the second open did not build the table anew.
    QCOMPARE(probe.names(), QStringList{QStringLiteral("Rain")});
}

// The text of a row goes into the name, picture name, subtitle and URL alike, so the four text
// columns are tried with the same characters.
void TestHistoryStore::attributesAreStoredAsTyped_data()
{
    QTest::addColumn<QString>("text");
    // Pasted into a statement between single quotes, this text would end the literal and start a
    // statement of its own.
    QTest::newRow("single quotes and SQL") << QStringLiteral("Robert'); DROP TABLE Sounddd; --");
    QTest::newRow("double quotes and backslashes") << QStringLiteral("\"Rain\" on the 'roof' \\ \\\" ''");
    // These are the placeholder forms SQLite knows; inside a statement's text they would be taken
    // for parameters to bind.
    QTest::newRow("question marks and colons") << QStringLiteral("? ?1 :name @x $y");
    QTest::newRow("non-ASCII") << QStringLiteral("Pluie d'été — 雨 🌧");
    QTest::newRow("empty but present") << QString(QLatin1StringView(""));
    // The NUL sits in the middle, so the text after it survives only if the length is passed along
    // instead of stopping at a terminator.
    QTest::newRow("line breaks and NUL") << QStringLiteral("one\ntwo\r\nthree") + QChar(0) + QStringLiteral("four");
}

void TestHistoryStore::attributesAreStoredAsTyped()
{
    QFETCH(QString, text);
    StoreFixture store;
    QVERIFY(store.isOpen());

    const QUuid id = QUuid::createUuid();
    // A leap day with 125 milliseconds shows that neither the calendar date nor the fraction of
    // the second is lost on the way to disk and back.
    const QDateTime date = QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58, 125), Qt::UTC);
    {
        const auto entry = store.context()->insertSounddd();
        entry->setName(text);
        entry->setImageName(text);
        entry->setSubtitle(text);
        entry->setUrl(text);
        entry->setId(id);
        entry->setDate(date);
        store.context()->insertSounddd(); // every attribute absent
        QVERIFY(store.context()->save());
    }

    // Durable across a reopen, read back through the app's own listing.
    QVERIFY(store.reopen());
    HistoryListing listing(store.context(), QStringLiteral("date"));
    QCOMPARE(listing.count(), 2);
    const auto empty = listing.at(0); // an absent date sorts first
    const auto full = listing.at(1);
    QVERIFY(full->name().has_value());
    QCOMPARE(*full->name(), text);
    QCOMPARE(*full->imageName(), text);
    QCOMPARE(*full->subtitle(), text);
    QCOMPARE(*full->url(), text);
    QCOMPARE(*full->id(), id);
    QCOMPARE(*full->date(), date);
    QVERIFY(!empty->name() && !empty->imageName() && !empty->subtitle() && !empty->url() && !empty->id() && !empty->date());
    // Through get() an absent attribute is an invalid QVariant, not an empty string.
    QCOMPARE(listing.get(0).value(QStringLiteral("name")), QVariant());

    // On disk: a present empty text is '' and an absent one is NULL.
    StoreProbe probe(store.filePath());
    const auto rows = probe.rows();
    QCOMPARE(rows.size(), 2);
    // The probe returns rows in the order they were stored, so the filled entry is row 0 here
    // while the listing by date has it at 1.
    QCOMPARE(rows.at(0).name.isNull(), false);
    QCOMPARE(rows.at(0).name.toString(), text);
    QVERIFY(rows.at(1).name.isNull());
    QVERIFY(rows.at(1).date.isNull());
    // The table is still there after the row whose text contains a DROP TABLE statement.
    QCOMPARE(probe.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'Sounddd'")).toInt(), 1);
}

// Follows an entry through insert, change and delete, checking at each stage the context, the live
// listing and the file as another connection sees it. The listing is created before the first
// insert, so its counts show updates and not a fresh query.
void TestHistoryStore::pendingChangesAndSave()
{
    StoreFixture store;
    QVERIFY(store.isOpen());
    ObjectContext *context = store.context();
    HistoryListing listing(context, QStringLiteral("name"));

    QVERIFY(!context->hasChanges());
    QVERIFY(context->save()); // nothing pending

    const auto rain = context->insertSounddd();
    rain->setName(QStringLiteral("Rain"));
    QVERIFY(rain->isInserted());
    QVERIFY(context->hasChanges());
    // The pending insert is known to the context alone: the listing does not show it, and the file
    // does not hold it.
    QCOMPARE(listing.count(), 0);
    QVERIFY(StoreProbe(store.filePath()).rows().isEmpty());

    QVERIFY(context->save());
    QVERIFY(!rain->isInserted());
    QVERIFY(!context->hasChanges());
    QCOMPARE(listedNames(listing), QStringList{QStringLiteral("Rain")});
    QCOMPARE(StoreProbe(store.filePath()).names(), QStringList{QStringLiteral("Rain")});

    // A change is pending until saved.
    rain->setSubtitle(QStringLiteral("Soft"));
    QVERIFY(context->hasChanges());
    QVERIFY(StoreProbe(store.filePath()).rows().at(0).subtitle.isNull());
    QVERIFY(context->save());
    QCOMPARE(StoreProbe(store.filePath()).rows().at(0).subtitle.toString(), QStringLiteral("Soft"));

    // A deletion is pending until saved, then the entry leaves the context.
    context->deleteObject(rain);
    QVERIFY(rain->isDeleted());
    // Marked as deleted, the entry still keeps its row in the listing until the save.
    QCOMPARE(listing.count(), 1);
    QCOMPARE(StoreProbe(store.filePath()).rows().size(), 1);
    QVERIFY(context->save());
    QCOMPARE(listing.count(), 0);
    QVERIFY(StoreProbe(store.filePath()).rows().isEmpty());
    // The shared handle stays usable after the entry is gone, and a null context is how its holder
    // can tell.
    QCOMPARE(rain->context(), nullptr);

    // Inserting and deleting before a save stores nothing.
    const auto wind = context->insertSounddd();
    context->deleteObject(wind);
    // Insert and delete cancel out at once, so the context is clean, and the entry has left it,
    // without a save in between.
    QVERIFY(!context->hasChanges());
    QCOMPARE(wind->context(), nullptr);
}

void TestHistoryStore::rollbackDiscardsSinceLastSave()
{
    StoreFixture store;
    ObjectContext *context = store.context();
    // A seed text is the name, a slash and the picture name; "~" stands for an absent value, as in
    // the rows of listingOrder_data().
    QVERIFY(store.seed({QStringLiteral("Rain/rain"), QStringLiteral("Wind/wind")}));
    HistoryListing listing(context, QStringLiteral("imageName"));
    const auto rain = listing.at(0);
    const auto wind = listing.at(1);
    const auto rainId = rain->id();

    // An insert, a change and a deletion are left pending together, so one rollback has to undo
    // the three kinds.
    const auto fresh = context->insertSounddd();
    fresh->setName(QStringLiteral("Birds"));
    rain->setName(QStringLiteral("Storm"));
    context->deleteObject(wind);
    // The spy starts after the edits, so what it counts comes from the rollback: one signal for
    // the three undone changes.
    QSignalSpy changed(context, &ObjectContext::objectsDidChange);

    context->rollback();
    QCOMPARE(changed.size(), 1);
    QVERIFY(!context->hasChanges());
    QCOMPARE(*rain->name(), QStringLiteral("Rain"));
    QCOMPARE(rain->id(), rainId);
    QVERIFY(!wind->isDeleted());
    QCOMPARE(fresh->context(), nullptr);
    QVERIFY(!fresh->isInserted());

    // The discarded entry stays out even when touched and saved afterwards.
    fresh->setName(QStringLiteral("Birds again"));
    // The discarded entry no longer belongs to the context, so setting its name does not mark the
    // context as changed.
    QVERIFY(!context->hasChanges());
    QVERIFY(context->save());
    QCOMPARE(StoreProbe(store.filePath()).names(), (QStringList{QStringLiteral("Rain"), QStringLiteral("Wind")}));
    QCOMPARE(listedNames(listing), (QStringList{QStringLiteral("Rain"), QStringLiteral("Wind")}));

    // Only changes since the last successful save are undone.
    rain->setSubtitle(QStringLiteral("kept"));
    QVERIFY(context->save());
    rain->setSubtitle(QStringLiteral("dropped"));
    context->rollback();
    // The subtitle goes back to the value of the last save, not to the absent one it had when
    // seeded.
    QCOMPARE(*rain->subtitle(), QStringLiteral("kept"));
    QCOMPARE(StoreProbe(store.filePath()).rows().at(0).subtitle.toString(), QStringLiteral("kept"));

    // Nothing to discard, nothing announced.
    changed.clear();
    context->rollback();
    QCOMPARE(changed.size(), 0);
}

// A save that meets another writer must leave the context as it was, so that calling save() again
// is enough to finish the work.
void TestHistoryStore::lockedSaveFailsAndKeepsChangesPending()
{
    StoreFixture store;
    ObjectContext *context = store.context();
    QVERIFY(store.seed({QStringLiteral("Rain/rain"), QStringLiteral("Wind/wind")}));
    HistoryListing listing(context, QStringLiteral("imageName"));

    // Taken after seeding, because the seed has to write to the same file.
    WriteLock lock(store.filePath());
    QVERIFY(lock.isHeld());

    context->deleteObject(listing.at(0));
    // Row 1 is still "Wind" although row 0 was just deleted, since the listing does not move
    // before a save.
    listing.at(1)->setSubtitle(QStringLiteral("Gusts"));
    const auto birds = context->insertSounddd();
    birds->setName(QStringLiteral("Birds"));
    birds->setImageName(QStringLiteral("birds"));
    QSignalSpy countChanged(&listing, &HistoryListing::countChanged);

    StoreError error;
    QVERIFY(!context->save(&error));
    QCOMPARE(error.code(), QStringLiteral("5")); // SQLITE_BUSY
    QVERIFY2(error.description().contains(store.filePath()), qPrintable(error.description()));
    QVERIFY2(error.description().contains(QStringLiteral("locked")), qPrintable(error.description()));
    QVERIFY(error.localizedDescription().contains(QStringLiteral("could not be saved")));
    QVERIFY(context->hasChanges());
    QVERIFY(birds->isInserted());
    // The failed save leaves the listing on the last stored state: "Rain" is still shown and
    // "Birds" is not.
    QCOMPARE(listedNames(listing), (QStringList{QStringLiteral("Rain"), QStringLiteral("Wind")}));
    QCOMPARE(countChanged.size(), 0);

    // The same pending changes go through once the other writer is done.
    lock.release();
    QVERIFY(context->save(&error));
    QVERIFY(!context->hasChanges());
    // The listing sorts by picture name, so "birds" comes before "wind"; the probe below gives
    // stored order, where "Wind" is the older row.
    QCOMPARE(listedNames(listing), (QStringList{QStringLiteral("Birds"), QStringLiteral("Wind")}));
    StoreProbe probe(store.filePath());
    QCOMPARE(probe.names(), (QStringList{QStringLiteral("Wind"), QStringLiteral("Birds")}));
    QCOMPARE(probe.rows().at(0).subtitle.toString(), QStringLiteral("Gusts"));
    QCOMPARE(probe.integrityCheck(), QStringLiteral("ok"));
}

void TestHistoryStore::listingOrder_data()
{
    QTest::addColumn<QStringList>("seeded");
    QTest::addColumn<QString>("sortKey");
    QTest::addColumn<QStringList>("expected");

    // By picture name these give: none (Birds), "Rain" (rain), "birds" (no name), "rain" (Rain),
    // then "wind" twice, with Wind stored before Waves.
    const QStringList seeded = {
        QStringLiteral("Wind/wind"), QStringLiteral("rain/Rain"), QStringLiteral("Birds/~"),
        QStringLiteral("~/birds"), QStringLiteral("Rain/rain"), QStringLiteral("Waves/wind"),
    };
    // Nobody sets dates: every entry ties and insertion order decides.
    QTest::newRow("date: all tie") << seeded << "date"
                                   << QStringList{"Wind", "rain", "Birds", "", "Rain", "Waves"};
    // Absent first, then case-sensitive text order; ties by insertion.
    QTest::newRow("imageName") << seeded << "imageName"
                               << QStringList{"Birds", "rain", "", "Rain", "Wind", "Waves"};
    // Capital letters sort before small ones, so "rain" ends up after "Wind", and the entry
    // without a name leads as "".
    QTest::newRow("name") << seeded << "name"
                          << QStringList{"", "Birds", "Rain", "Waves", "Wind", "rain"};
    QTest::newRow("empty store") << QStringList() << "imageName" << QStringList();
}

void TestHistoryStore::listingOrder()
{
    QFETCH(QStringList, seeded);
    QFETCH(QString, sortKey);
    QFETCH(QStringList, expected);

    StoreFixture store;
    QVERIFY(store.seed(seeded));
    HistoryListing listing(store.context(), sortKey);
    QCOMPARE(listedNames(listing), expected);
    QCOMPARE(listing.rowCount(), expected.size());
    QCOMPARE(listing.count(), expected.size());

    // The same order after a reopen: it comes from the file, not from memory.
    QVERIFY(store.reopen());
    HistoryListing reopened(store.context(), sortKey);
    QCOMPARE(listedNames(reopened), expected);
}

void TestHistoryStore::listingFollowsSavesOnly()
{
    StoreFixture store;
    ObjectContext *context = store.context();
    QVERIFY(store.seed({QStringLiteral("B/b"), QStringLiteral("D/d")}));
    HistoryListing listing(context, QStringLiteral("imageName"));
    // The tester follows the model's signals during the whole test and fails it when they do not
    // fit the rows, for instance when a removal is announced with a wrong range.
    QAbstractItemModelTester tester(&listing, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy inserted(&listing, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&listing, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&listing, &QAbstractItemModel::modelReset);
    QSignalSpy moved(&listing, &QAbstractItemModel::rowsMoved);
    QSignalSpy countChanged(&listing, &HistoryListing::countChanged);
    QSignalSpy dataChanged(&listing, &QAbstractItemModel::dataChanged);

    const auto c = context->insertSounddd();
    c->setName(QStringLiteral("C"));
    c->setImageName(QStringLiteral("c"));
    context->deleteObject(listing.at(0));
    QCOMPARE(listing.count(), 2);
    // Neither the pending insert nor the pending deletion has produced a signal yet.
    QCOMPARE(inserted.size() + removed.size() + countChanged.size(), 0);

    QVERIFY(context->save());
    QCOMPARE(listedNames(listing), (QStringList{QStringLiteral("C"), QStringLiteral("D")}));
    QCOMPARE(removed.size(), 1);
    // Argument 1 of rowsRemoved and rowsInserted is the first row concerned. "B" leaves row 0 and
    // "C" takes row 0, before "D".
    QCOMPARE(removed.at(0).at(1).toInt(), 0);
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(inserted.at(0).at(1).toInt(), 0);
    QCOMPARE(reset.size(), 0);
    QCOMPARE(countChanged.size(), 0); // 2 before, 2 after

    // A change of the sort key's value moves the row, so views keep the rest.
    c->setImageName(QStringLiteral("z"));
    // "z" sorts after "d", so the entry goes from row 0 to row 1, reported as one move and not as
    // a removal and an insert.
    QVERIFY(context->save());
    QCOMPARE(listedNames(listing), (QStringList{QStringLiteral("D"), QStringLiteral("C")}));
    QCOMPARE(moved.size(), 1);
    QCOMPARE(reset.size(), 0);

    // A change elsewhere updates the rows in place.
    dataChanged.clear();
    c->setSubtitle(QStringLiteral("new"));
    QVERIFY(context->save());
    QCOMPARE(reset.size(), 0);
    QCOMPARE(moved.size(), 1);
    QVERIFY(dataChanged.size() >= 1);
    // The map from get() and the role read through data() are separate ways to the same value, and
    // both must show the saved text.
    QCOMPARE(listing.get(1).value(QStringLiteral("subtitle")).toString(), QStringLiteral("new"));
    QCOMPARE(listing.data(listing.index(1), HistoryListing::SubtitleRole).toString(), QStringLiteral("new"));

    // Out of range reads give nothing rather than failing.
    QVERIFY(listing.get(2).isEmpty());
    // With two rows the valid indexes are 0 and 1, so 2 and -1 test both edges.
    QVERIFY(listing.get(-1).isEmpty());
    QCOMPARE(listing.at(2), nullptr);

    // A listing outliving its context empties instead of dangling.
    store.close();
    QCOMPARE(listing.count(), 0);
    QCOMPARE(listing.context(), nullptr);
    // The entry handle outlives the store too and, like the listing, reports that it has no
    // context.
    QCOMPARE(c->context(), nullptr);
}

void TestHistoryStore::listingWithUnknownKeyIsEmpty()
{
    StoreFixture store;
    QVERIFY(store.seed({QStringLiteral("A/a")}));
    // Must be registered before the listing is made, which is when the warning comes. QtTest also
    // fails the test if the expected warning does not appear.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("sort by")));
    HistoryListing listing(store.context(), QStringLiteral("name; DROP TABLE Sounddd"));
    QCOMPARE(listing.count(), 0);
    // A listing that refused its key is not spoilt: setting a valid one fills it without building
    // a new listing.
    listing.setSortKey(QStringLiteral("name"));
    QCOMPARE(listing.count(), 1);
    // The stored row is untouched by the statement hidden in the sort key.
    QCOMPARE(StoreProbe(store.filePath()).rows().size(), 1);
}

void TestHistoryStore::longTextsAreReadCutToABound_data()
{
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<int>("length"); // of the stored text, in characters
    QTest::newRow("a million-character name") << "name" << 1000000;
    QTest::newRow("a ten-million-character subtitle") << "subtitle" << 10000000;
    // Two over the bound and not one, because the test builds its text from pairs of hex digits
    // and needs an even length.
    QTest::newRow("a picture name just over") << "imageName" << HistoryDatabase::MaxTextLength + 2;
    QTest::newRow("a name at the bound, whole") << "name" << HistoryDatabase::MaxTextLength;
}

// A row made by another program with a huge text reaches no listing (and no
// view) whole; the file keeps what it holds.
void TestHistoryStore::longTextsAreReadCutToABound()
{
    QFETCH(QString, attribute);
    QFETCH(int, length);

    StoreFixture store;
    QVERIFY(store.seed({QStringLiteral("Rain/rain")}));
    // An even length: hex() of length/2 zero bytes, each digit made an "x".
    QVERIFY(length % 2 == 0);
    // Written past the context by another connection, so the store is reopened below to read the
    // row from the file.
    runSql(store.filePath(), {QStringLiteral("INSERT INTO Sounddd (name, imageName, subtitle) VALUES ('Wind', 'wind', 'Gusts')"),
                              QStringLiteral("UPDATE Sounddd SET \"%1\" = replace(hex(zeroblob(%2)), '0', 'x') WHERE name = 'Wind'")
                                  .arg(attribute).arg(length / 2)});
    QVERIFY(store.reopen());
    // Neither row has a date, so they tie and stored order puts "Rain" at 0 and the long one at 1,
    // whichever attribute was made long.
    HistoryListing listing(store.context(), QStringLiteral("date"));
    QCOMPARE(listing.count(), 2);
    const QString shown = listing.get(1).value(attribute).toString();
    // A million characters come out as MaxTextLength of them, while a text exactly at the bound is
    // returned whole.
    QCOMPARE(shown, QString(qMin(length, HistoryDatabase::MaxTextLength), u'x'));
    QCOMPARE(listing.get(0).value(QStringLiteral("name")).toString(), QStringLiteral("Rain"));
    StoreProbe probe(store.filePath());
    // SQLite's length() counts characters of the stored text, so this shows that reading it cut
    // did not shorten it in the file.
    QCOMPARE(probe.scalar(QStringLiteral("SELECT max(length(\"%1\")) FROM Sounddd").arg(attribute)).toInt(), length);
}

void TestHistoryStore::atomicWorkReachesTheDiskTogether()
{
    StoreFixture store;
    ObjectContext *context = store.context();
    QVERIFY(store.seed({QStringLiteral("A/a")}));
    HistoryListing listing(context, QStringLiteral("imageName"));

    // The two saves inside the function share one transaction, and the file receives them when the
    // function returns. Another reader therefore goes from "A" straight to "B" and does not see
    // both or neither.
    bool ok = context->performAtomically([&] {
        const auto b = context->insertSounddd();
        b->setName(QStringLiteral("B"));
        b->setImageName(QStringLiteral("b"));
        QVERIFY(context->save());
        // Saved as far as the context and its listings go...
        QCOMPARE(listing.count(), 2);
        QVERIFY(!context->hasChanges());
        // ...but not yet visible to another reader of the file.
        QCOMPARE(StoreProbe(store.filePath()).rows().size(), 1);
        // Row 0 is "A", since its picture name "a" sorts before "b".
        context->deleteObject(listing.at(0));
        QVERIFY(context->save());
    });
    QVERIFY(ok);
    QCOMPARE(StoreProbe(store.filePath()).names(), QStringList{QStringLiteral("B")});

    // With another writer holding the file, each save fails on its own.
    WriteLock lock(store.filePath());
    QVERIFY(lock.isHeld());
    ok = context->performAtomically([&] {
        context->insertSounddd();
        QVERIFY(!context->save());
        // Without the rollback the refused insert would stay pending and the last check would find
        // changes.
        context->rollback();
    });
    // The result is true although the save inside failed: a failed save reports through its own
    // return value, and after the rollback no work is left to commit.
    QVERIFY(ok);
    QVERIFY(!context->hasChanges());
}

// Models and storage need no window system, so a core application is enough here.
QTEST_GUILESS_MAIN(TestHistoryStore)
#include "test_historystore.moc"
