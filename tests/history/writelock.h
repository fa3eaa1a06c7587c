// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A second connection to a store file that holds its write lock
// (BEGIN EXCLUSIVE) until released: while it lives, every write of another
// connection fails with "database is locked", even for root.
class WriteLock
{
public:
    explicit WriteLock(const QString &filePath);
    ~WriteLock();

    WriteLock(const WriteLock &) = delete;
    WriteLock &operator=(const WriteLock &) = delete;

    bool isHeld() const { return m_held; }
    void release();

private:
    QString m_connectionName;
    bool m_held = false;
};
