// SPDX-License-Identifier: GPL-3.0-or-later
// Home's first-run clean-up over a real history store and a real preferences
// file as a person or a damaged disk may leave it: the history is emptied on
// the very first run only, never because the preferences were lost.
#include "appfixture.h"
#include "browse/homeview.h"
#include "consolecapture.h"
#include "history/historylisting.h"
#include "history/listeninghistory.h"

#include <QtTest>

class TestFirstRun : public QObject
{
    Q_OBJECT

private slots:
    void homeEmptiesTheHistoryOnlyOnTheFirstRun_data()
    {
        QTest::addColumn<QByteArray>("preferences"); // "<none>": no file yet
        QTest::addColumn<int>("left");
        QTest::newRow("the very first run") << QByteArray("<none>") << 0;
        QTest::newRow("shown, written as yes") << QByteArray("[General]\nwelcomeScreenShown=yes\n") << 3;
        QTest::newRow("shown, written as 2") << QByteArray("[General]\nwelcomeScreenShown=2\n") << 3;
        QTest::newRow("shown, written as on") << QByteArray("welcomeScreenShown=on\n") << 3;
        QTest::newRow("a damaged file set aside") << QByteArray("welcomeScreenShown=true\n\0\x01\x02", 27) << 3;
        // A link is something at the path, even one that leads nowhere.
        QTest::newRow("a link to nowhere") << QByteArray("->nowhere.ini") << 3;
        QTest::newRow("a link to itself") << QByteArray("->prefs.ini") << 3;
    }

    void homeEmptiesTheHistoryOnlyOnTheFirstRun()
    {
        QFETCH(QByteArray, preferences);
        QFETCH(int, left);
        std::optional<QByteArray> file;
        if (preferences != "<none>")
            file = preferences;
        std::optional<AppFixture> fixture;
        captureConsole([&] { fixture.emplace(DeviceKind{}, file); });
        PersistenceController *store = fixture->store.get();
        QVERIFY(store);
        HistoryListing byPicture(store->viewContext(), QStringLiteral("imageName"));
        captureConsole([&] {
            for (const QString &name : {QStringLiteral("Rain"), QStringLiteral("Fire"), QStringLiteral("Train")})
                fixture->history.recordListen(store->viewContext(), &byPicture, name, name, name);
        });
        Preferences *settings = fixture->preferences.get();
        HomeView &home = fixture->home();
        captureConsole([&] { home.appeared(); });

        QCOMPARE(byPicture.count(), left);
        QVERIFY(settings->welcomeScreenShown());
        // Whatever happened, a later appearance deletes nothing.
        captureConsole([&] { fixture->history.recordListen(store->viewContext(), &byPicture, QStringLiteral("Owl"), QString(), QStringLiteral("Owl")); });
        captureConsole([&] { home.appeared(); });
        QCOMPARE(byPicture.count(), left + 1);
    }
};

QTEST_MAIN(TestFirstRun)
#include "test_firstrun.moc"
