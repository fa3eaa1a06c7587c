// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class NotificationService;

// Schedules the notification that ends a timer period. Asks for permission
// when made; the answer goes to the log.
class LocalNotification : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the screen that owns it, with the app's notification service.")

public:
    // Every request carries it, so a new one replaces the pending one.
    static inline const QString Identifier = QStringLiteral("localNotificatoin");

    explicit LocalNotification(NotificationService *service, QObject *parent = nullptr);

    // Shows the notification once, `delay` seconds from now (more than 0).
    Q_INVOKABLE void sendNotification(const QString &title, const QString &subtitle, const QString &body,
                                      double delay);

private:
    NotificationService *m_service;
};
