// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "focusperiod.h"
#include "storeerror.h"

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

class HistoryDatabase;

// The focus timer's record in the history store: every period that ended,
// run to its end or given up. A period the store cannot take at once (busy,
// full) is said, kept in memory and written before the next one, so a
// passing trouble loses nothing while the app runs.
class FocusLog : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the history store")

public:
    // `database` must outlive the log.
    explicit FocusLog(HistoryDatabase *database, QObject *parent = nullptr);

    void record(const FocusPeriod &period);
    // Periods that began at or after `from` (all for an invalid one),
    // oldest first, those still waiting for the store included. Null with
    // `error` set when the store cannot be read.
    std::optional<QList<FocusPeriod>> periods(const QDateTime &from, StoreError &error) const;
    int waitingPeriods() const { return int(m_waiting.size()); }

signals:
    // A period was recorded (kept, or waiting for the store).
    void recorded();

private:
    HistoryDatabase *m_database;
    QList<FocusPeriod> m_waiting;
};
