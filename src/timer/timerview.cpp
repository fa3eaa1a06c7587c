// SPDX-License-Identifier: GPL-3.0-or-later
#include "timerview.h"

#include "common/appservices.h"
#include "common/soundchoice.h"
#include "history/focuslog.h"
#include "localnotification.h"
#include "notificationcenter1.h"
#include "platform/desktop/applicationstate.h"
#include "platform/base/clock.h"
#include "platform/base/console.h"
#include "platform/desktop/impactfeedback.h"
#include "platform/notifications/notificationservice.h"
#include "platform/base/preferences.h"

#include <algorithm>

// Runs the Pomodoro period on the app's clock: while counting, m_countStartMs marks the moment the
// count was 0, and the count is derived from it rather than added up tick by tick.
// toggleCounting() starts or pauses, begin() fixes kind and length in m_begun, tick() moves the
// display on, and endPeriod() logs the period and switches between work and break. finish() has to
// run before resetCount(), since the log may need the count. Leaving the foreground stops the
// ticks, and returning works out what was missed.
TimerView::TimerView(AppServices *services, NotificationCenter1 *notificationCenter1, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_notificationCenter1(notificationCenter1)
    , m_focusLog(services->focusLog())
    , m_time(services->clock()->createTimer(this))
{
    if (NotificationService *notifications = services->notifications())
        m_localNotification = new LocalNotification(notifications, this);
    connect(m_time, &ClockTimer::timeout, this, &TimerView::tick);
    connect(services->preferences(), &Preferences::isBreakTimeChanged, this, [this] {
        emit isBreakTimeChanged();
        emit periodChanged();
        emit remainingChanged();
    });
    // A period not begun yet takes the settings as they are now.
    const auto settingsChanged = [this] {
        if (m_begun)
            return;
        emit periodChanged();
        emit remainingChanged();
    };
    connect(services->preferences(), &Preferences::focusTimerChanged, this, settingsChanged);
    connect(services->preferences(), &Preferences::completedWorkPeriodsChanged, this, [this, settingsChanged] {
        emit completedWorkPeriodsChanged();
        settingsChanged();
    });
    connect(services->choice(), &SoundChoice::imageNameChanged, this, &TimerView::imageeChanged);
    ApplicationState *state = services->applicationState();
    connect(state, &ApplicationState::willResignActive, this, &TimerView::resignActive);
    connect(state, &ApplicationState::willEnterForeground, this, &TimerView::returnToForeground);
}

// Leaving the screen drops its count, and a period begun is given up where
// it stands; a pending notification stays with the desktop and still
// announces the planned end.
TimerView::~TimerView()
{
    if (m_begun)
        finish(false);
}

QString TimerView::formatRemaining(qint64 seconds)
{
    // Hours appear from 3600 on: 3599 gives 59:59, 3600 gives 1:0:0 and 3725 gives 1:2:5.
    if (seconds < 3600)
        return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60);
    return QStringLiteral("%1:%2:%3").arg(seconds / 3600).arg(seconds % 3600 / 60).arg(seconds % 60);
}

NotificationCenter1 *TimerView::notificationCenter1() const
{
    return m_notificationCenter1;
}

Preferences *TimerView::preferences() const
{
    return m_services->preferences();
}

bool TimerView::isBreakTime() const
{
    return preferences()->isBreakTime();
}

QString TimerView::imagee() const
{
    return m_services->choice()->imageName();
}

TimerView::Kind TimerView::plannedKind() const
{
    if (!isBreakTime())
        return Kind::Work;
    // 0 turns long breaks off. With 4, the break planned after the fourth completed work period is
    // long; >= also covers an interval lowered below the number already completed.
    const int every = preferences()->longBreakEvery();
    return every > 0 && preferences()->completedWorkPeriods() >= every ? Kind::LongBreak : Kind::Break;
}

int TimerView::plannedLength(Kind kind) const
{
    switch (kind) {
    case Kind::Work:
        return preferences()->workMinutes() * 60;
    case Kind::Break:
        return preferences()->breakMinutes() * 60;
    case Kind::LongBreak:
        return preferences()->longBreakMinutes() * 60;
    }
    return 0;
}

TimerView::Kind TimerView::kind() const
{
    return m_begun ? m_begun->kind : plannedKind();
}

int TimerView::phaseLength() const
{
    return m_begun ? m_begun->length : plannedLength(plannedKind());
}

void TimerView::begin()
{
    // Resuming a paused period keeps its first start time, kind and length; only a fresh one reads
    // the settings.
    if (!m_begun) {
        const Kind now = plannedKind();
        m_begun = Begun{now, plannedLength(now), m_services->clock()->now()};
    }
}

qint64 TimerView::countedNow() const
{
    if (!m_begun)
        return 0;
    // While counting, m_count can lag behind, because ticks stop in the background, so the clock
    // is read and held within the length. When paused, the clock has moved on and m_count is the
    // right value.
    return m_start ? std::clamp<qint64>(secondsCounted(), 0, m_begun->length) : m_count;
}

void TimerView::finish(bool completed)
{
    if (!m_begun)
        return;
    if (m_focusLog) {
        FocusPeriod period;
        period.start = m_begun->start;
        period.plannedSeconds = m_begun->length;
        period.countedSeconds = int(completed ? m_begun->length : countedNow());
        period.kind = m_begun->kind;
        period.completed = completed;
        period.sound = m_services->choice()->imageName();
        m_focusLog->record(period);
    }
    // Cleared last, because countedNow() needs it. From here kind() and phaseLength() follow the
    // preferences again.
    m_begun.reset();
}

QString TimerView::title() const
{
    switch (kind()) {
    case Kind::Work:
        return tr("Work time");
    case Kind::Break:
        return tr("Break time");
    case Kind::LongBreak:
        return tr("Long break time");
    }
    return {};
}

int TimerView::completedWorkPeriods() const
{
    return preferences()->completedWorkPeriods();
}

QString TimerView::completedText() const
{
    const int every = preferences()->longBreakEvery();
    const int done = completedWorkPeriods();
    // Capped, so an interval lowered to 4 after 6 completed periods shows 4 of 4, not 6 of 4.
    if (every > 0)
        return tr("Work periods completed: %1 of %2").arg(std::min(done, every)).arg(every);
    return tr("Work periods completed: %1").arg(done);
}

QString TimerView::playSymbol() const
{
    return m_start ? QStringLiteral("pause.fill") : QStringLiteral("play.fill");
}

QString TimerView::playLabel() const
{
    return m_start ? tr("Pause") : tr("Play");
}

bool TimerView::ticking() const
{
    return m_time->isActive();
}

void TimerView::setCount(qint64 count)
{
    if (m_count == count)
        return;
    m_count = count;
    emit countChanged();
    emit remainingChanged();
}

void TimerView::setCountDiff(qint64 countDiff)
{
    if (m_countDiff == countDiff)
        return;
    m_countDiff = countDiff;
    emit countDiffChanged();
}

void TimerView::setStart(bool start)
{
    if (m_start == start)
        return;
    m_start = start;
    emit startChanged();
}

void TimerView::setTo(double to)
{
    if (m_to == to)
        return;
    m_to = to;
    emit toChanged();
}

void TimerView::resetCount()
{
    setCount(0);
    setCountDiff(0);
    setTo(0);
}

qint64 TimerView::secondsCounted() const
{
    // Whole seconds, rounded down: 2999 ms since the start count as 2.
    return (m_services->clock()->elapsedMs() - m_countStartMs) / 1000;
}

void TimerView::countFromHere()
{
    // Puts the start m_count seconds into the past, so a paused period goes on from its count: at
    // clock 100000 ms with a count of 30 the start becomes 70000.
    m_countStartMs = m_services->clock()->elapsedMs() - m_count * 1000;
    armTick();
}

void TimerView::armTick()
{
    // Each delay is worked out from the start, so late ticks do not add up to a drift. With the
    // start at 70000, a count of 30 and the clock at 100200, the next tick is due at 101000, 800
    // ms away. An overdue tick comes after 1 ms.
    const qint64 next = m_countStartMs + (m_count + 1) * 1000;
    m_time->start(std::max<qint64>(next - m_services->clock()->elapsedMs(), 1), false);
}

void TimerView::catchUp()
{
    if (m_start)
        setCount(std::min<qint64>(secondsCounted(), phaseLength()));
}

void TimerView::tick()
{
    if (!m_start)
        return;
    const qint64 counted = secondsCounted();
    // The display has shown 0:0 for a second: the period is over.
    if (counted > phaseLength()) {
        endPeriod();
        return;
    }
    // A tick that comes before the next whole second changes nothing and is only armed again; a
    // late one may move the count by several seconds.
    if (counted != m_count) {
        setCount(counted);
        hv::consoleLine(QString::number(m_count));
        setTo(double(m_count) / phaseLength());
    }
    armTick();
}

void TimerView::endPeriod()
{
    m_time->stop();
    // Read before finish(), which clears m_begun and would leave kind() following the preferences.
    const Kind ended = kind();
    finish(true);
    Preferences *settings = preferences();
    // The number is updated before isBreakTime switches, so plannedKind() already counts the
    // finished work period when listeners ask. With a long break every 4, the fourth work period
    // makes it 4 and the next break long; the end of that break sets it back to 0, while a short
    // break leaves it alone.
    if (ended == Kind::Work)
        settings->setCompletedWorkPeriods(settings->completedWorkPeriods() + 1);
    else if (ended == Kind::LongBreak)
        settings->setCompletedWorkPeriods(0);
    settings->setIsBreakTime(ended == Kind::Work);
    emit periodChanged();
    resetCount();
    // m_start must be false for the toggle below to start the next period instead of pausing it.
    // The removal also comes before that toggle, which schedules a new notification.
    setStart(false);
    removePendingNotifications();
    // The next period counts from the moment the end was seen.
    if (settings->autoStartNext())
        toggleCounting();
}

void TimerView::playPause()
{
    if (ImpactFeedback *haptics = m_services->haptics())
        haptics->impactOccurred();
    // Brings the count up to the clock first, so the comparison below and a pause use the present
    // second and not that of the last tick.
    catchUp();
    if (m_count == phaseLength()) {
        // Pressed while 0:0 shows: the period starts over. The ticks go on
        // as before, so a period that counts is always counted. It did not
        // run on to the next, so it is kept as given up after its full count.
        finish(false);
        resetCount();
        emit periodChanged();
        removePendingNotifications();
    }
    toggleCounting();
    if (!m_start)
        removePendingNotifications();
}

void TimerView::restart()
{
    // Logged before the reset: for a paused period countedNow() returns m_count, which
    // resetCount() clears.
    finish(false);
    resetCount();
    emit periodChanged();
    removePendingNotifications();
    // Counting from 0: its end is announced like any other.
    toggleCounting();
}

void TimerView::toggleCounting()
{
    setStart(!m_start);
    if (m_start) {
        // The order matters: begin() fixes the length and countFromHere() the start moment, and
        // the notification's time is worked out from both.
        begin();
        countFromHere();
        scheduleEndNotification();
    } else {
        m_time->stop();
        // Progress as a fraction: 300 of 1500 seconds gives 0.2.
        setTo(double(m_count) / phaseLength());
    }
}

void TimerView::scheduleEndNotification()
{
    if (!m_localNotification)
        return;
    const bool breakTime = kind() != Kind::Work;
    const qint64 endMs = m_countStartMs + qint64(phaseLength()) * 1000;
    // A period of 1500 seconds resumed at 300 is announced 1200 seconds from now. The minimum of 1
    // below keeps the delay above 0, as sendNotification() requires.
    const double delay = double(endMs - m_services->clock()->elapsedMs()) / 1000.0;
    m_localNotification->sendNotification(
        breakTime ? tr("finshed Break time!!") : tr("finshed work time!!"), QString(),
        breakTime ? QString() : tr("Press here to start Break time!!"), std::max(delay, 1.0));
}

void TimerView::removePendingNotifications()
{
    if (NotificationService *notifications = m_services->notifications())
        notifications->removeAllPendingNotificationRequests();
}

void TimerView::clearSavedTime()
{
    // A value that is not a date goes too: it could never serve.
    preferences()->removeSaveTime();
}

void TimerView::printDate() const
{
    // Converted to UTC because the +0000 added below is fixed text.
    const QDateTime now = m_services->clock()->now().toUTC();
    hv::consoleLine(now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" +0000"));
}

void TimerView::resignActive()
{
    // A counting period goes on counting on the clock; only the ticks stop,
    // so nothing is drawn while nobody sees it.
    m_time->stop();
    hv::consoleLine(QStringLiteral("App going to the background"));
    // The wall-clock date serves a screen made after this moment; this one goes by m_resignedAtMs.
    preferences()->setSaveTime(m_services->clock()->now());
    printDate();
    m_resignedAtMs = m_services->clock()->elapsedMs();
}

void TimerView::returnToForeground()
{
    hv::consoleLine(QStringLiteral("App returning to the foreground"));
    printDate();
    qint64 away = 0;
    if (m_resignedAtMs) {
        // Measured on the clock that counts suspend and ignores wall-clock changes.
        away = (m_services->clock()->elapsedMs() - *m_resignedAtMs) / 1000;
        m_resignedAtMs.reset();
    } else {
        // The app went away before this screen was made: only the saved date tells.
        const QDateTime saved = preferences()->saveTime();
        if (!saved.isValid()) {
            clearSavedTime();
            m_time->stop();
            resetCount();
            setStart(false);
            return;
        }
        // A wall clock set back while away would give a negative time, which becomes 0.
        away = std::max<qint64>(saved.secsTo(m_services->clock()->now()), 0);
    }
    setCountDiff(away);
    if (!m_start)
        return; // a paused timer stays paused at its count
    // Either measure ends the period. One of 1500 seconds left at 1000 for 600 seconds ends by the
    // second, with 1600 counted. Reaching the length is enough here, while tick() waits one second
    // more.
    if (m_countDiff >= phaseLength() || secondsCounted() >= phaseLength()) {
        clearSavedTime();
        endPeriod();
        return;
    }
    catchUp();
    setTo(double(m_count) / phaseLength());
    // Restarts the ticks that resignActive() stopped. It follows catchUp(), because the next tick
    // is worked out from m_count.
    armTick();
}
