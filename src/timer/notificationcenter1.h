// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/notifications/notificationservice.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

// Takes the user's responses to the app's notifications. Made, it becomes
// the service's delegate in place of any earlier one; only the delegate
// records responses.
class NotificationCenter1 : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the app and the screens, with the app's notification service.")
    // The last response (a NotificationResponse), or null before any.
    Q_PROPERTY(QVariant dumbData READ dumbDataValue NOTIFY dumbDataChanged)

public:
    explicit NotificationCenter1(NotificationService *service, QObject *parent = nullptr);

    const std::optional<NotificationResponse> &dumbData() const { return m_dumbData; }
    QVariant dumbDataValue() const;

signals:
    void dumbDataChanged();

private:
    NotificationService *m_service;
    std::optional<NotificationResponse> m_dumbData;
};
