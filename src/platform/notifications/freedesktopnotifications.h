// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "notificationbus.h"
#include "notificationrecord.h"
#include "notificationservice.h"

#include <QDBusConnection>

// Local notifications for a Linux desktop, shown by the session's
// org.freedesktop.Notifications server. Each pending request is a small
// process of ours (hushvale-notifier) that waits for its deadline on
// CLOCK_BOOTTIME, so it outlives the app and counts time spent suspended,
// then posts the notification and passes the user's response back to the
// app (or starts the app when a click finds it gone). The requests are
// recorded in a folder of the user's runtime directory, where the app finds
// them to replace or remove them.
class FreedesktopNotificationService : public NotificationService
{
    Q_OBJECT

public:
    struct Settings
    {
        QString helperProgram;     // hushvale-notifier
        QString recordFolder;      // where pending requests are recorded
        QString busAddress;        // of `bus`, for the waiting process; empty: its session bus
        QString responderName = NotificationBus::ResponderName;
        QStringList launchCommand; // program and arguments started by a click after the app has gone
        QString appName;
        QString iconName;
        QString desktopEntry;      // launcher entry, without ".desktop"
        QString soundName = QStringLiteral("alarm-clock-elapsed");

        // This executable's settings: the helper beside it (or where it is
        // installed), the user's runtime folder, the session bus, and this
        // executable to start on a click.
        static Settings forApplication(const QString &appName, const QString &desktopEntry);
    };

    // Takes responses on `bus` under settings.responderName while it lives.
    FreedesktopNotificationService(const QDBusConnection &bus, const Settings &settings, QObject *parent = nullptr);
    ~FreedesktopNotificationService() override;

    void requestAuthorization(QObject *context, std::function<void(bool granted)> answer) override;
    void add(const NotificationRequest &request) override;
    void removeAllPendingNotificationRequests() override;
    QList<NotificationRequest> pendingNotificationRequests() const override;

    const Settings &settings() const { return m_settings; }
    // Called over D-Bus by a waiting process whose notification got a response.
    void respond(const QString &identifier, const QString &action);

private:
    bool serverReachable() const;
    // Stops the record's process if it is really ours, then drops the record.
    // Call with the folder locked.
    void cancel(const NotificationRecord &record) const;

    QDBusConnection m_bus;
    Settings m_settings;
    NotificationRecords m_records;
    bool m_responderRegistered = false;
};
