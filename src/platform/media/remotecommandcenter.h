// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "remotecommand.h"

#include <QObject>

// The commands the system can send the app from outside its window. The
// MPRIS bridge sends them; Sound adds the handlers.
class RemoteCommandCenter : public QObject
{
    Q_OBJECT

public:
    explicit RemoteCommandCenter(QObject *parent = nullptr);

    RemoteCommand *playCommand() { return &m_play; }
    RemoteCommand *pauseCommand() { return &m_pause; }
    // Off until the app has something to step to.
    RemoteCommand *nextTrackCommand() { return &m_nextTrack; }
    RemoteCommand *previousTrackCommand() { return &m_previousTrack; }

private:
    RemoteCommand m_play;
    RemoteCommand m_pause;
    RemoteCommand m_nextTrack;
    RemoteCommand m_previousTrack;
};
