// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "notificationbus.h"
#include "notificationrecord.h"
#include "notificationservice.h"

#include <QDBusConnection>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

// Local notifications for a Linux desktop, shown by the session's
// org.freedesktop.Notifications server. Each pending request is a small
// process of ours (hushvale-notifier) that waits for its deadline on
// CLOCK_BOOTTIME, so it outlives the app and counts time spent suspended,
// then posts the notification and passes the user's response back to the
// app (or starts the app when a click finds it gone). The requests are
// recorded in a folder of the user's runtime directory, where the app finds
// them to replace or remove them.
//
// Nothing here waits on the calling thread for another process: the
// folder's lock is tried, and while another process holds it, changes are
// queued (said once each, as a warning) and made in order by a thread of the
// service's own as soon as the lock is free.
class FreedesktopNotificationService : public NotificationService
{
    Q_OBJECT

public:
    struct Settings
    {
        QString helperProgram;     // hushvale-notifier
        QString runtimeFolder;     // the user's runtime folder: requests are recorded in its hushvale/notifications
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
    // Changes still waiting for the folder when it goes are given up to
    // QuitWait to be made (a removal dropped at quit would let a notification
    // the user cancelled fire), and a round of them under way is finished;
    // those still waiting then are not made.
    static constexpr std::chrono::milliseconds QuitWait{1500};
    FreedesktopNotificationService(const QDBusConnection &bus, const Settings &settings, QObject *parent = nullptr);
    ~FreedesktopNotificationService() override;

    void requestAuthorization(QObject *context, std::function<void(bool granted)> answer) override;
    void add(const NotificationRequest &request) override;
    void removeAllPendingNotificationRequests() override;
    QList<NotificationRequest> pendingNotificationRequests() const override;
    // True while changes wait for another process to let go of the folder,
    // or are being made after it did (pendingNotificationRequests() shows
    // them once they are made).
    bool changesWaiting() const;

    const Settings &settings() const { return m_settings; }
    // Called over D-Bus by a waiting process whose notification got a response.
    void respond(const QString &identifier, const QString &action);

private:
    // A change of the pending requests.
    struct Change
    {
        enum class Kind { Add, RemoveAll } kind;
        NotificationRequest request; // for Add
    };

    bool serverReachable() const;
    // Makes the change now if the folder is free and no change waits
    // before it; otherwise it waits for the retry thread.
    void apply(const Change &change);
    void waitForFolder(const Change &change);
    void retryWhileBusy();
    // These three run with the folder locked, on either thread.
    void make(const RecordFolder &folder, const Change &change) const;
    void schedule(const RecordFolder &folder, const NotificationRequest &request) const;
    // Ends the record's process if it is really ours, then drops the record.
    void cancel(const RecordFolder &folder, const NotificationRecord &record) const;
    // The process runs this app's helper program with the record's token.
    bool isOurWaitingProcess(const NotificationRecord &record) const;

    QDBusConnection m_bus;
    Settings m_settings;
    QString m_helper; // the helper program, links resolved
    bool m_responderRegistered = false;

    // Changes waiting for the folder's lock, in order.
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Change> m_waiting;
    bool m_making = false; // the retry thread is making changes it took
    bool m_stopping = false;
    std::thread m_retry; // started when a change first has to wait
};
