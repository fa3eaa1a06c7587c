// SPDX-License-Identifier: GPL-3.0-or-later
#include "remotecommandcenter.h"

RemoteCommandCenter::RemoteCommandCenter(QObject *parent)
    : QObject(parent)
{
    m_play.setObjectName(QStringLiteral("play"));
    m_pause.setObjectName(QStringLiteral("pause"));
}

