// SPDX-License-Identifier: GPL-3.0-or-later
#include "pomodorotimer.h"

#include "notificationcenter1.h"
#include "timerview.h"

// Builds the one TimerView as a child, so it is destroyed together with this object.
PomodoroTimer::PomodoroTimer(AppServices *services, NotificationCenter1 *notificationCenter1, QObject *parent)
    : QObject(parent)
    , m_notificationCenter1(notificationCenter1)
    , m_timerView(new TimerView(services, notificationCenter1, this))
{
}
