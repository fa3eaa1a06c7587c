// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// What the app and its waiting processes say to each other and to the
// desktop's notification server over D-Bus.
namespace NotificationBus {
inline const QString ServerName = QStringLiteral("org.freedesktop.Notifications");
inline const QString ServerPath = QStringLiteral("/org/freedesktop/Notifications");
// The app's object that takes responses, under the name in each record.
inline const QString ResponderName = QStringLiteral("org.hushvale.Hushvale.Notifications");
inline const QString ResponderPath = QStringLiteral("/org/hushvale/Hushvale/Notifications");
inline const QString ResponderInterface = QStringLiteral("org.hushvale.Hushvale.Notifications");
// The responses passed on: a click and the user's closing.
inline const QString DefaultAction = QStringLiteral("default");
inline const QString DismissAction = QStringLiteral("dismiss");
// NotificationClosed's reason when the user closed the notification.
constexpr unsigned ClosedByUser = 2;
} // namespace NotificationBus
