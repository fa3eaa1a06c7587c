// SPDX-License-Identifier: GPL-3.0-or-later
// The Pomodoro timer over a manual clock, a recording notification centre
// and an application state the test moves: periods, pauses, restarts, time
// spent in the background or suspended, wall-clock and time-zone changes,
// the console lines and what is kept across launches.

#include "appfixture.h"
#include "browse/cataloguerole.h"
#include "browse/workview.h"
#include "common/cardselection.h"
#include "consolecapture.h"
#include "timer/pomodorotimer.h"
#include "timer/timerview.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QtTest>

#include <memory>

namespace {

// One step of a scenario, as the table writes it:
//   play, restart          the two buttons
//   wait N                 N seconds pass with the app in front
//   away N / sleep N       the app resigns active, N seconds pass (awake or
//                          suspended), and it comes back
//   resign, foreground     the app's state alone
//   suspend N              the machine sleeps N s with no word to the app
//   setback N              the wall clock is set N s back
//   zone H                 the time zone moves to UTC+H (same moment)
//   forget                 "saveTime" disappears from the preferences
void run(AppFixture &fixture, TimerView &view, const QString &step)
{
    // A step is a verb with at most one number after it, parted by a single space. A verb that
    // none of the branches knows fails the test.
    const QStringList words = step.split(u' ');
    const QString verb = words.first();
    // In seconds, or hours for "zone", where it may be negative. The clock takes milliseconds,
    // hence the factors of 1000 below. Verbs without a number get 0 and ignore it.
    const qint64 n = words.size() > 1 ? words.at(1).toLongLong() : 0;
    if (verb == u"play")
        view.playPause();
    else if (verb == u"restart")
        view.restart();
    else if (verb == u"wait")
        fixture.clock.advance(n * 1000);
    else if (verb == u"away") {
        // The app has to resign before the time passes and return after it, so that the timer
        // meets the whole span as time away and not as ticks.
        fixture.applicationState.resignActive();
        fixture.clock.advance(n * 1000);
        fixture.applicationState.enterForeground();
    } else if (verb == u"sleep") {
        // The same order as "away", but the clock is suspended in between instead of running on.
        fixture.applicationState.resignActive();
        fixture.clock.suspend(n * 1000);
        fixture.applicationState.enterForeground();
    } else if (verb == u"resign")
        fixture.applicationState.resignActive();
    else if (verb == u"foreground")
        fixture.applicationState.enterForeground();
    else if (verb == u"suspend")
        fixture.clock.suspend(n * 1000);
    else if (verb == u"setback")
        fixture.clock.setNow(fixture.clock.now().addSecs(-n));
    else if (verb == u"zone")
        fixture.clock.setNow(fixture.clock.now().toOffsetFromUtc(int(n) * 3600));
    else if (verb == u"forget")
        fixture.preferences->removeSaveTime();
    else
        QFAIL(qPrintable(QStringLiteral("unknown step: ") + step));
}

// A timer screen over a fixture, as a test opens it. Making a second one over the same fixture
// stands for coming back later: all that passes from one to the next goes through the fixture,
// above all its preferences.
struct Screen
{
    // The fixture must outlive the screen. Preferences that decide how a timer opens, such as the
    // break flag, have to be written before this runs.
    explicit Screen(AppFixture &fixture)
        : work(std::make_unique<WorkView>(fixture.services.get()))
    {
        timer.reset(work->makeTimer());
    }
    // The reference is good only as long as this Screen lives.
    TimerView &view() { return *timer->timerView(); }

    // The order of the two members matters. Members are destroyed from the last to the first, so
    // the timer goes while the WorkView it came from still exists. The other way round, the view
    // would delete the timer as its child and the pointer would delete it again.
    std::unique_ptr<WorkView> work;
    std::unique_ptr<PomodoroTimer> timer;
};

// The delay is the one a request was made with, not the time still left until it fires. A work
// period that has run for 1201 s is still listed as "1500".
QStringList delays(const QList<NotificationRequest> &requests)
{
    QStringList result;
    for (const NotificationRequest &request : requests)
        result << QString::number(request.delay);
    return result;
}

// What the screen shows of the present period, as the tables write it:
// "title|time left|work periods completed|counting or stopped".
QString state(TimerView &view)
{
    // The two texts are filled in by one arg() call, so a percent sign in the title could not be
    // taken for the next place marker.
    return QStringLiteral("%1|%2|%3|%4")
        .arg(view.title(), view.remaining())
        .arg(view.completedWorkPeriods())
        .arg(view.start() ? QStringLiteral("counting") : QStringLiteral("stopped"));
}

// Writes by key, without the typed setters, so a table can name any setting. Call it before the
// Screen is made, so that the first period takes the settings too.
void applySettings(Preferences &preferences, const QVariantMap &settings)
{
    for (auto it = settings.cbegin(); it != settings.cend(); ++it)
        preferences.write(it.key(), it.value());
}

} // namespace

// The clock moves only when a test moves it, so a period of 25 minutes passes at once and to the
// exact second. Most tests come in pairs: the "_data" slot lists the rows, and the slot of the
// same name runs once for each of them on a new fixture.
class TestTimer : public QObject
{
    Q_OBJECT

private slots:
    void formatRemaining_data()
    {
        // The numbers in the rows are wrapped in qint64() because QtTest requires the streamed
        // type to match the column's exactly. A plain 1500 would be an int.
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("a work period") << qint64(1500) << "25:0";
        QTest::newRow("a break") << qint64(300) << "5:0";
        QTest::newRow("299 s") << qint64(299) << "4:59";
        // 245 s are 4 minutes and 5 seconds, written without a leading zero: "4:5", not "4:05".
        QTest::newRow("245 s") << qint64(245) << "4:5";
        QTest::newRow("13 s") << qint64(13) << "0:13";
        // The minutes are written even when they are zero.
        QTest::newRow("nothing left") << qint64(0) << "0:0";
        QTest::newRow("just under an hour") << qint64(3599) << "59:59";
        // Hours appear from 3600 s on and not before: one second less is "59:59".
        QTest::newRow("an hour") << qint64(3600) << "1:0:0";
        // 3723 = 3600 + 2 * 60 + 3.
        QTest::newRow("3723 s") << qint64(3723) << "1:2:3";
    }

    void formatRemaining()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(TimerView::formatRemaining(seconds), text);
    }

    void scenarios_data()
    {
        // The first two columns are what a row does, the other five what it must leave behind. The
        // state is checked once, after the last step, so steps in the middle are tested by rows of
        // their own.
        QTest::addColumn<bool>("breakTime");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("remaining");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("counting");
        QTest::addColumn<QStringList>("pending"); // delays of the pending requests
        QTest::addColumn<int>("shown");           // notifications that have fired

        const QStringList none;
        // The pending list of a work period counted from its start. It stays at 1500 however far
        // the count has come, because the request is made once, on Play, and not renewed with each
        // tick.
        const QStringList full{QStringLiteral("1500")};
        QTest::newRow("a new work timer") << false << QStringList{} << "25:0" << "Work time" << false << none << 0;
        QTest::newRow("a new break timer") << true << QStringList{} << "5:0" << "Break time" << false << none << 0;
        QTest::newRow("play") << false << QStringList{"play"} << "25:0" << "Work time" << true << full << 0;
        QTest::newRow("one tick") << false << QStringList{"play", "wait 1"} << "24:59" << "Work time" << true << full << 0;
        QTest::newRow("299 s left") << false << QStringList{"play", "wait 1201"} << "4:59" << "Work time" << true << full << 0;
        QTest::newRow("13 s left") << false << QStringList{"play", "wait 1487"} << "0:13" << "Work time" << true << full << 0;
        // The notification fires after 1500 s, when the count reaches zero, but the timer is still
        // counting at that moment. It turns to the next period one second later, as the next row
        // shows.
        QTest::newRow("the last second shows 0:0")
            << false << QStringList{"play", "wait 1500"} << "0:0" << "Work time" << true << none << 1;
        QTest::newRow("the end of a work period")
            << false << QStringList{"play", "wait 1501"} << "5:0" << "Break time" << false << none << 1;
        QTest::newRow("the end of a break")
            << true << QStringList{"play", "wait 301"} << "25:0" << "Work time" << false << none << 1;
        // One second before the end of the break: the request is still pending and nothing has
        // been shown.
        QTest::newRow("a break is announced at its end")
            << true << QStringList{"play", "wait 299"} << "0:1" << "Break time" << true << QStringList{"300"} << 0;
        // 1500 - 100 = 1400 s, which is 23:20. Pausing also withdraws the request, or the end
        // would be announced while the count stands still.
        QTest::newRow("pause after 100 s")
            << false << QStringList{"play", "wait 100", "play"} << "23:20" << "Work time" << false << none << 0;
        QTest::newRow("a pause holds")
            << false << QStringList{"play", "wait 100", "play", "wait 500"} << "23:20" << "Work time" << false << none << 0;
        // Going on makes a new request for what is left, 1400 s, and not for the full length.
        QTest::newRow("play again after the pause")
            << false << QStringList{"play", "wait 100", "play", "play"} << "23:20" << "Work time" << true
            << QStringList{"1400"} << 0;
        // The second Play finds 1490 s left and asks for that delay. The 5 s of the pause do not
        // count, so 20 s later 1470 s remain, shown as 24:30. A request left over from the first
        // Play would appear here as a second entry.
        QTest::newRow("play, pause, play leaves one request")
            << false << QStringList{"play", "wait 10", "play", "wait 5", "play", "wait 20"} << "24:30" << "Work time"
            << true << QStringList{"1490"} << 0;
        // Restart does two things, by state: a counting timer goes back to the full length and
        // stops, and a stopped one, as in the next row, starts counting from the full length.
        QTest::newRow("restart while counting")
            << false << QStringList{"play", "wait 100", "restart"} << "25:0" << "Work time" << false << none << 0;
        QTest::newRow("restart while stopped counts, announced")
            << false << QStringList{"restart"} << "25:0" << "Work time" << true << full << 0;
        QTest::newRow("restart while stopped, a minute on")
            << false << QStringList{"restart", "wait 60"} << "24:0" << "Work time" << true << full << 0;
        // With nothing left there is nothing to pause, so the period goes back to its full length
        // and waits. It does not move on to the break, although its end has already been shown.
        QTest::newRow("play in the last second starts the period over")
            << false << QStringList{"play", "wait 1500", "play"} << "25:0" << "Work time" << false << none << 1;
        // A full request for 1500 s is pending again, beside the one notification that was shown
        // before.
        QTest::newRow("and the next play counts")
            << false << QStringList{"play", "wait 1500", "play", "play", "wait 10"} << "24:50" << "Work time" << true
            << full << 1;
        // 600 s in front and 600 s away leave 300. The request made on Play is still the right
        // one, so it is neither withdrawn nor replaced.
        QTest::newRow("counting at 600, 10 minutes away")
            << false << QStringList{"play", "wait 600", "away 600"} << "5:0" << "Work time" << true << full << 0;
        QTest::newRow("and it counts on")
            << false << QStringList{"play", "wait 600", "away 600", "wait 60"} << "4:0" << "Work time" << true << full << 0;
        // Time away does not touch a paused period: 1500 - 600 = 900 s, or 15:0, as before.
        QTest::newRow("paused at 600, 10 minutes away")
            << false << QStringList{"play", "wait 600", "play", "away 600"} << "15:0" << "Work time" << false << none << 0;
        // 600 + 1200 s go past the end. The period is completed on the return, and the 300 s
        // beyond its end are not taken off the break, which waits at its full length.
        QTest::newRow("counting at 600, 20 minutes away")
            << false << QStringList{"play", "wait 600", "away 1200"} << "5:0" << "Break time" << false << none << 1;
        QTest::newRow("3900 s away")
            << false << QStringList{"play", "away 3900"} << "5:0" << "Break time" << false << none << 1;
        // 1499 s away leave one second, so the period must not be completed yet.
        QTest::newRow("back just before the end")
            << false << QStringList{"play", "away 1499"} << "0:1" << "Work time" << true << full << 0;
        // On a return with nothing left the period ends at once. In front of the user the same
        // 1500 s would still show 0:0 for a second.
        QTest::newRow("back at the end")
            << false << QStringList{"play", "away 1500"} << "5:0" << "Break time" << false << none << 1;
        // 100 + 600 = 700 s are gone, and the 800 left read 13:20. Suspended time counts like time
        // awake.
        QTest::newRow("suspended 10 minutes")
            << false << QStringList{"play", "wait 100", "sleep 600"} << "13:20" << "Work time" << true << full << 0;
        QTest::newRow("suspended past the end")
            << false << QStringList{"play", "sleep 1600"} << "5:0" << "Break time" << false << none << 1;
        // With no resign and no return to go by, the timer has to notice the gap from the clock
        // itself.
        QTest::newRow("suspended with no word to the app")
            << false << QStringList{"play", "wait 100", "suspend 600"} << "13:20" << "Work time" << true << full << 0;
        QTest::newRow("suspended past the end with no word to the app")
            << false << QStringList{"play", "suspend 1600"} << "5:0" << "Break time" << false << none << 1;
        // By the wall clock the app comes back 3000 s before it left. The right answer, 1500 -
        // 1200 = 300 s, needs a measure of time that setting the clock does not change.
        QTest::newRow("the wall clock set back an hour while away")
            << false << QStringList{"play", "wait 600", "resign", "setback 3600", "wait 600", "foreground"} << "5:0"
            << "Work time" << true << full << 0;
        // 600 + 60 s are gone, and the 840 left read 14:0. The jump of an hour must add or take
        // away nothing.
        QTest::newRow("the wall clock set back an hour in front")
            << false << QStringList{"play", "wait 600", "setback 3600", "wait 60"} << "14:0" << "Work time" << true
            << full << 0;
        QTest::newRow("a time-zone change while away")
            << false << QStringList{"play", "wait 600", "resign", "zone 5", "wait 600", "foreground"} << "5:0"
            << "Work time" << true << full << 0;
        // The screen saw the app leave, so it can measure the absence without the saved date. Only
        // a screen made later depends on that date, as theSavedDateServesAfterARestart() shows.
        QTest::newRow("no saveTime on the return")
            << false << QStringList{"play", "wait 600", "resign", "forget", "wait 600", "foreground"} << "5:0"
            << "Work time" << true << full << 0;
        // The display stands still while the app is away, since nothing ticks, but the timer still
        // calls itself counting and its request stays. The 600 s would be taken off on the return.
        QTest::newRow("a resign with no return keeps counting")
            << false << QStringList{"play", "resign", "wait 600"} << "25:0" << "Work time" << true << full << 0;
    }

    void scenarios()
    {
        QFETCH(bool, breakTime);
        QFETCH(QStringList, steps);
        QFETCH(QString, remaining);
        QFETCH(QString, title);
        QFETCH(bool, counting);
        QFETCH(QStringList, pending);
        QFETCH(int, shown);

        AppFixture fixture;
        // Written before the Screen is made, because a new timer reads the flag to choose its
        // first period.
        fixture.preferences->setIsBreakTime(breakTime);
        Screen screen(fixture);
        TimerView &view = screen.view();
        captureConsole([&] {
            for (const QString &step : std::as_const(steps))
                run(fixture, view, step);
        });

        QCOMPARE(view.remaining(), remaining);
        QCOMPARE(view.title(), title);
        // The view and the preference must both agree with the title: the flag is stored as the
        // period changes, so that a later screen opens with the right kind.
        QCOMPARE(view.isBreakTime(), title == u"Break time");
        QCOMPARE(fixture.preferences->isBreakTime(), title == u"Break time");
        QCOMPARE(view.start(), counting);
        QCOMPARE(view.playLabel(), counting ? QStringLiteral("Pause") : QStringLiteral("Play"));
        QCOMPARE(view.playSymbol(), counting ? QStringLiteral("pause.fill") : QStringLiteral("play.fill"));
        // The cast keeps the division from being cut to a whole number: a count of 900 in a length
        // of 1500 gives 0.6 and not 0.
        QCOMPARE(view.to(), double(view.count()) / view.phaseLength());
        QCOMPARE(delays(fixture.notifications.pendingNotificationRequests()), pending);
        QCOMPARE(fixture.notifications.shown().size(), shown);
        // A counting period always has its end pending or being shown; a
        // stopped one has nothing pending.
        if (!counting)
            QVERIFY(fixture.notifications.pendingNotificationRequests().isEmpty());
        // Ticks only while counting and in front.
        QCOMPARE(view.ticking(), counting && fixture.applicationState.isActive());
    }

    // Periods in turn for a table of settings. Each round completes the
    // present period: Play when it waits, then its length and the second
    // that shows 0:0. Listed: the state before the first round and after
    // each, and the delay of each period's end notification.
    void periodSequences_data()
    {
        // A row with N delays lists N + 1 states, because the first state is taken before any
        // round. The number of states sets the number of rounds.
        QTest::addColumn<QVariantMap>("settings");
        QTest::addColumn<QStringList>("states");
        QTest::addColumn<QStringList>("delays");

        QTest::newRow("the defaults: 25 and 5, no long break")
            << QVariantMap{}
            << QStringList{"Work time|25:0|0|stopped", "Break time|5:0|1|stopped", "Work time|25:0|1|stopped",
                           "Break time|5:0|2|stopped", "Work time|25:0|2|stopped"}
            << QStringList{"1500", "300", "1500", "300"};
        // The number of completed periods rises when a work period ends, so it already reads 2
        // during the long break. It goes back to 0 when that break ends, and the next break is a
        // short one again.
        QTest::newRow("50 and 10, a long break of 30 after 2")
            << QVariantMap{{"workMinutes", 50}, {"breakMinutes", 10}, {"longBreakMinutes", 30}, {"longBreakEvery", 2}}
            << QStringList{"Work time|50:0|0|stopped", "Break time|10:0|1|stopped", "Work time|50:0|1|stopped",
                           "Long break time|30:0|2|stopped", "Work time|50:0|0|stopped", "Break time|10:0|1|stopped"}
            << QStringList{"3000", "600", "3000", "1800", "3000"};
        // Three work periods to a long break: the first two are followed by short breaks of 60 s,
        // the third by 300 s.
        QTest::newRow("the shortest lengths, a long break after 3")
            << QVariantMap{{"workMinutes", 1}, {"breakMinutes", 1}, {"longBreakMinutes", 5}, {"longBreakEvery", 3}}
            << QStringList{"Work time|1:0|0|stopped", "Break time|1:0|1|stopped", "Work time|1:0|1|stopped",
                           "Break time|1:0|2|stopped", "Work time|1:0|2|stopped", "Long break time|5:0|3|stopped",
                           "Work time|1:0|0|stopped"}
            << QStringList{"60", "60", "60", "60", "60", "300"};
        // 90 minutes show as 1:30:0. Two rounds are enough here, for the lengths and for the first
        // break being a short one.
        QTest::newRow("the longest lengths, a long break after 8")
            << QVariantMap{{"workMinutes", 90}, {"breakMinutes", 30}, {"longBreakMinutes", 60}, {"longBreakEvery", 8}}
            << QStringList{"Work time|1:30:0|0|stopped", "Break time|30:0|1|stopped", "Work time|1:30:0|1|stopped"}
            << QStringList{"5400", "1800"};
        // With 0 for "longBreakEvery" the length of the long break has no effect: the break after
        // the second work period is still 5:0.
        QTest::newRow("a long break length with long breaks off")
            << QVariantMap{{"longBreakMinutes", 60}, {"longBreakEvery", 0}}
            << QStringList{"Work time|25:0|0|stopped", "Break time|5:0|1|stopped", "Work time|25:0|1|stopped",
                           "Break time|5:0|2|stopped"}
            << QStringList{"1500", "300", "1500"};
        // The first period still waits for Play. Those after it are already counting at their full
        // length when the state is taken, as the turn and the new start fall in the same second.
        QTest::newRow("the next period starts by itself")
            << QVariantMap{{"autoStartNext", true}, {"workMinutes", 5}, {"breakMinutes", 1}}
            << QStringList{"Work time|5:0|0|stopped", "Break time|1:0|1|counting", "Work time|5:0|1|counting",
                           "Break time|1:0|2|counting"}
            << QStringList{"300", "60", "300"};
        // Work and long break both last 300 s here, so the delays alone cannot tell them apart.
        // The title in the states does.
        QTest::newRow("by itself, a long break after 2")
            << QVariantMap{{"autoStartNext", true}, {"workMinutes", 5}, {"breakMinutes", 1}, {"longBreakMinutes", 5},
                           {"longBreakEvery", 2}}
            << QStringList{"Work time|5:0|0|stopped", "Break time|1:0|1|counting", "Work time|5:0|1|counting",
                           "Long break time|5:0|2|counting", "Work time|5:0|0|counting"}
            << QStringList{"300", "60", "300", "300"};
    }

    void periodSequences()
    {
        QFETCH(QVariantMap, settings);
        QFETCH(QStringList, states);
        QFETCH(QStringList, delays);

        AppFixture fixture;
        applySettings(*fixture.preferences, settings);
        Screen screen(fixture);
        TimerView &view = screen.view();
        QStringList seen{state(view)};
        QStringList announced;
        captureConsole([&] {
            for (int round = 1; round < states.size(); ++round) {
                // Play also pauses, so it may be pressed only when the timer waits. A period that
                // started by itself would be stopped by it.
                if (!view.start())
                    view.playPause();
                // The leading colons are needed because the fetched list "delays" hides the
                // function of that name. The list has to be read before the clock moves on, since
                // a request that has fired is no longer pending.
                announced << ::delays(fixture.notifications.pendingNotificationRequests());
                // The length is asked for anew in each round, as it changes with the period. One
                // second is added for the 0:0, without which the period would not be completed.
                fixture.clock.advance((qint64(view.phaseLength()) + 1) * 1000);
                seen << state(view);
            }
        });
        QCOMPARE(seen, states);
        QCOMPARE(announced, delays);
        // One notification was shown for each period completed, none missing and none twice.
        QCOMPARE(fixture.notifications.shown().size(), delays.size());
        // Long breaks are announced as breaks are.
        for (const NotificationRequest &request : fixture.notifications.shown())
            QVERIFY(request.title == u"finshed work time!!" || request.title == u"finshed Break time!!");
        QCOMPARE(view.to(), double(view.count()) / view.phaseLength());
    }

    // A period keeps the kind and length it began with; the settings as they
    // are when the next one begins are the ones it takes.
    void aChangeWhileCountingAppliesFromTheNextPeriod_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("pending");
        // Steps: the run() steps, and "set KEY VALUE" for a preference.
        QTest::newRow("work shortened while counting")
            << QStringList{"play", "wait 60", "set workMinutes 10"} << "Work time|24:0|0|counting" << QStringList{"1500"};
        // 60 + 1441 = 1501 s: the period runs to the length it began with, although the setting
        // now says 10 minutes.
        QTest::newRow("and it still ends at 25 minutes")
            << QStringList{"play", "wait 60", "set workMinutes 10", "wait 1441"} << "Break time|5:0|1|stopped"
            << QStringList{};
        // The new length is taken only when the next work period comes up, after the break of 300
        // s.
        QTest::newRow("the next work period is the new length")
            << QStringList{"play", "set workMinutes 10", "wait 1501", "play", "wait 301"}
            << "Work time|10:0|1|stopped" << QStringList{};
        // Paused is not the same as not begun: 60 s are used, so the period keeps its 25 minutes
        // and shows 24:0.
        QTest::newRow("a paused period keeps its length")
            << QStringList{"play", "wait 60", "play", "set workMinutes 10"} << "Work time|24:0|0|stopped"
            << QStringList{};
        // Restart begins a new period, so it reads the setting again. The request is for the new
        // 600 s.
        QTest::newRow("a restart takes the new length")
            << QStringList{"play", "wait 60", "play", "set workMinutes 10", "restart"} << "Work time|10:0|0|counting"
            << QStringList{"600"};
        QTest::newRow("a period not begun takes it at once")
            << QStringList{"set workMinutes 40"} << "Work time|40:0|0|stopped" << QStringList{};
        // The break is already on the screen but has not begun, so it still follows the setting.
        QTest::newRow("a break lengthened while stopped at its start")
            << QStringList{"play", "wait 1501", "set breakMinutes 12"} << "Break time|12:0|1|stopped" << QStringList{};
        // The break under way stays a short one. The single completed work period is less than 2
        // in any case.
        QTest::newRow("long breaks turned on during a break")
            << QStringList{"play", "wait 1501", "play", "set longBreakEvery 2", "wait 1"} << "Break time|4:59|1|counting"
            << QStringList{"300"};
        // The work period completed before the setting was turned on counts as well, so the second
        // one brings the long break, with its default of 15 minutes.
        QTest::newRow("and they come after the second work period")
            << QStringList{"play", "wait 1501", "play", "set longBreakEvery 2", "wait 301", "play", "wait 1501"}
            << "Long break time|15:0|2|stopped" << QStringList{};
        // Whether the next period starts by itself is decided when the present one ends, not when
        // it began.
        QTest::newRow("turning on the next period by itself while counting")
            << QStringList{"play", "set autoStartNext true", "wait 1501"} << "Break time|5:0|1|counting"
            << QStringList{"300"};
        // The work period ran out 500 s before the return, but the break starts from the return
        // and not from that moment. After 60 s it therefore shows 4:0. Counted from the true end,
        // it would already be over.
        QTest::newRow("a period that ran out while away starts the next by itself on the return")
            << QStringList{"set autoStartNext true", "play", "away 2000", "wait 60"} << "Break time|4:0|1|counting"
            << QStringList{"300"};
    }

    void aChangeWhileCountingAppliesFromTheNextPeriod()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, expected);
        QFETCH(QStringList, pending);
        AppFixture fixture;
        Screen screen(fixture);
        TimerView &view = screen.view();
        captureConsole([&] {
            for (const QString &step : std::as_const(steps)) {
                // Settings are changed between steps, while the timer lives. All other steps go to
                // the shared run().
                if (step.startsWith(u"set ")) {
                    const QStringList words = step.split(u' ');
                    // The value goes in as the text from the step, "10" or "true", so the
                    // preferences have to turn it into a number or a flag when it is read.
                    fixture.preferences->write(words.at(1), words.at(2));
                } else {
                    run(fixture, view, step);
                }
            }
        });
        QCOMPARE(state(view), expected);
        QCOMPARE(delays(fixture.notifications.pendingNotificationRequests()), pending);
        QCOMPARE(view.to(), double(view.count()) / view.phaseLength());
    }

    void theCompletedCountIsShown_data()
    {
        // "every" is the number of work periods to a long break, and 0 means there are none. The
        // text then leaves out the "of" part.
        QTest::addColumn<int>("every");
        QTest::addColumn<int>("completed");
        QTest::addColumn<QString>("text");
        QTest::newRow("none yet") << 0 << 0 << "Work periods completed: 0";
        QTest::newRow("without long breaks") << 0 << 7 << "Work periods completed: 7";
        QTest::newRow("towards a long break") << 4 << 3 << "Work periods completed: 3 of 4";
        // The number shown is held at the limit, so lowering the setting after 5 periods reads "2
        // of 2" and not "5 of 2".
        QTest::newRow("long breaks fewer than done") << 2 << 5 << "Work periods completed: 2 of 2";
    }

    void theCompletedCountIsShown()
    {
        QFETCH(int, every);
        QFETCH(int, completed);
        QFETCH(QString, text);
        AppFixture fixture;
        // Both numbers are in the preferences before the screen is made, so no period has to be
        // run to reach them.
        fixture.preferences->setLongBreakEvery(every);
        fixture.preferences->setCompletedWorkPeriods(completed);
        Screen screen(fixture);
        QCOMPARE(screen.view().completedText(), text);
    }

    // The long break owed survives leaving the screen and the app.
    void aLongBreakIsKeptAcrossScreens()
    {
        AppFixture fixture;
        fixture.preferences->setLongBreakEvery(2);
        captureConsole([&] {
            // The three rounds are work, break and work, each on a screen of its own that is gone
            // before the next begins. The kind of period and the number completed can pass between
            // them only through the preferences.
            for (int round = 0; round < 3; ++round) {
                Screen screen(fixture);
                screen.view().playPause();
                fixture.clock.advance((qint64(screen.view().phaseLength()) + 1) * 1000);
            }
        });
        // A second Preferences object over the same file shows that the count reached the file and
        // is not just held in memory by the first.
        Preferences reopened(fixture.preferences->filePath());
        QCOMPARE(reopened.completedWorkPeriods(), 2);
        Screen again(fixture);
        QCOMPARE(state(again.view()), QStringLiteral("Long break time|15:0|2|stopped"));
    }

    void theEndNotificationTexts_data()
    {
        QTest::addColumn<bool>("breakTime");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("body");
        // These texts are compared letter for letter, so a change of wording in the timer has to
        // be made here and in periodSequences() as well. Only the end of a work period has a body.
        QTest::newRow("work") << false << "finshed work time!!" << "Press here to start Break time!!";
        QTest::newRow("break") << true << "finshed Break time!!" << "";
    }

    void theEndNotificationTexts()
    {
        QFETCH(bool, breakTime);
        QFETCH(QString, title);
        QFETCH(QString, body);
        AppFixture fixture;
        fixture.preferences->setIsBreakTime(breakTime);
        Screen screen(fixture);
        screen.view().playPause();
        const QList<NotificationRequest> pending = fixture.notifications.pendingNotificationRequests();
        // The size is checked before first() is called, which must not be used on an empty list.
        QCOMPARE(pending.size(), 1);
        // The end of a work period and the end of a break use the same identifier.
        QCOMPARE(pending.first().identifier, QStringLiteral("localNotificatoin"));
        QCOMPARE(pending.first().title, title);
        QCOMPARE(pending.first().subtitle, QString());
        QCOMPARE(pending.first().body, body);
    }

    void consoleLines()
    {
        AppFixture fixture;
        // 07:00 at UTC+2, so the dates printed in UTC must read 05:00. A time printed as local
        // would differ by two hours.
        fixture.clock.setNow(QDateTime(QDate(2026, 3, 1), QTime(7, 0), Qt::OffsetFromUTC, 7200));
        Screen screen(fixture);
        TimerView &view = screen.view();
        // The lines printed count the seconds gone by, not those left. After 3 s the app is away
        // for 60, so the count is 63 on the return. That number is not printed, and the next tick
        // prints 64.
        const QStringList lines = captureConsole([&] {
            view.playPause();
            fixture.clock.advance(3000);
            fixture.applicationState.resignActive();
            fixture.clock.advance(60000);
            fixture.applicationState.enterForeground();
            fixture.clock.advance(1000);
        });
        // Dates in UTC; no count is printed while the app is away.
        QCOMPARE(lines, (QStringList{"1", "2", "3", "App going to the background", "2026-03-01 05:00:03 +0000",
                                     "App returning to the foreground", "2026-03-01 05:01:03 +0000", "64"}));
    }

    void saveTimeIsWrittenWithItsOffset()
    {
        AppFixture fixture;
        // -18000 s is UTC-05:00, an offset other than zero, so a date written without its offset
        // or converted to UTC would be noticed.
        fixture.clock.setNow(QDateTime(QDate(2026, 3, 1), QTime(7, 0), Qt::OffsetFromUTC, -18000));
        Screen screen(fixture);
        // Resigning is what writes the date. The timer need not be counting for that.
        captureConsole([&] { fixture.applicationState.resignActive(); });
        // The file is read as raw text because the getter alone could not show in what form the
        // date is kept.
        QFile file(fixture.preferences->filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY2(file.readAll().contains("saveTime=2026-03-01T07:00:00.000-05:00"), "saveTime lacks its offset");
        QCOMPARE(fixture.preferences->saveTime(), fixture.clock.now());
    }

    // A screen made while the app was away, back with no date to go by.
    void aNewScreenBackWithoutASavedDate_data()
    {
        // An invalid QVariant stands for "write nothing", which is different from storing an empty
        // value.
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("no saveTime") << QVariant();
        QTest::newRow("a saveTime that is not a date") << QVariant(QStringLiteral("last Tuesday"));
    }

    void aNewScreenBackWithoutASavedDate()
    {
        QFETCH(QVariant, stored);
        AppFixture fixture;
        // The app goes away before the screen exists, so the screen has not seen it leave and has
        // no measure of its own for the time away.
        fixture.applicationState.resignActive();
        if (stored.isValid())
            fixture.preferences->write(Preferences::KeySaveTime, stored);
        Screen screen(fixture);
        const QStringList lines = captureConsole([&] { fixture.applicationState.enterForeground(); });
        QCOMPARE(lines.value(0), QStringLiteral("App returning to the foreground"));
        // A value that cannot be read as a date is removed on the return, so it is not met again
        // the next time.
        QVERIFY(!fixture.preferences->contains(Preferences::KeySaveTime));
        QCOMPARE(screen.view().remaining(), QStringLiteral("25:0"));
        QCOMPARE(screen.view().title(), QStringLiteral("Work time"));
        QVERIFY(!screen.view().start());
    }

    // A screen made after the app went away has only the saved date to go by.
    void theSavedDateServesAfterARestart_data()
    {
        QTest::addColumn<qint64>("savedAgo");
        QTest::addColumn<qint64>("countDiff");
        QTest::newRow("ten minutes ago") << qint64(600) << qint64(600);
        // The date lies 600 s ahead, and the difference is held at 0, since time away cannot be
        // negative.
        QTest::newRow("in the future (clock set back)") << qint64(-600) << qint64(0);
    }

    void theSavedDateServesAfterARestart()
    {
        QFETCH(qint64, savedAgo);
        QFETCH(qint64, countDiff);
        AppFixture fixture;
        fixture.applicationState.resignActive();
        // Written by the test itself, as no screen was there to save it when the app resigned. A
        // negative savedAgo puts the date in the future.
        fixture.preferences->setSaveTime(fixture.clock.now().addSecs(-savedAgo));
        Screen screen(fixture);
        captureConsole([&] { fixture.applicationState.enterForeground(); });
        // The difference is worked out even though the timer is stopped. It just is not taken off
        // the count.
        QCOMPARE(screen.view().countDiff(), countDiff);
        // A stopped timer stays stopped at its count.
        QVERIFY(!screen.view().start());
        QCOMPARE(screen.view().remaining(), QStringLiteral("25:0"));
        // A date that can be read stays in the preferences after the return, unlike the unusable
        // one in the test before.
        QVERIFY(fixture.preferences->saveTime().isValid());
    }

    void thePeriodIsKeptAcrossLaunches()
    {
        AppFixture fixture;
        {
            // The block ends the first screen before the file is opened again, as a real end of
            // the app would.
            Screen screen(fixture);
            captureConsole([&] {
                screen.view().playPause();
                fixture.clock.advance(1501 * 1000);
            });
            QCOMPARE(screen.view().title(), QStringLiteral("Break time"));
        }
        // Read through an object of its own, so the flag must have been written when the period
        // ended and not only set in memory.
        Preferences reopened(fixture.preferences->filePath());
        QVERIFY(reopened.isBreakTime());
        Screen again(fixture);
        QCOMPARE(again.view().title(), QStringLiteral("Break time"));
        QCOMPARE(again.view().remaining(), QStringLiteral("5:0"));
    }

    // Leaving the screen drops its count, not the announcement of the end.
    void leavingTheScreenKeepsTheNotification()
    {
        AppFixture fixture;
        WorkView work(fixture.services.get());
        // Held as a plain pointer, because here the view owns the timer and closeTimer() disposes
        // of it. A unique_ptr would delete it a second time.
        PomodoroTimer *timer = work.makeTimer();
        captureConsole([&] {
            timer->timerView()->playPause();
            fixture.clock.advance(200 * 1000);
        });
        work.closeTimer(timer);
        // The timer may be deleted only when the event loop runs, so the check is repeated until
        // the view has no timer among its children.
        QTRY_VERIFY(work.findChildren<PomodoroTimer *>().isEmpty());
        // Unlike a pause, leaving the screen does not withdraw the request.
        QCOMPARE(delays(fixture.notifications.pendingNotificationRequests()), QStringList{"1500"});
        // 200 + 1300 = 1500 s since Play, the moment the request is due, with no timer screen left
        // to keep it going.
        fixture.clock.advance(1300 * 1000);
        QCOMPARE(fixture.notifications.shown().size(), 1);

        // The new screen does not take up the old count, though that period would be just ending
        // now. It starts with a full, stopped work period.
        std::unique_ptr<PomodoroTimer> reopened(work.makeTimer());
        QCOMPARE(reopened->timerView()->remaining(), QStringLiteral("25:0"));
        QVERIFY(!reopened->timerView()->start());
    }

    void theTabOpensTheTimerAndNothingElse()
    {
        AppFixture fixture;
        WorkView work(fixture.services.get());
        // Checks that the two-level model is consistent: rows at the top, and the cards as
        // children of their row.
        QAbstractItemModelTester tester(work.soundsForFoucs(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Has to watch before the timer is opened, or a sound loaded by the opening itself would
        // go unseen.
        QSignalSpy loads(&fixture.sound, &Sound::playerChanged);
        work.openPomodoroTimer();
        QVERIFY(work.navigateToPomodoroTimer());
        QVERIFY(!work.shooweed());
        QCOMPARE(loads.count(), 0);
        QVERIFY(fixture.choice.imageName().isEmpty());
        // Cleared by hand, so that the check after the card can tell whether the card set it
        // again.
        work.setNavigateToPomodoroTimer(false);

        // A sound card opens the player, never the timer; the last row holds one card.
        const QModelIndex lastRow = work.soundsForFoucs()->index(work.soundsForFoucs()->rowCount() - 1, 0);
        QCOMPARE(work.soundsForFoucs()->rowCount(lastRow), 1);
        const QModelIndex card = work.soundsForFoucs()->index(0, 0, lastRow);
        const QString name = card.data(NameRole).toString();
        captureConsole([&] {
            // The texts come from the model's own roles, so the test does not depend on which
            // sounds the catalogue holds or how they are named.
            work.startFromCard(name, card.data(ImageRole).toString(), card.data(SubTitleRole).toString(), false);
        });
        QVERIFY(work.shooweed());
        QVERIFY(!work.isCoreData());
        QVERIFY(!work.selection()->fromSearch());
        QVERIFY(!work.navigateToPomodoroTimer());
        // The choice was empty after the timer was opened, so the image name found here can only
        // come from the card.
        QCOMPARE(fixture.choice.imageName(), card.data(ImageRole).toString());
    }
};

// Runs the slots in the order they are declared. The moc file included below belongs to the
// Q_OBJECT class in this .cpp file, and without it the test would not link.
QTEST_MAIN(TestTimer)
#include "test_timer.moc"
