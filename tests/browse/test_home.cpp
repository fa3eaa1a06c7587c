// SPDX-License-Identifier: GPL-3.0-or-later
// Home's state: the greeting, the history newest first, the first-run
// clean-up, and the steps that start a sound from a card.

#include "browse/homeview.h"
#include "appfixture.h"
#include "consolecapture.h"
#include "history/listeninghistory.h"
#include "sound/audioplayer.h"
#include "sound/catalogue.h"
#include "sound/sound.h"

#include <QLoggingCategory>
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <array>

// Drives Home through an AppFixture and checks what its models show against the store, the
// preferences and the shared Sound. Listens get in through record(), which uses the history as
// playing does, or as raw rows inserted in the view context; shown() then reads a role back from
// the model. Steps that print run inside captureConsole, and some tests check the lines it
// returns. Several tests rely on order: spies and model testers are attached before the change
// they watch, and the first-run clean-up depends on a preference that the first appearance sets.
class TestHome : public QObject
{
    Q_OBJECT

private:
    // Each word serves as name, image and subtitle, so a test can check any role against the same
    // word. The list is recorded from left to right, so its last name ends up newest: Rain, Fire,
    // Airplane is shown with Airplane first.
    static void record(AppFixture &fixture, const QStringList &names)
    {
        HistoryListing byPicture(fixture.store->viewContext(), QStringLiteral("imageName"));
        for (const QString &name : names)
            fixture.history.recordListen(fixture.store->viewContext(), &byPicture, name, name, name);
    }

    // One role of Home's history, row by row.
    static QStringList shown(const HomeView &home, const QByteArray &role = "name")
    {
        QAbstractItemModel *model = home.recentlyListened();
        // Looks the number up from the role's name. QHash::key() gives 0 for a name it does not
        // hold, which is Qt::DisplayRole, so a misspelt role reads other data instead of failing
        // here.
        const int key = model->roleNames().key(role);
        QStringList result;
        for (int row = 0; row < model->rowCount(); ++row)
            result.append(model->index(row, 0).data(key).toString());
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
        // Only an empty name gives "Home". Two spaces count as a name, so the title ends in three:
        // the one after the comma and the two of the name.
        QTest::newRow("spaces, not trimmed") << QStringLiteral("  ") << QStringLiteral("Hello ,   ");
    }

    void greeting()
    {
        QFETCH(QString, name);
        QFETCH(QString, title);
        AppFixture fixture;
        HomeView &home = fixture.home();
        // Makes the next call a real change from a known value, in the row with the empty name
        // too. The spy is created after this line, so it counts just the change under test.
        fixture.preferences->setUserName(QStringLiteral("Someone else"));
        QSignalSpy changed(&home, &HomeView::userNameChanged);
        fixture.preferences->setUserName(name);
        QCOMPARE(home.title(), title);
        QCOMPARE(changed.count(), 1);
    }

    void historyIsShownNewestFirstAndFollowsTheStore()
    {
        AppFixture fixture;
        HomeView &home = fixture.home();
        // The tester checks the model's signals and indexes at each change and reports a breach as
        // a test failure. It has to exist before the first row arrives to see the insertions.
        QAbstractItemModelTester tester(home.recentlyListened(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(home.recentlyListened()->rowCount(), 0);

        QSignalSpy inserted(home.recentlyListened(), &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(home.recentlyListened(), &QAbstractItemModel::modelReset);
        captureConsole([&] { record(fixture, {"Rain", "Fire", "Airplane"}); });
        // Row by row, not rebuilt.
        QCOMPARE(inserted.count(), 3);
        QCOMPARE(reset.count(), 0);
        QCOMPARE(shown(home), (QStringList{"Airplane", "Fire", "Rain"}));

        // Recording an older sound again moves it to the front.
        captureConsole([&] { record(fixture, {"Rain"}); });
        // Still three rows, not four: the second listen to Rain takes it from last place to first,
        // and the other two keep their order.
        QCOMPARE(shown(home), (QStringList{"Rain", "Airplane", "Fire"}));
        QCOMPARE(shown(home, "imageName").first(), QStringLiteral("Rain"));
        QCOMPARE(shown(home, "subtitle").first(), QStringLiteral("Rain"));
    }

    void firstAppearanceEmptiesTheHistoryOnce()
    {
        AppFixture fixture;
        // Recorded before Home is built, so the view starts with a filled history and the
        // preference still unset, which is the state the clean-up acts on.
        captureConsole([&] { record(fixture, {"Rain", "Fire", "Train"}); });
        HomeView &home = fixture.home();
        QCOMPARE(home.welcomeScreenShown(), false);

        QStringList lines = captureConsole([&] { home.appeared(); });
        // One line is printed for each deleted entry, so three entries give three equal lines.
        QCOMPARE(lines, QStringList(3, QStringLiteral("Deleted!!")));
        QCOMPARE(home.recentlyListened()->rowCount(), 0);
        QCOMPARE(fixture.preferences->welcomeScreenShown(), true);

        captureConsole([&] { record(fixture, {"Fire"}); });
        lines = captureConsole([&] { home.appeared(); });
        // With the preference now set, a second appearance prints nothing and keeps the new entry.
        // A clean-up that ran again would print one line and leave the list empty.
        QCOMPARE(lines, QStringList());
        QCOMPARE(shown(home), QStringList{"Fire"});

        // A later launch: a new Home over the same preferences deletes nothing.
        HomeView again(fixture.services.get(), fixture.root->homeItems());
        captureConsole([&] { again.appeared(); });
        QCOMPARE(shown(again), QStringList{"Fire"});
    }

    // Rows another program (or a damaged file) put in the store: only those
    // that name a catalogue sound are shown, and no text reaches the view
    // whole when it is huge.
    void historyShowsCatalogueSoundsOnlyWithTextsCut()
    {
        AppFixture fixture;
        HomeView &home = fixture.home();
        QAbstractItemModelTester tester(home.recentlyListened(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        ObjectContext *context = fixture.store->viewContext();
        const QString huge(1000000, u'x');
        // Each row is name, image, subtitle. The first and last name a catalogue sound; between
        // them stand a huge name, a name with markup and a missing one, all three with images and
        // subtitles that would pass, so the name alone decides.
        const QList<std::array<QString, 3>> rows = {
            {QStringLiteral("Rain"), QStringLiteral("Rain"), QStringLiteral("Rain")},
            {huge, QStringLiteral("Rain"), QStringLiteral("Rain")},
            {QStringLiteral("<b>Bold</b>"), QStringLiteral("Fire"), QStringLiteral("Fire")},
            {QString(), QStringLiteral("Fire"), QStringLiteral("Fire")},
            {QStringLiteral("Fire"), QStringLiteral("Fire"), huge},
        };
        for (const auto &[name, image, subtitle] : rows) {
            const auto entry = context->insertSounddd();
            // A null name is left unset, so that row is stored without any name rather than with
            // an empty one.
            if (!name.isNull())
                entry->setName(name);
            entry->setImageName(image);
            entry->setSubtitle(subtitle);
        }
        QVERIFY(context->save());
        QCOMPARE(fixture.root->homeItems()->count(), 5); // all stored, all kept

        // Five rows are stored and two are shown. Fire was inserted last, so it comes first.
        QCOMPARE(shown(home), (QStringList{"Fire", "Rain"}));
        // The subtitle of a million characters comes out as its first 256; the short one is
        // unchanged.
        QCOMPARE(shown(home, "subtitle"), (QStringList{QString(256, u'x'), "Rain"}));
    }

    void suggestionsAreTheHomeCatalogue()
    {
        AppFixture fixture;
        QAbstractItemModel *model = fixture.home().arrayOfSoundsInfoq();
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The expected values come from the catalogue itself, so adding or reordering sounds there
        // needs no change here. The model must keep the catalogue's order, since rows are compared
        // by position.
        const QList<SoundsInfo> catalogue = homeCatalogue();
        QCOMPARE(model->rowCount(), catalogue.size());
        const QHash<int, QByteArray> roles = model->roleNames();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            QCOMPARE(index.data(roles.key("name")).toString(), catalogue[row].name);
            QCOMPARE(index.data(roles.key("image")).toString(), catalogue[row].Image);
            QCOMPARE(index.data(roles.key("subtitle")).toString(), catalogue[row].SubTitle);
        }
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
        AppFixture fixture;
        HomeView &home = fixture.home();
        Sound *sound = home.sounds();
        QVERIFY(sound);
        QCOMPARE(home.soundNavigationBigCard().name, QStringLiteral("Airplane")); // the placeholder
        // Kept to show later that the tap put a new SoundsInfo in place of the placeholder, not
        // just new texts in the old one.
        const QUuid before = home.soundNavigationBigCard().id;

        captureConsole([&] { home.startFromCard(QStringLiteral("Rain"), QStringLiteral("Rain"), QStringLiteral("Rain"), fromHistory); });

        // Loaded, not playing.
        QVERIFY(sound->player()->duration() > 59.0);
        // The length checked above proves that audio was loaded; this proves that the tap stopped
        // there. Starting is left to the player screen.
        QVERIFY(!sound->player()->isPlaying());
        QCOMPARE(sound->nameOfImage(), QStringLiteral("Rain"));
        QCOMPARE(fixture.root->imageName(), QStringLiteral("Rain"));
        // One tap has to reach the shared Sound, the root and Home's own choice; if one of them
        // kept the old image, the screens would disagree.
        QCOMPARE(home.choice()->imageName(), QStringLiteral("Rain"));
        const SoundsInfo chosen = home.soundNavigationBigCard();
        QCOMPARE(chosen.name, QStringLiteral("Rain"));
        QCOMPARE(chosen.Image, QStringLiteral("Rain"));
        QCOMPARE(chosen.SubTitle, QStringLiteral("Rain"));
        QVERIFY(chosen.id != before);
        // The flag passed with the tap is kept as it came. The player later uses it to decide
        // whether a start is recorded.
        QCOMPARE(home.isCoreData(), fromHistory);
        QVERIFY(home.shooweed());
        // Nothing recorded by a tap.
        QCOMPARE(fixture.root->homeItems()->count(), 0);
    }

    // A saved mix's tile: the mix plays and the player screen of its main
    // sound is presented; the row is read again each time Home appears.
    void aMixTileStartsTheMixOnItsMainSound()
    {
        AppFixture fixture;
        HomeView &home = fixture.home();
        QAbstractItemModelTester tester(home.mixes(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(home.mixes()->rowCount(), 0);

        // Saved by another process: seen when Home appears.
        StoreError error;
        // A second controller on the same file stands in for the other process, so the fixture's
        // own objects are not told of the save.
        auto other = PersistenceController::open(fixture.store->filePath(), error);
        QVERIFY(other);
        MixError saveError;
        // The first voice is the mix's main sound: Rain at 0.6 leads and Fire at 0.4 accompanies
        // it. Refuse does not get in the way, as no mix has this name yet.
        QVERIFY(other->savedMixes()->save(
            Mix{QStringLiteral("Night"), {MixVoice{QStringLiteral("Rain"), 0.6}, MixVoice{QStringLiteral("Fire"), 0.4}}},
            catalogueNames(), SavedMixes::IfNameTaken::Refuse, saveError));
        // The save alone does not change the row; appeared() is what reads the mixes again.
        QCOMPARE(home.mixes()->rowCount(), 0);
        home.appeared();
        QCOMPARE(home.mixes()->rowCount(), 1);
        const QModelIndex tile = home.mixes()->index(0, 0);
        QCOMPARE(tile.data(home.mixes()->roleNames().key("name")).toString(), QStringLiteral("Night"));
        QCOMPARE(tile.data(home.mixes()->roleNames().key("sound")).toString(), QStringLiteral("Rain"));

        // An unknown name returns false and must not present the player, which the next check
        // confirms.
        QVERIFY(!home.startMix(QStringLiteral("Day")));
        QVERIFY(!home.shooweed());

        // Starting the mix prints exactly one line. The inner QVERIFY returns only from the
        // lambda, so after a failure there the test still runs the checks below.
        QVERIFY(captureConsole([&] { QVERIFY(home.startMix(QStringLiteral("Night"))); }).size() == 1);
        QVERIFY(home.shooweed());
        QCOMPARE(home.soundNavigationBigCard().name, QStringLiteral("Rain"));
        QCOMPARE(home.choice()->imageName(), QStringLiteral("Rain"));
        QVERIFY(!home.isCoreData());
        Sound *sound = home.sounds();
        QVERIFY(sound->isPlaying());
        QCOMPARE(sound->mainSound(), QStringLiteral("Rain"));
        QCOMPARE(sound->voiceLevel(QStringLiteral("Rain")), 0.6);
        // voices() leaves out the main sound, so only Fire is listed, though voiceLevel() answers
        // for both.
        QCOMPARE(sound->voices(), QStringList{"Fire"});
        QCOMPARE(sound->voiceLevel(QStringLiteral("Fire")), 0.4);
        QCOMPARE(fixture.mixSession->playing(), QStringLiteral("Night"));
        // The desktop is given the mix's name, while the player screen shows the main sound's.
        QCOMPARE(fixture.media.nowPlaying.nowPlayingInfo()->title, QStringLiteral("Night"));
        // Nothing recorded by a tile.
        QCOMPARE(fixture.root->homeItems()->count(), 0);
    }
};

// Runs the private slots as tests, in the order they are declared. record() and shown() are not
// slots, so they are not run. The moc include is needed because the Q_OBJECT class is defined in
// this source file.
QTEST_MAIN(TestHome)
#include "test_home.moc"
