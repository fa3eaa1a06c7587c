// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

// One command that the lock screen, media keys or another device can send
// (play, pause, next and previous track). The app adds handlers; sending the
// command runs each of them in the order they were added. A command the app
// turns off is offered to nobody and runs no handler.
class RemoteCommand : public QObject
{
    Q_OBJECT

public:
    enum Status { Success = 0, CommandFailed = 200 };
    using Handler = std::function<Status()>;

    using QObject::QObject;

    // Adds a handler that lives as long as its context object. Handlers are
    // never removed otherwise; every call adds one more.
    void addTarget(QObject *context, Handler handler);
    int targetCount() const;
    // On by default.
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // Enabled with a handler: what the lock screen may offer.
    bool isAvailable() const { return m_enabled && targetCount() > 0; }

    // Runs every handler; Success when at least one succeeded, CommandFailed
    // when none did (or there is none, or the command is off).
    Status send();

signals:
    // A handler came or went, or the command was turned on or off.
    void targetsChanged();

private:
    struct Target
    {
        QPointer<QObject> context;
        Handler handler;
    };
    void dropDeadTargets();

    QList<Target> m_targets;
    bool m_enabled = true;
};
