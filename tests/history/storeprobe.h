// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// Reads a store file through its own connection, independent of the app's
// context, to see what really is on disk.
class StoreProbe
{
public:
    struct Row
    {
        QVariant date, id, imageName, name, subtitle, url; // null when absent
    };

    explicit StoreProbe(const QString &filePath);
    ~StoreProbe();

    StoreProbe(const StoreProbe &) = delete;
    StoreProbe &operator=(const StoreProbe &) = delete;

    bool isOpen() const;
    // Rows in insertion order.
    QList<Row> rows() const;
    QStringList names() const; // "<absent>" for an entry without a name
    QString integrityCheck() const;
    int userVersion() const;
    QString journalMode() const;
    QVariant scalar(const QString &sql) const;

private:
    QString m_connectionName;
};
