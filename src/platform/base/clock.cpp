// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock.h"

#include <QPointer>
#include <QTimer>

#include <ctime>

namespace {

// Backs the clock interface with Qt timers and the system's clocks. A single shot gets its timer
// from the virtual createTimer, so it follows whichever clock it is called on, and that timer
// deletes itself after firing.
class QtClockTimer : public ClockTimer
{
public:
    explicit QtClockTimer(QObject *parent)
        : ClockTimer(parent)
    {
        // Qt's default coarse timers may fire up to 5% off the interval.
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, &ClockTimer::timeout);
    }

    void start(qint64 intervalMs, bool repeating) override
    {
        m_timer.setSingleShot(!repeating);
        m_timer.start(std::chrono::milliseconds(intervalMs));
    }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

} // namespace

void Clock::singleShot(qint64 delayMs, QObject *context, std::function<void()> action)
{
    ClockTimer *timer = createTimer(this);
    QPointer<QObject> guard = context;
    // The guard turns null if the context dies first: the action is skipped, but the timer is
    // still released.
    connect(timer, &ClockTimer::timeout, timer, [timer, guard, action = std::move(action)] {
        if (guard)
            action();
        timer->deleteLater();
    });
    timer->start(delayMs, false);
}

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

namespace {
qint64 milliseconds(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    // Whole milliseconds, the rest cut off: 12 s and 345678901 ns give 12345.
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}
} // namespace

qint64 SystemClock::elapsedMs() const
{
    return milliseconds(CLOCK_BOOTTIME);
}

qint64 SystemClock::awakeMs() const
{
    return milliseconds(CLOCK_MONOTONIC);
}

ClockTimer *SystemClock::createTimer(QObject *parent)
{
    return new QtClockTimer(parent);
}
