// SPDX-License-Identifier: GPL-3.0-or-later
#include "notificationcenter1.h"

// Registers as the service's delegate, then stores each response that arrives while it still holds
// that role. Once another delegate takes over, the last stored response stays as it was.
NotificationCenter1::NotificationCenter1(NotificationService *service, QObject *parent)
    : QObject(parent)
    , m_service(service)
{
    m_service->setDelegate(this);
    connect(m_service, &NotificationService::responseReceived, this, [this](const NotificationResponse &response) {
        if (m_service->delegate() != this)
            return;
        m_dumbData = response;
        emit dumbDataChanged();
    });
}

QVariant NotificationCenter1::dumbDataValue() const
{
    return m_dumbData ? QVariant::fromValue(*m_dumbData) : QVariant();
}
