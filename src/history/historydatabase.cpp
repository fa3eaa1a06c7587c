// SPDX-License-Identifier: GPL-3.0-or-later
#include "historydatabase.h"

#include "historylog.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <limits>

namespace {

// Migration i takes the file from user_version i to i + 1. Released steps are
// never edited; a new release appends one.
const QList<QStringList> &migrations()
{
    // Built on first call, so SchemaVersion can count the steps during static initialisation
    // whatever the order.
    static const QList<QStringList> steps = {
        {
            // pk orders ties by insertion; AUTOINCREMENT never reuses a key.
            QStringLiteral("CREATE TABLE Sounddd ("
                           " pk INTEGER PRIMARY KEY AUTOINCREMENT,"
                           " \"date\" INTEGER,"      // milliseconds since the epoch, UTC
                           " \"id\" TEXT,"           // UUID without braces
                           " imageName TEXT,"
                           " name TEXT,"
                           " subtitle TEXT,"
                           " url TEXT)"),
        },
        {
            // One row per focus-timer period. The start is kept as UTC
            // milliseconds with the offset the clock had then, so the day a
            // period counts toward never moves with a later time zone.
            QStringLiteral("CREATE TABLE FocusPeriod ("
                           " pk INTEGER PRIMARY KEY AUTOINCREMENT,"
                           " startUtcMs INTEGER NOT NULL,"
                           " offsetSeconds INTEGER NOT NULL,"
                           " plannedSeconds INTEGER NOT NULL CHECK (plannedSeconds >= 0),"
                           " countedSeconds INTEGER NOT NULL CHECK (countedSeconds >= 0),"
                           " kind TEXT NOT NULL CHECK (kind IN ('work', 'break', 'long break')),"
                           " completed INTEGER NOT NULL CHECK (completed IN (0, 1)),"
                           " sound TEXT)"),
            QStringLiteral("CREATE INDEX FocusPeriodByStart ON FocusPeriod (startUtcMs)"),
        },
        {
            // Saved mixes: a row per mix and a row per voice, so that SQLite
            // itself keeps a name unique, a level within 0..1 and a sound to
            // one voice of a mix, and a replacement or a rename touches only
            // the rows it changes (a JSON text per mix would leave all of
            // that to the code and to every tool that edits the file).
            // pk is the order mixes are shown in: the order they were first
            // saved; AUTOINCREMENT never hands a removed mix's key to a new
            // one, and a rename or a replacement keeps the row.
            QStringLiteral("CREATE TABLE Mix ("
                           " pk INTEGER PRIMARY KEY AUTOINCREMENT,"
                           " name TEXT NOT NULL UNIQUE CHECK (length(name) > 0))"),
            // position 0 is the main sound.
            QStringLiteral("CREATE TABLE MixVoice ("
                           " mix INTEGER NOT NULL REFERENCES Mix (pk),"
                           " position INTEGER NOT NULL CHECK (position >= 0),"
                           " sound TEXT NOT NULL,"
                           " level REAL NOT NULL CHECK (level >= 0 AND level <= 1),"
                           " PRIMARY KEY (mix, position),"
                           " UNIQUE (mix, sound))"),
        },
    };
    return steps;
}

// Texts are read cut to a bound: an entry holds a catalogue name, a picture
// name, a subtitle and a UUID, all short; a row made elsewhere with a
// million-character name must not reach a view (or memory) whole. A text
// short enough in bytes is read as it is (substr() would stop at a NUL).
QString boundedText(const char *column)
{
    // The test counts bytes while substr() counts characters, so a longer text keeps its first
    // MaxTextLength characters, not bytes. A NULL fails the comparison, goes to substr() and stays
    // NULL, which readers rely on to tell absent from empty.
    return QStringLiteral("CASE WHEN length(CAST(%1 AS BLOB)) <= %2 THEN %1 ELSE substr(%1, 1, %2) END")
        .arg(QLatin1StringView(column)).arg(HistoryDatabase::MaxTextLength);
}

// readRow() takes these columns by number: pk is 0, date 1, id 2, up to url at 6. The text ends at
// the table name because holdsEntries() and fetchAll() append their own clauses to it.
const QString SelectColumns = QStringLiteral("SELECT pk, \"date\", %1, %2, %3, %4, %5 FROM Sounddd")
                                  .arg(boundedText("\"id\""), boundedText("imageName"), boundedText("name"),
                                       boundedText("subtitle"), boundedText("url"));

// Keeps absent and empty apart in the file. A null QString inside the optional would bind as NULL
// by itself and come back from readText() as absent.
QVariant textParameter(const std::optional<QString> &value)
{
    if (!value)
        return QVariant(QMetaType::fromType<QString>()); // binds NULL
    if (value->isNull())
        return QVariant(QString(QLatin1StringView(""))); // present but empty: binds '', not NULL
    return QVariant(*value);
}

// Binds by position, in the order date, id, imageName, name, subtitle, url. Both the UPDATE and
// the INSERT in apply() list their columns in this order, and the UPDATE adds the key after them;
// a change here must be made in both.
void bindValues(QSqlQuery &query, const Sounddd::Values &values)
{
    query.addBindValue(values.date ? QVariant(values.date->toMSecsSinceEpoch()) : QVariant(QMetaType::fromType<qlonglong>()));
    query.addBindValue(textParameter(values.id ? std::optional<QString>(values.id->toString(QUuid::WithoutBraces)) : std::nullopt));
    query.addBindValue(textParameter(values.imageName));
    query.addBindValue(textParameter(values.name));
    query.addBindValue(textParameter(values.subtitle));
    query.addBindValue(textParameter(values.url));
}

// The way back from textParameter(): NULL is absent, '' is a present, empty text.
std::optional<QString> readText(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    return value.toString();
}

HistoryDatabase::Row readRow(const QSqlQuery &query)
{
    HistoryDatabase::Row row;
    row.key = query.value(0).toLongLong();
    // A NULL date stays unset; converted, it would read as the start of 1970.
    if (!query.value(1).isNull())
        row.values.date = QDateTime::fromMSecsSinceEpoch(query.value(1).toLongLong(), Qt::UTC);
    if (const auto id = readText(query.value(2))) {
        const QUuid uuid = QUuid::fromString(*id);
        // fromString() gives a null UUID for text it cannot parse. The entry is then still listed,
        // only without its id.
        if (!uuid.isNull())
            row.values.id = uuid;
        else
            qCWarning(lcHistory) << "entry" << row.key << "has an id that is not a UUID:" << *id;
    }
    row.values.imageName = readText(query.value(3));
    row.values.name = readText(query.value(4));
    row.values.subtitle = readText(query.value(5));
    row.values.url = readText(query.value(6));
    return row;
}

} // namespace

// The version is the number of steps, so the three above make it 3 and appending a step raises it
// without another edit.
const int HistoryDatabase::SchemaVersion = int(migrations().size());

// Opens nothing yet: connect() makes the connection under this name, and `knownVersion` is the
// version migrate() stops at.
HistoryDatabase::HistoryDatabase(const QString &filePath, const QString &connectionName, int knownVersion)
    : m_filePath(filePath), m_connectionName(connectionName), m_knownVersion(knownVersion)
{
}

HistoryDatabase::~HistoryDatabase()
{
    {
        // The inner scope ends this handle before removeDatabase(), which complains about a
        // connection still in use. The `false` keeps the lookup from opening a connection that is
        // closed.
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (m_inBatch && db.isOpen()) {
            // An operation never ends with its batch open; this is a teardown
            // in the middle of one, which must not store half of it.
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

std::unique_ptr<HistoryDatabase> HistoryDatabase::open(const QString &filePath, StoreError &error, int busyWaitMs)
{
    return open(filePath, error, busyWaitMs, SchemaVersion);
}

std::unique_ptr<HistoryDatabase> HistoryDatabase::openAsVersion(const QString &filePath, int version, StoreError &error)
{
    // Kept within the steps there are: with three of them, 0 becomes 1 and 9 becomes 3. The file
    // is migrated only that far, and one already beyond it is refused as newer.
    return open(filePath, error, SaveBusyWaitMs, std::clamp(version, 1, SchemaVersion));
}

std::unique_ptr<HistoryDatabase> HistoryDatabase::open(const QString &filePath, StoreError &error, int busyWaitMs,
                                                       int knownVersion)
{
    const QFileInfo info(filePath);
    if (filePath.isEmpty()) {
        error = StoreError(StoreError::Action::Open, filePath, QStringLiteral("no file name given"));
        return nullptr;
    }
    // SQLite creates a missing file but not its folder. mkpath() also succeeds when the folder is
    // already there.
    if (!QDir().mkpath(info.absolutePath())) {
        error = StoreError(StoreError::Action::Open, filePath,
                           QStringLiteral("the folder %1 cannot be created").arg(info.absolutePath()));
        return nullptr;
    }
    // Qt keeps connections by name for the whole process, and adding a name twice replaces the
    // first connection. The counter gives every store its own name, also when stores are opened
    // from several threads.
    static std::atomic<int> connections = 0;
    const QString name = QStringLiteral("hushvale-history-%1").arg(++connections);
    std::unique_ptr<HistoryDatabase> database(new HistoryDatabase(info.absoluteFilePath(), name, knownVersion));
    // connect() must come first, as migrate() works on the open connection. When either fails it
    // has set `error`, and the destructor closes and unregisters what was opened.
    if (!database->connect(busyWaitMs, error) || !database->migrate(error))
        return nullptr;
    // `busyWaitMs` limits the waiting while opening only; from here on saves wait SaveBusyWaitMs.
    // When the two are equal, connect() has already set it.
    if (busyWaitMs != SaveBusyWaitMs
        && !database->exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(SaveBusyWaitMs), StoreError::Action::Open, error))
        return nullptr;
    return database;
}

bool HistoryDatabase::connect(int busyWaitMs, StoreError &error)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    if (!db.isValid()) {
        error = StoreError(StoreError::Action::Open, m_filePath, QStringLiteral("the Qt SQLite driver (QSQLITE) is not installed"));
        return false;
    }
    db.setDatabaseName(m_filePath);
    // Connection options count only when set before open().
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyWaitMs));
    if (!db.open()) {
        error = StoreError(StoreError::Action::Open, m_filePath, db.lastError());
        return false;
    }
    // The first read tells a file that is not a database. FULL sync makes
    // every commit durable when it returns.
    {
        // open() alone can succeed on any readable file, since SQLite looks at the contents only
        // when a statement needs them.
        QSqlQuery probe(db);
        if (!probe.exec(QStringLiteral("PRAGMA user_version")) || !probe.next()) {
            error = StoreError(StoreError::Action::Open, m_filePath, probe.lastError());
            return false;
        }
    }
    // This setting belongs to the connection and is not kept in the file, so each opening has to
    // make it again.
    return exec(QStringLiteral("PRAGMA synchronous = FULL"), StoreError::Action::Open, error);
}

bool HistoryDatabase::migrate(StoreError &error)
{
    // An unreadable version (-1) passes the checks that follow and enters the migration branch,
    // where the read under the lock turns it into an error.
    const int version = schemaVersion();
    if (version > m_knownVersion) {
        error = StoreError(StoreError::Action::Open, m_filePath,
                           QStringLiteral("the file has schema version %1, newer than this build knows (%2); "
                                          "it was written by a newer release").arg(version).arg(m_knownVersion));
        return false;
    }
    const QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    const QStringList tables = db.tables(QSql::Tables);
    if (version == 0 && !tables.isEmpty()) {
        // Version 0 is a new, empty file; anything else there is not ours.
        error = StoreError(StoreError::Action::Open, m_filePath,
                           QStringLiteral("not a listening-history store: it holds other tables (%1)")
                               .arg(tables.join(QStringLiteral(", "))));
        return false;
    }
    // A file of a known version must hold the table we read before any
    // later step touches it.
    if (version >= 1 && !holdsEntries(error))
        return false;
    // A file already at the known version skips this branch, so opening it needs no write lock
    // here.
    if (version < m_knownVersion) {
        qCDebug(lcHistory) << "migrating" << m_filePath << "from schema" << version << "to" << m_knownVersion;
        // IMMEDIATE takes the write lock now, not at the first change. Tables, indexes and
        // user_version are all part of the transaction in SQLite, so a failure or a killed process
        // leaves the file at its old version, never between two.
        if (!exec(QStringLiteral("BEGIN IMMEDIATE"), StoreError::Action::Open, error))
            return false;
        // Read again under the write lock: another process may have
        // migrated the file meanwhile.
        const int current = schemaVersion();
        // Equal is fine: another process has finished the work, the loop below runs no step and
        // the same version is written again.
        bool ok = current >= 0 && current <= m_knownVersion;
        if (current < 0)
            error = StoreError(StoreError::Action::Open, m_filePath, QStringLiteral("the schema version cannot be read"));
        else if (!ok)
            error = StoreError(StoreError::Action::Open, m_filePath,
                               QStringLiteral("the file has schema version %1, newer than this build knows (%2); "
                                              "it was written by a newer release").arg(current).arg(m_knownVersion));
        // Step i leads from version i to i + 1: a file at 1 with 3 known runs steps 1 and 2, then
        // is marked 3. The `break` leaves only the inner loop; `ok` ends the outer one.
        for (int step = current; ok && step < m_knownVersion; ++step) {
            for (const QString &statement : migrations().at(step)) {
                if (!(ok = exec(statement, StoreError::Action::Open, error)))
                    break;
            }
        }
        // A pragma takes no bound parameters; the value is our own integer.
        ok = ok && exec(QStringLiteral("PRAGMA user_version = %1").arg(m_knownVersion), StoreError::Action::Open, error);
        ok = ok && exec(QStringLiteral("COMMIT"), StoreError::Action::Open, error);
        // The rollback reports into `ignored`, so the caller sees the failure that caused it.
        if (!ok) {
            StoreError ignored;
            exec(QStringLiteral("ROLLBACK"), StoreError::Action::Open, ignored);
            return false;
        }
    }
    // A file of the right version must still hold the table we read.
    if (!holdsEntries(error))
        return false;
    // Only a file known to be ours changes its journal. The write-ahead log
    // keeps a killed process from damaging the file and, with FULL sync, makes
    // each commit durable on return; a file system without shared memory
    // keeps the rollback journal, which is crash-safe as well.
    QSqlQuery query(db);
    // SQLite cannot switch to or from the write-ahead log inside a transaction, so this waits
    // until the migration is committed.
    if (!query.exec(QStringLiteral("PRAGMA journal_mode = WAL"))) {
        error = StoreError(StoreError::Action::Open, m_filePath, query.lastError());
        return false;
    }
    if (query.next() && query.value(0).toString().compare(u"wal", Qt::CaseInsensitive) != 0)
        qCWarning(lcHistory) << "write-ahead log not available for" << m_filePath << "; journal mode" << query.value(0).toString();
    return true;
}

bool HistoryDatabase::holdsEntries(StoreError &error) const
{
    QSqlQuery probe(QSqlDatabase::database(m_connectionName, false));
    // LIMIT 0 reads no entry, yet SQLite must resolve the table and every column to prepare the
    // statement, so a missing one fails here.
    if (!probe.exec(SelectColumns + QStringLiteral(" LIMIT 0"))) {
        error = StoreError(StoreError::Action::Open, m_filePath,
                           QStringLiteral("not a listening-history store: %1").arg(probe.lastError().databaseText()),
                           probe.lastError().nativeErrorCode());
        return false;
    }
    return true;
}

// Tells whether another connection holds the write lock right now. The answer can be outdated as
// soon as it is given, so a save must still handle a busy store itself.
bool HistoryDatabase::isBusy() const
{
    if (m_inBatch)
        return false; // the lock is ours
    const QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    QSqlQuery query(db);
    // Asks for the write lock without waiting, and gives it back at once.
    query.exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    const bool free = query.exec(QStringLiteral("BEGIN IMMEDIATE"));
    // Copied before the next statement, which replaces the query's last error.
    const StoreError failure(StoreError::Action::Save, m_filePath, query.lastError());
    if (free)
        query.exec(QStringLiteral("ROLLBACK"));
    // Put back whatever the outcome; left at 0, later saves would give up at once when the store
    // is locked.
    query.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(SaveBusyWaitMs));
    // Failing for another reason than a lock does not count as busy.
    return !free && failure.isBusy();
}

int HistoryDatabase::schemaVersion() const
{
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return -1;
    return query.value(0).toInt();
}

// For statements without parameters. `error` is written only on failure, so calls can be chained
// and the first failure is the one reported.
bool HistoryDatabase::exec(const QString &sql, StoreError::Action action, StoreError &error)
{
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    if (!query.exec(sql)) {
        error = StoreError(action, m_filePath, query.lastError());
        return false;
    }
    return true;
}

std::optional<QList<HistoryDatabase::Row>> HistoryDatabase::fetchAll(const QString &sortKey, StoreError &error) const
{
    // Besides naming the mistake, this check is needed because SQLite may take an unknown name in
    // double quotes as a plain text: the query would then succeed and sort by a constant.
    if (!Sounddd::attributeNames().contains(sortKey)) {
        error = StoreError(StoreError::Action::Read, m_filePath, QStringLiteral("no attribute named \"%1\" to sort by").arg(sortKey));
        return std::nullopt;
    }
    // The key is one of our attribute names (checked above); names of
    // columns cannot be bound.
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    // Rows are read once from first to last, so Qt need not keep earlier ones for going back.
    query.setForwardOnly(true);
    // SQLite sorts NULL before any value, so entries without the attribute come first; equal ones
    // follow in the order they were inserted.
    if (!query.exec(SelectColumns + QStringLiteral(" ORDER BY \"%1\" ASC, pk ASC").arg(sortKey))) {
        error = StoreError(StoreError::Action::Read, m_filePath, query.lastError());
        return std::nullopt;
    }
    QList<Row> rows;
    while (query.next())
        rows.append(readRow(query));
    // next() returns false at the end and on a failure alike; only the error tells them apart. A
    // list cut short is not handed out as if it were whole.
    if (query.lastError().isValid()) {
        error = StoreError(StoreError::Action::Read, m_filePath, query.lastError());
        return std::nullopt;
    }
    return rows;
}

// Runs `work` so that its changes are stored together or not at all. `work` returns false, with
// its error set, to have them undone. Outside a batch this is a transaction of its own; inside one
// it is a savepoint, so a failed save takes back its own changes and leaves the batch's earlier
// ones.
bool HistoryDatabase::transaction(const std::function<bool(StoreError &)> &work, StoreError &error)
{
    // `work` must not start another transaction(), which includes calling apply().
    if (m_inTransaction) {
        error = StoreError(StoreError::Action::Save, m_filePath, QStringLiteral("a change is already being written"));
        return false;
    }
    // SQLite refuses a BEGIN within a transaction, and an open batch is one.
    const bool nested = m_inBatch;
    if (!exec(nested ? QStringLiteral("SAVEPOINT hv_save") : QStringLiteral("BEGIN IMMEDIATE"), StoreError::Action::Save, error))
        return false;
    // Raised only while `work` runs; insideTransaction() reads it to let the mix changes through.
    m_inTransaction = true;
    const bool written = work(error);
    m_inTransaction = false;
    // A COMMIT can fail too, for example on a full disk. It then goes down the same path as failed
    // work, with its own error in `error`.
    if (written && exec(nested ? QStringLiteral("RELEASE hv_save") : QStringLiteral("COMMIT"), StoreError::Action::Save, error))
        return true;

    StoreError ignored;
    if (nested) {
        // Some failures (a full disk, an I/O error) make SQLite undo the whole
        // transaction; then the savepoint is gone and so is the batch.
        if (!exec(QStringLiteral("ROLLBACK TO hv_save"), StoreError::Action::Save, ignored)) {
            qCWarning(lcHistory) << "the operation's earlier saves were undone by SQLite:" << error.description();
            // With the batch gone, the next transaction() has to begin one of its own rather than
            // a savepoint.
            m_inBatch = false;
        } else {
            // ROLLBACK TO undoes the changes but leaves the savepoint in place; RELEASE removes
            // it. The batch stays open.
            exec(QStringLiteral("RELEASE hv_save"), StoreError::Action::Save, ignored);
        }
    } else {
        exec(QStringLiteral("ROLLBACK"), StoreError::Action::Save, ignored);
    }
    return false;
}

// Writes deletes, then updates, then inserts in one transaction(). The returned keys follow the
// order of `changes.inserts`, so the first key belongs to the first new entry; without inserts the
// list is empty, which is a success and not the same as null.
std::optional<QList<qint64>> HistoryDatabase::apply(const Changes &changes, StoreError &error)
{
    QList<qint64> insertedKeys;
    const bool written = transaction([&](StoreError &failure) {
        const QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        // A key that is no longer in the file deletes nothing and is no error, unlike an update of
        // a missing entry below.
        for (qint64 key : changes.deletes) {
            QSqlQuery query(db);
            query.prepare(QStringLiteral("DELETE FROM Sounddd WHERE pk = ?"));
            query.addBindValue(key);
            if (!query.exec()) {
                failure = StoreError(StoreError::Action::Save, m_filePath, query.lastError());
                return false;
            }
        }
        for (const Row &row : changes.updates) {
            QSqlQuery query(db);
            query.prepare(QStringLiteral("UPDATE Sounddd SET \"date\" = ?, \"id\" = ?, imageName = ?, name = ?, subtitle = ?, url = ? WHERE pk = ?"));
            bindValues(query, row.values);
            query.addBindValue(row.key);
            if (!query.exec()) {
                failure = StoreError(StoreError::Action::Save, m_filePath, query.lastError());
                return false;
            }
            // SQLite counts each matched row, even when the new values equal the old, so 0 means
            // the entry is gone. Returning false then undoes the deletes and updates already made.
            if (query.numRowsAffected() != 1) {
                failure = StoreError(StoreError::Action::Save, m_filePath, QStringLiteral("an entry to be changed is no longer in the file"));
                return false;
            }
        }
        for (const Sounddd::Values &values : changes.inserts) {
            QSqlQuery query(db);
            query.prepare(QStringLiteral("INSERT INTO Sounddd (\"date\", \"id\", imageName, name, subtitle, url) VALUES (?, ?, ?, ?, ?, ?)"));
            bindValues(query, values);
            if (!query.exec()) {
                failure = StoreError(StoreError::Action::Save, m_filePath, query.lastError());
                return false;
            }
            // pk is an INTEGER PRIMARY KEY, which in SQLite is the row id itself, so the last
            // insert id is the new entry's key.
            insertedKeys.append(query.lastInsertId().toLongLong());
        }
        return true;
    }, error);
    // Keys gathered before a failure belong to rows that were rolled back, so they are dropped.
    if (!written)
        return std::nullopt;
    return insertedKeys;
}

// Takes the write lock and holds it until endBatch(), so several saves become one change to the
// file. Each transaction() in between is a savepoint, and other connections cannot write
// meanwhile.
bool HistoryDatabase::beginBatch(StoreError &error)
{
    if (m_inBatch) {
        error = StoreError(StoreError::Action::Save, m_filePath, QStringLiteral("an operation is already in progress"));
        return false;
    }
    // Set only when BEGIN succeeded, so a failed start leaves no batch to end.
    m_inBatch = exec(QStringLiteral("BEGIN IMMEDIATE"), StoreError::Action::Save, error);
    return m_inBatch;
}

bool HistoryDatabase::endBatch(StoreError &error)
{
    // Nothing is open, so there is nothing to commit.
    if (!m_inBatch)
        return true;
    // The batch is over either way: a failed COMMIT is followed by a ROLLBACK, which gives up all
    // its saves and frees the lock.
    m_inBatch = false;
    if (exec(QStringLiteral("COMMIT"), StoreError::Action::Save, error))
        return true;
    StoreError ignored;
    exec(QStringLiteral("ROLLBACK"), StoreError::Action::Save, ignored);
    return false;
}

// A single INSERT, which SQLite commits by itself; inside an open batch it becomes part of that
// and is stored with it.
bool HistoryDatabase::addFocusPeriod(const FocusPeriod &period, StoreError &error)
{
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    query.prepare(QStringLiteral("INSERT INTO FocusPeriod (startUtcMs, offsetSeconds, plannedSeconds, countedSeconds,"
                                 " kind, completed, sound) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    query.addBindValue(period.start.toMSecsSinceEpoch());
    query.addBindValue(period.start.offsetFromUtc());
    // The table refuses negative seconds, so -5 is stored as 0. A refused row would be worse than
    // a corrected one: FocusLog retries its oldest waiting period first, and everything behind it
    // would wait too.
    query.addBindValue(std::max(period.plannedSeconds, 0));
    query.addBindValue(std::max(period.countedSeconds, 0));
    // These words must stay those in the table's CHECK on kind, or the insert is refused.
    query.addBindValue(FocusPeriod::kindName(period.kind));
    query.addBindValue(period.completed ? 1 : 0);
    // A null sound is stored as NULL and an empty one as '', and focusPeriods() gives them back
    // the same way.
    query.addBindValue(textParameter(period.sound.isNull() ? std::nullopt : std::optional<QString>(period.sound)));
    if (!query.exec()) {
        error = StoreError(StoreError::Action::Save, m_filePath, query.lastError());
        return false;
    }
    return true;
}

std::optional<QList<FocusPeriod>> HistoryDatabase::focusPeriods(const QDateTime &from, StoreError &error) const
{
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT pk, startUtcMs, offsetSeconds, plannedSeconds, countedSeconds, kind, completed, %1"
                                 " FROM FocusPeriod WHERE startUtcMs >= ? ORDER BY startUtcMs ASC, pk ASC")
                      .arg(boundedText("sound")));
    // Compares moments in UTC, so the zone `from` is given in makes no difference. An invalid
    // `from` becomes the lowest number there is, which lets every row through.
    query.addBindValue(from.isValid() ? from.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min());
    if (!query.exec()) {
        error = StoreError(StoreError::Action::Read, m_filePath, query.lastError());
        return std::nullopt;
    }
    // An offset beyond any time zone's (±18 h) is not one a clock gave.
    constexpr int MaxOffsetSeconds = 18 * 3600;
    QList<FocusPeriod> periods;
    while (query.next()) {
        const std::optional<FocusPeriod::Kind> kind = FocusPeriod::kindNamed(query.value(5).toString());
        const int offset = query.value(2).toInt();
        // One odd row is skipped with a warning, so it does not cost the caller all the others.
        // The limit is 64800 seconds either way.
        if (!kind || std::abs(offset) > MaxOffsetSeconds) {
            qCWarning(lcHistory) << "focus period" << query.value(0).toLongLong() << "is not one this build can read";
            continue;
        }
        FocusPeriod period;
        // The start gets back the offset it was recorded with, which FocusPeriod::dayOf() depends
        // on: 01:30 UTC with an offset of 7200 is 03:30 on that clock, before 4:00, so it counts
        // toward the day before.
        period.start = QDateTime::fromMSecsSinceEpoch(query.value(1).toLongLong(), Qt::OffsetFromUTC, offset);
        period.plannedSeconds = query.value(3).toInt();
        period.countedSeconds = query.value(4).toInt();
        period.kind = *kind;
        period.completed = query.value(6).toInt() != 0;
        period.sound = query.value(7).isNull() ? QString() : query.value(7).toString();
        periods.append(period);
    }
    // As in fetchAll(), a failure midway gives null, not the periods read so far.
    if (query.lastError().isValid()) {
        error = StoreError(StoreError::Action::Read, m_filePath, query.lastError());
        return std::nullopt;
    }
    return periods;
}

// The join gives one row per voice, and the order keeps a mix's rows together with its main sound
// first. Rows (1, rain), (1, wind), (4, NULL) become two mixes: the first with two voices, the
// second with none.
std::optional<QList<Mix>> HistoryDatabase::mixes(StoreError &error) const
{
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    query.setForwardOnly(true);
    // A mix without voices (made by another tool) is still listed.
    if (!query.exec(QStringLiteral("SELECT Mix.pk, %1, %2, MixVoice.level FROM Mix"
                                   " LEFT JOIN MixVoice ON MixVoice.mix = Mix.pk"
                                   " ORDER BY Mix.pk ASC, MixVoice.position ASC")
                        .arg(boundedText("Mix.name"), boundedText("MixVoice.sound")))) {
        error = StoreError(StoreError::Action::Read, m_filePath, query.lastError());
        return std::nullopt;
    }
    QList<Mix> mixes;
    qint64 current = 0;
    while (query.next()) {
        const qint64 key = query.value(0).toLongLong();
        // A new key starts the next mix. The isEmpty() test covers the first row, whatever its
        // key, so last() below has a mix to work on.
        if (mixes.isEmpty() || key != current) {
            mixes.append(Mix{query.value(1).toString(), {}});
            current = key;
        }
        // The left join fills the voice columns with NULL for a mix without voices; that row adds
        // the mix but no voice.
        if (!query.value(2).isNull())
            mixes.last().voices.append(MixVoice{query.value(2).toString(), query.value(3).toDouble()});
    }
    if (query.lastError().isValid()) {
        error = StoreError(StoreError::Action::Read, m_filePath, query.lastError());
        return std::nullopt;
    }
    return mixes;
}

// Changing a mix can take several statements, and without a transaction a failure between them
// would leave half a mix. An open batch alone is not enough: the change must run as the work of
// transaction(), which can undo it separately.
bool HistoryDatabase::insideTransaction(StoreError &error) const
{
    if (!m_inTransaction)
        error = StoreError(StoreError::Action::Save, m_filePath, QStringLiteral("a change to the mixes outside a transaction"));
    return m_inTransaction;
}

// Reports as a failed save even for the SELECT in mixKey(), since that lookup is a part of
// changing a mix.
bool HistoryDatabase::run(QSqlQuery &query, StoreError &error) const
{
    if (query.exec())
        return true;
    error = StoreError(StoreError::Action::Save, m_filePath, query.lastError());
    return false;
}

// The place in the list becomes the position, so the first voice is the main sound. The mix must
// have no voices left, or the key (mix, position) is refused. A sound given twice or a level
// outside 0..1 fails in the table; voices written before it are undone by the surrounding
// transaction().
bool HistoryDatabase::insertVoices(qint64 mixKey, const QList<MixVoice> &voices, StoreError &error)
{
    for (qsizetype position = 0; position < voices.size(); ++position) {
        QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
        query.prepare(QStringLiteral("INSERT INTO MixVoice (mix, position, sound, level) VALUES (?, ?, ?, ?)"));
        query.addBindValue(mixKey);
        query.addBindValue(qint64(position));
        query.addBindValue(voices.at(position).sound);
        query.addBindValue(voices.at(position).level);
        if (!run(query, error))
            return false;
    }
    return true;
}

std::optional<qint64> HistoryDatabase::mixKey(const QString &name, StoreError &error) const
{
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    query.prepare(QStringLiteral("SELECT pk FROM Mix WHERE name = ?"));
    query.addBindValue(name);
    if (!run(query, error))
        return std::nullopt;
    // No row is not an SQL error, so the missing name is reported here. Names are compared
    // exactly, upper and lower case being different.
    if (!query.next()) {
        error = StoreError(StoreError::Action::Save, m_filePath, QStringLiteral("no mix named \"%1\" is kept").arg(name));
        return std::nullopt;
    }
    return query.value(0).toLongLong();
}

bool HistoryDatabase::addMix(const Mix &mix, StoreError &error)
{
    if (!insideTransaction(error))
        return false;
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    query.prepare(QStringLiteral("INSERT INTO Mix (name) VALUES (?)"));
    query.addBindValue(mix.name);
    // The key is read only after the INSERT succeeded and before the voices add row ids of their
    // own. A name already taken is refused by the table's UNIQUE.
    return run(query, error) && insertVoices(query.lastInsertId().toLongLong(), mix.voices, error);
}

bool HistoryDatabase::setMixVoices(const QString &name, const QList<MixVoice> &voices, StoreError &error)
{
    if (!insideTransaction(error))
        return false;
    const std::optional<qint64> key = mixKey(name, error);
    if (!key)
        return false;
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    query.prepare(QStringLiteral("DELETE FROM MixVoice WHERE mix = ?"));
    query.addBindValue(*key);
    // The old voices go first, since new ones reuse their positions and perhaps their sounds. The
    // Mix row is not touched, so the mix keeps its key and its place in the shown order.
    return run(query, error) && insertVoices(*key, voices, error);
}

// Voices refer to the mix by key, so only the one row changes. A new name that belongs to another
// mix, or an empty one, is refused by the table.
bool HistoryDatabase::renameMix(const QString &name, const QString &newName, StoreError &error)
{
    if (!insideTransaction(error))
        return false;
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    query.prepare(QStringLiteral("UPDATE Mix SET name = ? WHERE name = ?"));
    query.addBindValue(newName);
    query.addBindValue(name);
    if (!run(query, error))
        return false;
    // An UPDATE that matches nothing succeeds in SQL; the count is what shows that no such mix
    // exists.
    if (query.numRowsAffected() != 1) {
        error = StoreError(StoreError::Action::Save, m_filePath, QStringLiteral("no mix named \"%1\" is kept").arg(name));
        return false;
    }
    return true;
}

bool HistoryDatabase::removeMix(const QString &name, StoreError &error)
{
    if (!insideTransaction(error))
        return false;
    const std::optional<qint64> key = mixKey(name, error);
    if (!key)
        return false;
    QSqlQuery voices(QSqlDatabase::database(m_connectionName, false));
    voices.prepare(QStringLiteral("DELETE FROM MixVoice WHERE mix = ?"));
    voices.addBindValue(*key);
    QSqlQuery mix(QSqlDatabase::database(m_connectionName, false));
    mix.prepare(QStringLiteral("DELETE FROM Mix WHERE pk = ?"));
    mix.addBindValue(*key);
    // Voices first, because they refer to the mix and the table declares no cascade: removing only
    // the mix would not take them along. If the second statement fails, the false returned lets
    // transaction() bring the voices back.
    return run(voices, error) && run(mix, error);
}
