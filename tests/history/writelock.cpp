// SPDX-License-Identifier: GPL-3.0-or-later
#include "writelock.h"

#include <QSqlDatabase>
#include <QSqlQuery>

WriteLock::WriteLock(const QString &filePath)
    : m_connectionName(QStringLiteral("write-lock-%1").arg(reinterpret_cast<quintptr>(this)))
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(filePath);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
    m_held = db.open() && QSqlQuery(db).exec(QStringLiteral("BEGIN EXCLUSIVE"));
}

WriteLock::~WriteLock()
{
    release();
    QSqlDatabase::database(m_connectionName, false).close();
    QSqlDatabase::removeDatabase(m_connectionName);
}

void WriteLock::release()
{
    if (m_held)
        QSqlQuery(QSqlDatabase::database(m_connectionName, false)).exec(QStringLiteral("ROLLBACK"));
    m_held = false;
}
