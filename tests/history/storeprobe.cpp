// SPDX-License-Identifier: GPL-3.0-or-later
#include "storeprobe.h"

#include <QSqlDatabase>
#include <QSqlQuery>

// The object's address makes the connection name unique among living probes, so several can be
// open at once. A copy would share the name and close the connection under the original.
StoreProbe::StoreProbe(const QString &filePath)
    : m_connectionName(QStringLiteral("store-probe-%1").arg(reinterpret_cast<quintptr>(this)))
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(filePath);
    // A missing file is created by SQLite here.
    db.open();
}

StoreProbe::~StoreProbe()
{
    // The temporary handle dies with this statement, since Qt wants no handle left when the
    // connection is removed.
    QSqlDatabase::database(m_connectionName, false).close();
    QSqlDatabase::removeDatabase(m_connectionName);
}

bool StoreProbe::isOpen() const
{
    return QSqlDatabase::database(m_connectionName, false).isOpen();
}

QList<StoreProbe::Row> StoreProbe::rows() const
{
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    QList<Row> rows;
    // The column order must match the fields of Row. A failed query looks like an empty table.
    if (!query.exec(QStringLiteral("SELECT \"date\", \"id\", imageName, name, subtitle, url FROM Sounddd ORDER BY pk")))
        return rows;
    while (query.next())
        rows.append({query.value(0), query.value(1), query.value(2), query.value(3), query.value(4), query.value(5)});
    return rows;
}

QStringList StoreProbe::names() const
{
    QStringList names;
    for (const Row &row : rows())
        names.append(row.name.isNull() ? QStringLiteral("<absent>") : row.name.toString());
    return names;
}

QVariant StoreProbe::scalar(const QString &sql) const
{
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    // Statements that return no row still run, but give an invalid QVariant just as a failure
    // does.
    if (!query.exec(sql) || !query.next())
        return {};
    return query.value(0);
}

QString StoreProbe::integrityCheck() const
{
    return scalar(QStringLiteral("PRAGMA integrity_check")).toString();
}

int StoreProbe::userVersion() const
{
    return scalar(QStringLiteral("PRAGMA user_version")).toInt();
}

QString StoreProbe::journalMode() const
{
    return scalar(QStringLiteral("PRAGMA journal_mode")).toString();
}
