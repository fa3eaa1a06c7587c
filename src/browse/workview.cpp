// SPDX-License-Identifier: GPL-3.0-or-later
#include "workview.h"

#include "soundgridmodel.h"
#include "common/appservices.h"
#include "timer/notificationcenter1.h"
#include "timer/pomodorotimer.h"

WorkView::WorkView(QObject *parent)
    : CardBrowser(parent)
    , m_grid(new SoundGridModel(focusCatalogue(), this))
{
    connect(this, &CardBrowser::servicesChanged, this, &WorkView::makeNotificationCenter);
}

WorkView::~WorkView() = default;

void WorkView::makeNotificationCenter()
{
    delete m_notificationCenter1;
    m_notificationCenter1 = nullptr;
    if (services() && services()->notifications())
        m_notificationCenter1 = new NotificationCenter1(services()->notifications(), this);
}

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
    if (!services())
        return nullptr;
    return new PomodoroTimer(services(), m_notificationCenter1, this);
}

void WorkView::closeTimer(PomodoroTimer *timer)
{
    // Its count goes with it; a pending notification stays with the desktop.
    if (timer && timer->parent() == this)
        timer->deleteLater();
}
