// SPDX-License-Identifier: GPL-3.0-or-later
#include "workview.h"

#include "focusstatistics.h"
#include "soundgridmodel.h"
#include "common/appservices.h"
#include "platform/notifications/notificationservice.h"
#include "timer/notificationcenter1.h"
#include "timer/pomodorotimer.h"

// Sets up the grid of focus sounds and two helpers that are made only when the service they depend
// on exists, and stay null otherwise. Opening the timer takes two steps: openPomodoroTimer() just
// sets a flag, and the timer itself comes from makeTimer(). Each timer is a child of the tab, so
// one never passed to closeTimer() is destroyed with the tab.
WorkView::WorkView(AppServices *services, QObject *parent)
    : CardBrowser(services, parent)
    , m_grid(new SoundGridModel(focusCatalogue(), this))
{
    if (NotificationService *notifications = services->notifications())
        m_notificationCenter1 = new NotificationCenter1(notifications, this);
    if (FocusLog *log = services->focusLog())
        m_statistics = new FocusStatistics(log, services->clock(), this);
}

WorkView::~WorkView() = default;

void WorkView::setNavigateToPomodoroTimer(bool value)
{
    if (m_navigateToPomodoroTimer == value)
        return;
    m_navigateToPomodoroTimer = value;
    emit navigateToPomodoroTimerChanged();
}

QAbstractItemModel *WorkView::soundsForFoucs() const
{
    return m_grid;
}

PomodoroTimer *WorkView::makeTimer()
{
    // The timer is given a null notification centre where the app has no notification service.
    return new PomodoroTimer(services(), m_notificationCenter1, this);
}

void WorkView::closeTimer(PomodoroTimer *timer)
{
    // Its count goes with it; a pending notification stays with the desktop.
    if (timer && timer->parent() == this)
        timer->deleteLater();
}
