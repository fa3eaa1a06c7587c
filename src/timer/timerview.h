// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/focusperiod.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <optional>

class AppServices;
class ClockTimer;
class FocusLog;
class LocalNotification;
class NotificationCenter1;
class Preferences;

// State of the Pomodoro timer screen: one period at a time, of work, a
// break or, after a number of work periods completed, a long break, with
// the lengths chosen in the preferences (25 and 5 minutes and no long break
// unless chosen otherwise). The user starts each period unless the next is
// to start by itself; each is announced at its end by a local notification.
// A period's kind and length are fixed when it begins, so a change of the
// settings while it counts applies from the next one. Each period that
// ends, run out or given up (started over, or the screen left while it had
// begun), goes to the focus record with its start and the seconds counted. The count is read from the app's clock (which goes on
// through suspend and ignores changes of the wall clock), so it stays right
// while the app is in the background; the one-second ticks only redraw and
// print it.
class TimerView : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("timer/localnotification.h")
    Q_MOC_INCLUDE("timer/notificationcenter1.h")
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Pomodoro timer screen")

    Q_PROPERTY(bool start READ start NOTIFY startChanged)
    Q_PROPERTY(double to READ to NOTIFY toChanged)
    Q_PROPERTY(qint64 count READ count NOTIFY countChanged)
    Q_PROPERTY(qint64 countDiff READ countDiff NOTIFY countDiffChanged)
    Q_PROPERTY(LocalNotification *localNotification READ localNotification CONSTANT)
    Q_PROPERTY(NotificationCenter1 *notificationCenter1 READ notificationCenter1 CONSTANT)
    Q_PROPERTY(bool isBreakTime READ isBreakTime NOTIFY isBreakTimeChanged)
    Q_PROPERTY(QString imagee READ imagee NOTIFY imageeChanged)
    Q_PROPERTY(int phaseLength READ phaseLength NOTIFY periodChanged)
    // What the screen shows: the time left, the period's title, the play button.
    Q_PROPERTY(QString remaining READ remaining NOTIFY remainingChanged)
    Q_PROPERTY(QString title READ title NOTIFY periodChanged)
    // Work periods completed since the last long break (or ever, without
    // long breaks), and the line that says so.
    Q_PROPERTY(int completedWorkPeriods READ completedWorkPeriods NOTIFY completedWorkPeriodsChanged)
    Q_PROPERTY(QString completedText READ completedText NOTIFY completedWorkPeriodsChanged)
    Q_PROPERTY(QString playSymbol READ playSymbol NOTIFY startChanged)
    Q_PROPERTY(QString playLabel READ playLabel NOTIFY startChanged)

public:
    using Kind = FocusPeriod::Kind;

    TimerView(AppServices *services, NotificationCenter1 *notificationCenter1, QObject *parent = nullptr);
    ~TimerView() override;

    // "m:s" without leading zeros below an hour (1500 gives 25:0, 299 gives
    // 4:59), "h:m:s" from an hour on.
    static QString formatRemaining(qint64 seconds);

    bool start() const { return m_start; }
    double to() const { return m_to; }
    qint64 count() const { return m_count; }
    qint64 countDiff() const { return m_countDiff; }
    LocalNotification *localNotification() const { return m_localNotification; }
    NotificationCenter1 *notificationCenter1() const;
    bool isBreakTime() const;
    QString imagee() const;
    // The present period's kind and length in seconds: as fixed when it
    // began, or as the preferences have them for one not begun.
    Kind kind() const;
    int phaseLength() const;
    QString remaining() const { return formatRemaining(phaseLength() - m_count); }
    QString title() const;
    QString playSymbol() const;
    QString playLabel() const;
    int completedWorkPeriods() const;
    QString completedText() const;
    // Whether the tick source is waiting for its next tick.
    bool ticking() const;

    Q_INVOKABLE void playPause();
    Q_INVOKABLE void restart();

signals:
    void startChanged();
    void toChanged();
    void countChanged();
    void countDiffChanged();
    void isBreakTimeChanged();
    void periodChanged();
    void completedWorkPeriodsChanged();
    void imageeChanged();
    void remainingChanged();

private:
    void tick();
    void resignActive();
    void returnToForeground();

    // Seconds since the counting period began, on the clock.
    qint64 secondsCounted() const;
    // The count as the clock has it now (never past the period's end).
    void catchUp();
    // The period ran out: the next waits for Play, or counts at once when
    // the preferences say so.
    void endPeriod();
    // The kind and length a period beginning now would have.
    Kind plannedKind() const;
    int plannedLength(Kind kind) const;
    // Fixes the present period's kind and length as it begins to count.
    void begin();
    // The present period ends here: kept in the focus record, run to its
    // end or given up after the seconds it counted.
    void finish(bool completed);
    // Seconds the present period has counted up to now.
    qint64 countedNow() const;
    void setCount(qint64 count);
    void setCountDiff(qint64 countDiff);
    void setStart(bool start);
    void setTo(double to);
    void resetCount();
    // Play or pause: counting from here with its end announced, or stopped
    // where it stands.
    void toggleCounting();
    // Counting begins (or goes on) from the present count.
    void countFromHere();
    // The next tick at the next whole second counted.
    void armTick();
    void scheduleEndNotification();
    void removePendingNotifications();
    void clearSavedTime();
    void printDate() const;
    Preferences *preferences() const;

    AppServices *m_services;
    bool m_start = false;
    double m_to = 0;
    qint64 m_count = 0;
    qint64 m_countDiff = 0;
    LocalNotification *m_localNotification = nullptr;
    QPointer<NotificationCenter1> m_notificationCenter1;
    QPointer<FocusLog> m_focusLog;
    ClockTimer *m_time;
    // While counting: the clock's moment (elapsedMs) at which the count was 0.
    qint64 m_countStartMs = 0;
    // Set while a period has begun (counted at least once and not ended or
    // started over): its kind and length stay as they were then.
    struct Begun
    {
        Kind kind;
        int length;
        QDateTime start; // on the wall clock, with its offset
    };
    std::optional<Begun> m_begun;
    // The clock's moment this screen saw the app resign active, if it did.
    std::optional<qint64> m_resignedAtMs;
};
