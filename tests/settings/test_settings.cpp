// SPDX-License-Identifier: GPL-3.0-or-later
// Settings: deleting the history (and what the alert says when a save
// fails), renaming and skipping through the real name-entry sheet, Home's
// greeting afterwards, the composer's fields and Cancel, keyboard use, and
// the mailto: address a report becomes. Offscreen; the hand-over to real
// desktop handlers is in test_addresses.

#include "appfixture.h"
#include "common/sheetflag.h"
#include "consolecapture.h"
#include "history/listeninghistory.h"
#include "history/objectcontext.h"
#include "quickdriver.h"
#include "settings/mailoutcome.h"
#include "settings/focustimersettings.h"
#include "settings/mailview.h"
#include "settings/settingsview.h"
#include "writelock.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QLoggingCategory>
#include <QQuickItem>
#include <QUrlQuery>
#include <QtTest>

#include <functional>

namespace {

// Settings' state on the fixture's services, as the tab container builds it;
// it outlives the page the fixture shows.
SettingsView *settingsOn(AppFixture &fixture)
{
    return fixture.root->makeSettings(fixture.screens());
}

// Records one listen per name, in list order, passing the same string for all three texts, so the
// lists the tests read back can be compared with the names alone. Whatever the recording prints is
// captured and dropped here, so it can't mix with the output a test checks later.
void record(AppFixture &fixture, const QStringList &names)
{
    HistoryListing byPicture(fixture.store->viewContext(), QStringLiteral("imageName"));
    captureConsole([&] {
        for (const QString &name : names)
            fixture.history.recordListen(fixture.store->viewContext(), &byPicture, name, name, name);
    });
}

} // namespace

// The class holds no data: a test that needs the app builds its own AppFixture, so what one test
// stores or opens isn't handed on through members. A slot ending in _data fills the table for the
// slot of the same name, which then runs once per row.
class TestSettings : public QObject
{
    Q_OBJECT

private:
    // The tests rely on null for an item that isn't there: QVERIFY(!item(...)) after a sheet
    // closes is how they see that its content is gone, not just hidden.
    QQuickItem *item(AppFixture &fixture, const QString &name) { return hvtest::findItem(fixture.window(), name); }

    // Taps an item of the shown page by its object name.
    bool tap(AppFixture &fixture, const QString &name)
    {
        QQuickItem *target = item(fixture, name);
        // Reports failure by its return value instead of using QVERIFY, which would return from
        // this helper alone and let the test run on. Callers must therefore wrap the call in
        // QVERIFY.
        if (!hvtest::isShown(target))
            return false;
        hvtest::tap(fixture.window(), target);
        return true;
    }

    // A sheet or alert (a popup of the page) has finished sliding in or out.
    static bool popupOpened(QQuickItem *page, const char *name)
    {
        // A Qt Quick popup is a QObject but not an item, so it is looked up among the page's
        // children and not with item(). Its "opened" turns true once the enter transition is over,
        // later than "visible".
        QObject *popup = page->findChild<QObject *>(QString::fromLatin1(name));
        return popup && popup->property("opened").toBool();
    }
    // Not simply the opposite of popupOpened(): during the slide both are false, because "visible"
    // holds until the exit transition ends. A popup that isn't found also gives false, so a
    // misspelt name makes the wait time out instead of passing.
    static bool popupGone(QQuickItem *page, const char *name)
    {
        QObject *popup = page->findChild<QObject *>(QString::fromLatin1(name));
        return popup && !popup->property("visible").toBool();
    }

private slots:
    // Runs once before the tests. The rule silences debug messages only; warnings of the same
    // categories still come out.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("hushvale.*.debug=false")); }

    void deleteHistory_data()
    {
        QTest::addColumn<QStringList>("recorded");
        // Nothing to delete is still a success: no line is printed, yet the "Done!" alert is
        // expected just as with three entries.
        QTest::newRow("empty") << QStringList();
        QTest::newRow("three entries") << QStringList{"Rain", "Fire", "Train"};
    }

    void deleteHistory()
    {
        QFETCH(QStringList, recorded);
        AppFixture fixture;
        record(fixture, recorded);
        HomeView &home = fixture.home();
        // Attached after the recording, so it watches the model through the deletion: row signals
        // that don't match the model's contents fail the test, not just a wrong final count.
        QAbstractItemModelTester homeTester(home.recentlyListened(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Without this check the count of 0 further down would prove nothing, since a section that
        // had never filled would pass too.
        QCOMPARE(home.recentlyListened()->rowCount(), recorded.size());
        SettingsView *settings = settingsOn(fixture);

        const QStringList printed = captureConsole([&] { settings->deleteHistory(); });
        // One line is expected per deleted entry: three entries give "Deleted!!" three times, and
        // an empty history gives an empty list.
        QCOMPARE(printed, QStringList(recorded.size(), QStringLiteral("Deleted!!")));
        QVERIFY(settings->showAlert());
        QCOMPARE(settings->alertTitle(), QStringLiteral("Done!"));
        // On success the title says it all; a message is expected only when something could not be
        // deleted, as the next test checks.
        QCOMPARE(settings->alertMessage(), QString());
        // Home's section empties at once.
        QCOMPARE(home.recentlyListened()->rowCount(), 0);
        // Home's list and the list behind Settings are separate objects, so both have to be seen
        // empty.
        QCOMPARE(fixture.root->settingsItems()->count(), 0);
    }

    void deleteHistoryWhenSavesFailSaysSoAndKeepsTheRest()
    {
        AppFixture fixture;
        record(fixture, {"Rain", "Fire", "Train"});
        SettingsView *settings = settingsOn(fixture);
        {
            // Holds the database file locked until the end of this block, so the saves inside
            // fail. The alert is checked after the lock is released, which shows that its text was
            // settled during the deletion.
            WriteLock lock(fixture.store->filePath());
            QVERIFY(lock.isHeld());
            const QStringList printed = captureConsole([&] { settings->deleteHistory(); });
            // The printed line belongs to a deletion that was saved; with every save refused there
            // must be none.
            QCOMPARE(printed, QStringList());
        }
        QVERIFY(settings->showAlert());
        QCOMPARE(settings->alertTitle(), QStringLiteral("Not everything was deleted"));
        const QString message = settings->alertMessage();
        // The count is of entries still stored out of those there at the start, so 3 of 3 means
        // that not one went.
        QVERIFY2(message.startsWith(QStringLiteral("The listening history could not be fully deleted: 3 of 3 entries are still there. ")),
                 qPrintable(message));
        // The reason is SQLite's own wording for a lock held elsewhere, and the path after it
        // tells the user which file is meant.
        QVERIFY2(message.contains(QStringLiteral("database is locked")), qPrintable(message));
        QVERIFY2(message.contains(fixture.store->filePath()), qPrintable(message));

        // Nothing is left pending to go with a later save: a new listen
        // keeps the three.
        QVERIFY(!fixture.store->viewContext()->hasChanges());
        record(fixture, {"Birds"});
        // Had the failed deletions stayed pending, saving "Birds" would have carried them out and
        // left one entry. All four must be there, the new one last.
        QCOMPARE(AppFixture::names(fixture.root->homeItems()), (QStringList{"Rain", "Fire", "Train", "Birds"}));

        // With the lock gone, the same row deletes everything.
        settings->setShowAlert(false);
        const QStringList printed = captureConsole([&] { settings->deleteHistory(); });
        // Three old entries and "Birds" make four deletions, hence four lines.
        QCOMPARE(printed.size(), 4);
        QCOMPARE(settings->alertTitle(), QStringLiteral("Done!"));
        QCOMPARE(fixture.root->homeItems()->count(), 0);
    }

    // The "Focus timer:" section's values as it writes them: within their
    // ranges, long breaks off as 0, and the number of work periods chosen
    // last coming back when they are turned on again.
    void focusTimerSettings_data()
    {
        QTest::addColumn<QStringList>("steps"); // "property value"
        QTest::addColumn<QString>("stored");    // work/break/long/every/auto as the preferences read
        QTest::newRow("the defaults") << QStringList{} << "25/5/15/0/false";
        QTest::newRow("own lengths") << QStringList{"workMinutes 50", "breakMinutes 10", "longBreakMinutes 30"}
                                     << "50/10/30/0/false";
        // Refused values are dropped, not moved to the nearest limit: 91, 0 and 61 leave 25, 5 and
        // 15, where clamping would have stored 90, 1 and 60.
        QTest::newRow("out of range is not kept") << QStringList{"workMinutes 91", "breakMinutes 0", "longBreakMinutes 61"}
                                                  << "25/5/15/0/false";
        // The fourth number is both switch and count: 0 means long breaks are off, and turning
        // them on without having chosen a number stores 4.
        QTest::newRow("long breaks on") << QStringList{"longBreaks true"} << "25/5/15/4/false";
        QTest::newRow("after 6 while on") << QStringList{"longBreaks true", "longBreakAfter 6"} << "25/5/15/6/false";
        // The number is remembered by the section while the stored value stays 0, because storing
        // 6 would turn long breaks on. The next row shows the remembered 6 being used.
        QTest::newRow("after 6 while off stays off") << QStringList{"longBreakAfter 6"} << "25/5/15/0/false";
        QTest::newRow("and comes with them") << QStringList{"longBreakAfter 6", "longBreaks true"} << "25/5/15/6/false";
        // The stored number goes 4, 3, 0, 3: turning off overwrites it with 0, so the 3 has to
        // come back from somewhere other than that value.
        QTest::newRow("off and on again keeps the number")
            << QStringList{"longBreaks true", "longBreakAfter 3", "longBreaks false", "longBreaks true"} << "25/5/15/3/false";
        // The refused 1 leaves the 4 stored by the step before it; a refusal must neither turn
        // long breaks off nor change the number.
        QTest::newRow("after 1 is not a choice") << QStringList{"longBreaks true", "longBreakAfter 1"} << "25/5/15/4/false";
        QTest::newRow("after 9 is not a choice") << QStringList{"longBreaks true", "longBreakAfter 9"} << "25/5/15/4/false";
        QTest::newRow("the next period by itself") << QStringList{"autoStartNext true"} << "25/5/15/0/true";
    }

    void focusTimerSettings()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, stored);
        AppFixture fixture;
        SettingsView *settings = settingsOn(fixture);
        FocusTimerSettings *section = settings->focusTimer();
        QSignalSpy changes(section, &FocusTimerSettings::changed);
        captureConsole([&] {
            for (const QString &step : std::as_const(steps)) {
                const QStringList words = step.split(u' ');
                // Goes through the property system, as QML does, with the value as text: the
                // variant is converted to the property's type, so "50" becomes 50 and "true" or
                // "false" a bool. A step is therefore a property name, one space and a value.
                section->setProperty(words.at(0).toLatin1().constData(), QVariant(words.at(1)));
            }
        });
        // Read from the preferences and not from the section, so the test sees what was really
        // written. The section's own values are compared with them afterwards.
        Preferences &p = *fixture.preferences;
        QCOMPARE(QStringLiteral("%1/%2/%3/%4/%5")
                     .arg(p.workMinutes())
                     .arg(p.breakMinutes())
                     .arg(p.longBreakMinutes())
                     .arg(p.longBreakEvery())
                     .arg(p.autoStartNext() ? QStringLiteral("true") : QStringLiteral("false")),
                 stored);
        QCOMPARE(section->workMinutes(), p.workMinutes());
        QCOMPARE(section->longBreaks(), p.longBreakEvery() > 0);
        // Compared only while long breaks are on. When they are off the preference is 0 but the
        // section may hold a remembered number, such as the 6 in "after 6 while off stays off".
        if (p.longBreakEvery() > 0)
            QCOMPARE(section->longBreakAfter(), p.longBreakEvery());
        // Only rows that end away from the defaults must have signalled a change; for the others,
        // such as refused values, nothing is demanded either way.
        if (stored != u"25/5/15/0/false")
            QVERIFY(changes.count() > 0);
    }

    // What a screen reader finds in the section: each length a slider named
    // for it, read as its value in minutes with its range, whose first
    // action moves it a step as a drag does; the switches named for what
    // they turn on, whose first action turns them over as a tap does.
    void theFocusTimerSectionAnswersAScreenReader()
    {
        AppFixture fixture;
        SettingsView *settings = settingsOn(fixture);
        QVERIFY(fixture.show(QStringLiteral("SettingsViewPage"), {{QStringLiteral("view"), QVariant::fromValue(settings)}}));
        QVERIFY(hvtest::findText(fixture.window(), QStringLiteral("Focus timer:")));
        // Gives null when the item is missing, so each caller checks the result before using it.
        const auto accessibleOf = [&](const char *name) {
            QQuickItem *found = item(fixture, QString::fromLatin1(name));
            return found ? QAccessible::queryAccessibleInterface(found) : nullptr;
        };
        // A failed QVERIFY in here leaves only the lambda: the test is marked as failed but goes
        // on. The first action is taken because the test expects it to raise a slider by one step
        // and to turn a switch over.
        const auto firstAction = [&](QAccessibleInterface *target) {
            QVERIFY(target && target->actionInterface() && !target->actionInterface()->actionNames().isEmpty());
            target->actionInterface()->doAction(target->actionInterface()->actionNames().first());
        };
        // One slider with what it must announce. stored is a function and not a number because it
        // is read after the action, when the preference has changed.
        struct SliderRow
        {
            const char *item;
            const char *name;
            int value, lowest, highest;
            std::function<int()> stored;
        };
        // The starting values are the defaults of the preferences. The upper limits 90 and 60 are
        // the ones that the row "out of range is not kept" oversteps by one.
        const QList<SliderRow> sliders{
            {"workLengthRowSlider", "Work length", 25, 1, 90, [&] { return fixture.preferences->workMinutes(); }},
            {"breakLengthRowSlider", "Break length", 5, 1, 30, [&] { return fixture.preferences->breakMinutes(); }},
            {"longBreakLengthRowSlider", "Long break length", 15, 5, 60,
             [&] { return fixture.preferences->longBreakMinutes(); }},
        };
        for (const SliderRow &row : sliders) {
            QAccessibleInterface *slider = accessibleOf(row.item);
            QVERIFY2(slider, row.item);
            QCOMPARE(slider->role(), QAccessible::Slider);
            QCOMPARE(slider->text(QAccessible::Name), QString::fromLatin1(row.name));
            QVERIFY(slider->valueInterface());
            QCOMPARE(slider->valueInterface()->currentValue().toInt(), row.value);
            QCOMPARE(slider->valueInterface()->minimumValue().toInt(), row.lowest);
            QCOMPARE(slider->valueInterface()->maximumValue().toInt(), row.highest);
            firstAction(slider);
            // The preference must have changed by the time the action returns, while the value
            // read from the slider is given time to follow. For the work length, 25 becomes 26 and
            // the label reads "Work length: 26 min".
            QCOMPARE(row.stored(), row.value + 1);
            QTRY_COMPARE(slider->valueInterface()->currentValue().toInt(), row.value + 1);
            QVERIFY(hvtest::findText(fixture.window(), QStringLiteral("%1: %2 min").arg(QLatin1String(row.name)).arg(row.value + 1)));
        }

        QAccessibleInterface *longBreaks = accessibleOf("longBreaksRow");
        QVERIFY(longBreaks);
        QCOMPARE(longBreaks->text(QAccessible::Name), QStringLiteral("Long breaks"));
        QVERIFY(!longBreaks->state().checked);
        firstAction(longBreaks);
        // Turning the switch on stores the default number, which the slider below must then show
        // as 4; one step up makes it 5, in the preference and in the label.
        QCOMPARE(fixture.preferences->longBreakEvery(), FocusTimerSettings::DefaultLongBreakAfter);
        QTRY_VERIFY(longBreaks->state().checked);
        QAccessibleInterface *after = accessibleOf("longBreakAfterRowSlider");
        QVERIFY(after);
        QCOMPARE(after->text(QAccessible::Name), QStringLiteral("Long break after"));
        QCOMPARE(after->valueInterface()->currentValue().toInt(), 4);
        firstAction(after);
        QCOMPARE(fixture.preferences->longBreakEvery(), 5);
        QVERIFY(hvtest::findText(fixture.window(), QStringLiteral("Long break after: 5 work periods")));

        QAccessibleInterface *autoStart = accessibleOf("autoStartRow");
        QVERIFY(autoStart);
        QCOMPARE(autoStart->text(QAccessible::Name), QStringLiteral("Start the next period automatically"));
        firstAction(autoStart);
        QVERIFY(fixture.preferences->autoStartNext());
        // The second action must turn the setting back, so it really is a toggle and not an action
        // that only turns it on.
        firstAction(autoStart);
        QVERIFY(!fixture.preferences->autoStartNext());
        // Turned off, long breaks leave their slider showing but not taking.
        firstAction(longBreaks);
        QCOMPARE(fixture.preferences->longBreakEvery(), 0);
        QTRY_VERIFY(!item(fixture, QStringLiteral("longBreakAfterRowSlider"))->isEnabled());
    }

    // "Sound:" after the focus timer: one switch, off by default, kept in
    // the preferences; its first action turns it over as a tap does.
    void theSoundSectionKeepsTheResume()
    {
        AppFixture fixture;
        SettingsView *settings = settingsOn(fixture);
        QVERIFY(fixture.show(QStringLiteral("SettingsViewPage"), {{QStringLiteral("view"), QVariant::fromValue(settings)}}));
        QQuickItem *heading = hvtest::findText(fixture.window(), QStringLiteral("Sound:"));
        QQuickItem *focusHeading = hvtest::findText(fixture.window(), QStringLiteral("Focus timer:"));
        // Both headings must exist before their positions are read in the wait that follows.
        QVERIFY(heading && focusHeading);
        // Once the column has laid its sections out.
        QTRY_VERIFY(heading->mapToScene(QPointF()).y() > focusHeading->mapToScene(QPointF()).y());
        QQuickItem *row = item(fixture, QStringLiteral("resumeLastMixRow"));
        QVERIFY(row);
        QAccessibleInterface *toggle = QAccessible::queryAccessibleInterface(row);
        QVERIFY(toggle && toggle->actionInterface());
        QCOMPARE(toggle->text(QAccessible::Name), QStringLiteral("Resume last mix at start"));
        QVERIFY(!toggle->state().checked);
        QVERIFY(!fixture.preferences->resumeLastMix());
        // Off comes from the key being absent, not from a stored false: merely showing the page
        // must not write the preference.
        QVERIFY(!fixture.preferences->contains(Preferences::KeyResumeLastMix));

        toggle->actionInterface()->doAction(toggle->actionInterface()->actionNames().first());
        QVERIFY(fixture.preferences->resumeLastMix());
        QTRY_VERIFY(toggle->state().checked);
        // A tap goes to a place in the window, so the row has to be inside the visible part of the
        // scrolling page first.
        hvtest::scrollIntoView(row);
        hvtest::tap(fixture.window(), row);
        QVERIFY(!fixture.preferences->resumeLastMix());
        QTRY_VERIFY(!row->property("checked").toBool());
        // Set elsewhere (another settings screen), the switch follows.
        fixture.preferences->setResumeLastMix(true);
        // This comes after the switch was turned by an action and by a tap on purpose: using it
        // must not cut its tie to the preference.
        QTRY_VERIFY(row->property("checked").toBool());
    }

    void pageShowsRowsAndTheAlertClosesWithEscape()
    {
        AppFixture fixture;
        record(fixture, {"Rain"});
        SettingsView *settings = settingsOn(fixture);
        QQuickItem *page = fixture.show(QStringLiteral("SettingsViewPage"), {{QStringLiteral("view"), QVariant::fromValue(settings)}});
        QVERIFY(page);
        for (const char *text : {"Settings", "Hushvale", "Privacy:", "Other:"})
            QVERIFY2(hvtest::findText(fixture.window(), QString::fromLatin1(text)), text);

        QStringList lines;
        lines = captureConsole([&] { QVERIFY(tap(fixture, QStringLiteral("deleteHistoryRow"))); });
        QCOMPARE(lines, QStringList{QStringLiteral("Deleted!!")});
        // Waits until the alert is fully open, because a key sent during the slide could arrive
        // before the alert takes keyboard input.
        QTRY_VERIFY(popupOpened(page, "settingsAlert"));
        QVERIFY(hvtest::findText(fixture.window(), QStringLiteral("Done!")));
        QTest::keyClick(fixture.window(), Qt::Key_Escape);
        // Escape closes the popup in QML, and the view's flag must follow. If it stayed true, the
        // next deletion would set it to the value it already has and no alert would open.
        QTRY_VERIFY(!settings->showAlert());
        // The row is tapped again next, so the alert has to be off the page by then.
        QTRY_VERIFY(popupGone(page, "settingsAlert"));

        // Again, closed with its "OK".
        captureConsole([&] { QVERIFY(tap(fixture, QStringLiteral("deleteHistoryRow"))); });
        // The history is already empty at this second deletion, and the alert opens all the same.
        QTRY_VERIFY(popupOpened(page, "settingsAlert"));
        QVERIFY(tap(fixture, QStringLiteral("settingsAlertOk")));
        QTRY_VERIFY(!settings->showAlert());
    }

    // The logo is a picture drawn once with its rounded corners and shadow,
    // so it shows on the software scene graph too (which has no shader
    // effects): its moon, pale yellow, is there, its night-blue all around.
    void logoIsDrawn()
    {
        AppFixture fixture;
        SettingsView *settings = settingsOn(fixture);
        QVERIFY(fixture.show(QStringLiteral("SettingsViewPage"), {{QStringLiteral("view"), QVariant::fromValue(settings)}}));
        QQuickItem *logo = item(fixture, QStringLiteral("settingsLogo"));
        QVERIFY(hvtest::isShown(logo));
        const QImage shown = hvtest::shownArea(fixture.window(), logo);
        // Counts pale yellow pixels: bright in red and green, with blue clearly lower. A colour of
        // 250, 230, 180 counts since 250 - 180 is 70; white fails because its difference is 0, and
        // dark blue fails on red.
        const double moon = hvtest::shareOf(shown, [](const QColor &c) {
            return c.red() > 220 && c.green() > 190 && c.red() - c.blue() > 25;
        });
        // The threshold is low on purpose of shape, not shade: the moon covers part of the logo,
        // so it only has to exceed a share of 0.05. On failure the measured share is printed.
        QVERIFY2(moon > 0.05, qPrintable(QString::number(moon)));
    }

    void renameAndSkipThroughTheSheet()
    {
        AppFixture fixture;
        fixture.preferences->setUserName(QStringLiteral("Ann"));
        HomeView &home = fixture.home();
        // The greeting is compared exactly, including the space before the comma.
        QCOMPARE(home.title(), QStringLiteral("Hello , Ann"));
        SettingsView *settings = settingsOn(fixture);
        QQuickItem *page = fixture.show(QStringLiteral("SettingsViewPage"), {{QStringLiteral("view"), QVariant::fromValue(settings)}});
        QVERIFY(page);
        QQuickWindow *window = fixture.window();

        // The field starts empty although a name is stored.
        QVERIFY(tap(fixture, QStringLiteral("changeNameRow")));
        QVERIFY(settings->showChangeNameView());
        QTRY_VERIFY(popupOpened(page, "nameSheet"));
        // Checked before typing, since the typed text would otherwise be added to the old name and
        // "Bea" could not arrive alone.
        QCOMPARE(item(fixture, QStringLiteral("nameField"))->property("text").toString(), QString());
        hvtest::type(window, item(fixture, QStringLiteral("nameField")), QStringLiteral("Bea"));
        QVERIFY(tap(fixture, QStringLiteral("doneButton")));
        QTRY_VERIFY(!settings->showChangeNameView());
        QTRY_VERIFY(popupGone(page, "nameSheet"));
        // The sheet's content must be gone after closing, so the next opening starts with a new,
        // empty field.
        QVERIFY(!item(fixture, QStringLiteral("getNameFromUser")));
        QCOMPARE(fixture.preferences->userName(), QStringLiteral("Bea"));
        QCOMPARE(settings->nameUser(), QStringLiteral("Bea"));
        QCOMPARE(fixture.preferences->isSkipName(), false);
        // The same home object as before the change is read, so its title has to follow the stored
        // name without being rebuilt.
        QCOMPARE(home.title(), QStringLiteral("Hello , Bea"));
        QVERIFY(!fixture.root->showSheet()); // the first-launch sheet is never touched

        // Skip: the flag is set and the name stays.
        QVERIFY(tap(fixture, QStringLiteral("changeNameRow")));
        QTRY_VERIFY(popupOpened(page, "nameSheet"));
        QCOMPARE(item(fixture, QStringLiteral("nameField"))->property("text").toString(), QString());
        QVERIFY(tap(fixture, QStringLiteral("skipButton")));
        QTRY_VERIFY(!settings->showChangeNameView());
        QTRY_VERIFY(popupGone(page, "nameSheet"));
        // Done left this flag false and Skip sets it, while the stored name is untouched: skipping
        // means keeping the name, not clearing it.
        QCOMPARE(fixture.preferences->isSkipName(), true);
        QCOMPARE(fixture.preferences->userName(), QStringLiteral("Bea"));
        QCOMPARE(home.title(), QStringLiteral("Hello , Bea"));
        QVERIFY(!fixture.root->showSheet());

        // Escape closes the sheet and changes nothing, typed text included.
        QVERIFY(tap(fixture, QStringLiteral("changeNameRow")));
        QTRY_VERIFY(popupOpened(page, "nameSheet"));
        hvtest::type(window, item(fixture, QStringLiteral("nameField")), QStringLiteral("Cy"));
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!settings->showChangeNameView());
        QTRY_VERIFY(popupGone(page, "nameSheet"));
        QVERIFY(!item(fixture, QStringLiteral("getNameFromUser")));
        // "Cy" was in the field when Escape was pressed, so the name is stored by Done and not
        // while typing.
        QCOMPARE(fixture.preferences->userName(), QStringLiteral("Bea"));
        QVERIFY(!fixture.root->showSheet());
    }

    void rowsAreButtonsReachedWithTab()
    {
        AppFixture fixture;
        SettingsView *settings = settingsOn(fixture);
        QQuickItem *page = fixture.show(QStringLiteral("SettingsViewPage"), {{QStringLiteral("view"), QVariant::fromValue(settings)}});
        QVERIFY(page);
        QQuickWindow *window = fixture.window();
        // Key events move the focus only in an active window, so the test waits for that before
        // the first Tab.
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window));
        // The order matters: it is the order in which Tab must reach the rows, starting from a
        // page where none has been focused.
        const QList<QPair<QString, QString>> rows{
            {"deleteHistoryRow", "Delete recently listened"},
            {"changeNameRow", "Change your name"},
            {"reportProblemRow", "Report a problem"},
            {"rateRow", "Rate the app in AppStore"},
            {"developerRow", "The developer's Twitter account"},
        };
        for (const auto &[name, title] : rows) {
            QTest::keyClick(window, Qt::Key_Tab);
            QQuickItem *focused = window->activeFocusItem();
            QVERIFY2(focused && focused->objectName() == name,
                     qPrintable(name + QStringLiteral(" expected, focus on ") + (focused ? focused->objectName() : QStringLiteral("nothing"))));
            QCOMPARE(focused->property("title").toString(), title);
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(focused);
            QVERIFY(accessible);
            QCOMPARE(accessible->role(), QAccessible::Button);
            QCOMPARE(accessible->text(QAccessible::Name), title);
            // The press action is what lets a screen reader trigger the row without a pointer or a
            // key.
            QVERIFY(accessible->actionInterface()
                    && accessible->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        }

        // Space on "Report a problem" opens the composer; Escape cancels it.
        QTest::keyClick(window, Qt::Key_Backtab);
        QTest::keyClick(window, Qt::Key_Backtab);
        QCOMPARE(window->activeFocusItem()->objectName(), QStringLiteral("reportProblemRow"));
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_VERIFY(settings->showMailView());
        QTRY_VERIFY(popupOpened(page, "mailSheet"));
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!settings->showMailView());
        // Escape must leave the same outcome as the Cancel button, not the None of a composer that
        // was never closed.
        QCOMPARE(settings->result()->kind(), MailOutcome::Kind::Cancelled);
        QTRY_VERIFY(popupGone(page, "mailSheet"));
        QVERIFY(!item(fixture, QStringLiteral("mailView")));
    }

    void composerOpensPrefilledAndCancels()
    {
        AppFixture fixture;
        SettingsView *settings = settingsOn(fixture);
        QQuickItem *page = fixture.show(QStringLiteral("SettingsViewPage"), {{QStringLiteral("view"), QVariant::fromValue(settings)}});
        QVERIFY(page);
        // None is the state before any composer has been used, so the Cancelled further down can
        // only come from this run.
        QCOMPARE(settings->result()->kind(), MailOutcome::Kind::None);

        QVERIFY(tap(fixture, QStringLiteral("reportProblemRow")));
        QTRY_VERIFY(popupOpened(page, "mailSheet"));
        // Takes the object behind the composer from its QML property, so the test can compare the
        // state with what the fields show.
        auto *mail = item(fixture, QStringLiteral("mailView"))->property("mail").value<MailView *>();
        QVERIFY(mail);
        QCOMPARE(mail->recipients(), QStringList{QStringLiteral("support@hushvale.org")});
        // Counts the characters too: 7 for "support", 1 for the @, 8 for "hushvale" and 4 for
        // ".org" make 20.
        QCOMPARE(mail->recipients().constFirst().size(), 20);
        // The subject is compared letter by letter, here and in the addresses and copied text of
        // test_addresses, so a change to its wording has to be made in all of them.
        QCOMPARE(mail->newSubject(), QStringLiteral("Roport a problem"));
        QCOMPARE(mail->newMsgBody(), QString());
        QCOMPARE(item(fixture, QStringLiteral("mailRecipients"))->property("text").toString(), QStringLiteral("support@hushvale.org"));
        QCOMPARE(item(fixture, QStringLiteral("mailSubject"))->property("text").toString(), QStringLiteral("Roport a problem"));
        QVERIFY(!hvtest::isShown(item(fixture, QStringLiteral("mailFailure"))));

        // The body is editable text.
        hvtest::type(fixture.window(), item(fixture, QStringLiteral("mailBody")), QStringLiteral("It stops"));
        // Typing in the field must reach the mail object, since the address is built from a
        // subject and a body and not from the QML items.
        QCOMPARE(mail->newMsgBody(), QStringLiteral("It stops"));

        QVERIFY(tap(fixture, QStringLiteral("mailCancelButton")));
        QTRY_VERIFY(!settings->showMailView());
        QCOMPARE(settings->result()->kind(), MailOutcome::Kind::Cancelled);
        QTRY_VERIFY(popupGone(page, "mailSheet"));
        QVERIFY(!item(fixture, QStringLiteral("mailView")));

        // Shown again: a fresh composer with an empty body.
        QVERIFY(tap(fixture, QStringLiteral("reportProblemRow")));
        QTRY_VERIFY(popupOpened(page, "mailSheet"));
        // "It stops" was typed before Cancel, so a composer that was kept and reused would show it
        // here.
        QCOMPARE(item(fixture, QStringLiteral("mailBody"))->property("text").toString(), QString());
        QVERIFY(!fixture.root->showSheet());
        QVERIFY(!settings->showChangeNameView());
    }

    void mailtoAddress_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QByteArray>("address");
        // An empty body leaves out the whole "&body=" part instead of adding an empty one.
        QTest::newRow("empty body") << "Roport a problem" << ""
                                    << QByteArray("mailto:support@hushvale.org?subject=Roport%20a%20problem");
        // A lone line feed and an existing CRLF both become one %0D%0A; the CRLF must not gain a
        // second carriage return.
        QTest::newRow("lines become CRLF")
            << "Roport a problem" << "one\ntwo\r\nthree"
            << QByteArray("mailto:support@hushvale.org?subject=Roport%20a%20problem&body=one%0D%0Atwo%0D%0Athree");
        // A bare & or = in the subject would split the query into other fields, and # would end
        // it. The plus becomes %2B because some readers take a bare + for a space, and % becomes
        // %25 so that it isn't read as the start of an escape.
        QTest::newRow("delimiters and shell characters are encoded")
            << "a&b=c?" << "50% $(id) `x` \"q\" 'a' #1 + ; | < >"
            << QByteArray("mailto:support@hushvale.org?subject=a%26b%3Dc%3F&body=50%25%20%24%28id%29%20%60x%60%20%22q%22%20%27a%27%20%231%20%2B%20%3B%20%7C%20%3C%20%3E");
        // Each byte of the UTF-8 form is escaped by itself: é gives two escapes, %C3%A9, and the
        // umbrella three, %E2%98%82.
        QTest::newRow("UTF-8") << "é" << "Grüße ☂"
                               << QByteArray("mailto:support@hushvale.org?subject=%C3%A9&body=Gr%C3%BC%C3%9Fe%20%E2%98%82");
    }

    void mailtoAddress()
    {
        QFETCH(QString, subject);
        QFETCH(QString, body);
        QFETCH(QByteArray, address);
        const QUrl url = MailView::mailtoAddress(QStringLiteral("support@hushvale.org"), subject, body);
        QVERIFY(url.isValid());
        // Compares the encoded bytes, because a displayed form of the address could show some
        // escapes decoded and hide a difference.
        QCOMPARE(url.toEncoded(), address);
        // What a mail client reads back is what was typed, lines as CRLF.
        QString expectedBody = body;
        // Two steps in this order: CRLF is first reduced to a line feed, then each line feed
        // becomes CRLF. Doing only the second would turn an existing "\r\n" into "\r\r\n".
        expectedBody.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
        const QUrlQuery query(url);
        QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), subject);
        // For the row with an empty body the query has no such item; the lookup then gives an
        // empty string, which equals the expected body.
        QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), expectedBody);
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so its generated moc code has to be included
// here, after the class, for the slots to be found and run.
QTEST_MAIN(TestSettings)
#include "test_settings.moc"
