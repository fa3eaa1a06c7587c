// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "focuslog.h"
#include "objectcontext.h"
#include "savedmixes.h"
#include "storeerror.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

class HistoryDatabase;

// Owner of the listening-history store "Model" (Model.sqlite in the app's
// data folder) and of its view context. The app makes one at start-up,
// before any screen, through a StoreOpener; tests make their own with open().
class PersistenceController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by the application")

    Q_PROPERTY(ObjectContext *viewContext READ viewContext CONSTANT)
    Q_PROPERTY(QString filePath READ filePath CONSTANT)

public:
    // <AppDataLocation>/Model.sqlite
    static QString defaultStorePath();

    // Opens the store, creating the file when missing and migrating an older
    // one. Null with `error` set when the file cannot be used, or when
    // another connection held its lock for longer than a save waits.
    static std::unique_ptr<PersistenceController> open(const QString &filePath, StoreError &error);
    // The same, waiting at most `busyWaitMs` for another connection's lock.
    static std::unique_ptr<PersistenceController> open(const QString &filePath, StoreError &error, int busyWaitMs);
    // The line the app stops with when its store cannot be used:
    // "Unresolved error <description>, <user info>".
    static QString fatalMessage(const StoreError &error);

    ~PersistenceController() override;

    ObjectContext *viewContext() const { return m_viewContext.get(); }
    // The focus timer's periods, in the same file.
    FocusLog *focusLog() const { return m_focusLog.get(); }
    // The saved mixes, in the same file.
    SavedMixes *savedMixes() const { return m_savedMixes.get(); }
    QString filePath() const;
    // The store's PRAGMA user_version.
    int schemaVersion() const;
    // The Qt SQL connection of the view context, for diagnostics.
    QString connectionName() const;

private:
    explicit PersistenceController(std::unique_ptr<HistoryDatabase> database);

    std::unique_ptr<HistoryDatabase> m_database;
    std::unique_ptr<ObjectContext> m_viewContext; // declared after the file it uses
    std::unique_ptr<FocusLog> m_focusLog;
    std::unique_ptr<SavedMixes> m_savedMixes;
};
