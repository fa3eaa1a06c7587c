// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A second connection to a store file that holds its write lock
// (BEGIN EXCLUSIVE) until released: while it lives, every write of another
// connection fails with "database is locked", even for root. Keeping
// everyone out (SQLite's exclusive locking mode) makes reads fail too, so
// the file cannot even be opened.
class WriteLock
{
public:
    enum class Reach { Writers, Everyone };

    explicit WriteLock(const QString &filePath, Reach reach = Reach::Writers);
    ~WriteLock();

    WriteLock(const WriteLock &) = delete;
    WriteLock &operator=(const WriteLock &) = delete;

    bool isHeld() const { return m_held; }
    void release();

private:
    QString m_connectionName;
    bool m_held = false;
};
