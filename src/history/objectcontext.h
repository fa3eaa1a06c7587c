// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sounddd.h"
#include "storeerror.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class HistoryDatabase;

// The view context of the history store: the entries the app works with and
// their pending insertions, changes and deletions. Nothing reaches the file
// before save(); rollback() forgets everything since the last successful
// save. Used from the UI thread only.
class ObjectContext : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The view context comes from PersistenceController.viewContext")

public:
    // `database` must outlive the context.
    explicit ObjectContext(HistoryDatabase *database, QObject *parent = nullptr);
    ~ObjectContext() override;

    QString storePath() const;
    // Whether another writer holds the store's lock now; asks without waiting.
    bool storeIsBusy() const;

    // A new entry with every attribute absent, pending until saved.
    std::shared_ptr<Sounddd> insertSounddd();
    // Marks the entry for deletion at the next save; an entry inserted since
    // the last save is simply dropped. Entries of another context are ignored.
    void deleteObject(const std::shared_ptr<Sounddd> &object);
    bool hasChanges() const;

    // Writes every pending insertion, change and deletion in one transaction.
    // On failure nothing is written, everything stays pending and `error`
    // (when given) says why. Saving with nothing pending succeeds at once.
    // (Inside performAtomically(), a failure that makes SQLite undo the
    // whole operation also undoes its earlier saves; the context then holds
    // the file's content again.)
    bool save(StoreError *error = nullptr);
    // Discards every change since the last successful save: new entries
    // leave the context, deleted ones come back, attributes get their saved
    // values again.
    void rollback();

    // Every saved entry, ascending by `sortKey` (an attribute name), ties in
    // insertion order. Null when the key is unknown or the file cannot be read.
    std::optional<QList<std::shared_ptr<Sounddd>>> fetchSounddd(const QString &sortKey, StoreError *error = nullptr);

    // Runs `work`, whose saves reach the disk together when it returns: a
    // process killed during `work` leaves none of them in the file. Inside,
    // each save still succeeds or fails on its own. When the file is locked
    // by another writer, the saves are written one by one as usual. False
    // when the joint commit failed (`error`, when given, says why); the
    // context then holds the file's content again.
    bool performAtomically(const std::function<void()> &work, StoreError *error = nullptr);

signals:
    // After a save that wrote something, a rollback that discarded
    // something, or a reload: listings fetch again.
    void objectsDidChange();

private:
    void detach(Sounddd &object);
    void reloadFromStore();

    HistoryDatabase *m_database;
    QHash<qint64, std::shared_ptr<Sounddd>> m_registered; // saved entries by row
    QList<std::shared_ptr<Sounddd>> m_inserted;           // in order of creation
};
