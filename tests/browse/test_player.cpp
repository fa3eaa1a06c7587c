// The player screen and its now-playing panel: the start and pause
// sequences with their console lines, the history flag, the shared saved
// position, the volume slider, the throb and the navigation style.

#include "browse/homeview.h"
#include "browsefixture.h"
#include "consolecapture.h"
#include "platform/console.h"
#include "platform/systemvolume.h"
#include "sound/audioplayer.h"
#include "sound/playerview2.h"
#include "sound/sound.h"
#include "sound/tabplayerview.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

// Builds the player screen the way Home does and drives its panel by taps, slider calls and show
// or hide calls. open() first chooses a card on Home, then makes the screen, so the sound is
// loaded before the panel is used. The screens of one Home share a single Sound, which holds both
// the saved position and the play flag; several tests check that flag apart from the player's real
// state. Printing steps run in captureConsole, and timed ones wait with QTRY checks.
class TestPlayer : public QObject
{
    Q_OBJECT

private:
    // Taps a card on Home and builds the player screen it presents.
    static std::unique_ptr<PlayerView2> open(HomeView &home, const QString &name, bool fromHistory)
    {
        // The card has to be chosen before makePlayer(), which presents that choice. The caller
        // owns the screen; declared after Home in each test, it is destroyed before it.
        captureConsole([&] { home.startFromCard(name, name, name, fromHistory); });
        return std::unique_ptr<PlayerView2>(home.makePlayer());
    }

private slots:
    void startPlaysLoopsAndRecords_data()
    {
        QTest::addColumn<bool>("fromHistory");
        QTest::newRow("catalogue card") << false;
        QTest::newRow("history card") << true;
    }

    void startPlaysLoopsAndRecords()
    {
        QFETCH(bool, fromHistory);
        BrowseFixture fixture;
        HomeView home;
        // Gives Home the root it works on, before any card is tapped. The fixture is declared
        // first and so outlives the view that uses its root.
        home.setContentView(fixture.root.get());
        auto screen = open(home, QStringLiteral("Rain"), fromHistory);
        TabPlayerView *panel = screen->panel();
        Sound *sound = home.sounds();

        QCOMPARE(captureConsole([&] { panel->appeared(); }), QStringList{"image: Rain"});
        QCOMPARE(sound->nameOfImage(), QStringLiteral("Rain"));
        QCOMPARE(panel->symbol(), QStringLiteral("play.circle.fill"));
        QVERIFY(!sound->player()->isPlaying()); // nothing plays until the tap

        const QStringList lines = captureConsole([&] { panel->tap(); });
        QVERIFY(sound->player()->isPlaying());
        QCOMPARE(sound->player()->numberOfLoops(), -1);
        QVERIFY(sound->isPlay());
        QCOMPARE(panel->symbol(), QStringLiteral("pause.circle.fill"));
        // Looked for anywhere in the output, because only the last two lines have a fixed place.
        QVERIFY2(lines.contains(QStringLiteral("Name: Rain ||| Rain")), qPrintable(lines.join(u'\n')));
        const QString duration = hv::consoleDouble(sound->player()->duration());
        // The start ends by printing the duration twice. The expected text goes through the same
        // number formatting as the console, so the comparison does not depend on rounding.
        QCOMPARE(lines.mid(lines.size() - 2), (QStringList{duration, duration}));
        // A start from a catalogue card adds an entry; one from a history card adds none, so the
        // list stays empty here.
        QCOMPARE(BrowseFixture::names(fixture.root->homeItems()),
                 fromHistory ? QStringList() : QStringList{"Rain"});
    }

    void pauseSavesThePositionAndTheNextStartResumesThere()
    {
        BrowseFixture fixture;
        HomeView home;
        home.setContentView(fixture.root.get());
        auto screen = open(home, QStringLiteral("Rain"), false);
        TabPlayerView *panel = screen->panel();
        Sound *sound = home.sounds();

        captureConsole([&] { panel->tap(); });
        // Lets the sound really run for a while, so that the saved position can be told from a
        // start at zero.
        QTRY_VERIFY(sound->player()->currentTime() > 0.3);
        const QStringList lines = captureConsole([&] { panel->tap(); });
        // The Sound's currentTime() is the saved position; the player's is the live one. Pausing
        // copies the second to the first and prints it as its first line.
        const double saved = sound->currentTime();
        QVERIFY(saved > 0.3);
        QCOMPARE(lines.first(), hv::consoleDouble(saved));
        QVERIFY(!sound->player()->isPlaying());
        QVERIFY(!sound->isPlay());
        QCOMPARE(panel->symbol(), QStringLiteral("play.circle.fill"));

        // The start reloads the sound and seeks it to the saved position.
        captureConsole([&] { panel->tap(); });
        QVERIFY(sound->player()->isPlaying());
        QVERIFY(sound->player()->currentTime() >= saved);
        // Both bounds matter. With 0.32 saved, the position must lie from 0.32 up to 0.82: a start
        // from zero breaks the lower one, a seek too far the upper one.
        QVERIFY(sound->player()->currentTime() < saved + 0.5);
        // Starting again records the sound again: still one entry.
        QCOMPARE(BrowseFixture::names(fixture.root->homeItems()), QStringList{"Rain"});
    }

    void aSecondSoundChosenWhilePlayingNeedsTwoTaps()
    {
        BrowseFixture fixture;
        HomeView home;
        home.setContentView(fixture.root.get());
        Sound *sound = home.sounds();
        auto first = open(home, QStringLiteral("Rain"), false);
        captureConsole([&] { first->panel()->tap(); });
        QVERIFY(sound->player()->isPlaying());

        // Back, and another card: the new sound is loaded, the first one silenced.
        auto second = open(home, QStringLiteral("Fire"), false);
        TabPlayerView *panel = second->panel();
        QVERIFY(!sound->player()->isPlaying());
        // The flag still says playing from the first sound, although loading the second has
        // silenced the player. A tap follows this flag, not the player, which is why the first tap
        // below takes the pause path.
        QVERIFY(sound->isPlay());
        QCOMPARE(panel->symbol(), QStringLiteral("play.circle.fill"));

        // First tap only pauses what is not playing and saves position 0.
        const QStringList lines = captureConsole([&] { panel->tap(); });
        // The pause path prints the position it saves. The new sound has not run, so that is 0.0,
        // and Rain's position is not carried over to Fire.
        QCOMPARE(lines, QStringList{"0.0"});
        QCOMPARE(sound->currentTime(), 0.0);
        QVERIFY(!sound->isPlay());
        QVERIFY(!sound->player()->isPlaying());
        QCOMPARE(panel->symbol(), QStringLiteral("play.circle.fill"));

        // The second starts the new sound from the start.
        captureConsole([&] { panel->tap(); });
        QVERIFY(sound->player()->isPlaying());
        QVERIFY(sound->player()->currentTime() < 0.5);
        // This list is in the order of recording, oldest first. The tap that only paused added
        // nothing.
        QCOMPARE(BrowseFixture::names(fixture.root->homeItems()), (QStringList{"Rain", "Fire"}));
    }

    void sliderSetsTheVolumeJustAfterDragStartAndEnd()
    {
        BrowseFixture fixture;
        HomeView home;
        home.setContentView(fixture.root.get());
        auto screen = open(home, QStringLiteral("Rain"), false);
        TabPlayerView *panel = screen->panel();
        SystemVolume *volume = fixture.root->systemVolume();
        // The slider starts at the output volume of the moment.
        float start = 0;
        // Reading the output volume may print a line, so it is captured apart from the lines
        // counted below.
        captureConsole([&] { start = volume->outputVolume(); });
        QCOMPARE(panel->valume(), start);

        QStringList lines = captureConsole([&] {
            panel->setValume(0.5f);
            panel->volumeDragStarted();
            // Checked before the event loop runs again, so the volume is still the old one. The
            // QTRY check after it lets the loop run until the new value is applied.
            QCOMPARE(volume->appVolume(), start); // not yet: it follows a moment later
            QTRY_COMPARE(volume->appVolume(), 0.5f);
            panel->setValume(0.3f); // moving is not applied
            // Gives a wrongly applied 0.3 time to show up; without the wait the next check would
            // pass too early to prove anything.
            QTest::qWait(50);
            QCOMPARE(volume->appVolume(), 0.5f);
            panel->setValume(0.2f);
            panel->volumeDragEnded();
            QTRY_COMPARE(volume->appVolume(), 0.2f);
        });
        // Without a sound server here, the app's own volume moves; said once at most.
        QVERIFY(lines.size() <= 1);
    }

    void tileThrobsOnlyWhilePlaying()
    {
        BrowseFixture fixture;
        HomeView home;
        home.setContentView(fixture.root.get());
        auto screen = open(home, QStringLiteral("Rain"), false);
        QSignalSpy flips(screen.get(), &PlayerView2::isAnimatingChanged);

        screen->shown();
        QTRY_VERIFY(flips.count() >= 2);
        // The flips go on from the moment the screen is shown, playing or not; only the scale
        // depends on playing.
        QCOMPARE(screen->tileScale(), 1.0); // still while not playing

        captureConsole([&] { screen->panel()->tap(); });
        QList<qreal> scales;
        connect(screen.get(), &PlayerView2::isAnimatingChanged, this, [&] { scales.append(screen->tileScale()); });
        QTRY_VERIFY(scales.size() >= 4);
        QVERIFY(scales.contains(1.0));
        QVERIFY(scales.contains(0.99));
        // The scale must change at each flip, as in 1.0, 0.99, 1.0, 0.99. Two equal values in a
        // row would mean a skipped beat.
        for (int i = 1; i < scales.size(); ++i)
            QVERIFY(scales[i] != scales[i - 1]);

        screen->hidden();
        const int after = int(flips.count());
        // At least two flips came while the screen was shown, so half a second without a new one
        // shows that hiding stops them.
        QTest::qWait(500);
        QCOMPARE(int(flips.count()), after);
    }

    void navigationStyleFollowsTheDeviceKind_data()
    {
        QTest::addColumn<QString>("chassis");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("style");
        QTest::newRow("handset") << QStringLiteral("handset") << QStringLiteral("Pine64 PinePhone") << QStringLiteral("default");
        // A phone model is enough even on a desktop chassis, just as a handset chassis is. A
        // tablet gets the same style as a laptop.
        QTest::newRow("phone by model") << QStringLiteral("desktop") << QStringLiteral("iPhone") << QStringLiteral("default");
        QTest::newRow("tablet") << QStringLiteral("tablet") << QStringLiteral("iPad") << QStringLiteral("stack");
        QTest::newRow("laptop") << QStringLiteral("laptop") << QStringLiteral("ThinkPad X1") << QStringLiteral("stack");
    }

    void navigationStyleFollowsTheDeviceKind()
    {
        QFETCH(QString, chassis);
        QFETCH(QString, model);
        QFETCH(QString, style);
        // Both variables are set before the fixture is built and removed straight after, so the
        // device kind has to be taken during its construction, and later rows start without them.
        qputenv("HUSHVALE_CHASSIS", chassis.toUtf8());
        qputenv("HUSHVALE_DEVICE_MODEL", model.toUtf8());
        BrowseFixture fixture;
        qunsetenv("HUSHVALE_CHASSIS");
        qunsetenv("HUSHVALE_DEVICE_MODEL");
        HomeView home;
        home.setContentView(fixture.root.get());
        auto screen = open(home, QStringLiteral("Rain"), false);
        QCOMPARE(screen->navigationStyle(), style);
        // The two answers must agree: a phone exactly when the style is "default".
        QCOMPARE(screen->isPhone(), style == u"default");
    }
};

QTEST_MAIN(TestPlayer)
#include "test_player.moc"
