// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cardbrowser.h"

#include <QAbstractItemModel>

class FocusStatistics;
class NotificationCenter1;
class PomodoroTimer;
class SoundGridModel;

// State of the Study & focus tab: the Pomodoro card that opens the timer,
// the sounds that help focus as rows of small cards that open the player
// screen, and under them the focus statistics.
class WorkView : public CardBrowser
{
    Q_OBJECT
    Q_MOC_INCLUDE("timer/notificationcenter1.h")
    Q_MOC_INCLUDE("timer/pomodorotimer.h")
    Q_MOC_INCLUDE("focusstatistics.h")
    QML_ELEMENT
    QML_UNCREATABLE("Made by the root view")

    Q_PROPERTY(bool NavigateToPomodoroTimer READ navigateToPomodoroTimer WRITE setNavigateToPomodoroTimer
                   NOTIFY navigateToPomodoroTimerChanged)
    Q_PROPERTY(QAbstractItemModel *SoundsForFoucs READ soundsForFoucs CONSTANT)
    // Takes responses to notifications while this tab lives; null where the
    // app has no notification service.
    Q_PROPERTY(NotificationCenter1 *notificationCenter1 READ notificationCenter1 CONSTANT)
    // Today's focus and the last seven days; null where the app keeps no
    // history store.
    Q_PROPERTY(FocusStatistics *statistics READ statistics CONSTANT)

public:
    explicit WorkView(AppServices *services, QObject *parent = nullptr);
    ~WorkView() override;

    bool navigateToPomodoroTimer() const { return m_navigateToPomodoroTimer; }
    void setNavigateToPomodoroTimer(bool value);
    QAbstractItemModel *soundsForFoucs() const;
    NotificationCenter1 *notificationCenter1() const { return m_notificationCenter1; }
    FocusStatistics *statistics() const { return m_statistics; }

    // The Pomodoro card was tapped: the timer opens, and nothing else happens.
    Q_INVOKABLE void openPomodoroTimer() { setNavigateToPomodoroTimer(true); }
    // A new timer screen, owned by this tab until its page closes it.
    Q_INVOKABLE PomodoroTimer *makeTimer();
    Q_INVOKABLE void closeTimer(PomodoroTimer *timer);

signals:
    void navigateToPomodoroTimerChanged();

private:
    SoundGridModel *m_grid;
    bool m_navigateToPomodoroTimer = false;
    NotificationCenter1 *m_notificationCenter1 = nullptr;
    FocusStatistics *m_statistics = nullptr;
};
