// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "focusperiod.h"
#include "mix.h"
#include "sounddd.h"
#include "storeerror.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QSqlQuery;

// The SQLite file behind the listening history: one connection, the schema
// and its migrations, and the SQL for reading and writing entries. Every
// value goes through bound parameters.
class HistoryDatabase
{
public:
    // Version written to PRAGMA user_version by the newest migration.
    static const int SchemaVersion;
    // A save waits this long for another writer (an inspection tool, a second
    // instance) before it fails; the UI thread must not hang on a stuck lock.
    static constexpr int SaveBusyWaitMs = 250;
    // Text attributes are read cut to this many characters.
    static constexpr int MaxTextLength = 256;

    struct Row
    {
        qint64 key = 0;
        Sounddd::Values values;
    };

    // One save's worth of changes, written in one transaction.
    struct Changes
    {
        QList<qint64> deletes;
        QList<Row> updates;
        QList<Sounddd::Values> inserts;
    };

    // Opens (creating the file and its folder when missing) and migrates the
    // store, waiting up to `busyWaitMs` for another connection's lock. Null
    // with `error` set when the file cannot be used (or is busy). Saves then
    // wait SaveBusyWaitMs.
    static std::unique_ptr<HistoryDatabase> open(const QString &filePath, StoreError &error,
                                                 int busyWaitMs = SaveBusyWaitMs);
    // Opens the file as a build that knows only the first `version`
    // migrations does: what an earlier release makes of a file, for tests of
    // moving between releases.
    static std::unique_ptr<HistoryDatabase> openAsVersion(const QString &filePath, int version, StoreError &error);
    ~HistoryDatabase();

    HistoryDatabase(const HistoryDatabase &) = delete;
    HistoryDatabase &operator=(const HistoryDatabase &) = delete;

    QString filePath() const { return m_filePath; }
    // The Qt SQL connection name, for diagnostics on the same connection.
    QString connectionName() const { return m_connectionName; }
    // The file's PRAGMA user_version.
    int schemaVersion() const;
    // Whether another connection holds the write lock now; asks without
    // waiting. False inside a batch, whose lock is this connection's.
    bool isBusy() const;

    // All rows, ascending by one attribute, ties in insertion order, texts
    // cut to MaxTextLength. Null
    // with `error` set when the key is not an attribute or the read fails.
    std::optional<QList<Row>> fetchAll(const QString &sortKey, StoreError &error) const;

    // Writes the changes together or not at all; gives the keys of the
    // inserted rows in the order of `changes.inserts`.
    std::optional<QList<qint64>> apply(const Changes &changes, StoreError &error);

    // Joins the following apply() calls into one transaction that reaches
    // the disk at endBatch(): a process killed meanwhile leaves the store as
    // it was before beginBatch(). Each apply() still succeeds or fails on its
    // own. False when the store is busy; apply() then commits on its own.
    // Some failures (a full disk, an I/O error) make SQLite undo the whole
    // transaction: the batch then ends there, inBatch() turns false, and
    // what it held is not in the file.
    bool beginBatch(StoreError &error);
    // False when the batch could not be committed; nothing of it is stored.
    bool endBatch(StoreError &error);
    bool inBatch() const { return m_inBatch; }

    // Keeps one focus-timer period; false with `error` set when it could
    // not be written.
    bool addFocusPeriod(const FocusPeriod &period, StoreError &error);
    // The periods that began at or after `from`, oldest first (all of them
    // for an invalid `from`); rows that cannot be periods are left out with
    // a warning. Null with `error` set when the read fails.
    std::optional<QList<FocusPeriod>> focusPeriods(const QDateTime &from, StoreError &error) const;

    // Runs `work` as one transaction (a savepoint inside a batch): what it
    // wrote reaches the disk together when it gives true, and none of it
    // when it gives false (with or without setting the error) or the commit
    // fails. A process killed meanwhile leaves the store as it was.
    bool transaction(const std::function<bool(StoreError &)> &work, StoreError &error);

    // The saved mixes in the order they are shown (the order they were
    // first added), voices in their order, texts cut to MaxTextLength. Null
    // with `error` set when the read fails.
    std::optional<QList<Mix>> mixes(StoreError &error) const;
    // The changes to the mixes, each only within transaction() (false with
    // `error` set otherwise). They keep what they are given: the checks
    // are SavedMixes', and the table's constraints refuse the rest.
    // Adds a mix after the others.
    bool addMix(const Mix &mix, StoreError &error);
    // Gives the mix named `name` these voices; it keeps its place.
    bool setMixVoices(const QString &name, const QList<MixVoice> &voices, StoreError &error);
    // It keeps its place and its voices.
    bool renameMix(const QString &name, const QString &newName, StoreError &error);
    bool removeMix(const QString &name, StoreError &error);

private:
    HistoryDatabase(const QString &filePath, const QString &connectionName, int knownVersion);
    static std::unique_ptr<HistoryDatabase> open(const QString &filePath, StoreError &error, int busyWaitMs,
                                                 int knownVersion);
    bool connect(int busyWaitMs, StoreError &error);
    bool migrate(StoreError &error);
    // Whether the entries' table is there to read.
    bool holdsEntries(StoreError &error) const;
    bool exec(const QString &sql, StoreError::Action action, StoreError &error);
    // Runs a prepared write; false with `error` set when it fails.
    bool run(QSqlQuery &query, StoreError &error) const;
    bool insideTransaction(StoreError &error) const;
    std::optional<qint64> mixKey(const QString &name, StoreError &error) const;
    bool insertVoices(qint64 mixKey, const QList<MixVoice> &voices, StoreError &error);

    QString m_filePath;
    QString m_connectionName;
    int m_knownVersion;
    bool m_inBatch = false;
    bool m_inTransaction = false;
};
