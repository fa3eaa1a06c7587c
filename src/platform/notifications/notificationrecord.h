// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A scheduled notification as it is kept on disk while it waits: one JSON
// file per identifier in the record folder. The app writes it right after it
// starts the waiting process, before that process may look; the process
// checks it at once (and ends when it is not there) and reads it again at
// the deadline to post it.
struct NotificationRecord
{
    QString identifier;
    QString title;
    QString subtitle;
    QString body;
    double delay = 0;          // seconds, as asked for
    qint64 deadline = 0;       // CLOCK_BOOTTIME, nanoseconds: counts suspend
    qint64 pid = 0;            // the waiting process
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

// The record folder, hushvale/notifications in the user's runtime folder,
// open for as long as this lives: one file per identifier, and a lock file
// that the app holds while it replaces or removes records and a waiting
// process holds while it checks or takes its record, so a request is either
// cancelled or posted, never both.
//
// Anything in it may have been put there by another process. The two folders
// are made 0700 when missing and used only when they are real folders of
// this user, never through a link; the lock and the records are used only
// when they are regular files, opened without following a link and without
// waiting (a FIFO is never opened), and a record is read only up to
// MaxRecordBytes. Records are replaced whole, by renaming a new file over
// the name, so a link there is replaced, not written through, and a reader
// never sees half a record.
class RecordFolder
{
public:
    static constexpr qint64 MaxRecordBytes = 64 * 1024;

    enum class Locking {
        Try,  // take the lock if it is free; isBusy() says when it is not
        Wait, // wait for the lock (never on a window's thread)
    };

    // `runtimeFolder` is the system's: it is opened as it is named.
    RecordFolder(const QString &runtimeFolder, Locking locking);
    ~RecordFolder();
    RecordFolder(const RecordFolder &) = delete;
    RecordFolder &operator=(const RecordFolder &) = delete;

    static QString folderIn(const QString &runtimeFolder);
    static QString fileName(const QString &identifier);

    // The folder is open: records can be read.
    bool isOpen() const { return m_dir >= 0; }
    // The lock is held too: records can be written and removed.
    bool isLocked() const { return m_lock >= 0; }
    // Open, but another process holds the lock.
    bool isBusy() const { return m_busy; }
    // Why the folder cannot be used, for people; empty when it can.
    QString problem() const { return m_problem; }
    QString path() const { return m_path; }

    // A readable record under `identifier`'s name, if there is one.
    std::optional<NotificationRecord> read(const QString &identifier) const;
    // Every readable record, each under its own identifier's name.
    QList<NotificationRecord> all() const;
    // With the lock held.
    bool write(const NotificationRecord &record) const;
    void remove(const QString &identifier) const;

private:
    bool openFolders(const QString &runtimeFolder);
    void takeLock(Locking locking);
    std::optional<NotificationRecord> readEntry(const QByteArray &name) const;

    QString m_path;
    QString m_problem;
    int m_dir = -1;
    int m_lock = -1;
    bool m_busy = false;
};

// CLOCK_BOOTTIME now, in nanoseconds.
qint64 bootTimeNow();
