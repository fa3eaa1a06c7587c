// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QSqlError;

// Why the history store could not be opened, read or written. The two
// descriptions feed the history's console lines; both name the store file so
// that a user can find it.
class StoreError
{
public:
    enum class Action { Open, Read, Save };
    // What kind of trouble, as far as a user can do something about it.
    enum class Cause {
        Busy,        // another connection holds the lock
        Damaged,     // not a database, or a damaged one
        Full,        // the disk (or the file's allowance) is full
        NotWritable, // the file or its folder cannot be opened or written
        Other,       // anything else (a newer schema, a foreign database...)
    };

    StoreError() = default;
    StoreError(Action action, const QString &filePath, const QString &reason, const QString &code = {});
    StoreError(Action action, const QString &filePath, const QSqlError &sqlError);

    bool isNull() const { return m_reason.isEmpty(); }
    Action action() const { return m_action; }
    QString filePath() const { return m_filePath; }
    QString reason() const { return m_reason; }
    // SQLite's result code as text ("5" for a locked database); empty when
    // the failure came from elsewhere (a folder that cannot be made).
    QString code() const { return m_code; }
    Cause cause() const;
    // Another connection held the file's lock: the store is busy, not broken,
    // and the same step may succeed a moment later.
    bool isBusy() const { return cause() == Cause::Busy; }

    // One line with the action, the file, the reason and the code.
    QString description() const;
    // A sentence for people.
    QString localizedDescription() const;
    // The same facts as key/value pairs.
    QString userInfoDescription() const;

private:
    Action m_action = Action::Open;
    QString m_filePath;
    QString m_reason;
    QString m_code;
};
