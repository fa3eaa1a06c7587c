// SPDX-License-Identifier: GPL-3.0-or-later
#include "remotecommandcenter.h"

// Names the four commands and turns both track steps off, so sending either runs nothing until
// setEnabled(true), even with handlers added; play and pause stay on.
RemoteCommandCenter::RemoteCommandCenter(QObject *parent)
    : QObject(parent)
{
    m_play.setObjectName(QStringLiteral("play"));
    m_pause.setObjectName(QStringLiteral("pause"));
    m_nextTrack.setObjectName(QStringLiteral("nextTrack"));
    m_previousTrack.setObjectName(QStringLiteral("previousTrack"));
    m_nextTrack.setEnabled(false);
    m_previousTrack.setEnabled(false);
}

