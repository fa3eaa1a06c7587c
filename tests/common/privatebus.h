// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A D-Bus daemon of the test's own, with no activatable services, so that
// a service nobody registered is simply absent.

#include <QDBusConnection>
#include <QProcess>
#include <QTemporaryDir>

class PrivateBus
{
public:
    PrivateBus();
    ~PrivateBus();

    // Empty when the daemon could not start.
    QString address() const { return m_address; }
    // A new connection, named after its role in the test.
    QDBusConnection connect(const QString &role);

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
};
