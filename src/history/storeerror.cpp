// SPDX-License-Identifier: GPL-3.0-or-later
#include "storeerror.h"

#include <QSqlError>

namespace {

// Turns a store failure into a kind of trouble and into text. Both constructors fill the same
// fields, the QSqlError one by delegating to the other. cause() works from the code alone, while
// the descriptions are built from the action, path and reason; two of them add the code when there
// is one, and localizedDescription() leaves it out.
QString verb(StoreError::Action action)
{
    switch (action) {
    case StoreError::Action::Open:
        return QStringLiteral("open");
    case StoreError::Action::Read:
        return QStringLiteral("read");
    case StoreError::Action::Save:
        return QStringLiteral("save");
    }
    return {};
}

QString pastParticiple(StoreError::Action action)
{
    switch (action) {
    case StoreError::Action::Open:
        return QStringLiteral("opened");
    case StoreError::Action::Read:
        return QStringLiteral("read");
    case StoreError::Action::Save:
        return QStringLiteral("saved");
    }
    return {};
}

QString quoted(const QString &text)
{
    QString escaped = text;
    // Backslashes go first; the other way round, the backslash put before a quotation mark would
    // itself be doubled.
    escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return u'"' + escaped + u'"';
}

} // namespace

StoreError::StoreError(Action action, const QString &filePath, const QString &reason, const QString &code)
    : m_action(action), m_filePath(filePath), m_reason(reason.isEmpty() ? QStringLiteral("unknown error") : reason), m_code(code)
{
}

// The database's own text is preferred, and the driver's serves when that is empty.
StoreError::StoreError(Action action, const QString &filePath, const QSqlError &sqlError)
    : StoreError(action, filePath,
                 sqlError.databaseText().isEmpty() ? sqlError.driverText() : sqlError.databaseText(),
                 sqlError.nativeErrorCode())
{
}

StoreError::Cause StoreError::cause() const
{
    bool isNumber = false;
    // An empty or non-numeric code ends as Other. An extended code such as 517 is 2 * 256 + 5, so
    // its low byte gives 5, which is Busy.
    const int code = m_code.toInt(&isNumber);
    if (!isNumber)
        return Cause::Other;
    // SQLite's primary result codes; an extended code carries one in its low byte.
    switch (code & 0xff) {
    case 5:  // SQLITE_BUSY
    case 6:  // SQLITE_LOCKED
        return Cause::Busy;
    case 11: // SQLITE_CORRUPT
    case 26: // SQLITE_NOTADB
        return Cause::Damaged;
    case 13: // SQLITE_FULL
        return Cause::Full;
    case 3:  // SQLITE_PERM
    case 8:  // SQLITE_READONLY
    case 10: // SQLITE_IOERR
    case 14: // SQLITE_CANTOPEN
    case 23: // SQLITE_AUTH
        return Cause::NotWritable;
    default:
        return Cause::Other;
    }
}

QString StoreError::description() const
{
    QString text = QStringLiteral("Could not %1 the listening history %2: %3").arg(verb(m_action), m_filePath, m_reason);
    if (!m_code.isEmpty())
        text += QStringLiteral(" (SQLite error %1)").arg(m_code);
    return text;
}

QString StoreError::localizedDescription() const
{
    return QStringLiteral("The listening history could not be %1 (%2): %3.").arg(pastParticiple(m_action), m_filePath, m_reason);
}

QString StoreError::userInfoDescription() const
{
    QString text = QStringLiteral("{action = %1; path = %2; reason = %3").arg(verb(m_action), quoted(m_filePath), quoted(m_reason));
    if (!m_code.isEmpty())
        text += QStringLiteral("; sqliteCode = %1").arg(m_code);
    return text + QStringLiteral("}");
}
