// SPDX-License-Identifier: GPL-3.0-or-later
// recordListen and clearHistory on a real store: their console lines, the
// de-duplication, the dates and the cap, the failure paths with a locked or
// full file (a busy store tried again on the clock, a listen that could not
// be kept said once), and their use from QML.
#include "consolecapture.h"
#include "history/historylisting.h"
#include "history/listeninghistory.h"
#include "history/objectcontext.h"
#include "platform/base/manualclock.h"
#include "storefixture.h"
#include "storeprobe.h"
#include "writelock.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Names in listing order; "~" for an entry without a name.
QStringList listedNames(const HistoryListing &listing)
{
    QStringList names;
    // Reading the entries themselves keeps an absent name ("~") apart from an empty one (""),
    // which the test of recording an empty name relies on.
    for (const auto &entry : listing.entries())
        names.append(entry->name().value_or(QStringLiteral("~")));
    return names;
}

// Ids come from a fresh read of the file in stored order, so comparing two such lists also shows
// whether an entry was replaced by a new one of the same name.
QList<QUuid> storedIds(const QString &filePath)
{
    QList<QUuid> ids;
    for (const StoreProbe::Row &row : StoreProbe(filePath).rows())
        ids.append(QUuid::fromString(row.id.toString()));
    return ids;
}

// "B/b", "C/c", ... for `count` letters from `first`.
QStringList lettered(char first, int count)
{
    QStringList items;
    // 'B' and 3 give "B/b", "C/c", "D/d"; the small letter as picture name makes listing order
    // follow the alphabet.
    for (int i = 0; i < count; ++i) {
        const QChar letter = QChar::fromLatin1(char(first + i));
        items.append(QString(letter) + u'/' + letter.toLower());
    }
    return items;
}

// Keeps what stands before the first slash, so "B/b" becomes "B"; a name used in these tables must
// not contain a slash itself.
QStringList names(const QStringList &items)
{
    QStringList result;
    for (const QString &item : items)
        result.append(item.section(u'/', 0, 0));
    return result;
}

// Lets the store's file grow by no page: a small row still fits, a large one
// does not (SQLITE_FULL, as on a full disk).
bool fillUp(const StoreFixture &store)
{
    // The page limit belongs to a connection and is not stored in the file, so it has to be set on
    // the connection the store itself uses. The false argument fetches that connection without
    // trying to open it.
    QSqlQuery query(QSqlDatabase::database(store.controller()->connectionName(), false));
    if (!query.exec(QStringLiteral("PRAGMA page_count")) || !query.next())
        return false;
    const int pages = query.value(0).toInt();
    // The present size becomes the limit. Free space inside existing pages can still be used,
    // which is why a small row fits afterwards.
    return query.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages));
}

} // namespace

// QtTest uses one object for the whole run, so m_clock and m_history are shared and the time goes
// on from test to test; dates are therefore compared with m_clock.now() and not with fixed values.
// Tests that count timers, waiting listens or notices make their own clock and history instead.
class TestListeningHistory : public QObject
{
    Q_OBJECT

private slots:
    void recordListen_data();
    void recordListen();
    void dateListingKeepsRecordingOrder();
    void capRemovesTheOldestListen_data();
    void capRemovesTheOldestListen();
    void recordListenWhileLocked_data();
    void recordListenWhileLocked();
    void recordListenOnAFullStore();
    void aBusyStoreIsTriedAgain_data();
    void aBusyStoreIsTriedAgain();
    void aFullStoreIsSaidAtOnce();
    void clearHistory_data();
    void clearHistory();
    void clearHistoryWhileLockedStaysPending();
    void operationsWithoutContextDoNothing();
    void qmlViewUsesListingAndOperations();

private:
    // Records as the panel does, one minute after the listen before.
    void record(ObjectContext *context, HistoryListing *items, const QString &name, const QString &subtitle,
                const QString &imageName)
    {
        // The clock moves before the recording and not after it, so m_clock.now() is still the
        // date of the latest listen when record() returns.
        m_clock.advance(60 * 1000);
        m_history.recordListen(context, items, name, subtitle, imageName);
    }

    ManualClock m_clock{QDateTime(QDate(2026, 1, 1), QTime(8, 0), Qt::UTC)};
    // Declared after the clock because members are built in that order and destroyed in reverse,
    // so the history does not outlive the clock it points to.
    ListeningHistory m_history{&m_clock};
};

// The expected lines are what a recording prints: "Delete Object" for an older entry of the same
// name, then the number of entries left at the end.
void TestListeningHistory::recordListen_data()
{
    QTest::addColumn<QStringList>("seeded");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("imageName");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("after"); // names by imageName
    QTest::addColumn<bool>("kept");

    const QStringList nine = lettered('B', 9); // B/b .. J/j
    QTest::newRow("into an empty history") << QStringList() << "Rain" << "rain" << QStringList{"1"} << QStringList{"Rain"} << true;
    // Two entries, less the old "Rain", plus the new one, leave 2.
    QTest::newRow("same name replaces the older entry")
        << QStringList{"Rain/rain", "Wind/wind"} << "Rain" << "rain"
        << QStringList{"Delete Object", "2"} << QStringList{"Rain", "Wind"} << true;
    // Two of the three entries are named "Rain" and go, so two deletion lines come before the
    // count. The new one has picture "d" and sorts after "Wind" with "b".
    QTest::newRow("every older entry of the name goes")
        << QStringList{"Rain/a", "Wind/b", "Rain/c"} << "Rain" << "d"
        << QStringList{"Delete Object", "Delete Object", "2"} << QStringList{"Wind", "Rain"} << true;
    QTest::newRow("names compare case-sensitively")
        << QStringList{"rain/rain"} << "Rain" << "rain2"
        << QStringList{"2"} << QStringList{"rain", "Rain"} << true;
    QTest::newRow("names full of quotes match as typed")
        << QStringList{"O'Brien \"Storm\"; --/a"} << "O'Brien \"Storm\"; --" << "a"
        << QStringList{"Delete Object", "1"} << QStringList{"O'Brien \"Storm\"; --"} << true;
    // The recorded name is empty while the seeded entry has none at all. The two are not equal, so
    // nothing is deleted and the count is 3.
    QTest::newRow("entries without a name never match")
        << QStringList{"~/a", "Rain/rain"} << "" << "b"
        << QStringList{"3"} << QStringList{"~", "", "Rain"} << true;
    QTest::newRow("an entry without a name survives a recording")
        << QStringList{"~/a", "Rain/rain"} << "Rain" << "rain"
        << QStringList{"Delete Object", "2"} << QStringList{"~", "Rain"} << true;
    // Seeded entries carry no date, like a store from before dates were
    // recorded: the first stored is the oldest listen.
    QTest::newRow("nine and a new one: the oldest listen goes")
        << nine << "Aurora" << "a"
        << QStringList{"9"} << (QStringList{"Aurora"} + names(nine.mid(1))) << true;
    // Nine and one make ten, so "B", the first stored, goes. That the new entry is last in the
    // panel's order does not matter, because the cap goes by age. Removals for the cap print no
    // "Delete Object" line.
    QTest::newRow("nine and a new one sorting last by picture: it stays")
        << nine << "Zephyr" << "z"
        << QStringList{"9"} << (names(nine.mid(1)) + QStringList{"Zephyr"}) << true;
    // "E" is replaced, so the total stays at nine and the cap has nothing to remove. Its new
    // picture name "e2" still sorts between "d" and "f", which keeps the order of names.
    QTest::newRow("nine and a name already there: nothing else goes")
        << nine << "E" << "e2"
        << QStringList{"Delete Object", "9"} << names(nine) << true;
    // A store over the cap (another copy of the app, an older release) is
    // brought down to nine at the next listen, oldest first.
    QTest::newRow("ten already: down to nine")
        << lettered('B', 10) << "Aurora" << "a"
        << QStringList{"9"} << (QStringList{"Aurora"} + names(lettered('D', 8))) << true;
    // Twelve and one make 13, so the four oldest, B to E, go and F to M remain beside "Aurora".
    QTest::newRow("twelve already: down to nine")
        << lettered('B', 12) << "Aurora" << "a"
        << QStringList{"9"} << (QStringList{"Aurora"} + names(lettered('F', 8))) << true;
    // "M" is replaced, which leaves twelve; B, C and D then go as the oldest three, and E to L
    // stay together with the new "M".
    QTest::newRow("twelve already, one of them listened to again")
        << lettered('B', 12) << "M" << "m2"
        << QStringList{"Delete Object", "9"} << (names(lettered('E', 8)) + QStringList{"M"}) << true;
}

void TestListeningHistory::recordListen()
{
    QFETCH(QStringList, seeded);
    QFETCH(QString, name);
    QFETCH(QString, imageName);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, after);
    QFETCH(bool, kept);

    StoreFixture store;
    QVERIFY(store.isOpen());
    QVERIFY(store.seed(seeded));
    HistoryListing items(store.context(), QStringLiteral("imageName"));
    // Taken before the recording, so the id of the new entry can be checked against those already
    // in use.
    const QList<QUuid> idsBefore = storedIds(store.filePath());

    const QStringList printed = captureConsole([&] {
        record(store.context(), &items, name, name + QStringLiteral(" sub"), imageName);
    });
    const QDateTime listenedAt = m_clock.now();
    QCOMPARE(printed, lines);
    QCOMPARE(listedNames(items), after);
    QVERIFY(!store.context()->hasChanges());

    std::shared_ptr<Sounddd> recorded;
    for (const auto &entry : items.entries()) {
        // An optional without a value equals no string, so entries lacking a name or picture are
        // passed over here.
        if (entry->imageName() == imageName && entry->name() == name)
            recorded = entry;
    }
    QCOMPARE(recorded != nullptr, kept);
    if (recorded) {
        QCOMPARE(*recorded->subtitle(), name + QStringLiteral(" sub"));
        QVERIFY(recorded->id().has_value());
        QCOMPARE(recorded->id()->version(), QUuid::Random);
        // A repeated listen is a new entry with an id of its own, not the old entry moved to a
        // later date.
        QVERIFY(!idsBefore.contains(*recorded->id()));
        QCOMPARE(recorded->date(), std::optional<QDateTime>(listenedAt));
    }

    // What the listing shows is what the file holds, after a reopen too.
    StoreProbe probe(store.filePath());
    // A separate connection must find as many rows as the listing shows, so neither a replaced
    // entry nor one removed by the cap is left behind in the file.
    QCOMPARE(probe.rows().size(), after.size());
    QCOMPARE(probe.integrityCheck(), QStringLiteral("ok"));
    QVERIFY(store.reopen());
    HistoryListing reopened(store.context(), QStringLiteral("imageName"));
    QCOMPARE(listedNames(reopened), after);
}

void TestListeningHistory::dateListingKeepsRecordingOrder()
{
    StoreFixture store;
    QVERIFY(store.isOpen());
    // Two listings on one context: the recording is handed the panel's, and the one by date has to
    // follow through the context's saves.
    HistoryListing panel(store.context(), QStringLiteral("imageName"));
    HistoryListing home(store.context(), QStringLiteral("date"));
    captureConsole([&] {
        // The second "Rain" removes the first, so its date is that of the fourth listen and it
        // moves behind "Wind".
        for (const QString &name : {QStringLiteral("Rain"), QStringLiteral("Birds"), QStringLiteral("Wind"), QStringLiteral("Rain")})
            record(store.context(), &panel, name, name, name.toLower());
    });
    // Oldest first; Home shows it reversed, newest first.
    QCOMPARE(listedNames(home), (QStringList{QStringLiteral("Birds"), QStringLiteral("Wind"), QStringLiteral("Rain")}));
    QCOMPARE(listedNames(panel), (QStringList{QStringLiteral("Birds"), QStringLiteral("Rain"), QStringLiteral("Wind")}));
}

void TestListeningHistory::capRemovesTheOldestListen_data()
{
    QTest::addColumn<QStringList>("undated"); // stored before dates were recorded
    QTest::addColumn<QStringList>("listened"); // then recorded in this order
    QTest::addColumn<QStringList>("after");    // names oldest listen first

    // By picture name the new sound sorts last, and "Wind" first.
    const QStringList nine = {"Wind/wind", "Birds/birds", "Rain/rain", "Fire/fire", "Train/train",
                              "Waves/waves", "City/city", "Owl/owl", "Snow/snow"};
    // The tenth listen pushes out "Wind", the first one recorded, although its picture name sorts
    // near the end.
    QTest::newRow("the first listened goes, the new one stays")
        << QStringList() << (nine + QStringList{"Zen/zen"})
        << (names(nine.mid(1)) + QStringList{"Zen"});
    // Hearing "Wind" again keeps the total at nine and makes it the newest but for "Zen"; "Birds"
    // is then the oldest and goes.
    QTest::newRow("listening again makes a sound the newest")
        << QStringList() << (nine + QStringList{"Wind/wind", "Zen/zen"})
        << (names(nine.mid(2)) + QStringList{"Wind", "Zen"});
    // Two undated and seven dated entries are nine, so "Zen" makes ten and one has to go: "Attic",
    // the first of the undated ones.
    QTest::newRow("undated entries are older than any dated one, in stored order")
        << QStringList{"Attic/attic", "Boat/boat"} << (nine.mid(0, 7) + QStringList{"Zen/zen"})
        << (QStringList{"Boat"} + names(nine.mid(0, 7)) + QStringList{"Zen"});
    // Twelve and one make 13, so four go: Wind, Birds, Rain and Fire, the first four stored.
    QTest::newRow("a store over the cap loses its oldest down to nine")
        << (nine + QStringList{"Attic/attic", "Boat/boat", "Cave/cave"}) << QStringList{"Zen/zen"}
        << (names(nine.mid(4)) + QStringList{"Attic", "Boat", "Cave", "Zen"});
}

void TestListeningHistory::capRemovesTheOldestListen()
{
    QFETCH(QStringList, undated);
    QFETCH(QStringList, listened);
    QFETCH(QStringList, after);

    StoreFixture store;
    QVERIFY(store.seed(undated));
    // The recording gets the listing sorted by picture name, so the right result shows that the
    // cap does not simply take the first or last row of the listing it is given.
    HistoryListing panel(store.context(), QStringLiteral("imageName"));
    HistoryListing home(store.context(), QStringLiteral("date"));
    captureConsole([&] {
        for (const QString &item : listened)
            record(store.context(), &panel, item.section(u'/', 0, 0), QString(), item.section(u'/', 1));
    });
    QCOMPARE(listedNames(home), after);
    // Every listen of this run carries its own time, oldest first.
    QDateTime previous;
    // The invalid starting value lets the first dated entry pass; from then on each dated entry
    // must be later than the one before, so equal times fail as well.
    for (const auto &entry : home.entries()) {
        if (!entry->date())
            continue;
        QVERIFY(!previous.isValid() || *entry->date() > previous);
        previous = *entry->date();
    }
    // After the loop this is the date of the last row, which must be the listen recorded last.
    QCOMPARE(previous, m_clock.now());

    // The same order from the file, after a reopen.
    QVERIFY(store.reopen());
    HistoryListing reopened(store.context(), QStringLiteral("date"));
    QCOMPARE(listedNames(reopened), after);
}

// The seeded entries must survive these rows untouched, so there is no column for the result: it
// is compared with the state before.
void TestListeningHistory::recordListenWhileLocked_data()
{
    QTest::addColumn<QStringList>("seeded");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("lines"); // "<failed>" stands for the failure line

    // Nothing was recorded, so no count follows the failure.
    QTest::newRow("empty history") << QStringList() << "Rain" << QStringList{"<failed>"};
    // The line for the deleted entry appears although the save then fails, so it tells of the
    // attempt and not of a deletion on disk.
    QTest::newRow("name already there")
        << QStringList{"Rain/rain", "Wind/wind"} << "Rain" << QStringList{"Delete Object", "<failed>"};
    // The cap's deletion fails as well, and is rolled back.
    QTest::newRow("ten entries") << lettered('B', 10) << "Aurora" << QStringList{"<failed>", "<failed>"};
}

void TestListeningHistory::recordListenWhileLocked()
{
    QFETCH(QStringList, seeded);
    QFETCH(QString, name);
    QFETCH(QStringList, lines);

    StoreFixture store;
    QVERIFY(store.seed(seeded));
    HistoryListing items(store.context(), QStringLiteral("imageName"));
    const QStringList before = listedNames(items);
    const QList<QUuid> idsBefore = storedIds(store.filePath());

    // Seeding and the first reading of the ids come before the lock, so the recording is the one
    // write that meets it.
    WriteLock lock(store.filePath());
    QVERIFY(lock.isHeld());
    const QStringList printed = captureConsole([&] {
        record(store.context(), &items, name, name, name.toLower());
    });
    const QString failed = QStringLiteral("Failed to save context Could not save the listening history %1: database is locked (SQLite error 5)")
                               .arg(store.filePath());
    // The expected text contains the store's path, which is known only once the fixture exists, so
    // the table carries a placeholder.
    lines.replaceInStrings(QStringLiteral("<failed>"), failed);
    QCOMPARE(printed, lines);

    // Rolled back: nothing pending, nothing of the recording anywhere.
    QVERIFY(!store.context()->hasChanges());
    QCOMPARE(listedNames(items), before);
    lock.release();
    // With the lock gone, a save would carry out whatever was still pending. Finding the same ids
    // afterwards shows that no deletion or insert was left behind.
    QVERIFY(store.context()->save());
    QCOMPARE(storedIds(store.filePath()), idsBefore);
}

void TestListeningHistory::recordListenOnAFullStore()
{
    StoreFixture store;
    QVERIFY(store.seed({QStringLiteral("Rain/rain")}));
    HistoryListing items(store.context(), QStringLiteral("imageName"));
    // The limit is set after seeding, so the store holds one entry and cannot grow beyond it.
    QVERIFY(fillUp(store));
    // Eight characters 4096 times make 32768, which need new pages, while the empty entry stored
    // before the name is set fits into an existing one.
    const QString longName = QStringLiteral("Thunder ").repeated(4096);

    // Inside the recording's joint transaction the empty entry was saved;
    // naming it fails, SQLite undoes the transaction, and the context falls
    // back to what the file holds, so nothing of the recording remains.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("undone by SQLite.*database or disk is full")));
    const QStringList printed = captureConsole([&] {
        record(store.context(), &items, longName, QStringLiteral("Storm"), QStringLiteral("thunder"));
    });
    const QString full = QStringLiteral("The listening history could not be saved (%1): database or disk is full.").arg(store.filePath());
    // One line for the failure and no "Delete Object" or count, since no older entry has that name
    // and the recording was undone.
    QCOMPARE(printed, QStringList{full}); // no count for a recording that is not there
    QCOMPARE(listedNames(items), QStringList{QStringLiteral("Rain")});
    QVERIFY(!store.context()->hasChanges());
    StoreProbe probe(store.filePath());
    QCOMPARE(probe.names(), QStringList{QStringLiteral("Rain")});
    QCOMPARE(probe.integrityCheck(), QStringLiteral("ok"));

    // A recording that fits still works on the same connection.
    const QStringList next = captureConsole([&] {
        // The page limit is still in force; the transaction that SQLite ended must not keep the
        // connection from starting the next one.
        record(store.context(), &items, QStringLiteral("Wind"), QStringLiteral("Gusts"), QStringLiteral("wind"));
    });
    QCOMPARE(next, QStringList{QStringLiteral("2")});
    QCOMPARE(StoreProbe(store.filePath()).names(), (QStringList{QStringLiteral("Rain"), QStringLiteral("Wind")}));
}

// The seeded store holds "Rain" and "Wind", so the first listen that gets through is counted as 3.
// Lines printed while the lock is held are checked in the test itself and are not in this table.
void TestListeningHistory::aBusyStoreIsTriedAgain_data()
{
    QTest::addColumn<QStringList>("listens");   // name/image, recorded a second apart
    QTest::addColumn<int>("letGoAfterMs");      // the other writer lets go; -1: never
    QTest::addColumn<QStringList>("laterLines"); // printed by the retries
    QTest::addColumn<QStringList>("stored");     // names in the file at the end
    QTest::addColumn<QString>("notice");         // "<locked>" for the busy store's sentence

    QTest::newRow("let go within the wait: kept")
        << QStringList{"Birds/birds"} << 2000 << QStringList{"3"}
        << QStringList{"Rain", "Wind", "Birds"} << QString();
    // Both listens are stored by the retries in the order they were made, which gives the counts 3
    // and 4.
    QTest::newRow("two listens wait, and are kept in order")
        << QStringList{"Birds/birds", "Owl/owl"} << 4000 << QStringList{"3", "4"}
        << QStringList{"Rain", "Wind", "Birds", "Owl"} << QString();
    // The waiting listens are not merged: the first is stored and counted, then the second deletes
    // it and takes its place, so the count is 3 twice.
    QTest::newRow("a listen again of a waiting one replaces it")
        << QStringList{"Birds/birds", "Birds/birds2"} << 1000 << QStringList{"3", "Delete Object", "3"}
        << QStringList{"Rain", "Wind", "Birds"} << QString();
    // Nothing is printed while waiting or on giving up; the notice is where the lost listen is
    // told.
    QTest::newRow("held past the wait: said once")
        << QStringList{"Birds/birds"} << -1 << QStringList()
        << QStringList{"Rain", "Wind"} << "\"Birds\" could not be added to Recently listened. <locked>";
}

// Another writer holding the store when a listen is recorded: the listen
// waits, on the clock, and is stored when the writer lets go, with the date
// it was listened at; after ten seconds it is given up and said once.
void TestListeningHistory::aBusyStoreIsTriedAgain()
{
    QFETCH(QStringList, listens);
    QFETCH(int, letGoAfterMs);
    QFETCH(QStringList, laterLines);
    QFETCH(QStringList, stored);
    QFETCH(QString, notice);

    StoreFixture store;
    QVERIFY(store.seed({QStringLiteral("Rain/rain"), QStringLiteral("Wind/wind")}));
    ManualClock clock;
    // A history and clock of its own, so waiting listens, notices and timers of other tests do not
    // enter the counts.
    ListeningHistory history(&clock);
    QSignalSpy noticed(&history, &ListeningHistory::noticeChanged);
    HistoryListing items(store.context(), QStringLiteral("imageName"));
    HistoryListing byDate(store.context(), QStringLiteral("date"));

    WriteLock lock(store.filePath());
    QVERIFY(lock.isHeld());
    QList<QDateTime> listenedAt;
    const QStringList first = captureConsole([&] {
        for (const QString &listen : listens) {
            // Noted before the clock moves on, for the comparison with the stored dates at the
            // end.
            listenedAt.append(clock.now().toUTC());
            history.recordListen(store.context(), &items, listen.section(u'/', 0, 0), QString(), listen.section(u'/', 1));
            clock.advance(1000); // a second to the next listen
        }
    });
    // The first try of the first listen says what failed; the others wait.
    QCOMPARE(first.size(), 1);
    QVERIFY2(first.first().startsWith(QStringLiteral("Failed to save context ")) && first.first().endsWith(QStringLiteral("database is locked (SQLite error 5)")),
             qPrintable(first.first()));
    // Reading works while the other writer holds its lock, and shows that nothing has reached the
    // file.
    QCOMPARE(StoreProbe(store.filePath()).names(), (QStringList{QStringLiteral("Rain"), QStringLiteral("Wind")}));
    // A waiting listen is held by the history and not as a pending change, so an unrelated save
    // cannot store it by accident.
    QVERIFY(!store.context()->hasChanges());

    QStringList later;
    if (letGoAfterMs >= 0) {
        QCOMPARE(history.waitingListens(), listens.size());
        later += captureConsole([&] { clock.advance(letGoAfterMs); });
        QCOMPARE(history.waitingListens(), listens.size()); // still busy: tried quietly
        lock.release();
        // The lock is released between two tries, so one full interval is sure to contain the next
        // one.
        later += captureConsole([&] { clock.advance(ListeningHistory::RetryIntervalMs); });
    } else {
        // The clock already moved on by a second after the listen, so a full wait from here goes
        // past its end.
        later += captureConsole([&] { clock.advance(ListeningHistory::BusyWaitMs); });
    }
    QCOMPARE(later, laterLines);
    QCOMPARE(history.waitingListens(), 0);
    QCOMPARE(StoreProbe(store.filePath()).names(), stored);
    // The seeded entries have no date and come first; the retried listens follow in the order they
    // were listened to, which here equals stored order.
    QCOMPARE(listedNames(byDate), stored);

    notice.replace(QStringLiteral("<locked>"),
                   QStringLiteral("The listening history could not be saved (%1): database is locked.").arg(store.filePath()));
    QCOMPARE(history.notice(), notice);
    // The signal comes once when the listen is given up, and not at all when the retries succeed.
    QCOMPARE(noticed.count(), notice.isEmpty() ? 0 : 1);
    // Each listen kept carries the moment it was listened at, not the retry's.
    for (const auto &entry : byDate.entries()) {
        // Name and picture are joined again to find the listen: "Birds/birds2" is at 1, so its
        // date must be the second time noted. Seeded entries are not in the list, give -1 and are
        // skipped.
        const qsizetype at = listens.lastIndexOf(*entry->name() + u'/' + *entry->imageName());
        if (at >= 0)
            QCOMPARE(entry->date(), std::optional<QDateTime>(listenedAt.at(at)));
    }
    // Nothing is left to try.
    QCOMPARE(captureConsole([&] { clock.advance(ListeningHistory::BusyWaitMs); }), QStringList());
    QCOMPARE(clock.activeTimers(), 0);
}

// A full disk is no busy store: the listen is said at once, and the next
// listen that fits is kept.
void TestListeningHistory::aFullStoreIsSaidAtOnce()
{
    StoreFixture store;
    QVERIFY(store.seed({QStringLiteral("Rain/rain")}));
    ManualClock clock;
    ListeningHistory history(&clock);
    HistoryListing items(store.context(), QStringLiteral("imageName"));
    QVERIFY(fillUp(store));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("undone by SQLite.*database or disk is full")));
    captureConsole([&] {
        history.recordListen(store.context(), &items, QStringLiteral("Thunder ").repeated(4096), QString(), QStringLiteral("thunder"));
    });
    // Only the end is compared, so the test does not settle how the very long name is shown at the
    // start of the notice.
    QVERIFY2(history.notice().endsWith(QStringLiteral("could not be added to Recently listened. "
                                                      "The listening history could not be saved (%1): database or disk is full.")
                                           .arg(store.filePath())),
             qPrintable(history.notice()));
    // The listen is not queued, as waiting would not make room, and no retry timer is running.
    QCOMPARE(history.waitingListens(), 0);
    QCOMPARE(clock.activeTimers(), 0);

    history.dismissNotice();
    QCOMPARE(history.notice(), QString());
    // The store is still at its page limit, but this short entry fits, so the count is 2 and no
    // new notice appears.
    QCOMPARE(captureConsole([&] {
                 history.recordListen(store.context(), &items, QStringLiteral("Wind"), QString(), QStringLiteral("wind"));
             }),
             QStringList{QStringLiteral("2")});
    QCOMPARE(history.notice(), QString());
}

void TestListeningHistory::clearHistory_data()
{
    QTest::addColumn<QStringList>("seeded");
    QTest::newRow("empty") << QStringList();
    QTest::newRow("one") << QStringList{"Rain/rain"};
    // Eight lettered entries and one with neither name nor picture make nine, the most that a
    // recording leaves in the store.
    QTest::newRow("nine, one without a name") << (lettered('B', 8) + QStringList{"~/~"});
}

void TestListeningHistory::clearHistory()
{
    QFETCH(QStringList, seeded);
    StoreFixture store;
    QVERIFY(store.seed(seeded));
    HistoryListing items(store.context(), QStringLiteral("date"));
    QCOMPARE(items.count(), seeded.size());

    const QStringList printed = captureConsole([&] { m_history.clearHistory(store.context(), &items); });
    // One line for each entry removed, the nameless one included, and none for an empty history.
    QCOMPARE(printed, QStringList(seeded.size(), QStringLiteral("Deleted!!")));
    QCOMPARE(items.count(), 0);
    QVERIFY(StoreProbe(store.filePath()).rows().isEmpty());
}

// Clearing treats a failed save differently from recording: the deletions are kept in the context
// instead of being rolled back, and a later save completes them.
void TestListeningHistory::clearHistoryWhileLockedStaysPending()
{
    StoreFixture store;
    QVERIFY(store.seed({QStringLiteral("Rain/rain"), QStringLiteral("Wind/wind"), QStringLiteral("Birds/birds")}));
    HistoryListing home(store.context(), QStringLiteral("date"));
    HistoryListing panel(store.context(), QStringLiteral("imageName"));

    WriteLock lock(store.filePath());
    QVERIFY(lock.isHeld());
    QStringList printed = captureConsole([&] { m_history.clearHistory(store.context(), &home); });
    // "Deleted!!" is printed for deletions that were saved, so a refused save prints nothing.
    QCOMPARE(printed, QStringList());
    // The listing still shows the three entries, because it follows saves and not pending
    // deletions.
    QCOMPARE(home.count(), 3);
    QVERIFY(store.context()->hasChanges());
    QCOMPARE(StoreProbe(store.filePath()).rows().size(), 3);

    // The next save that succeeds carries the deletions along.
    lock.release();
    printed = captureConsole([&] {
        record(store.context(), &panel, QStringLiteral("Waves"), QStringLiteral("Waves"), QStringLiteral("waves"));
    });
    // The three old entries are gone by the time of the count, so the new one is counted alone.
    QCOMPARE(printed, QStringList{QStringLiteral("1")});
    QCOMPARE(StoreProbe(store.filePath()).names(), QStringList{QStringLiteral("Waves")});
    // This listing was not passed to the recording and still follows, since both belong to the
    // same context.
    QCOMPARE(listedNames(home), QStringList{QStringLiteral("Waves")});
}

void TestListeningHistory::operationsWithoutContextDoNothing()
{
    StoreFixture store;
    QVERIFY(store.seed({QStringLiteral("Rain/rain")}));
    HistoryListing items(store.context(), QStringLiteral("date"));
    // Both warnings have to appear, or QtTest fails the test for a message that was expected and
    // did not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("recordListen needs")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("clearHistory needs")));
    const QStringList printed = captureConsole([&] {
        // Each call lacks a different argument: the recording has no context, the clearing has no
        // listing.
        record(nullptr, &items, QStringLiteral("Rain"), QString(), QString());
        m_history.clearHistory(store.context(), nullptr);
    });
    QCOMPARE(printed, QStringList());
    QCOMPARE(StoreProbe(store.filePath()).rows().size(), 1);
}

// Checks that the context, the listing and the history can be used from QML: as property types, as
// a model with named roles, and through calls that pass a listing created in QML back to C++.
void TestListeningHistory::qmlViewUsesListingAndOperations()
{
    StoreFixture store;
    QVERIFY(store.isOpen());
    QQmlEngine engine;
    // The Hushvale module is looked up in the program's own resources.
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    // The view holds two listings of one store: recording is given the one by picture name,
    // clearing the one by date, which also feeds the Repeater.
    component.setData(R"(
        import QtQuick
        import Hushvale
        Item {
            id: root
            required property ObjectContext store
            required property ListeningHistory history
            property alias shown: repeater.count
            HistoryListing { id: panelItems; context: root.store; sortKey: "imageName" }
            Repeater {
                id: repeater
                model: HistoryListing { id: homeItems; context: root.store; sortKey: "date" }
                delegate: Item { property string line: model.name + "|" + model.imageName + "|" + model.subtitle }
            }
            function record(name, subtitle, image) { history.recordListen(root.store, panelItems, name, subtitle, image) }
            function clear() { history.clearHistory(root.store, homeItems) }
            function lineAt(i) { return repeater.itemAt(i).line }
            function nameAt(i) { return homeItems.get(i).name }
            function counts() { return panelItems.count + "/" + homeItems.count }
        })", QUrl::fromLocalFile(store.folderPath() + QStringLiteral("/HistoryView.qml")));
    QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    // The store and the history are required properties, so they must be supplied at creation;
    // setting them afterwards would be too late. The root is declared after the engine and the
    // store and is therefore destroyed before them.
    std::unique_ptr<QObject> root(component.createWithInitialProperties({{QStringLiteral("store"), QVariant::fromValue(store.context())},
                                                                            {QStringLiteral("history"), QVariant::fromValue(&m_history)}}));
    QVERIFY2(root, qPrintable(component.errorString()));
    QCOMPARE(root->property("shown").toInt(), 0);

    QStringList printed = captureConsole([&] {
        // Functions written in QML without parameter types take QVariant, so the arguments are
        // wrapped as such. This path does not go through the C++ record() helper, so the clock
        // stands still between the two listens, and "Rain" must still come first by date.
        QMetaObject::invokeMethod(root.get(), "record", Q_ARG(QVariant, QStringLiteral("Rain")),
                                  Q_ARG(QVariant, QStringLiteral("Soft rain")), Q_ARG(QVariant, QStringLiteral("rain")));
        QMetaObject::invokeMethod(root.get(), "record", Q_ARG(QVariant, QStringLiteral("Wind")),
                                  Q_ARG(QVariant, QStringLiteral("Gusts")), Q_ARG(QVariant, QStringLiteral("wind")));
    });
    QCOMPARE(printed, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // The check is repeated while events are processed, which gives the Repeater time to create
    // its items.
    QTRY_COMPARE(root->property("shown").toInt(), 2);
    QVariant line;
    // Row 1 is the later listen; the line shows that name, picture name and subtitle reach a
    // delegate under their role names.
    QMetaObject::invokeMethod(root.get(), "lineAt", Q_RETURN_ARG(QVariant, line), Q_ARG(QVariant, 1));
    QCOMPARE(line.toString(), QStringLiteral("Wind|wind|Gusts"));
    QVariant name;
    QMetaObject::invokeMethod(root.get(), "nameAt", Q_RETURN_ARG(QVariant, name), Q_ARG(QVariant, 0));
    QCOMPARE(name.toString(), QStringLiteral("Rain"));

    printed = captureConsole([&] { QMetaObject::invokeMethod(root.get(), "clear"); });
    QCOMPARE(printed, (QStringList{QStringLiteral("Deleted!!"), QStringLiteral("Deleted!!")}));
    QTRY_COMPARE(root->property("shown").toInt(), 0);
    QVariant counts;
    QMetaObject::invokeMethod(root.get(), "counts", Q_RETURN_ARG(QVariant, counts));
    // The clearing was given the listing by date, yet the panel's listing is empty too.
    QCOMPARE(counts.toString(), QStringLiteral("0/0"));
}

// Qt Quick items need a GUI application, unlike the store tests, which run on a core one.
QTEST_MAIN(TestListeningHistory)
#include "test_listeninghistory.moc"
