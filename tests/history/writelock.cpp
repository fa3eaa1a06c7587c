// SPDX-License-Identifier: GPL-3.0-or-later
#include "writelock.h"

#include <QSqlDatabase>
#include <QSqlQuery>

// Takes the lock on a connection named after the object's address, so several can coexist; a
// failed step just leaves m_held false.
WriteLock::WriteLock(const QString &filePath, Reach reach)
    : m_connectionName(QStringLiteral("write-lock-%1").arg(reinterpret_cast<quintptr>(this)))
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(filePath);
    // Fail at once instead of waiting when another connection holds a lock.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
    m_held = db.open()
        && (reach == Reach::Writers || QSqlQuery(db).exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE")))
        && QSqlQuery(db).exec(QStringLiteral("BEGIN EXCLUSIVE"));
}

WriteLock::~WriteLock()
{
    release();
    // Must follow release(), whose local handle is gone by now.
    QSqlDatabase::removeDatabase(m_connectionName);
}

void WriteLock::release()
{
    // Passing false stops a repeated release from reopening the file.
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (m_held)
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    // The exclusive locking mode keeps its locks until the connection closes.
    db.close();
    m_held = false;
}
