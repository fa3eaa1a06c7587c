// SPDX-License-Identifier: GPL-3.0-or-later
#include "focusperiod.h"

QString FocusPeriod::kindName(Kind kind)
{
    switch (kind) {
    case Kind::Work:
        return QStringLiteral("work");
    case Kind::Break:
        return QStringLiteral("break");
    case Kind::LongBreak:
        return QStringLiteral("long break");
    }
    return {};
}

std::optional<FocusPeriod::Kind> FocusPeriod::kindNamed(const QString &name)
{
    for (Kind kind : {Kind::Work, Kind::Break, Kind::LongBreak}) {
        if (kindName(kind) == name)
            return kind;
    }
    return std::nullopt;
}

QDate FocusPeriod::dayOf(const QDateTime &moment)
{
    // The moment as its own clock showed it, moved back by the hours before
    // the day's start.
    const QDateTime local = moment.toOffsetFromUtc(moment.offsetFromUtc());
    return local.addSecs(-qint64(DayStartsAtHour) * 3600).date();
}
