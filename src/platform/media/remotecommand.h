// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

// One command that the lock screen, media keys or another device can send
// (play, pause). The app adds handlers; sending the command runs each of
// them in the order they were added.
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

    // Runs every handler; Success when at least one succeeded, CommandFailed
    // when none did (or there is none).
    Status send();

signals:
    void targetsChanged();

private:
    struct Target
    {
        QPointer<QObject> context;
        Handler handler;
    };
    void dropDeadTargets();

    QList<Target> m_targets;
};
