// SPDX-License-Identifier: GPL-3.0-or-later
#include "storeopener.h"

#include "historylog.h"
#include "platform/base/clock.h"

// Opens the store, retrying on a clock timer while it is merely busy. start() notes the time and
// makes the first attempt; each busy attempt schedules the next, and the last emits finished(),
// possibly before start() returns.
StoreOpener::StoreOpener(const QString &filePath, Clock *clock, QObject *parent)
    : QObject(parent)
    , m_filePath(filePath)
    , m_clock(clock)
{
}

StoreOpener::~StoreOpener() = default;

void StoreOpener::start()
{
    if (m_attempts > 0)
        return;
    m_startedAt = m_clock->elapsedMs();
    attempt();
}

void StoreOpener::attempt()
{
    ++m_attempts;
    // Each try asks for the lock without waiting: the waiting is on the clock.
    m_error = StoreError();
    m_controller = PersistenceController::open(m_filePath, m_error, 0);
    const qint64 waited = m_clock->elapsedMs() - m_startedAt;
    if (!m_controller && m_error.isBusy() && waited < BusyWaitMs) {
        qCDebug(lcHistory) << "history store busy, trying again:" << m_error.description();
        if (!m_retry) {
            m_retry = m_clock->createTimer(this);
            connect(m_retry, &ClockTimer::timeout, this, &StoreOpener::attempt);
        }
        // The wait is cut to the time left: after 4900 ms the next try is due in 100 ms, not 200.
        m_retry->start(qMin(RetryIntervalMs, BusyWaitMs - waited), false);
        return;
    }
    m_finished = true;
    emit finished();
}
