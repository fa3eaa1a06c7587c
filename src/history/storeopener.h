// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "persistencecontroller.h"
#include "storeerror.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class Clock;
class ClockTimer;

// Opens the history store at start-up. A store whose lock another process
// holds is busy, not unusable: it is tried again every RetryIntervalMs on the
// clock until BusyWaitMs have passed since the first try. Any other failure
// ends the opening at once.
class StoreOpener : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 RetryIntervalMs = 200;
    static constexpr qint64 BusyWaitMs = 5000;

    // `clock` must outlive the opener.
    StoreOpener(const QString &filePath, Clock *clock, QObject *parent = nullptr);
    ~StoreOpener() override;

    // Tries at once; finished() follows, at once or after the retries.
    void start();
    bool isFinished() const { return m_finished; }
    int attempts() const { return m_attempts; }
    // The open store once finished well; null before, after a failure, or
    // once taken.
    std::unique_ptr<PersistenceController> takeController() { return std::move(m_controller); }
    // Why the last try failed; null when none did.
    StoreError error() const { return m_error; }

signals:
    void finished();

private:
    void attempt();

    QString m_filePath;
    Clock *m_clock;
    QPointer<ClockTimer> m_retry;
    qint64 m_startedAt = 0;
    int m_attempts = 0;
    bool m_finished = false;
    std::unique_ptr<PersistenceController> m_controller;
    StoreError m_error;
};
