// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/base/clock.h"

#include <QList>
#include <QPointer>

// A clock that moves only when told: for tests of anything that waits, and
// for renders of sound made faster than real time.
// advance() fires every timer that falls due on the way, in order, with
// now() and elapsedMs() set to each timer's moment as it fires.
class ManualClock : public Clock
{
    Q_OBJECT

public:
    explicit ManualClock(const QDateTime &start = QDateTime(QDate(2026, 1, 1), QTime(9, 0)), QObject *parent = nullptr);

    QDateTime now() const override { return m_wall; }
    qint64 elapsedMs() const override { return m_elapsed; }
    qint64 awakeMs() const override { return m_elapsed - m_suspended; }
    ClockTimer *createTimer(QObject *parent) override;

    // Time passes: both clocks move on, timers fire as they fall due.
    void advance(qint64 ms);
    // The machine sleeps: time passes with no timer firing until it wakes,
    // then those that fell due fire once each. Awake time stands still.
    void suspend(qint64 ms);
    // The user or the network changes the wall clock; the monotonic count stays.
    void setNow(const QDateTime &wall) { m_wall = wall; }

    // Timers running now.
    int activeTimers() const;

private:
    friend class ManualTimer;
    struct Entry
    {
        QPointer<ClockTimer> timer;
        qint64 due;
        qint64 interval;
        bool repeating;
    };
    void schedule(ClockTimer *timer, qint64 interval, bool repeating);
    void unschedule(ClockTimer *timer);
    bool scheduled(const ClockTimer *timer) const;
    void fireDue(qint64 until);

    QDateTime m_wall;
    qint64 m_elapsed = 0;
    qint64 m_suspended = 0;
    QList<Entry> m_entries;
};
