// SPDX-License-Identifier: GPL-3.0-or-later
#include "focuslog.h"

#include "historydatabase.h"
#include "platform/base/console.h"

#include <algorithm>

FocusLog::FocusLog(HistoryDatabase *database, QObject *parent)
    : QObject(parent)
    , m_database(database)
{
}

void FocusLog::record(const FocusPeriod &period)
{
    // Joins the end of the queue, which is emptied from the front, so periods reach the store in
    // the order they were recorded.
    m_waiting.append(period);
    while (!m_waiting.isEmpty()) {
        StoreError error;
        if (!m_database->addFocusPeriod(m_waiting.first(), error)) {
            hv::consoleLine(QStringLiteral("Focus period not stored yet (%1); it is kept until the next one")
                                .arg(error.description()));
            break;
        }
        // Removed only after the store took it; a failure above leaves it first in line.
        m_waiting.removeFirst();
    }
    emit recorded();
}

std::optional<QList<FocusPeriod>> FocusLog::periods(const QDateTime &from, StoreError &error) const
{
    std::optional<QList<FocusPeriod>> stored = m_database->focusPeriods(from, error);
    if (!stored)
        return std::nullopt;
    for (const FocusPeriod &period : m_waiting) {
        // The store's query cannot see waiting periods, so the same bound is applied here.
        if (!from.isValid() || period.start >= from)
            stored->append(period);
    }
    // Stable, so equal starts keep stored periods before waiting ones.
    std::stable_sort(stored->begin(), stored->end(),
                     [](const FocusPeriod &a, const FocusPeriod &b) { return a.start < b.start; });
    return stored;
}
