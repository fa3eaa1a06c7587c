// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QObject>

#include <functional>

// A timer made by a Clock: one-shot or repeating, fired on the clock's own
// time, so that tests can drive it with a ManualClock.
class ClockTimer : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void start(qint64 intervalMs, bool repeating) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

signals:
    void timeout();
};

// Where the app reads time: the wall clock (what the user sees, may jump),
// a monotonic count that goes on while the machine is suspended, one that
// stops while it is suspended (as a sound device does), and timers.
class Clock : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual QDateTime now() const = 0;
    // Milliseconds since an arbitrary start; counts suspend, never jumps back.
    virtual qint64 elapsedMs() const = 0;
    // Milliseconds the machine has been awake since an arbitrary start;
    // stands still while it is suspended, never jumps back.
    virtual qint64 awakeMs() const = 0;
    // A stopped timer owned by `parent`.
    virtual ClockTimer *createTimer(QObject *parent) = 0;

    // Calls `action` once, `delayMs` from now, unless `context` is gone by then.
    void singleShot(qint64 delayMs, QObject *context, std::function<void()> action);
};

// The real clock: CLOCK_BOOTTIME, CLOCK_MONOTONIC and Qt timers.
class SystemClock : public Clock
{
    Q_OBJECT

public:
    using Clock::Clock;

    QDateTime now() const override;
    qint64 elapsedMs() const override;
    qint64 awakeMs() const override;
    ClockTimer *createTimer(QObject *parent) override;
};
