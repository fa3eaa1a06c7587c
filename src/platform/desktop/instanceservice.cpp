// SPDX-License-Identifier: GPL-3.0-or-later
#include "instanceservice.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcInstance, "hushvale.instance", QtInfoMsg)

namespace {
// A running copy answers at once; one that does not is stuck or going away.
constexpr int HandOverTimeoutMs = 5000;
} // namespace

InstanceService::InstanceService(QObject *parent)
    : QObject(parent)
    , m_bus(QString())
{
}

InstanceService::~InstanceService()
{
    if (m_bus.isConnected() && !m_serviceName.isEmpty()) {
        m_bus.unregisterObject(ObjectPath);
        m_bus.unregisterService(m_serviceName);
    }
}

InstanceService::Claim InstanceService::claim(const QDBusConnection &bus, const QString &serviceName,
                                              const QStringList &play)
{
    if (!bus.isConnected())
        return Claim::Alone;
    QDBusConnection connection = bus;
    // The object is there before the name, so a copy that finds the name
    // can always reach it.
    if (!connection.registerObject(ObjectPath, this, QDBusConnection::ExportScriptableSlots)) {
        qCWarning(lcInstance) << "cannot register" << ObjectPath << connection.lastError().message();
        return Claim::Alone;
    }
    // The bus gives a name to one caller only, so of two copies started at
    // the same moment exactly one wins.
    if (connection.registerService(serviceName)) {
        m_bus = connection;
        m_serviceName = serviceName;
        qCDebug(lcInstance) << "first copy; serving" << serviceName;
        return Claim::First;
    }
    connection.unregisterObject(ObjectPath);

    QDBusMessage activate = QDBusMessage::createMethodCall(
        serviceName, ObjectPath, QStringLiteral("org.freedesktop.Application"),
        play.isEmpty() ? QStringLiteral("Activate") : QStringLiteral("ActivateAction"));
    if (!play.isEmpty())
        activate << PlayAction << QVariant::fromValue(QVariantList{QVariant::fromValue(QDBusVariant(play))});
    activate << QVariantMap();
    const QDBusMessage reply = connection.call(activate, QDBus::Block, HandOverTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        qCWarning(lcInstance) << "the running copy did not answer:" << reply.errorMessage();
        return Claim::Failed;
    }
    return Claim::HandedOver;
}

void InstanceService::Activate(const QVariantMap &)
{
    qCDebug(lcInstance) << "asked to come to the front";
    emit activationRequested();
}

void InstanceService::Open(const QStringList &, const QVariantMap &)
{
    // The app opens no files: being asked to is being asked to come forward.
    emit activationRequested();
}

void InstanceService::ActivateAction(const QString &actionName, const QVariantList &parameter,
                                     const QVariantMap &)
{
    // The one action: play what a later copy was started with. Anything
    // else asks the app to come forward.
    if (actionName == PlayAction && parameter.size() == 1) {
        QVariant value = parameter.first();
        if (value.canConvert<QDBusVariant>())
            value = value.value<QDBusVariant>().variant();
        if (value.canConvert<QStringList>())
            emit playRequested(value.toStringList());
    }
    emit activationRequested();
}
