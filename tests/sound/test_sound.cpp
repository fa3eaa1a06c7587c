// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QQmlComponent>
#include <QQmlEngine>

#include "captureoutput.h"
#include "consolecapture.h"
#include "platform/base/manualclock.h"
#include "soundparts.h"
#include "sound/audioplayer.h"
#include "sound/eventscheduler.h"
#include "sound/mixer.h"
#include "sound/scene.h"
#include "sound/scenelayers.h"

namespace {

// A session that refuses activation, as the platform's may.
class RefusingSession : public AudioSession
{
public:
    bool setActive(bool, QString *error) override
    {
        *error = QStringLiteral("the audio session cannot be activated now");
        return false;
    }
};

// One Sound with its own centres, session and clock, playing into a capture device.
struct Rig : SoundParts
{
    explicit Rig(quint64 sceneSeed = 0)
        : sound(withSeed(services(&clock, device.factory()), sceneSeed))
    {
    }
    static SoundServices withSeed(SoundServices services, quint64 seed)
    {
        services.sceneSeed = seed;
        return services;
    }
    CaptureDevice device;
    ManualClock clock;
    Sound sound;
};

} // namespace

class TestSound : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Qt Test prints log lines on standard output, among the console lines.
        QLoggingCategory::setFilterRules(QStringLiteral("hushvale.*.debug=false"));
    }

    void startsEmpty()
    {
        Rig rig;
        QVERIFY(rig.sound.player());
        QCOMPARE(rig.sound.player()->isPlaying(), false);
        QCOMPARE(rig.sound.player()->currentTime(), 0.0);
        QCOMPARE(rig.sound.player()->duration(), 0.0);
        QCOMPARE(rig.sound.currentTime(), 0.0);
        QCOMPARE(rig.sound.isPlay(), false);
        QCOMPARE(rig.sound.nameOfImage(), QString());
        QCOMPARE(rig.nowPlaying.playbackState(), NowPlayingInfoCenter::PlaybackState::Stopped);

        ConsoleCapture console;
        rig.sound.play();
        QCOMPARE(console.lines(), QStringList{QStringLiteral("Play - current time: 0.0 - is playing: false")});
        QCOMPARE(rig.device.outputsMade(), 0); // nothing audible
        QCOMPARE(rig.sound.player()->isPlaying(), false);
    }

    void loadPlayPauseConsoleLines()
    {
        Rig rig;
        ConsoleCapture console;
        rig.sound.loadSound(QStringLiteral("Tone"));
        QCOMPARE(rig.session.category(), AudioSession::Category::Playback);
        QVERIFY(rig.session.isActive());
        AudioPlayer *player = rig.sound.player();
        QCOMPARE(player->duration(), 57330.0 / 44100);
        QCOMPARE(player->isPlaying(), false);
        QCOMPARE(player->numberOfLoops(), 0);
        QCOMPARE(rig.nowPlaying.playbackState(), NowPlayingInfoCenter::PlaybackState::Paused);

        rig.sound.play();
        rig.sound.play(); // already playing: prints nothing, changes nothing
        QVERIFY(player->isPlaying());
        QCOMPARE(rig.nowPlaying.playbackState(), NowPlayingInfoCenter::PlaybackState::Playing);
        QVERIFY(rig.device.playFrames(22050));
        rig.sound.pause();
        rig.sound.pause(); // already paused: likewise
        QCOMPARE(rig.nowPlaying.playbackState(), NowPlayingInfoCenter::PlaybackState::Paused);
        QCOMPARE(console.lines(), (QStringList{
                                      QStringLiteral("Play - current time: 0.0 - is playing: true"),
                                      QStringLiteral("Pause - current time: 0.5 - is playing: false"),
                                  }));
        QCOMPARE(rig.device.outputsMade(), 1);
        // The panel's fields are the panel's: Sound leaves them alone.
        QCOMPARE(rig.sound.isPlay(), false);
        QCOMPARE(rig.sound.currentTime(), 0.0);
    }

    void remoteCommands_data()
    {
        QTest::addColumn<bool>("pauseCommand");
        QTest::addColumn<bool>("playingBefore");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("playingAfter");
        QTest::newRow("play while paused")
            << false << false
            << QStringList{QStringLiteral("Play command - is playing: false"),
                           QStringLiteral("Play - current time: 0.0 - is playing: true")}
            << int(RemoteCommand::Success) << true;
        QTest::newRow("play while playing")
            << false << true << QStringList{QStringLiteral("Play command - is playing: true")}
            << int(RemoteCommand::CommandFailed) << true;
        QTest::newRow("pause while playing")
            << true << true
            << QStringList{QStringLiteral("Pause command - is playing: true"),
                           QStringLiteral("Pause - current time: 0.0 - is playing: false")}
            << int(RemoteCommand::Success) << false;
        QTest::newRow("pause while paused")
            << true << false << QStringList{QStringLiteral("Pause command - is playing: false")}
            << int(RemoteCommand::CommandFailed) << false;
    }

    void remoteCommands()
    {
        QFETCH(bool, pauseCommand);
        QFETCH(bool, playingBefore);
        QFETCH(QStringList, lines);
        QFETCH(int, status);
        QFETCH(bool, playingAfter);
        Rig rig;
        rig.sound.loadSound(QStringLiteral("Tone"));
        rig.sound.setupRemoteCommands();
        if (playingBefore)
            rig.sound.player()->play();
        RemoteCommand *command = pauseCommand ? rig.commands.pauseCommand() : rig.commands.playCommand();
        ConsoleCapture console;
        QCOMPARE(int(command->send()), status);
        QCOMPARE(console.lines(), lines);
        QCOMPARE(rig.sound.player()->isPlaying(), playingAfter);
        QCOMPARE(rig.sound.isPlay(), false);
    }

    // Every call adds a pair; each handler acts on the player of the moment.
    void handlersAccumulate()
    {
        Rig rig;
        for (int i = 0; i < 3; ++i)
            rig.sound.setupRemoteCommands();
        QCOMPARE(rig.commands.playCommand()->targetCount(), 3);
        QCOMPARE(rig.commands.pauseCommand()->targetCount(), 3);
        rig.sound.loadSound(QStringLiteral("Tone"));
        rig.sound.player()->play();

        ConsoleCapture console;
        QCOMPARE(rig.commands.pauseCommand()->send(), RemoteCommand::Success);
        QCOMPARE(console.lines(), (QStringList{
                                      QStringLiteral("Pause command - is playing: true"),
                                      QStringLiteral("Pause - current time: 0.0 - is playing: false"),
                                      QStringLiteral("Pause command - is playing: false"),
                                      QStringLiteral("Pause command - is playing: false"),
                                  }));
    }

    void handlersGoWithTheirSound()
    {
        RemoteCommandCenter commands;
        {
            SoundParts parts;
            ManualClock clock;
            SoundServices services = parts.services(&clock);
            services.remoteCommands = &commands;
            Sound sound(services);
            sound.setupRemoteCommands();
            QCOMPARE(commands.playCommand()->targetCount(), 1);
        }
        QCOMPARE(commands.playCommand()->targetCount(), 0);
        QCOMPARE(commands.playCommand()->send(), RemoteCommand::CommandFailed);
    }

    void secondLoadSilencesTheFirst()
    {
        Rig rig;
        rig.sound.loadSound(QStringLiteral("Tone"));
        QPointer<AudioPlayer> first = rig.sound.player();
        first->play();
        QSignalSpy playerChanged(&rig.sound, &Sound::playerChanged);
        rig.sound.loadSound(QStringLiteral("Long"));
        QCOMPARE(playerChanged.count(), 1);
        QVERIFY(rig.sound.player() != first);
        QVERIFY(!first || !first->isPlaying());
        // The old player's output plays its few milliseconds of fade, then goes with it.
        QVERIFY(rig.device.playToTheEnd());
        QCOMPARE(rig.sound.player()->isPlaying(), false);
        QCOMPARE(rig.sound.player()->duration(), 60.0);
        rig.clock.advance(AudioPlayer::FadeOutLimitMs); // then the player goes
        QTRY_VERIFY(first.isNull());
    }

    // Every voice, the main one included, plays through the mix's one
    // stream: the others start and pause with the main one, and one not
    // wanted is let go.
    void voicesPlayAndPauseWithTheMainVoice()
    {
        Rig rig;
        rig.sound.loadSound(QStringLiteral("Tone"));
        rig.sound.player()->setNumberOfLoops(-1);
        QVERIFY(rig.sound.addVoice(QStringLiteral("Long"), 0.5));
        QVERIFY(!rig.sound.addVoice(QStringLiteral("Long"))); // once only
        QVERIFY(!rig.sound.addVoice(QStringLiteral("Nightingale in a jar")));
        QCOMPARE(rig.sound.voices(), QStringList{"Long"});
        QCOMPARE(rig.sound.mixer()->channels(), 0); // nothing before the main voice plays

        ConsoleCapture console;
        rig.sound.play();
        QCOMPARE(console.lines().size(), 1); // the main voice's line only
        QCOMPARE(rig.sound.mixer()->channels(), 2);
        QCOMPARE(rig.device.outputsMade(), 1); // one stream for the whole mix
        QVERIFY(rig.device.playFrames(4410));

        rig.sound.pause();
        QVERIFY(rig.device.playToTheEnd()); // both ramp down, then the stream ends
        QCOMPARE(rig.sound.mixer()->channels(), 0);
        QTRY_VERIFY(!rig.sound.mixer()->hasDevice()); // let go once it has played out

        // A voice added while the main one plays starts at once; one removed goes.
        rig.sound.play();
        rig.sound.removeVoice(QStringLiteral("Long"));
        QVERIFY(rig.sound.voices().isEmpty());
        QVERIFY(rig.device.playFrames(4410));
        QTRY_COMPARE(rig.sound.mixer()->channels(), 1);
    }

    // Levels belong to voices, the main one included; loading a sound that
    // plays beside the main one makes it the main voice, never two of it.
    void voiceLevelsAndTheMainVoiceTakingOver()
    {
        Rig rig;
        rig.sound.loadSound(QStringLiteral("Tone"));
        QCOMPARE(rig.sound.mainSound(), QStringLiteral("Tone"));
        QVERIFY(!rig.sound.addVoice(QStringLiteral("Tone"))); // already the main voice
        QVERIFY(rig.sound.addVoice(QStringLiteral("Long"), 1.7));
        QCOMPARE(rig.sound.voiceLevel(QStringLiteral("Long")), 1.0); // held to 0..1

        QSignalSpy changed(&rig.sound, &Sound::voicesChanged);
        rig.sound.setVoiceLevel(QStringLiteral("Tone"), 0.25);
        rig.sound.setVoiceLevel(QStringLiteral("Long"), -3);
        rig.sound.setVoiceLevel(QStringLiteral("Long"), 0.0); // no change, no signal
        QCOMPARE(changed.size(), 2);
        QCOMPARE(rig.sound.voiceLevel(QStringLiteral("Tone")), 0.25);
        QCOMPARE(rig.sound.voiceLevel(QStringLiteral("Long")), 0.0);
        QCOMPARE(rig.sound.voiceLevel(QStringLiteral("Rain")), 0.0); // not playing

        rig.sound.loadSound(QStringLiteral("Long"));
        QCOMPARE(rig.sound.mainSound(), QStringLiteral("Long"));
        QVERIFY(rig.sound.voices().isEmpty());
        QCOMPARE(rig.sound.voiceLevel(QStringLiteral("Long")), 1.0); // a load starts at full level
        rig.sound.setVoiceLevel(QStringLiteral("Long"), 0.3);
        rig.sound.loadSound(QStringLiteral("Long"));
        QCOMPARE(rig.sound.voiceLevel(QStringLiteral("Long")), 0.3); // loaded again, it keeps its level
        QVERIFY(rig.sound.addVoice(QStringLiteral("Tone"), 0.5));
        QCOMPARE(rig.sound.voices(), QStringList{"Tone"});
        rig.sound.clearVoices();
        QVERIFY(rig.sound.voices().isEmpty());
        QCOMPARE(rig.sound.mainSound(), QStringLiteral("Long"));
    }

    // A scene's other beds and its events play beside the main voice, through
    // the mix, at the times the scheduler gives for the seed; they stop with
    // the main voice and the scene's time stands still while it is paused.
    void sceneLayersFollowTheMainVoice()
    {
        Rig rig(20261214);
        rig.sound.loadSound(QStringLiteral("Scene"));
        rig.sound.player()->setNumberOfLoops(-1);
        SceneLayers *layers = rig.sound.mainLayers();
        QVERIFY(layers);
        QString why;
        const std::optional<Scene> scene = Scene::load(QStringLiteral(":/sounds/Scene.json"), &why);
        QVERIFY2(scene, qPrintable(why));
        EventScheduler expected(scene->events, 20261214);
        int due = 0;
        for (PlacedEvent event = expected.next(); event.startSeconds < 20.0; event = expected.next())
            ++due;
        QVERIFY(due >= 10);

        rig.sound.play();
        QVERIFY(layers->isPlaying());
        int most = 0;
        for (int step = 0; step < 200; ++step) { // 20 s, a tenth at a time
            rig.clock.advance(100);
            QVERIFY(rig.device.playFrames(4410));
            QCoreApplication::processEvents(); // ended events hear of it
            most = qMax(most, rig.sound.mixer()->channels());
        }
        QCOMPARE(layers->eventsStarted(), due);
        QVERIFY(most >= 3); // the first and second beds and at least one event at once

        rig.sound.pause();
        QVERIFY(!layers->isPlaying());
        const double at = layers->sceneSeconds();
        rig.clock.advance(10000);
        QCOMPARE(layers->sceneSeconds(), at);
        QCOMPARE(layers->eventsStarted(), due);
        QVERIFY(rig.device.playToTheEnd());
        QCOMPARE(layers->eventsSounding(), 0);
    }

    // A new main voice waits for play, and the other voices wait with it.
    void aLoadStopsTheVoicesUntilPlay()
    {
        Rig rig;
        rig.sound.loadSound(QStringLiteral("Tone"));
        QVERIFY(rig.sound.addVoice(QStringLiteral("Long"), 0.5));
        rig.sound.play();
        QCOMPARE(rig.sound.mixer()->channels(), 2);
        rig.sound.loadSound(QStringLiteral("Tone"));
        QVERIFY(!rig.sound.isPlaying());
        QVERIFY(rig.device.playToTheEnd());
        QTRY_COMPARE(rig.sound.mixer()->channels(), 0);
        QCOMPARE(rig.sound.voices(), QStringList{"Long"});
        rig.sound.play();
        QCOMPARE(rig.sound.mixer()->channels(), 2);
    }

    // A sound file that is not MP3 audio: the playing sound goes on.
    void failedLoadKeepsThePlayer()
    {
        Rig rig;
        rig.sound.loadSound(QStringLiteral("Tone"));
        AudioPlayer *player = rig.sound.player();
        player->play();
        ConsoleCapture console;
        rig.sound.loadSound(QStringLiteral("Broken"));
        const QStringList lines = console.lines();
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().startsWith(QStringLiteral("Failed to init audio player: ")), qPrintable(lines.first()));
        QCOMPARE(rig.sound.player(), player);
        QVERIFY(player->isPlaying());
    }

    // A name with no sound file: the call returns and no other sound goes on.
    void unknownNameLeavesNothingPlaying()
    {
        Rig rig;
        rig.sound.loadSound(QStringLiteral("Tone"));
        rig.sound.player()->play();
        ConsoleCapture console;
        rig.sound.loadSound(QStringLiteral("Nightingale in a jar"));
        QCOMPARE(console.lines(), QStringList{QStringLiteral(
                                      "Failed to init audio player: there is no sound named \"Nightingale in a jar\"")});
        QCOMPARE(rig.sound.player()->isPlaying(), false);
        QCOMPARE(rig.sound.player()->duration(), 0.0);
        QVERIFY(rig.device.playToTheEnd());
        rig.sound.play();
        QVERIFY(!rig.device.hasRunningOutput());
    }

    void sessionFailureKeepsTheNewPlayer()
    {
        CaptureDevice device;
        RefusingSession session;
        SoundParts parts;
        ManualClock clock;
        SoundServices services = parts.services(&clock, device.factory());
        services.session = &session;
        Sound sound(services);
        AudioPlayer *empty = sound.player();
        ConsoleCapture console;
        sound.loadSound(QStringLiteral("Tone"));
        QCOMPARE(console.lines(), QStringList{QStringLiteral(
                                      "Failed to init audio player: the audio session cannot be activated now")});
        QVERIFY(sound.player() != empty);
        QCOMPARE(sound.player()->duration(), 57330.0 / 44100);
        // Unprepared still plays: play prepares it.
        sound.player()->setNumberOfLoops(-1);
        sound.play();
        QVERIFY(sound.player()->isPlaying());
        QVERIFY(device.playFrames(57330 * 2));
    }

    void nowPlayingReplacesAndHasArtworkOnlyForPictures()
    {
        Rig rig;
        QSignalSpy imageChanged(&rig.sound, &Sound::nameOfImageChanged);
        rig.sound.setupNowPlaying(QStringLiteral("Tone title"), QStringLiteral("Tone"));
        QVERIFY(rig.nowPlaying.nowPlayingInfo());
        QCOMPARE(rig.nowPlaying.nowPlayingInfo()->title, QStringLiteral("Tone title"));
        QVERIFY(rig.nowPlaying.nowPlayingInfo()->artwork);
        const MediaItemArtwork artwork = *rig.nowPlaying.nowPlayingInfo()->artwork;
        QCOMPARE(artwork.boundsSize(), QSize(120, 80));
        const QImage small = artwork.imageWithSize(QSize(10, 10));
        QCOMPARE(small.size(), QSize(120, 80));
        QCOMPARE(small, artwork.imageWithSize(QSize(500, 500)));
        QCOMPARE(QColor(small.pixel(60, 40)), QColor(QStringLiteral("#e0c060")));
        QCOMPARE(rig.sound.nameOfImage(), QStringLiteral("Tone"));

        rig.sound.setupNowPlaying(QStringLiteral("Rain"), QStringLiteral("No such picture"));
        QCOMPARE(rig.nowPlaying.nowPlayingInfo()->title, QStringLiteral("Rain"));
        QVERIFY(!rig.nowPlaying.nowPlayingInfo()->artwork);
        QCOMPARE(rig.sound.nameOfImage(), QStringLiteral("No such picture"));
        QCOMPARE(imageChanged.count(), 2);
        // Pausing does not touch the now-playing information.
        rig.sound.loadSound(QStringLiteral("Tone"));
        rig.sound.play();
        rig.sound.pause();
        QCOMPARE(rig.nowPlaying.nowPlayingInfo()->title, QStringLiteral("Rain"));
    }

    void publishedFieldsAnnounceChanges()
    {
        Rig rig;
        QSignalSpy time(&rig.sound, &Sound::currentTimeChanged);
        QSignalSpy isPlay(&rig.sound, &Sound::isPlayChanged);
        rig.sound.setCurrentTime(12.5);
        rig.sound.setCurrentTime(12.5);
        rig.sound.setIsPlay(true);
        QCOMPARE(time.count(), 1);
        QCOMPARE(isPlay.count(), 1);
        QCOMPARE(rig.sound.currentTime(), 12.5);
        QVERIFY(rig.sound.isPlay());
    }

    // Pages bind to the app's Sound, handed to them, and its player's state.
    void usableFromQml()
    {
        Rig rig;
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQml\n"
                          "import Hushvale\n"
                          "QtObject {\n"
                          "  required property Sound sound\n"
                          "  property bool icon: sound.player.playing\n"
                          "  property real length: sound.player.duration\n"
                          "  property int loops: sound.player.numberOfLoops\n"
                          "}\n",
                          QUrl());
        std::unique_ptr<QObject> object(
            component.createWithInitialProperties({{QStringLiteral("sound"), QVariant::fromValue(&rig.sound)}}));
        QVERIFY2(object, qPrintable(component.errorString()));
        Sound *sound = &rig.sound;
        QCOMPARE(object->property("length").toDouble(), 0.0);
        sound->loadSound(QStringLiteral("Tone"));
        QCOMPARE(object->property("length").toDouble(), 57330.0 / 44100);
        sound->player()->setNumberOfLoops(-1);
        QCOMPARE(object->property("loops").toInt(), -1);
        QCOMPARE(object->property("icon").toBool(), false);
    }
};

QTEST_MAIN(TestSound)
#include "test_sound.moc"
