// SPDX-License-Identifier: GPL-3.0-or-later
#include "privatebus.h"

#include <QFile>

// Runs a dbus-daemon on a configuration written into a temporary folder, where its socket lives
// too, and takes the address from the first line it prints. If a step fails, the constructor
// returns early and the address stays empty.
PrivateBus::PrivateBus()
{
    QFile config(m_dir.filePath(QStringLiteral("bus.conf")));
    if (!config.open(QIODevice::WriteOnly))
        return;
    config.write(QStringLiteral("<busconfig>\n"
                                "  <type>session</type>\n"
                                "  <listen>unix:dir=%1</listen>\n"
                                "  <policy context=\"default\">\n"
                                "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                                "    <allow eavesdrop=\"true\"/>\n"
                                "    <allow own=\"*\"/>\n"
                                "  </policy>\n"
                                "</busconfig>\n")
                     .arg(m_dir.path())
                     .toUtf8());
    // Closing writes out what QFile still buffers, so the daemon finds the whole configuration.
    config.close();
    m_daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + config.fileName(),
                                                   QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    // The printed address is also the sign that the daemon listens; it gets ten seconds to come.
    if (!m_daemon.waitForStarted() || !m_daemon.waitForReadyRead(10000))
        return;
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
}

PrivateBus::~PrivateBus()
{
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        m_daemon.waitForFinished();
    }
}

QDBusConnection PrivateBus::connect(const QString &role)
{
    // Qt hands back an open connection of the same name, even to an earlier
    // bus: names are never used twice in a process.
    static int connections = 0;
    // The counter is shared by every PrivateBus: connect("app") then connect("client") on another
    // bus give "app-1" and "client-2".
    return QDBusConnection::connectToBus(m_address, QStringLiteral("%1-%2").arg(role).arg(++connections));
}
