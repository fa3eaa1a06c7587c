// SPDX-License-Identifier: GPL-3.0-or-later
#include "manualclock.h"

#include <algorithm>

// Simulates time: timers only register entries with their clock, which holds the wall time, the
// elapsed count and the list of due moments. Moving the clock runs fireDue, which picks the
// earliest entry, sets both times to its moment and emits its timeout. Handlers may start or stop
// timers meanwhile, so the list is searched afresh for each firing.
class ManualTimer : public ClockTimer
{
public:
    ManualTimer(ManualClock *clock, QObject *parent)
        : ClockTimer(parent)
        , m_clock(clock)
    {
    }
    ~ManualTimer() override
    {
        if (m_clock)
            m_clock->unschedule(this);
    }

    void start(qint64 intervalMs, bool repeating) override { m_clock->schedule(this, std::max<qint64>(intervalMs, 0), repeating); }
    void stop() override { m_clock->unschedule(this); }
    bool isActive() const override { return m_clock && m_clock->scheduled(this); }

private:
    QPointer<ManualClock> m_clock;
};

ManualClock::ManualClock(const QDateTime &start, QObject *parent)
    : Clock(parent)
    , m_wall(start)
    , m_elapsed(1000000)
{
}

ClockTimer *ManualClock::createTimer(QObject *parent)
{
    return new ManualTimer(this, parent);
}

void ManualClock::schedule(ClockTimer *timer, qint64 interval, bool repeating)
{
    // Restarting replaces the old entry, so a timer has at most one.
    unschedule(timer);
    m_entries.append({timer, m_elapsed + interval, interval, repeating});
}

void ManualClock::unschedule(ClockTimer *timer)
{
    m_entries.removeIf([timer](const Entry &entry) { return entry.timer == timer || !entry.timer; });
}

bool ManualClock::scheduled(const ClockTimer *timer) const
{
    return std::any_of(m_entries.cbegin(), m_entries.cend(), [timer](const Entry &entry) { return entry.timer == timer; });
}

int ManualClock::activeTimers() const
{
    return int(std::count_if(m_entries.cbegin(), m_entries.cend(), [](const Entry &entry) { return !entry.timer.isNull(); }));
}

void ManualClock::fireDue(qint64 until)
{
    for (;;) {
        m_entries.removeIf([](const Entry &entry) { return entry.timer.isNull(); });
        auto next = std::min_element(m_entries.begin(), m_entries.end(),
                                     [](const Entry &a, const Entry &b) { return a.due < b.due; });
        if (next == m_entries.end() || next->due > until)
            return;
        QPointer<ClockTimer> timer = next->timer;
        // After a suspend an entry can be overdue; the clock then stays where it is rather than
        // going back.
        const qint64 due = std::max(next->due, m_elapsed);
        m_wall = m_wall.addMSecs(due - m_elapsed);
        m_elapsed = due;
        // The list is updated before the signal, as a handler may change it and invalidate the
        // iterator. A repeating timer with interval 0 fires once and is dropped, since it would
        // stay due forever.
        if (next->repeating && next->interval > 0)
            next->due += next->interval;
        else
            m_entries.erase(next);
        if (timer)
            emit timer->timeout();
    }
}

void ManualClock::advance(qint64 ms)
{
    const qint64 until = m_elapsed + ms;
    fireDue(until);
    // Covers the stretch after the last firing.
    m_wall = m_wall.addMSecs(until - m_elapsed);
    m_elapsed = until;
}

void ManualClock::suspend(qint64 ms)
{
    m_wall = m_wall.addMSecs(ms);
    m_elapsed += ms;
    m_suspended += ms;
    // A repeating timer that missed several beats fires once on waking.
    for (Entry &entry : m_entries) {
        // Moves the due time to the latest missed beat. With interval 1000, due 1000500 and waking
        // at 1003200, it becomes 1002500: one firing, then the next at 1003500.
        if (entry.repeating && entry.interval > 0 && entry.due < m_elapsed)
            entry.due = m_elapsed - ((m_elapsed - entry.due) % entry.interval);
    }
    fireDue(m_elapsed);
}
