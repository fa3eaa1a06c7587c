// SPDX-License-Identifier: GPL-3.0-or-later
// The focus record as the timer writes it and the Study & focus tab reads
// it, over a real store and a manual clock: periods completed and given up,
// the 4:00-to-4:00 day (an evening past midnight is one day), changes of
// time zone (a period is never split or counted twice), periods across
// suspend, and the seven days the chart shows.

#include "appfixture.h"
#include "browse/focusstatistics.h"
#include "browse/workview.h"
#include "consolecapture.h"
#include "history/focuslog.h"
#include "timer/pomodorotimer.h"
#include "timer/timerview.h"

#include <QAbstractItemModelTester>
#include <QtTest>

#include <memory>

namespace {

// Builds a moment in March 2026 at a fixed offset from UTC, so no result hangs on the time zone of
// the machine that runs the test: at(14, 23, 30, 1) is 23:30 on 14 March at UTC+01:00.
QDateTime at(int day, int hour, int minute, int offsetHours)
{
    return QDateTime(QDate(2026, 3, day), QTime(hour, minute), Qt::OffsetFromUTC, offsetHours * 3600);
}

// A period as the tables write it: "kind counted yes|no local-start".
QString described(const FocusPeriod &period)
{
    // The start is written in the offset it was stored with, not converted, so a period begun
    // before a "zone" step still shows the old zone. An offset of zero prints as plain "UTC".
    return QStringLiteral("%1 %2 %3 %4")
        .arg(FocusPeriod::kindName(period.kind))
        .arg(period.countedSeconds)
        .arg(period.completed ? QStringLiteral("yes") : QStringLiteral("no"))
        .arg(period.start.toString(QStringLiteral("dd HH:mm:ss t")));
}

// Keeps the order of the days, which is oldest first with today last, so the result compares
// directly with the tables' "week" and "minutes" columns.
QList<int> minutesOf(const QList<FocusDay> &days)
{
    QList<int> minutes;
    for (const FocusDay &day : days)
        minutes.append(day.focusMinutes());
    return minutes;
}

// The kind stays at its default, and the minutes expected in theWeek() rest on that default being
// a work period. Completed is passed on its own and not worked out from the seconds, so a row may
// call 180 counted seconds of 1500 completed.
FocusPeriod work(const QDateTime &start, int counted, bool completed)
{
    FocusPeriod period;
    period.start = start;
    period.plannedSeconds = 1500;
    period.countedSeconds = counted;
    period.completed = completed;
    return period;
}

} // namespace

// The tests come at the record from three sides: through a real timer and store, through the
// static week() sum alone, and through a FocusStatistics model fed by hand. Every test that needs
// a store or clock builds its own AppFixture, so no periods carry over from one row to the next.
class TestFocusStatistics : public QObject
{
    Q_OBJECT

private slots:
    // Steps: play, restart, "wait N", "suspend N" (no word to the app),
    // "sleep N" (the app resigns, the machine sleeps, the app returns),
    // "zone H" (the clock moves to UTC+H, the same moment), "close" (the
    // timer screen is left) and "open" (a new one).
    void theTimerRecordsEachPeriod_data()
    {
        // Each row must stream its values in the order of these columns and with exactly these
        // types, and QFETCH looks them up by the same names.
        QTest::addColumn<QDateTime>("begin");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("periods");
        QTest::addColumn<QList<int>>("week"); // focus minutes, today last
        QTest::addColumn<int>("completedToday");

        // The work period ends 1501 s after 23:30:00, at 23:55:01, and the break 301 s later, at
        // 00:00:02. The third period therefore starts on the 15th by the calendar but before four,
        // so both work periods fall on the 14th: 25 + 25 = 50 minutes.
        QTest::newRow("a session from 23:30 to 00:30 is one day")
            << at(14, 23, 30, 1) << QStringList{"play", "wait 1501", "play", "wait 301", "play", "wait 1501"}
            << QStringList{"work 1500 yes 14 23:30:00 UTC+01:00", "break 300 yes 14 23:55:01 UTC+01:00",
                           "work 1500 yes 15 00:00:02 UTC+01:00"}
            << QList<int>{0, 0, 0, 0, 0, 0, 50} << 2;
        // The clock stops at 04:15:01, so today is already the 15th while the period belongs to
        // the 14th by its start. Its 25 minutes land in the last slot but one, and today has none
        // completed.
        QTest::newRow("a period that starts before four counts toward the day before")
            << at(15, 3, 50, 0) << QStringList{"play", "wait 1501"} << QStringList{"work 1500 yes 15 03:50:00 UTC"}
            << QList<int>{0, 0, 0, 0, 0, 25, 0} << 0;
        // The 600 s before the change and the 901 s after it make 1501, so the period completes.
        // The clock ends at 05:55:01 in the new zone, on the 15th, but the start is judged in its
        // own offset: 03:30 is before four and belongs to the 14th.
        QTest::newRow("a time-zone change while counting, across four")
            << at(15, 3, 30, 0) << QStringList{"play", "wait 600", "zone 2", "wait 901"}
            << QStringList{"work 1500 yes 15 03:30:00 UTC"} << QList<int>{0, 0, 0, 0, 0, 25, 0} << 0;
        // Going west takes the clock from 05:01 back to 02:01, so at the end, at 02:25:01, today
        // is the 14th again while the period began on the 15th. A period dated after today counts
        // toward today, which keeps its 25 minutes in the last slot.
        QTest::newRow("a time-zone change westward, back across four")
            << at(15, 5, 0, 2) << QStringList{"play", "wait 60", "zone -1", "wait 1441"}
            << QStringList{"work 1500 yes 15 05:00:00 UTC+02:00"} << QList<int>{0, 0, 0, 0, 0, 0, 25} << 1;
        // The first period ends at 09:25:01 in UTC+1, the same moment as 17:25:01 in UTC+9. The
        // break takes the new offset because it begins after the change, and the stored first
        // period is left as it was.
        QTest::newRow("a time-zone change between periods")
            << at(15, 9, 0, 1) << QStringList{"play", "wait 1501", "zone 9", "play", "wait 301", "play", "wait 1501"}
            << QStringList{"work 1500 yes 15 09:00:00 UTC+01:00", "break 300 yes 15 17:25:01 UTC+09:00",
                           "work 1500 yes 15 17:30:02 UTC+09:00"}
            << QList<int>{0, 0, 0, 0, 0, 0, 50} << 2;
        // In all 3701 s go by, yet only the planned 1500 are counted. The clock ends at 00:51:41,
        // still the day of the 14th.
        QTest::newRow("suspended with no word to the app, past the end")
            << at(14, 23, 50, 0) << QStringList{"play", "wait 100", "suspend 3600", "wait 1"}
            << QStringList{"work 1500 yes 14 23:50:00 UTC"} << QList<int>{0, 0, 0, 0, 0, 0, 25} << 1;
        // Time asleep counts as time passed: 100 + 600 + 801 = 1501 s.
        QTest::newRow("asleep in the middle, the rest awake")
            << at(14, 10, 0, 0) << QStringList{"play", "wait 100", "sleep 600", "wait 801"}
            << QStringList{"work 1500 yes 14 10:00:00 UTC"} << QList<int>{0, 0, 0, 0, 0, 0, 25} << 1;
        // No "wait" follows, so the return to the foreground alone must complete the period, with
        // 1500 s counted and not 7200.
        QTest::newRow("asleep past the end")
            << at(14, 10, 0, 0) << QStringList{"play", "sleep 7200"} << QStringList{"work 1500 yes 14 10:00:00 UTC"}
            << QList<int>{0, 0, 0, 0, 0, 0, 25} << 1;
        // Time given up still counts as focus, here 5 minutes, but not as a completed period.
        QTest::newRow("given up by Restart")
            << at(14, 10, 0, 0) << QStringList{"play", "wait 300", "restart"}
            << QStringList{"work 300 no 14 10:00:00 UTC"} << QList<int>{0, 0, 0, 0, 0, 0, 5} << 0;
        // The 600 s of the pause are not counted. The first Restart records the 300 s and, as the
        // timer was stopped, starts a new period at once, at 10:15:00. The second Restart gives
        // that one up after 60 s, and 360 s make 6 minutes.
        QTest::newRow("paused, then given up by Restart")
            << at(14, 10, 0, 0) << QStringList{"play", "wait 300", "play", "wait 600", "restart", "wait 60", "restart"}
            << QStringList{"work 300 no 14 10:00:00 UTC", "work 60 no 14 10:15:00 UTC"}
            << QList<int>{0, 0, 0, 0, 0, 0, 6} << 0;
        // The 125 s are stored in full, and only the minutes are rounded down, to 2.
        QTest::newRow("given up by leaving the screen")
            << at(14, 10, 0, 0) << QStringList{"play", "wait 125", "close"}
            << QStringList{"work 125 no 14 10:00:00 UTC"} << QList<int>{0, 0, 0, 0, 0, 0, 2} << 0;
        QTest::newRow("a screen left before Play records nothing")
            << at(14, 10, 0, 0) << QStringList{"close", "open", "wait 60"} << QStringList{}
            << QList<int>{0, 0, 0, 0, 0, 0, 0} << 0;
        // After 1500 s the timer shows 0:0 but completes only on the next second. Play in between
        // ends the period as given up, so its 25 minutes count and its completion does not.
        QTest::newRow("Play in the last second gives the period up after its full count")
            << at(14, 10, 0, 0) << QStringList{"play", "wait 1500", "play"}
            << QStringList{"work 1500 no 14 10:00:00 UTC"} << QList<int>{0, 0, 0, 0, 0, 0, 25} << 0;
        // The break is stored like any period, but adds neither minutes nor a completed period to
        // the day.
        QTest::newRow("breaks are not focus")
            << at(14, 10, 0, 0) << QStringList{"play", "wait 1501", "play", "wait 301"}
            << QStringList{"work 1500 yes 14 10:00:00 UTC", "break 300 yes 14 10:25:01 UTC"}
            << QList<int>{0, 0, 0, 0, 0, 0, 25} << 1;
        // After 1501 s and a wait of 43200 s the clock stands at 10:25:01 on the 14th, where the
        // break begins. The last period is cut short by leaving the screen, so today has 10
        // minutes and nothing completed.
        QTest::newRow("yesterday and today")
            << at(13, 22, 0, 0) << QStringList{"play", "wait 1501", "wait 43200", "play", "wait 301", "play", "wait 600", "close"}
            << QStringList{"work 1500 yes 13 22:00:00 UTC", "break 300 yes 14 10:25:01 UTC", "work 600 no 14 10:30:02 UTC"}
            << QList<int>{0, 0, 0, 0, 0, 25, 10} << 0;
    }

    void theTimerRecordsEachPeriod()
    {
        QFETCH(QDateTime, begin);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, periods);
        QFETCH(QList<int>, week);
        QFETCH(int, completedToday);

        AppFixture fixture;
        // Set before the view and the timer are built, so that nothing made below starts from the
        // fixture's own time.
        fixture.clock.setNow(begin);
        fixture.choice.setImageName(QStringLiteral("Rain"));
        WorkView work(fixture.services.get());
        FocusStatistics *statistics = work.statistics();
        QVERIFY(statistics);
        // Stays alive through the steps, so each change of the model made by a newly recorded
        // period is checked for consistency too.
        QAbstractItemModelTester tester(statistics, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The pointer owns the timer, so "close" destroys it on the spot. Declared after the
        // fixture and the view, it is also destroyed before them.
        std::unique_ptr<PomodoroTimer> timer(work.makeTimer());
        captureConsole([&] {
            for (const QString &step : std::as_const(steps)) {
                const QStringList words = step.split(u' ');
                // Steps without a number get 0, which their branches do not use.
                const qint64 n = words.size() > 1 ? words.at(1).toLongLong() : 0;
                if (step == u"play")
                    timer->timerView()->playPause();
                else if (step == u"restart")
                    timer->timerView()->restart();
                else if (words.first() == u"wait")
                    fixture.clock.advance(n * 1000);
                else if (words.first() == u"suspend")
                    fixture.clock.suspend(n * 1000);
                else if (words.first() == u"sleep") {
                    // The order matters: the app must hear that it resigns before the clock jumps,
                    // and that it returns only afterwards. This is what sets "sleep" apart from
                    // "suspend".
                    fixture.applicationState.resignActive();
                    fixture.clock.suspend(n * 1000);
                    fixture.applicationState.enterForeground();
                } else if (words.first() == u"zone")
                    fixture.clock.setNow(fixture.clock.now().toOffsetFromUtc(int(n) * 3600));
                else if (step == u"close")
                    timer.reset();
                else if (step == u"open")
                    timer.reset(work.makeTimer());
            }
        });
        StoreError error;
        // A null date sets no lower bound, so the whole record comes back, oldest first, as the
        // rows list it.
        const auto stored = fixture.services->focusLog()->periods(QDateTime(), error);
        QVERIFY(stored);
        QStringList seen;
        for (const FocusPeriod &period : *stored) {
            seen << described(period);
            QCOMPARE(period.sound, QStringLiteral("Rain"));
            // The planned length is that of the kind, even for a period given up early.
            QCOMPARE(period.plannedSeconds, period.kind == FocusPeriod::Kind::Work ? 1500 : 300);
        }
        QCOMPARE(seen, periods);
        QCOMPARE(minutesOf(statistics->days()), week);
        QCOMPARE(statistics->rowCount(), FocusStatistics::Days);
        QCOMPARE(statistics->todayMinutes(), week.last());
        QCOMPARE(statistics->todayCompleted(), completedToday);
        // The week must end with the day the clock shows now, which in some rows is no longer the
        // day of "begin".
        QCOMPARE(statistics->days().last().date, FocusPeriod::dayOf(fixture.clock.now()));
    }

    // A long break is kept as one, with the length it had.
    void aLongBreakIsRecordedAsOne()
    {
        AppFixture fixture;
        // These preferences are set before the timer is made, because a new timer takes its kind
        // from them: a break that is due after 2 of 2 work periods opens as the long one.
        fixture.preferences->setLongBreakEvery(2);
        fixture.preferences->setCompletedWorkPeriods(2);
        fixture.preferences->setIsBreakTime(true);
        WorkView work(fixture.services.get());
        std::unique_ptr<PomodoroTimer> timer(work.makeTimer());
        captureConsole([&] {
            timer->timerView()->playPause();
            // The default long break of 900 s, and the one further second in which 0:0 shows.
            fixture.clock.advance(901 * 1000);
        });
        StoreError error;
        const auto stored = fixture.services->focusLog()->periods(QDateTime(), error);
        QVERIFY(stored && stored->size() == 1);
        QCOMPARE(stored->first().kind, FocusPeriod::Kind::LongBreak);
        QCOMPARE(stored->first().plannedSeconds, 900);
        QVERIFY(stored->first().completed);
    }

    // The seven days end with today; older periods fall out, later-dated
    // ones count toward today, every one counts once.
    void theWeek_data()
    {
        QTest::addColumn<QList<FocusPeriod>>("periods");
        QTest::addColumn<QList<int>>("minutes");
        QTest::addColumn<QList<int>>("completed");
        const QDate today(2026, 3, 15);
        // An empty record still gives seven days, all at zero.
        QTest::newRow("nothing") << QList<FocusPeriod>{} << QList<int>{0, 0, 0, 0, 0, 0, 0}
                                 << QList<int>{0, 0, 0, 0, 0, 0, 0};
        // Seven days ending on the 15th begin on the 9th, so the period of the 8th is dropped. The
        // others have different lengths, 60 s to 360 s and then 1500 s, so a day put in the wrong
        // slot shows up.
        QTest::newRow("one a day, and one too old")
            << QList<FocusPeriod>{work(at(8, 12, 0, 0), 1500, true), work(at(9, 12, 0, 0), 60, false),
                                  work(at(10, 12, 0, 0), 120, false), work(at(11, 12, 0, 0), 180, true),
                                  work(at(12, 12, 0, 0), 240, false), work(at(13, 12, 0, 0), 300, true),
                                  work(at(14, 12, 0, 0), 360, false), work(at(15, 12, 0, 0), 1500, true)}
            << QList<int>{1, 2, 3, 4, 5, 6, 25} << QList<int>{0, 0, 1, 0, 1, 0, 1};
        // 59 + 61 = 120 s make 2 minutes. Rounding each period down first would give 0 + 1.
        QTest::newRow("seconds add up before minutes are taken")
            << QList<FocusPeriod>{work(at(15, 9, 0, 0), 59, false), work(at(15, 10, 0, 0), 61, false)}
            << QList<int>{0, 0, 0, 0, 0, 0, 2} << QList<int>{0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("dated after today") << QList<FocusPeriod>{work(at(16, 9, 0, 0), 1500, true)}
                                           << QList<int>{0, 0, 0, 0, 0, 0, 25} << QList<int>{0, 0, 0, 0, 0, 0, 1};
        // One minute apart, the two periods fall on different days: 03:59 belongs to the 14th, and
        // 04:00 itself already to the 15th.
        QTest::newRow("the night before four")
            << QList<FocusPeriod>{work(at(15, 3, 59, 0), 600, false), work(at(15, 4, 0, 0), 1200, false)}
            << QList<int>{0, 0, 0, 0, 0, 10, 20} << QList<int>{0, 0, 0, 0, 0, 0, 0};
        Q_UNUSED(today);
    }

    void theWeek()
    {
        QFETCH(QList<FocusPeriod>, periods);
        QFETCH(QList<int>, minutes);
        QFETCH(QList<int>, completed);
        // week() is given the date of today, so this test needs neither a store nor a clock.
        const QList<FocusDay> days = FocusStatistics::week(periods, QDate(2026, 3, 15));
        QCOMPARE(minutesOf(days), minutes);
        QList<int> done;
        for (const FocusDay &day : days)
            done.append(day.completed);
        QCOMPARE(done, completed);
        QCOMPARE(days.first().date, QDate(2026, 3, 9));
        QCOMPARE(days.last().date, QDate(2026, 3, 15));
    }

    // What each bar is read as, and the line for today.
    void theSentences()
    {
        // A FocusDay holds seconds, so 3000 reads as 50 minutes. The next case has the singular
        // for both numbers.
        QCOMPARE(FocusStatistics::spoken(FocusDay{QDate(2026, 3, 14), 3000, 2}),
                 QStringLiteral("Saturday 14 March: 50 minutes of focus, 2 completed periods"));
        QCOMPARE(FocusStatistics::spoken(FocusDay{QDate(2026, 3, 15), 60, 1}),
                 QStringLiteral("Sunday 15 March: 1 minute of focus, 1 completed period"));
        AppFixture fixture;
        fixture.clock.setNow(at(15, 12, 0, 0));
        FocusStatistics statistics(fixture.services->focusLog(), &fixture.clock);
        QCOMPARE(statistics.todayText(), QStringLiteral("Today: 0 min of focus, 0 completed periods"));
        // Recorded after the model was built and with no call to reload it: the model must take up
        // the new period from the log by itself.
        fixture.services->focusLog()->record(work(at(15, 11, 0, 0), 1500, true));
        QCOMPARE(statistics.todayText(), QStringLiteral("Today: 25 min of focus, 1 completed period"));
        const QModelIndex today = statistics.index(FocusStatistics::Days - 1);
        QCOMPARE(today.data(FocusStatistics::SpokenRole).toString(),
                 QStringLiteral("Sunday 15 March: 25 minutes of focus, 1 completed period"));
        QCOMPARE(today.data(FocusStatistics::DayLabelRole).toString(), QStringLiteral("Sun"));
        // The only day with focus fills its bar, and a day without any stays at 0.
        QCOMPARE(today.data(FocusStatistics::FractionRole).toDouble(), 1.0);
        QVERIFY(today.data(FocusStatistics::IsTodayRole).toBool());
        QCOMPARE(statistics.index(0).data(FocusStatistics::FractionRole).toDouble(), 0.0);
    }

    // At four the chart moves on by a day without a word from the timer.
    void theDayTurnsAtFour()
    {
        AppFixture fixture;
        // Two o'clock at night on the 15th is still the day of the 14th, and so is the period
        // recorded at one.
        fixture.clock.setNow(at(15, 2, 0, 1));
        FocusStatistics statistics(fixture.services->focusLog(), &fixture.clock);
        fixture.services->focusLog()->record(work(at(15, 1, 0, 1), 1500, true));
        QCOMPARE(statistics.todayMinutes(), 25);
        QCOMPARE(statistics.days().last().date, QDate(2026, 3, 14));
        // To 03:59:59, the last second of the old day. The 2 s further down lead to 04:00:01.
        fixture.clock.advance(7199 * 1000);
        QCOMPARE(statistics.todayMinutes(), 25);
        fixture.clock.advance(2 * 1000);
        QCOMPARE(statistics.days().last().date, QDate(2026, 3, 15));
        QCOMPARE(statistics.todayMinutes(), 0);
        // The 25 minutes are not lost at the turn but move one slot back. The parentheses keep the
        // macro from splitting the braced list at its commas.
        QCOMPARE(minutesOf(statistics.days()), (QList<int>{0, 0, 0, 0, 0, 25, 0}));
    }
};

// QtTest finds the private slots by name and pairs each test with its "_data" slot. As the class
// stands in a .cpp file, its generated moc code has to be included below.
QTEST_MAIN(TestFocusStatistics)
#include "test_focusstatistics.moc"
