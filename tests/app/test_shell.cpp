// SPDX-License-Identifier: GPL-3.0-or-later
// The root view's switch between the name entry and the tabs, and the name
// entry's buttons: as state, and through the real QML window offscreen.

#include "app/appdelegate.h"
#include "app/contentview.h"
#include "settings/getnamefromuser.h"
#include "app/hushvaleapp.h"
#include "appfixture.h"
#include "common/sheetflag.h"
#include "platform/base/preferences.h"
#include "history/persistencecontroller.h"
#include "consolecapture.h"
#include "quickdriver.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <optional>
#include <QtTest>

class TestShell : public QObject
{
    Q_OBJECT

private:
    std::optional<QTemporaryDir> m_home;

    // Points the app's standard folders at a fresh place: a first launch.
    void freshFolders()
    {
        m_home.emplace();
        qputenv("XDG_CONFIG_HOME", m_home->filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_DATA_HOME", m_home->filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CACHE_HOME", m_home->filePath(QStringLiteral("cache")).toUtf8());
    }

    static QQuickItem *item(HushvaleApp &app, const char *name)
    {
        return hvtest::findItem(app.window(), QString::fromLatin1(name));
    }

    static bool showsNameEntry(HushvaleApp &app)
    {
        return hvtest::isShown(item(app, "getNameFromUser")) && !item(app, "tabContainer");
    }

    static bool showsTabs(HushvaleApp &app)
    {
        return hvtest::isShown(item(app, "tabContainer")) && !item(app, "getNameFromUser");
    }

private slots:
    void delegateCallbacks()
    {
        AppDelegate delegate;
        QStringList lines;
        bool launched = false;
        lines = captureConsole([&] {
            launched = delegate.didFinishLaunchingWithOptions();
            delegate.didRegisterForRemoteNotificationsWithDeviceToken(QByteArray(32, '\x7f'));
            delegate.didFailToRegisterForRemoteNotificationsWithError(QStringLiteral("no push service here"));
        });
        QVERIFY(launched);
        QCOMPARE(lines, (QStringList{"32 bytes", "no push service here"}));
    }

    void tabsAppearingDecidesTheNameEntry_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("skipped");
        QTest::addColumn<bool>("showsEntry");
        QTest::newRow("no name, no skip") << QString() << false << true;
        QTest::newRow("spaces are a name") << QStringLiteral("   ") << false << false;
        QTest::newRow("skipped") << QString() << true << false;
        QTest::newRow("name") << QStringLiteral("Ann") << false << false;
        QTest::newRow("name and skip") << QStringLiteral("Ann") << true << false;
    }

    void tabsAppearingDecidesTheNameEntry()
    {
        QFETCH(QString, name);
        QFETCH(bool, skipped);
        QFETCH(bool, showsEntry);
        AppFixture fixture;
        fixture.preferences->setUserName(name);
        fixture.preferences->setIsSkipName(skipped);
        fixture.root->tabsAppeared();
        QCOMPARE(fixture.root->showSheet(), showsEntry);
    }

    void nameEntryButtonsServeEitherPresenter_data()
    {
        QTest::addColumn<bool>("fromSettings");
        QTest::newRow("root view") << false;
        QTest::newRow("settings") << true;
    }

    void nameEntryButtonsServeEitherPresenter()
    {
        QFETCH(bool, fromSettings);
        AppFixture fixture;
        Preferences &preferences = *fixture.preferences;
        preferences.setUserName(QStringLiteral("Old"));
        // Settings presents the entry with a sheet flag of its own.
        SheetFlag settingsSheet;
        SheetFlag *sheet = fromSettings ? &settingsSheet : fixture.root->nameSheet();
        sheet->present();

        GetNameFromUser entry(fixture.services.get(), sheet);
        QCOMPARE(entry.nameTF(), QString()); // the stored name is not filled in
        QVERIFY(entry.showSheet());

        // "Done" with nothing typed: the alert, and the screen stays.
        entry.done();
        QVERIFY(entry.showAlert());
        QVERIFY(entry.showSheet());
        QCOMPARE(preferences.userName(), QStringLiteral("Old"));
        entry.setShowAlert(false);

        // A single space is a name.
        QSignalSpy closed(&entry, &GetNameFromUser::showSheetChanged);
        entry.setNameTF(QStringLiteral(" "));
        entry.done();
        QCOMPARE(preferences.userName(), QStringLiteral(" "));
        QCOMPARE(entry.nameTF(), QString());
        QVERIFY(!entry.showSheet());
        QVERIFY(!sheet->isShown());
        QCOMPARE(fixture.root->showSheet(), false); // the other presenter's sheet is never touched
        QCOMPARE(closed.count(), 1);
        QCOMPARE(preferences.isSkipName(), false);

        // Skip keeps the stored name and sets the flag.
        sheet->present();
        entry.setNameTF(QStringLiteral("typed but skipped"));
        entry.skip();
        QCOMPARE(preferences.isSkipName(), true);
        QCOMPARE(preferences.userName(), QStringLiteral(" "));
        QVERIFY(!entry.showSheet());
    }

    void firstLaunchAsksForTheNameThenKeepsTheTabs()
    {
        freshFolders();
        {
            HushvaleApp app;
            // The history store exists before the window does.
            QCOMPARE(app.persistenceController()->filePath(),
                     m_home->filePath(QStringLiteral("data/hushvale/Model.sqlite")));
            QVERIFY(QFile::exists(app.persistenceController()->filePath()));
            QVERIFY(!app.window());
            QVERIFY(!app.contentView()); // the root view comes after the launch callback
            QVERIFY(app.launch());
            QTRY_VERIFY(showsNameEntry(app));
            QQuickWindow *window = app.window();
            QCOMPARE(window->width(), 390);
            QCOMPARE(window->height(), 844);
            QCOMPARE(window->color(), QColor(Qt::black)); // dark whatever the desktop's scheme

            // "Done" with an empty field raises "Error!"; "OK" dismisses it.
            hvtest::tap(window, item(app, "doneButton"));
            QTRY_VERIFY(hvtest::isShown(item(app, "alertOkButton")));
            QVERIFY(hvtest::findText(window, QStringLiteral("Error!")));
            QVERIFY(hvtest::findText(window, QStringLiteral("Please write your name")));
            hvtest::tap(window, item(app, "alertOkButton"));
            QTRY_VERIFY(!hvtest::isShown(item(app, "alertOkButton")));
            QVERIFY(showsNameEntry(app));

            hvtest::type(window, item(app, "nameField"), QStringLiteral("Ann"));
            hvtest::tap(window, item(app, "doneButton"));
            QTRY_VERIFY(showsTabs(app));
            QCOMPARE(app.preferences()->userName(), QStringLiteral("Ann"));
            QCOMPARE(app.preferences()->isSkipName(), false);

            // Five tabs in order, the first selected.
            const QStringList labels{"Home", "Study & Foucs", "Sleep Assistant", "Search", "Settings"};
            for (const QString &label : labels)
                QVERIFY2(item(app, qPrintable(QStringLiteral("tab_") + label)), qPrintable(label));
            QCOMPARE(item(app, "tabBar")->property("currentIndex").toInt(), 0);
        }
        HushvaleApp again;
        QVERIFY(again.launch());
        QTRY_VERIFY(showsTabs(again));
        QVERIFY(!again.contentView()->showSheet());
    }

    void skipKeepsTheTabsOnLaterLaunches()
    {
        freshFolders();
        {
            HushvaleApp app;
            QVERIFY(app.launch());
            QTRY_VERIFY(showsNameEntry(app));
            hvtest::tap(app.window(), item(app, "skipButton"));
            QTRY_VERIFY(showsTabs(app));
            QCOMPARE(app.preferences()->isSkipName(), true);
            QCOMPARE(app.preferences()->userName(), QString());
        }
        HushvaleApp again;
        QVERIFY(again.launch());
        QTRY_VERIFY(showsTabs(again));
        QVERIFY(!again.contentView()->showSheet());
    }

    // The tabs take no keyboard focus of their own (so a screen reader's
    // activation selects them, see PageTabButton): Tab reaches the bar, and
    // its arrow keys move from tab to tab, stopping at the first.
    void theKeyboardMovesThroughTheTabsFromTheBar()
    {
        freshFolders();
        HushvaleApp app;
        app.preferences()->setIsSkipName(true);
        QVERIFY(app.launch());
        QTRY_VERIFY(showsTabs(app));
        QQuickWindow *window = app.window();
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QQuickItem *bar = item(app, "tabBar");
        QTRY_VERIFY(hvtest::isShown(item(app, "homeView")));
        for (int presses = 0; presses < 30 && window->activeFocusItem() != bar; ++presses) {
            QTest::keyClick(window, Qt::Key_Tab);
            QVERIFY2(!window->activeFocusItem() || !window->activeFocusItem()->objectName().startsWith(u"tab_"),
                     qPrintable(window->activeFocusItem()->objectName()));
        }
        QCOMPARE(window->activeFocusItem(), bar);

        const QList<QPair<Qt::Key, QString>> presses{
            {Qt::Key_Right, "workView"}, {Qt::Key_Right, "sleepAssistantView"}, {Qt::Key_Left, "workView"},
            {Qt::Key_Left, "homeView"}, {Qt::Key_Left, "homeView"}, {Qt::Key_Right, "workView"},
            {Qt::Key_Right, "sleepAssistantView"}, {Qt::Key_Right, "searchView"}};
        for (const auto &[key, page] : presses) {
            QTest::keyClick(window, key);
            QTRY_VERIFY2(hvtest::isShown(item(app, qPrintable(page))), qPrintable(page));
            if (page != u"searchView")
                QCOMPARE(window->activeFocusItem(), bar);
        }
        // Search, as on every visit, gives its field the keyboard.
        QTRY_COMPARE(window->activeFocusItem(), item(app, "searchField"));
    }

    // Home is built with the tabs; another tab when it is first shown, and
    // then it stays, keeping what the user left in it.
    void aTabIsBuiltWhenFirstShownAndThenKept()
    {
        freshFolders();
        HushvaleApp app;
        QVERIFY(app.launch());
        QTRY_VERIFY(showsNameEntry(app));
        hvtest::tap(app.window(), item(app, "skipButton"));
        QTRY_VERIFY(showsTabs(app));
        QTRY_VERIFY(hvtest::isShown(item(app, "homeView")));
        QVERIFY(!item(app, "searchView"));
        QVERIFY(!item(app, "settingsView"));

        hvtest::tap(app.window(), item(app, "tab_Search"));
        QTRY_VERIFY(hvtest::isShown(item(app, "searchView")));
        QQuickItem *field = item(app, "searchField");
        QVERIFY(field);
        QTRY_VERIFY(field->hasActiveFocus());
        hvtest::type(app.window(), field, QStringLiteral("rain"));
        QVERIFY(!item(app, "settingsView"));

        hvtest::tap(app.window(), item(app, "tab_Home"));
        QTRY_VERIFY(hvtest::isShown(item(app, "homeView")));
        QVERIFY(!hvtest::isShown(item(app, "searchView")));
        hvtest::tap(app.window(), item(app, "tab_Search"));
        QTRY_VERIFY(hvtest::isShown(item(app, "searchView")));
        QCOMPARE(item(app, "searchField"), field);
        QCOMPARE(field->property("text").toString(), QStringLiteral("rain"));
    }
};

QTEST_MAIN(TestShell)
#include "test_shell.moc"
