// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

// Receives the application callbacks. Holds no state.
class AppDelegate : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    bool didFinishLaunchingWithOptions();
    void didRegisterForRemoteNotificationsWithDeviceToken(const QByteArray &deviceToken);
    void didFailToRegisterForRemoteNotificationsWithError(const QString &localizedDescription);
};
