// SPDX-License-Identifier: GPL-3.0-or-later
#include "impactfeedback.h"

#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QVariantMap>

// Sends feedbackd one TriggerFeedback call for each impact and carries on without the reply; on a
// bus that is not connected it does nothing.
ImpactFeedback::ImpactFeedback(const QDBusConnection &bus, const QString &appId, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
    , m_appId(appId)
{
}

void ImpactFeedback::impactOccurred()
{
    if (!m_bus.isConnected())
        return;
    // The interface bears the service's own name, hence Service twice.
    QDBusMessage call = QDBusMessage::createMethodCall(Service, Path, Service, QStringLiteral("TriggerFeedback"));
    // No hints; -1: the event's own length.
    call << m_appId << Event << QVariantMap() << -1;
    m_bus.asyncCall(call);
}
