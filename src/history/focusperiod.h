// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

// One focus-timer period as kept in the store: when it began (a moment in
// UTC with the offset of the clock it was read from), how long it was
// planned and how long it counted, its kind, whether it ran to its end, and
// the sound last chosen.
struct FocusPeriod
{
    enum class Kind { Work, Break, LongBreak };

    QDateTime start;
    int plannedSeconds = 0;
    int countedSeconds = 0;
    Kind kind = Kind::Work;
    bool completed = false;
    QString sound;

    // "work", "break", "long break": the store's and the export's words.
    static QString kindName(Kind kind);
    static std::optional<Kind> kindNamed(const QString &name);

    // The day a period counts toward: days run from 4:00 to 4:00 local time,
    // so an evening that goes past midnight is one day. Taken at the period's
    // start with the offset it was recorded with, so a period belongs to
    // exactly one day whatever the time zone is later.
    static QDate dayOf(const QDateTime &moment);
    QDate day() const { return dayOf(start); }

    static constexpr int DayStartsAtHour = 4;

    bool operator==(const FocusPeriod &other) const = default;
};
