// SPDX-License-Identifier: GPL-3.0-or-later
// The Study & focus tab and the timer through the real QML, offscreen, on a
// manual clock: the Pomodoro card opens the timer, Play shows "Pause" and the
// time left goes down, the period's title and the labels switch at its end,
// and what a screen reader finds and presses.

#include "appfixture.h"
#include "browse/workview.h"
#include "consolecapture.h"
#include "quickdriver.h"

#include <QAccessible>
#include <QtTest>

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
            const double drawn = hvtest::shareOf(top, [](const QColor &c) { return c.red() + c.green() + c.blue() > 60; });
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
