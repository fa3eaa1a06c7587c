// SPDX-License-Identifier: GPL-3.0-or-later
#include "localnotification.h"

#include "platform/notifications/notificationlog.h"
#include "platform/notifications/notificationservice.h"

// Wraps the notification service for the timer: the constructor asks for permission and logs the
// answer, and sendNotification() hands over a request under the one fixed Identifier. The service
// must not be null, as it is used at once.
LocalNotification::LocalNotification(NotificationService *service, QObject *parent)
    : QObject(parent)
    , m_service(service)
{
    m_service->requestAuthorization(this, [](bool granted) {
        qCDebug(lcNotifications).noquote() << (granted ? "Allowed" : "Error");
    });
}

void LocalNotification::sendNotification(const QString &title, const QString &subtitle, const QString &body,
                                         double delay)
{
    m_service->add({Identifier, title, subtitle, body, delay});
}
