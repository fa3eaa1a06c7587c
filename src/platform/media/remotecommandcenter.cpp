// SPDX-License-Identifier: GPL-3.0-or-later
#include "remotecommandcenter.h"

#include <QCoreApplication>
#include <QPointer>

RemoteCommandCenter::RemoteCommandCenter(QObject *parent)
    : QObject(parent)
{
    m_play.setObjectName(QStringLiteral("play"));
    m_pause.setObjectName(QStringLiteral("pause"));
}

RemoteCommandCenter *RemoteCommandCenter::shared()
{
    static QPointer<RemoteCommandCenter> center;
    if (!center)
        center = new RemoteCommandCenter(QCoreApplication::instance());
    return center;
}
