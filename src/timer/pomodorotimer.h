// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class AppServices;
class NotificationCenter1;
class TimerView;

// The Pomodoro timer screen as the Study & focus tab opens it: a frame
// around one TimerView, which holds all the state. Made anew each time the
// screen opens, so every opening starts from a stopped count of 0.
class PomodoroTimer : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("timer/timerview.h")
    Q_MOC_INCLUDE("timer/notificationcenter1.h")
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Study & focus tab")

    Q_PROPERTY(NotificationCenter1 *notificationCenter1 READ notificationCenter1 CONSTANT)
    Q_PROPERTY(TimerView *timerView READ timerView CONSTANT)

public:
    PomodoroTimer(AppServices *services, NotificationCenter1 *notificationCenter1, QObject *parent = nullptr);

    NotificationCenter1 *notificationCenter1() const { return m_notificationCenter1; }
    TimerView *timerView() const { return m_timerView; }

private:
    NotificationCenter1 *m_notificationCenter1;
    TimerView *m_timerView;
};
