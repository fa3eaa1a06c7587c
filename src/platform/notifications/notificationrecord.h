// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// A scheduled notification as it is kept on disk while it waits: one JSON
// file per identifier in the record folder. The app writes it when it starts
// the waiting process; that process reads it at the deadline and posts it.
struct NotificationRecord
{
    QString identifier;
    QString title;
    QString subtitle;
    QString body;
    double delay = 0;          // seconds, as asked for
    qint64 deadline = 0;       // CLOCK_BOOTTIME, nanoseconds: counts suspend
    qint64 pid = 0;            // the waiting process
    QString helper;            // its executable
    QString token;             // in its command line; tells it from any other process
    // How it is posted.
    QString appName;
    QString iconName;
    QString desktopEntry;
    QString soundName;
    QString busAddress;        // empty: the session bus
    QString responderName;     // the app's name on the bus, told of responses
    QStringList launchCommand; // started by a click when the app has gone

    QByteArray toJson() const;
    static std::optional<NotificationRecord> fromJson(const QByteArray &json);
};

// The record folder: one file per identifier, and a lock file that the app
// holds while it replaces or removes records and the waiting process holds
// while it takes its record to post it, so a request is either cancelled or
// posted, never both.
class NotificationRecords
{
public:
    explicit NotificationRecords(const QString &folder);

    QString folder() const { return m_folder; }
    QString pathFor(const QString &identifier) const;

    // Held while it lives; blocks until the lock is free. locked() is false
    // when the folder cannot be made or the lock file opened.
    class Lock
    {
    public:
        explicit Lock(const QString &folder);
        ~Lock();
        Lock(const Lock &) = delete;
        Lock &operator=(const Lock &) = delete;
        bool locked() const { return m_fd >= 0; }

    private:
        int m_fd = -1;
    };

    std::optional<NotificationRecord> read(const QString &path) const;
    QList<NotificationRecord> all() const;
    bool write(const NotificationRecord &record) const;
    void remove(const QString &identifier) const;

private:
    QString m_folder;
};

// CLOCK_BOOTTIME now, in nanoseconds.
qint64 bootTimeNow();
