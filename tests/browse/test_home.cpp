// Home's state: the greeting, the history newest first, the first-run
// clean-up, and the steps that start a sound from a card.

#include "browse/homeview.h"
#include "browsefixture.h"
#include "consolecapture.h"
#include "history/listeninghistory.h"
#include "sound/audioplayer.h"
#include "sound/sound.h"

#include <QLoggingCategory>
#include <QSignalSpy>
#include <QtTest>

class TestHome : public QObject
{
    Q_OBJECT

private:
    static void record(BrowseFixture &fixture, const QStringList &names)
    {
        HistoryListing byPicture(fixture.store->viewContext(), QStringLiteral("imageName"));
        for (const QString &name : names)
            ListeningHistory().recordListen(fixture.store->viewContext(), &byPicture, name, name, name);
    }

    static QStringList shown(const HomeView &home)
    {
        QStringList result;
        for (const QVariant &entry : home.recentlyListened())
            result.append(entry.toMap().value(QStringLiteral("name")).toString());
        return result;
    }

private slots:
    // Only the console lines, not the debug log, on standard output.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("hushvale.*.debug=false")); }

    void greeting_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::newRow("no name") << QString() << QStringLiteral("Home");
        QTest::newRow("name") << QStringLiteral("Ann") << QStringLiteral("Hello , Ann");
        QTest::newRow("spaces, not trimmed") << QStringLiteral("  ") << QStringLiteral("Hello ,   ");
    }

    void greeting()
    {
        QFETCH(QString, name);
        QFETCH(QString, title);
        BrowseFixture fixture;
        HomeView &home = fixture.home;
        fixture.preferences->setUserName(QStringLiteral("Someone else"));
        QSignalSpy changed(&home, &HomeView::userNameChanged);
        fixture.preferences->setUserName(name);
        QCOMPARE(home.title(), title);
        QCOMPARE(changed.count(), 1);
    }

    void historyIsShownNewestFirstAndFollowsTheStore()
    {
        BrowseFixture fixture;
        HomeView &home = fixture.home;
        QVERIFY(home.recentlyListened().isEmpty());

        QSignalSpy changed(&home, &HomeView::recentlyListenedChanged);
        captureConsole([&] { record(fixture, {"Rain", "Fire", "Airplane"}); });
        QVERIFY(changed.count() >= 3);
        QCOMPARE(shown(home), (QStringList{"Airplane", "Fire", "Rain"}));

        // Recording an older sound again moves it to the front.
        captureConsole([&] { record(fixture, {"Rain"}); });
        QCOMPARE(shown(home), (QStringList{"Rain", "Airplane", "Fire"}));
        const QVariantMap first = home.recentlyListened().first().toMap();
        QCOMPARE(first.value(QStringLiteral("imageName")).toString(), QStringLiteral("Rain"));
        QCOMPARE(first.value(QStringLiteral("subtitle")).toString(), QStringLiteral("Rain"));
    }

    void firstAppearanceEmptiesTheHistoryOnce()
    {
        BrowseFixture fixture;
        captureConsole([&] { record(fixture, {"Rain", "Fire", "Train"}); });
        HomeView &home = fixture.home;
        QCOMPARE(home.welcomeScreenShown(), false);

        QStringList lines = captureConsole([&] { home.appeared(); });
        QCOMPARE(lines, QStringList(3, QStringLiteral("Deleted!!")));
        QVERIFY(home.recentlyListened().isEmpty());
        QCOMPARE(fixture.preferences->welcomeScreenShown(), true);

        captureConsole([&] { record(fixture, {"Fire"}); });
        lines = captureConsole([&] { home.appeared(); });
        QCOMPARE(lines, QStringList());
        QCOMPARE(shown(home), QStringList{"Fire"});

        // A later launch: a new Home over the same preferences deletes nothing.
        HomeView again;
        again.setContentView(fixture.root.get());
        captureConsole([&] { again.appeared(); });
        QCOMPARE(shown(again), QStringList{"Fire"});
    }

    void aTappedCardLoadsTheSoundAndPresentsThePlayer_data()
    {
        QTest::addColumn<bool>("fromHistory");
        QTest::newRow("suggestion") << false;
        QTest::newRow("history") << true;
    }

    void aTappedCardLoadsTheSoundAndPresentsThePlayer()
    {
        QFETCH(bool, fromHistory);
        BrowseFixture fixture;
        HomeView &home = fixture.home;
        Sound *sound = home.sounds();
        QVERIFY(sound);
        QCOMPARE(home.soundNavigationBigCard().name, QStringLiteral("Airplane")); // the placeholder
        const QUuid before = home.soundNavigationBigCard().id;

        captureConsole([&] { home.startFromCard(QStringLiteral("Rain"), QStringLiteral("Rain"), QStringLiteral("Rain"), fromHistory); });

        // Loaded, not playing.
        QVERIFY(sound->player()->duration() > 59.0);
        QVERIFY(!sound->player()->isPlaying());
        QCOMPARE(sound->nameOfImage(), QStringLiteral("Rain"));
        QCOMPARE(fixture.root->imageName(), QStringLiteral("Rain"));
        QCOMPARE(home.pictureName(), QStringLiteral("Rain"));
        const SoundsInfo chosen = home.soundNavigationBigCard();
        QCOMPARE(chosen.name, QStringLiteral("Rain"));
        QCOMPARE(chosen.Image, QStringLiteral("Rain"));
        QCOMPARE(chosen.SubTitle, QStringLiteral("Rain"));
        QVERIFY(chosen.id != before);
        QCOMPARE(home.isCoreData(), fromHistory);
        QVERIFY(home.shooweed());
        // Nothing recorded by a tap.
        QCOMPARE(fixture.root->homeItems()->count(), 0);
    }
};

QTEST_MAIN(TestHome)
#include "test_home.moc"
