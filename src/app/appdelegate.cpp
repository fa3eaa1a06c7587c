// SPDX-License-Identifier: GPL-3.0-or-later
#include "appdelegate.h"

#include "platform/base/console.h"

bool AppDelegate::didFinishLaunchingWithOptions()
{
    return true;
}

void AppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(const QByteArray &deviceToken)
{
    // A byte buffer prints as its size, the way the platform's default form does.
    hv::consoleLine(QStringLiteral("%1 bytes").arg(deviceToken.size()));
}

void AppDelegate::didFailToRegisterForRemoteNotificationsWithError(const QString &localizedDescription)
{
    hv::consoleLine(localizedDescription);
}
