// SPDX-License-Identifier: GPL-3.0-or-later
#include "recordingnotifications.h"

#include <QMetaObject>
#include <QPointer>

// Keeps each request with its due time in the clock's milliseconds and stores no pending or shown
// state: both lists come from comparing that time with the clock when asked. Moving the clock is
// therefore enough to make a request fire. The clock is borrowed and must outlive the service.
RecordingNotificationService::RecordingNotificationService(Clock *clock, QObject *parent)
    : NotificationService(parent)
    , m_clock(clock)
{
}

void RecordingNotificationService::requestAuthorization(QObject *context, std::function<void(bool)> answer)
{
    QPointer<QObject> guard = context;
    // Taken now, so changing `granted` before the queued answer runs affects later requests only.
    const bool answerGiven = granted;
    QMetaObject::invokeMethod(
        this, [guard, answer = std::move(answer), answerGiven] {
            // The answer comes from the event loop, by when the context may be gone; then it is
            // dropped.
            if (guard)
                answer(answerGiven);
        },
        Qt::QueuedConnection);
}

void RecordingNotificationService::add(const NotificationRequest &request)
{
    // Only pending ones are replaced; one already shown stays shown.
    const qint64 now = m_clock->elapsedMs();
    m_entries.removeIf([&](const Entry &entry) {
        return entry.request.identifier == request.identifier && entry.dueMs > now;
    });
    // Added at 2000 with a delay of 1.5 seconds, it falls due at 3500, and at exactly 3500 it
    // counts as shown.
    m_entries.append({request, now + qint64(request.delay * 1000)});
}

void RecordingNotificationService::removeAllPendingNotificationRequests()
{
    ++removals;
    const qint64 now = m_clock->elapsedMs();
    m_entries.removeIf([now](const Entry &entry) { return entry.dueMs > now; });
}

QList<NotificationRequest> RecordingNotificationService::pendingNotificationRequests() const
{
    QList<NotificationRequest> pending;
    for (const Entry &entry : m_entries) {
        if (entry.dueMs > m_clock->elapsedMs())
            pending.append(entry.request);
    }
    return pending;
}

QList<NotificationRequest> RecordingNotificationService::shown() const
{
    QList<NotificationRequest> fired;
    for (const Entry &entry : m_entries) {
        if (entry.dueMs <= m_clock->elapsedMs())
            fired.append(entry.request);
    }
    return fired;
}
