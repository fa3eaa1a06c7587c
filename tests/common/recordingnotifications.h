// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The desktop's notification centre as tests need it: it answers permission
// as told, keeps the requests added with the moment each falls due on the
// test's clock, and counts as shown those whose moment has passed.

#include "platform/base/clock.h"
#include "platform/notifications/notificationservice.h"

#include <QList>

class RecordingNotificationService : public NotificationService
{
public:
    explicit RecordingNotificationService(Clock *clock, QObject *parent = nullptr);

    void requestAuthorization(QObject *context, std::function<void(bool granted)> answer) override;
    void add(const NotificationRequest &request) override;
    void removeAllPendingNotificationRequests() override;
    QList<NotificationRequest> pendingNotificationRequests() const override;

    // The requests whose moment came while they were pending, in order.
    QList<NotificationRequest> shown() const;

    bool granted = true;
    int removals = 0;

private:
    struct Entry
    {
        NotificationRequest request;
        qint64 dueMs;
    };
    Clock *m_clock;
    QList<Entry> m_entries;
};
