// SPDX-License-Identifier: GPL-3.0-or-later
// The Study & focus tab and the timer through the real QML, offscreen, on a
// manual clock: the Pomodoro card opens the timer, Play shows "Pause" and the
// time left goes down, the period's title and the labels switch at its end,
// and what a screen reader finds and presses.

#include "appfixture.h"
#include "browse/focusstatistics.h"
#include "browse/workview.h"
#include "consolecapture.h"
#include "quickdriver.h"
#include "timer/pomodorotimer.h"
#include "timer/timerview.h"

#include <QAccessible>
#include <QtTest>

#include <memory>

class TestTimerUi : public QObject
{
    Q_OBJECT

private:
    static QString text(AppFixture &fixture, const char *name)
    {
        QQuickItem *item = hvtest::findItem(fixture.window(), QString::fromLatin1(name));
        return item ? item->property("text").toString() : QStringLiteral("<no %1>").arg(QLatin1String(name));
    }

    static void tap(AppFixture &fixture, const char *name)
    {
        QQuickItem *item = hvtest::findItem(fixture.window(), QString::fromLatin1(name));
        QVERIFY2(item, name);
        captureConsole([&] { hvtest::tap(fixture.window(), item); });
    }

    static QAccessibleInterface *accessible(AppFixture &fixture, const char *name)
    {
        QQuickItem *item = hvtest::findItem(fixture.window(), QString::fromLatin1(name));
        return item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    }

    // The timer screen is on top and done sliding in (or out).
    static bool settled(AppFixture &fixture, bool timerShown)
    {
        QQuickItem *stack = hvtest::findItem(fixture.window(), QStringLiteral("workNavigation"));
        QQuickItem *timer = hvtest::findItem(fixture.window(), QStringLiteral("timerView"));
        return stack && !stack->property("busy").toBool() && (timer != nullptr) == timerShown
            && (!timer || hvtest::isShown(timer));
    }

private slots:
    void initTestCase() { QAccessible::setActive(true); }

    void theCardOpensTheTimerThatCountsAndSwitches()
    {
        AppFixture fixture;
        WorkView &work = *fixture.root->makeWork(fixture.screens()); // outlives the page that shows it
        QQuickItem *page = fixture.show(QStringLiteral("WorkNavigation"),
                                        {{QStringLiteral("objectName"), QStringLiteral("workNavigation")},
                                         {QStringLiteral("work"), QVariant::fromValue(&work)}});
        QVERIFY(page);
        QTRY_VERIFY(hvtest::isShown(hvtest::findItem(fixture.window(), QStringLiteral("workView"))));
        QCOMPARE(text(fixture, "workTitle"), QStringLiteral("Study & Foucs"));
        QCOMPARE(text(fixture, "focusHeading"), QStringLiteral("Sounds that help focus:"));

        // The Pomodoro card: a button named for the timer, which opens it.
        QAccessibleInterface *card = accessible(fixture, "pomodoroCard");
        QVERIFY(card);
        QCOMPARE(card->role(), QAccessible::Button);
        QCOMPARE(card->text(QAccessible::Name), QStringLiteral("Pomodoro Timer"));
        tap(fixture, "pomodoroCard");
        QTRY_VERIFY(settled(fixture, true));
        QVERIFY(!work.shooweed());
        // The dial's round picture, the sound's, is drawn (the software scene
        // graph has no masks): above the time, inside the track, it is not
        // the black page.
        {
            fixture.choice.setImageName(QStringLiteral("Rain"));
            QQuickItem *picture = hvtest::findItem(fixture.window(), QStringLiteral("timerPicture"));
            QVERIFY(picture);
            const QImage dial = hvtest::shownArea(fixture.window(), picture);
            const QImage top = dial.copy(dial.width() / 2 - 20, dial.height() / 2 - 110, 40, 30);
            // The page is pure black; the picture's night sky is dark but never that.
            const double drawn = hvtest::shareOf(top, [](const QColor &c) { return c.red() + c.green() + c.blue() > 30; });
            QVERIFY2(drawn > 0.9, qPrintable(QString::number(drawn)));
        }
        QCOMPARE(text(fixture, "remainingTime"), QStringLiteral("25:0"));
        QCOMPARE(text(fixture, "periodTitle"), QStringLiteral("Work time"));
        QCOMPARE(text(fixture, "timerPlayPauseButton"), QStringLiteral("Play"));
        QVERIFY(!hvtest::findItem(fixture.window(), QStringLiteral("timerProgress"))->isVisible());

        tap(fixture, "timerPlayPauseButton");
        QCOMPARE(text(fixture, "timerPlayPauseButton"), QStringLiteral("Pause"));
        captureConsole([&] { fixture.clock.advance(5000); });
        QCOMPARE(text(fixture, "remainingTime"), QStringLiteral("24:55"));
        QVERIFY(hvtest::findItem(fixture.window(), QStringLiteral("timerProgress"))->isVisible());

        // The time left and the title are read as they are shown.
        QCOMPARE(accessible(fixture, "remainingTime")->text(QAccessible::Name), QStringLiteral("24:55"));
        QCOMPARE(accessible(fixture, "periodTitle")->text(QAccessible::Name), QStringLiteral("Work time"));

        // The end of the period: the break waits for Play.
        captureConsole([&] { fixture.clock.advance(1496 * 1000); });
        QCOMPARE(text(fixture, "periodTitle"), QStringLiteral("Break time"));
        QCOMPARE(text(fixture, "remainingTime"), QStringLiteral("5:0"));
        QCOMPARE(text(fixture, "timerPlayPauseButton"), QStringLiteral("Play"));

        // Back to the tab: the timer's state goes with its screen.
        tap(fixture, "timerBackButton");
        QTRY_VERIFY(settled(fixture, false));
        QVERIFY(!work.navigateToPomodoroTimer());
    }

    // Under the cards: today's focus and the seven days, each bar read as
    // its day's sentence, all following the record as periods end.
    void theStatisticsAreShownAndRead()
    {
        AppFixture fixture;
        fixture.clock.setNow(QDateTime(QDate(2026, 3, 15), QTime(9, 0), Qt::OffsetFromUTC, 3600));
        WorkView &work = *fixture.root->makeWork(fixture.screens());
        QVERIFY(fixture.show(QStringLiteral("WorkNavigation"),
                             {{QStringLiteral("objectName"), QStringLiteral("workNavigation")},
                              {QStringLiteral("work"), QVariant::fromValue(&work)}}));
        QTRY_VERIFY(hvtest::findItem(fixture.window(), QStringLiteral("focusBar6")));
        QCOMPARE(text(fixture, "statisticsHeading"), QStringLiteral("Your focus:"));
        QCOMPARE(text(fixture, "todayFocus"), QStringLiteral("Today: 0 min of focus, 0 completed periods"));
        QAccessibleInterface *chart = accessible(fixture, "focusChart");
        QVERIFY(chart);
        QCOMPARE(chart->role(), QAccessible::Chart);
        QCOMPARE(chart->text(QAccessible::Name), QStringLiteral("Focus minutes, last seven days"));

        std::unique_ptr<PomodoroTimer> timer(work.makeTimer());
        captureConsole([&] {
            timer->timerView()->playPause();
            fixture.clock.advance(1501 * 1000);
        });
        QTRY_COMPARE(text(fixture, "todayFocus"), QStringLiteral("Today: 25 min of focus, 1 completed period"));
        for (int day = 0; day < 7; ++day) {
            QAccessibleInterface *bar = accessible(fixture, qPrintable(QStringLiteral("focusBar%1").arg(day)));
            QVERIFY(bar);
            QCOMPARE(bar->role(), QAccessible::StaticText);
            QCOMPARE(bar->text(QAccessible::Name),
                     work.statistics()->index(day).data(FocusStatistics::SpokenRole).toString());
        }
        QCOMPARE(accessible(fixture, "focusBar6")->text(QAccessible::Name),
                 QStringLiteral("Sunday 15 March: 25 minutes of focus, 1 completed period"));
        QCOMPARE(accessible(fixture, "focusBar5")->text(QAccessible::Name),
                 QStringLiteral("Saturday 14 March: 0 minutes of focus, 0 completed periods"));
        // Today's bar is the tallest; an empty day still shows a sliver.
        QQuickItem *today = hvtest::findItem(fixture.window(), QStringLiteral("focusBar6"));
        QQuickItem *yesterday = hvtest::findItem(fixture.window(), QStringLiteral("focusBar5"));
        QVERIFY(today && yesterday);
        const auto fillHeight = [](QQuickItem *bar) {
            qreal highest = 0;
            for (QQuickItem *child : bar->childItems()) {
                if (child->inherits("QQuickRectangle"))
                    highest = std::max(highest, child->height());
            }
            return highest;
        };
        QCOMPARE(fillHeight(today), 120.0);
        QCOMPARE(fillHeight(yesterday), 2.0);

        // The export button, pressed as a screen reader does, writes every
        // period to the documents folder (made if missing) and says where.
        const QString exported = FocusStatistics::documentsExportPath();
        QVERIFY(exported.startsWith(QDir::homePath()));
        QFile::remove(exported);
        QAccessibleInterface *button = accessible(fixture, "exportFocusButton");
        QVERIFY(button && button->actionInterface());
        QCOMPARE(button->text(QAccessible::Name), QStringLiteral("Export periods as CSV"));
        QCOMPARE(button->actionInterface()->actionNames().first(), QAccessibleActionInterface::pressAction());
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QFile file(exported);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> rows = file.readAll().split('\n');
        QCOMPARE(rows.value(1), QByteArray("2026-03-15T08:00:00Z,1500,work,yes,\r"));
        QTRY_COMPARE(text(fixture, "exportNotice"), QStringLiteral("1 period exported to ") + exported);

        // One that cannot be written is said, and nothing else changes.
        QVERIFY(!work.statistics()->exportTo(QStringLiteral("/nonexistent-folder/focus.csv")));
        QTRY_VERIFY(text(fixture, "exportNotice").startsWith(QStringLiteral("Not exported: cannot write /nonexistent-folder/focus.csv")));
    }

    void aScreenReaderPressesTheButtons()
    {
        AppFixture fixture;
        WorkView &work = *fixture.root->makeWork(fixture.screens()); // outlives the page that shows it
        QVERIFY(fixture.show(QStringLiteral("WorkNavigation"),
                             {{QStringLiteral("objectName"), QStringLiteral("workNavigation")},
                              {QStringLiteral("work"), QVariant::fromValue(&work)}}));
        QTRY_VERIFY(accessible(fixture, "pomodoroCard"));
        auto press = [&](const char *name) {
            QAccessibleInterface *target = accessible(fixture, name);
            QVERIFY2(target && target->actionInterface(), name);
            QVERIFY(target->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
            captureConsole([&] { target->actionInterface()->doAction(QAccessibleActionInterface::pressAction()); });
        };
        press("pomodoroCard");
        QTRY_VERIFY(settled(fixture, true));
        QCOMPARE(accessible(fixture, "timerPlayPauseButton")->text(QAccessible::Name), QStringLiteral("Play"));
        QCOMPARE(accessible(fixture, "timerPlayPauseButton")->role(), QAccessible::Button);
        press("timerPlayPauseButton");
        QCOMPARE(accessible(fixture, "timerPlayPauseButton")->text(QAccessible::Name), QStringLiteral("Pause"));
        captureConsole([&] { fixture.clock.advance(61 * 1000); });
        QCOMPARE(accessible(fixture, "remainingTime")->text(QAccessible::Name), QStringLiteral("23:59"));
        QCOMPARE(accessible(fixture, "restartButton")->text(QAccessible::Name), QStringLiteral("Restart"));
        press("restartButton");
        QCOMPARE(accessible(fixture, "remainingTime")->text(QAccessible::Name), QStringLiteral("25:0"));
        QCOMPARE(accessible(fixture, "timerPlayPauseButton")->text(QAccessible::Name), QStringLiteral("Play"));
    }
};

QTEST_MAIN(TestTimerUi)
#include "test_timerui.moc"
