// SPDX-License-Identifier: GPL-3.0-or-later
#include "storeerror.h"

#include <QSqlError>

namespace {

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
    escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return u'"' + escaped + u'"';
}

} // namespace

StoreError::StoreError(Action action, const QString &filePath, const QString &reason, const QString &code)
    : m_action(action), m_filePath(filePath), m_reason(reason.isEmpty() ? QStringLiteral("unknown error") : reason), m_code(code)
{
}

StoreError::StoreError(Action action, const QString &filePath, const QSqlError &sqlError)
    : StoreError(action, filePath,
                 sqlError.databaseText().isEmpty() ? sqlError.driverText() : sqlError.databaseText(),
                 sqlError.nativeErrorCode())
{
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
