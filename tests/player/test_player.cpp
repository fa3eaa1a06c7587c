// SPDX-License-Identifier: GPL-3.0-or-later
// The player screen and its now-playing panel: the start and pause
// sequences with their console lines, the history flag, the shared saved
// position, the volume slider, the throb and the navigation style.

#include "browse/homeview.h"
#include "appfixture.h"
#include "consolecapture.h"
#include "quickdriver.h"
#include "platform/base/assetcatalog.h"
#include "platform/base/console.h"
#include "platform/media/mprisservice.h"
#include "platform/media/remotecommand.h"
#include "platform/desktop/systemvolume.h"
#include "sound/audioplayer.h"
#include "sound/decodestream.h"
#include "sound/mp3stream.h"
#include "player/playerview2.h"
#include "sound/sound.h"
#include "player/tabplayerview.h"
#include "sound/sleeptimer.h"

#include <QQuickItem>

#include <QLoggingCategory>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// Counts the debug lines of the sound and media logs while it lives: one
// "artwork written" per picture file.
class LogLines
{
public:
    LogLines()
    {
        s_lines.clear();
        QLoggingCategory::setFilterRules(QStringLiteral("hushvale.*.debug=false\n"
                                                        "hushvale.sound.debug=true\nhushvale.media.debug=true"));
        m_previous = qInstallMessageHandler(&LogLines::take);
    }
    ~LogLines()
    {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QStringLiteral("hushvale.*.debug=false"));
    }
    static int count(const QString &start)
    {
        return int(std::count_if(s_lines.cbegin(), s_lines.cend(), [&](const QString &line) { return line.startsWith(start); }));
    }

private:
    static void take(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type == QtDebugMsg && context.category && QByteArray(context.category).startsWith("hushvale."))
            s_lines.append(message);
    }
    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};

// What happened before the tap under test.
enum class Before { AnotherCard, LockScreenPause, LockScreenPlay };

class TestPlayer : public QObject
{
    Q_OBJECT

private:
    // Taps a card on Home and builds the player screen it presents.
    static QPointer<PlayerView2> open(HomeView &home, const QString &name, bool fromHistory)
    {
        captureConsole([&] { home.startFromCard(name, name, name, fromHistory); });
        return home.makePlayer();
    }

private slots:
    // Only the console lines, not the debug log, on standard output.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("hushvale.*.debug=false")); }

    void startPlaysLoopsAndRecords_data()
    {
        QTest::addColumn<bool>("fromHistory");
        QTest::newRow("catalogue card") << false;
        QTest::newRow("history card") << true;
    }

    void startPlaysLoopsAndRecords()
    {
        QFETCH(bool, fromHistory);
        AppFixture fixture;
        HomeView &home = fixture.home();
        auto screen = open(home, QStringLiteral("Rain"), fromHistory);
        TabPlayerView *panel = screen->panel();
        Sound *sound = home.sounds();

        QCOMPARE(captureConsole([&] { panel->appeared(); }), QStringList{"image: Rain"});
        QCOMPARE(sound->nameOfImage(), QStringLiteral("Rain"));
        QCOMPARE(panel->symbol(), QStringLiteral("play.circle.fill"));
        QVERIFY(!sound->player()->isPlaying()); // nothing plays until the tap

        // The app's picture name has moved on since (a card on another tab):
        // the panel still starts, and records, its own sound.
        fixture.root->setImageName(QStringLiteral("Fire"));
        const QStringList lines = captureConsole([&] { panel->tap(); });
        QVERIFY(sound->player()->isPlaying());
        QCOMPARE(sound->player()->numberOfLoops(), -1);
        QVERIFY(sound->isPlay());
        QCOMPARE(panel->symbol(), QStringLiteral("pause.circle.fill"));
        QCOMPARE(panel->name(), QStringLiteral("Rain"));

        const QString duration = hv::consoleDouble(sound->player()->duration());
        QStringList expected{QStringLiteral("Name: Rain ||| Fire")};
        if (!fromHistory)
            expected << QStringLiteral("1"); // the history's count after recording
        expected << duration << duration;
        QCOMPARE(lines.size(), expected.size() + 1);
        QVERIFY2(lines.first().startsWith(QStringLiteral("Play - current time: ")) &&
                     lines.first().endsWith(QStringLiteral(" - is playing: true")), qPrintable(lines.first()));
        QCOMPARE(lines.mid(1), expected);

        HistoryListing *history = fixture.root->homeItems();
        if (fromHistory) {
            QCOMPARE(history->count(), 0);
        } else {
            QCOMPARE(history->count(), 1);
            const QVariantMap entry = history->get(0);
            QCOMPARE(entry.value(QStringLiteral("name")).toString(), QStringLiteral("Rain"));
            QCOMPARE(entry.value(QStringLiteral("imageName")).toString(), QStringLiteral("Rain"));
            QCOMPARE(entry.value(QStringLiteral("subtitle")).toString(), QStringLiteral("Rain"));
        }
    }

    void pauseSavesThePositionAndTheNextStartResumesThere()
    {
        AppFixture fixture;
        HomeView &home = fixture.home();
        auto screen = open(home, QStringLiteral("Rain"), false);
        TabPlayerView *panel = screen->panel();
        Sound *sound = home.sounds();

        captureConsole([&] { panel->tap(); });
        fixture.clock.advance(400);
        QVERIFY(sound->player()->currentTime() > 0.3);
        const QStringList lines = captureConsole([&] { panel->tap(); });
        const double saved = sound->currentTime();
        QVERIFY(saved > 0.3);
        QCOMPARE(lines.first(), hv::consoleDouble(saved));
        QVERIFY(!sound->player()->isPlaying());
        QVERIFY(!sound->isPlay());
        QCOMPARE(panel->symbol(), QStringLiteral("play.circle.fill"));

        // The start reloads the sound and seeks it to the saved position
        // before it plays, so the first moment heard is from there.
        const QStringList restart = captureConsole([&] { panel->tap(); });
        QCOMPARE(restart.first(), QStringLiteral("Play - current time: ") + hv::consoleDouble(saved)
                                      + QStringLiteral(" - is playing: true"));
        QVERIFY(sound->player()->isPlaying());
        QVERIFY(sound->player()->currentTime() >= saved);
        QVERIFY(sound->player()->currentTime() < saved + 0.5);
        // Starting again records the sound again: still one entry.
        QCOMPARE(AppFixture::names(fixture.root->homeItems()), QStringList{"Rain"});
    }

    // The play/pause button goes by what is heard: a tap starts when nothing
    // is heard, whatever the panel's flag says, and pauses when something
    // is. The flag is left set when another card silenced the sound or the
    // lock screen paused it, and cleared when the lock screen played it
    // after the panel's pause.

    void aTapStartsWhenNothingIsHeardAndPausesWhenSomethingIs_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<bool>("flagBefore");
        QTest::addColumn<QString>("heardAfter"); // empty: nothing
        QTest::addColumn<QStringList>("history");
        QTest::newRow("another card while playing") << int(Before::AnotherCard) << true << QStringLiteral("Fire")
                                                    << QStringList{"Rain", "Fire"};
        QTest::newRow("lock-screen pause") << int(Before::LockScreenPause) << true << QStringLiteral("Rain")
                                           << QStringList{"Rain"};
        QTest::newRow("lock-screen play after a pause") << int(Before::LockScreenPlay) << false << QString()
                                                        << QStringList{"Rain"};
    }

    void aTapStartsWhenNothingIsHeardAndPausesWhenSomethingIs()
    {
        QFETCH(int, before);
        QFETCH(bool, flagBefore);
        QFETCH(QString, heardAfter);
        QFETCH(QStringList, history);
        AppFixture fixture;
        HomeView &home = fixture.home();
        Sound *sound = home.sounds();
        auto screen = open(home, QStringLiteral("Rain"), false);
        captureConsole([&] { screen->panel()->tap(); });
        QVERIFY(sound->player()->isPlaying());

        switch (Before(before)) {
        case Before::AnotherCard:
            // Back, and another card: the new sound is loaded, the first one silenced.
            screen = open(home, QStringLiteral("Fire"), false);
            break;
        case Before::LockScreenPause:
            captureConsole([&] { fixture.media.commands.pauseCommand()->send(); });
            break;
        case Before::LockScreenPlay:
            captureConsole([&] {
                screen->panel()->tap();
                fixture.media.commands.playCommand()->send();
            });
            break;
        }
        TabPlayerView *panel = screen->panel();
        QCOMPARE(sound->isPlay(), flagBefore);
        QCOMPARE(panel->symbol(), sound->isPlaying() ? QStringLiteral("pause.circle.fill")
                                                     : QStringLiteral("play.circle.fill"));

        const QStringList lines = captureConsole([&] { panel->tap(); });
        QCOMPARE(sound->isPlaying(), !heardAfter.isEmpty());
        QCOMPARE(sound->isPlay(), !heardAfter.isEmpty());
        if (heardAfter.isEmpty()) {
            QCOMPARE(lines.first(), hv::consoleDouble(sound->currentTime()));
            QCOMPARE(panel->symbol(), QStringLiteral("play.circle.fill"));
        } else {
            QVERIFY2(lines.first().startsWith(QStringLiteral("Play - current time: ")), qPrintable(lines.first()));
            QCOMPARE(sound->nameOfImage(), heardAfter);
            QCOMPARE(panel->symbol(), QStringLiteral("pause.circle.fill"));
        }
        QCOMPARE(AppFixture::names(fixture.root->homeItems()), history);
    }

    void sliderSetsTheVolumeJustAfterDragStartAndEnd()
    {
        AppFixture fixture;
        HomeView &home = fixture.home();
        auto screen = open(home, QStringLiteral("Rain"), false);
        TabPlayerView *panel = screen->panel();
        SystemVolume *volume = &fixture.volume;
        // The slider starts at the output volume of the moment.
        float start = 0;
        captureConsole([&] { start = volume->outputVolume(); });
        QCOMPARE(panel->valume(), start);

        // Without a sound server here, the app's own volume is what moves.
        panel->setValume(0.5f);
        captureConsole([&] { panel->volumeDragStarted(); });
        QCOMPARE(volume->appVolume(), start); // not yet: it follows a moment later
        // The volume's own worker then finds no server and sets the app's.
        captureConsole([&] {
            fixture.clock.advance(10);
            QTRY_COMPARE(volume->appVolume(), 0.5f);
        });
        panel->setValume(0.3f); // values in between are not applied
        captureConsole([&] { fixture.clock.advance(50); });
        QCOMPARE(volume->appVolume(), 0.5f);
        panel->setValume(0.2f);
        captureConsole([&] {
            panel->volumeDragEnded();
            fixture.clock.advance(10);
            QTRY_COMPARE(volume->appVolume(), 0.2f);
        });
    }

    // The tile throbs every 0.2 s while the sound is heard, the screen is
    // shown and the app is in front; at any other time no timer runs for it.
    void tileThrobsOnlyWhilePlaying()
    {
        AppFixture fixture;
        HomeView &home = fixture.home();
        auto screen = open(home, QStringLiteral("Rain"), false);
        QSignalSpy flips(screen.data(), &PlayerView2::isAnimatingChanged);

        screen->shown();
        fixture.clock.advance(1000);
        QCOMPARE(flips.count(), 0); // nothing to throb while not playing
        QCOMPARE(screen->tileScale(), 1.0);

        captureConsole([&] { screen->panel()->tap(); });
        QList<qreal> scales;
        connect(screen.data(), &PlayerView2::isAnimatingChanged, this, [&] { scales.append(screen->tileScale()); });
        fixture.clock.advance(199);
        QCOMPARE(flips.count(), 0);
        fixture.clock.advance(601);
        QCOMPARE(scales, (QList<qreal>{1.0, 0.99, 1.0, 0.99}));

        // The app goes away: no timer runs for the tile.
        const int timersPlaying = fixture.clock.activeTimers();
        fixture.applicationState.resignActive();
        QCOMPARE(fixture.clock.activeTimers(), timersPlaying - 1);
        int after = int(flips.count());
        fixture.clock.advance(1000);
        QCOMPARE(int(flips.count()), after);
        fixture.applicationState.enterForeground();
        fixture.clock.advance(400);
        QCOMPARE(int(flips.count()), after + 2);

        // Paused, then hidden while playing: still.
        captureConsole([&] { screen->panel()->tap(); });
        after = int(flips.count());
        fixture.clock.advance(1000);
        QCOMPARE(int(flips.count()), after);
        captureConsole([&] { screen->panel()->tap(); });
        screen->hidden();
        after = int(flips.count());
        fixture.clock.advance(1000);
        QCOMPARE(int(flips.count()), after);
    }

    // The screen's sleep-timer button and line show the app's one timer:
    // a second screen of another sound shows what the first one set.
    void sleepTimerIsTheSameOnEveryScreen()
    {
        AppFixture fixture;
        HomeView &home = fixture.home();
        auto first = open(home, QStringLiteral("Rain"), false);
        auto second = open(home, QStringLiteral("Ocean"), false);
        QVERIFY(first && second);
        QCOMPARE(first->sleepTimer(), second->sleepTimer());
        QQuickItem *page = fixture.show(QStringLiteral("PlayerView2Page"), {{QStringLiteral("view"), QVariant::fromValue(second.data())}});
        QVERIFY(page);
        auto *button = page->findChild<QQuickItem *>(QStringLiteral("sleepTimerButton"));
        auto *line = page->findChild<QQuickItem *>(QStringLiteral("sleepTimerLine"));
        QVERIFY(button && line);
        QCOMPARE(line->isVisible(), false);
        QVERIFY(first->sleepTimer()->choose(30));
        fixture.clock.advance(61 * 1000);
        QTRY_COMPARE(line->property("text").toString(), QStringLiteral("Stops in 29 min"));
        QVERIFY(line->isVisible());
        QMetaObject::invokeMethod(button, "clicked");
        auto *menu = page->findChild<QObject *>(QStringLiteral("sleepTimerMenu"));
        QVERIFY(menu);
        QTRY_COMPARE(menu->property("count").toInt(), 6);
        QVERIFY(first->sleepTimer()->choose(0));
        QTRY_COMPARE(line->isVisible(), false);
    }

    // Every choice of the sleep-timer menu closes the menu and sets the
    // timer, whether tapped or reached with the arrow keys and Return (the
    // choices take no Tab focus, so the menu's own arrow keys would pass
    // over them). The timer is set to 30 min first, so each choice is a
    // change and the menu's items are rebuilt (the last choice comes first).
    void sleepTimerMenuClosesOnEveryChoice_data()
    {
        QTest::addColumn<bool>("byKeys");
        QTest::addColumn<int>("minutes");
        for (bool byKeys : {false, true}) {
            for (int minutes : SleepTimer::Durations) {
                if (minutes != 30)
                    QTest::addRow("%s %d min", byKeys ? "keys" : "tap", minutes) << byKeys << minutes;
            }
        }
    }

    void sleepTimerMenuClosesOnEveryChoice()
    {
        QFETCH(bool, byKeys);
        QFETCH(int, minutes);
        AppFixture fixture;
        HomeView &home = fixture.home();
        auto screen = open(home, QStringLiteral("Rain"), false);
        QVERIFY(screen);
        SleepTimer *timer = screen->sleepTimer();
        QVERIFY(timer->choose(30));
        QQuickItem *page = fixture.show(QStringLiteral("PlayerView2Page"), {{QStringLiteral("view"), QVariant::fromValue(screen.data())}});
        QVERIFY(page);
        QQuickWindow *window = fixture.window();
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto *menu = page->findChild<QObject *>(QStringLiteral("sleepTimerMenu"));
        QVERIFY(menu);

        hvtest::tap(window, page->findChild<QQuickItem *>(QStringLiteral("sleepTimerButton")));
        QTRY_VERIFY(menu->property("opened").toBool());
        if (byKeys) {
            const int index = int(timer->choices().indexOf(minutes));
            for (int step = 0; step <= index; ++step)
                QTest::keyClick(window, Qt::Key_Down);
            QCOMPARE(menu->property("currentIndex").toInt(), index);
            QTest::keyClick(window, Qt::Key_Return);
        } else {
            QQuickItem *choice = hvtest::findItem(window, QStringLiteral("sleepChoice%1").arg(minutes));
            QVERIFY(hvtest::isShown(choice));
            hvtest::tap(window, choice);
        }
        QTRY_VERIFY(!menu->property("visible").toBool());
        QCOMPARE(timer->minutes(), minutes);
    }

    // Each visit is a card tap, play and pause on the player screen, and back.
    // Nothing decoded outlives its run: once the pause's ramp is over, no
    // decoding worker is left, whatever was played before.
    void aPictureIsWrittenOncePerChoiceAndNothingDecodedIsKept_data()
    {
        QTest::addColumn<QStringList>("visits");
        QTest::addColumn<int>("artworkFiles");
        QTest::newRow("one card") << QStringList{"Rain"} << 1;
        QTest::newRow("the same card again") << QStringList{"Rain", "Rain", "Rain"} << 1;
        // Each change of sound publishes its own picture anew.
        QTest::newRow("back and forth") << QStringList{"Rain", "Fire", "Rain", "Fire", "Rain"} << 5;
        QTest::newRow("three sounds") << QStringList{"Rain", "Fire", "Wind in space", "Rain"} << 4;
    }

    void aPictureIsWrittenOncePerChoiceAndNothingDecodedIsKept()
    {
        QFETCH(QStringList, visits);
        QFETCH(int, artworkFiles);
        AppFixture fixture;
        HomeView &home = fixture.home();
        MprisService mpris(&fixture.media.commands, &fixture.media.nowPlaying);
        Sound *sound = home.sounds();

        LogLines log;
        for (const QString &name : visits) {
            auto screen = open(home, name, false);
            captureConsole([&] { screen->panel()->tap(); });
            QVERIFY(sound->player()->isPlaying());
            QCOMPARE(DecodeStream::running(), 1);
            captureConsole([&] { screen->panel()->tap(); });
            home.closePlayer(screen);
            // Once the pause's ramp is let go, nothing is decoding.
            fixture.clock.advance(AudioPlayer::FadeOutLimitMs);
            QTRY_COMPARE(DecodeStream::running(), 0);
        }
        QCOMPARE(LogLines::count(QStringLiteral("artwork written ")), artworkFiles);
        // The picture published is that of the last sound, on disk.
        const QString art = mpris.metadata().value(QStringLiteral("mpris:artUrl")).toString();
        QVERIFY(QFile::exists(QUrl(art).toLocalFile()));
    }

    // The length is exact from the card tap on, before anything plays:
    // the file is scanned, not decoded.
    void durationIsExactFromTheCardTap()
    {
        QString error;
        const auto stream = Mp3Stream::open(AudioPlayer::readEncoded(AssetCatalog::audioPath(QStringLiteral("Rain")), &error), &error);
        QVERIFY2(stream, qPrintable(error));
        const QByteArray whole = stream->decodeAll();
        const double exact = double(whole.size() / stream->format().bytesPerFrame()) / stream->format().sampleRate();

        AppFixture fixture;
        HomeView &home = fixture.home();
        auto screen = open(home, QStringLiteral("Rain"), false);
        QCOMPARE(home.sounds()->player()->duration(), exact);
        captureConsole([&] { screen->panel()->tap(); });
        QCOMPARE(home.sounds()->player()->duration(), exact);
    }

    void navigationStyleFollowsTheDeviceKind_data()
    {
        QTest::addColumn<QString>("chassis");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("style");
        QTest::newRow("handset") << QStringLiteral("handset") << QStringLiteral("Pine64 PinePhone") << QStringLiteral("default");
        QTest::newRow("phone by model") << QStringLiteral("desktop") << QStringLiteral("iPhone") << QStringLiteral("default");
        QTest::newRow("tablet") << QStringLiteral("tablet") << QStringLiteral("iPad") << QStringLiteral("stack");
        QTest::newRow("laptop") << QStringLiteral("laptop") << QStringLiteral("ThinkPad X1") << QStringLiteral("stack");
    }

    void navigationStyleFollowsTheDeviceKind()
    {
        QFETCH(QString, chassis);
        QFETCH(QString, model);
        QFETCH(QString, style);
        AppFixture fixture(DeviceKind{model, chassis});
        HomeView &home = fixture.home();
        auto screen = open(home, QStringLiteral("Rain"), false);
        QCOMPARE(screen->navigationStyle(), style);
        QCOMPARE(screen->isPhone(), style == u"default");
    }
};

QTEST_MAIN(TestPlayer)
#include "test_player.moc"
