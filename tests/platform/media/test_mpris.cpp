// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QImageReader>

#include "captureoutput.h"
#include "consolecapture.h"
#include "platform/base/manualclock.h"
#include "platform/media/mprisservice.h"
#include "privatebus.h"
#include "sound/audioplayer.h"
#include "soundparts.h"

namespace {

// The bus name is Root with a suffix, the form MPRIS asks of players so that clients can find them
// by prefix. Root and Player are interfaces of the one object at MprisService::ObjectPath.
const QString Service = QStringLiteral("org.mpris.MediaPlayer2.hushvale");
const QString Root = QStringLiteral("org.mpris.MediaPlayer2");
const QString Player = QStringLiteral("org.mpris.MediaPlayer2.Player");

// Records the PropertiesChanged signals a client receives.
class PropertiesListener : public QObject
{
    Q_OBJECT

public:
    // One map per signal, in order of arrival, so last() is the newest. A signal carries only some
    // properties: value() for one it left out gives an invalid variant.
    QList<QVariantMap> changes;

public slots:
    // Connected by its text signature in listen(), so the parameter types here and the SLOT string
    // there must change together; a mismatch shows only at run time. The names of invalidated
    // properties are ignored.
    void changed(const QString &interface, const QVariantMap &properties, const QStringList &)
    {
        // PropertiesChanged has the same name and path for each interface of the object; the first
        // argument tells which one changed.
        if (interface == Player)
            changes.append(properties);
    }
};

} // namespace

// Service and client are separate connections to one private bus, both served by this thread, so a
// call has to keep the event loop running until its answer comes. Each test registers the same bus
// name and needs it to be free again when it starts.
class TestMpris : public QObject
{
    Q_OBJECT

private:
    PrivateBus m_bus; // the test's own, for the whole test

    // Hands the player's PropertiesChanged signals to the listener.
    static bool listen(QDBusConnection &client, PropertiesListener &listener)
    {
        // False when the slot's signature does not fit, so callers verify it. Signals reach the
        // listener only while the event loop runs, which is why the tests wait for them with
        // QTRY_VERIFY.
        return client.connect(Service, MprisService::ObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                              QStringLiteral("PropertiesChanged"), &listener,
                              SLOT(changed(QString, QVariantMap, QStringList)));
    }

    QDBusConnection connect(const char *role)
    {
        return m_bus.connect(QLatin1String(role));
    }

    // Never fails the test itself: an error or a timeout comes back as a message of another type
    // than ReplyMessage, for the caller to check.
    static QDBusMessage call(QDBusConnection &client, const QString &interface, const QString &method,
                             const QVariantList &arguments = {})
    {
        QDBusMessage message = QDBusMessage::createMethodCall(Service, MprisService::ObjectPath, interface, method);
        message.setArguments(arguments);
        // The service answers on this thread: wait with the event loop running.
        return client.call(message, QDBus::BlockWithGui);
    }

    // Asks over the bus, as a desktop's media controls would, instead of reading the service
    // object. A failed Get gives an invalid variant, which toBool() reads as false and toString()
    // as empty.
    static QVariant property(QDBusConnection &client, const QString &interface, const QString &name)
    {
        const QDBusMessage reply = call(client, QStringLiteral("org.freedesktop.DBus.Properties"),
                                        QStringLiteral("Get"), {interface, name});
        if (reply.type() != QDBusMessage::ReplyMessage)
            return {};
        // Get answers with one argument, the value wrapped in a D-Bus variant, so it is unwrapped
        // twice. value(0) also copes with an empty argument list.
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }

    static QVariantMap metadata(QDBusConnection &client)
    {
        // Qt leaves a map nested in a variant as a raw QDBusArgument, so it has to be unpacked
        // here. Object paths inside it stay QDBusObjectPath and do not convert from plain strings.
        return qdbus_cast<QVariantMap>(property(client, Player, QStringLiteral("Metadata")).value<QDBusArgument>());
    }

private slots:
    void initTestCase()
    {
        // Qt Test prints log lines on standard output, among the console lines.
        QLoggingCategory::setFilterRules(QStringLiteral("hushvale.*.debug=false"));
        // A failure here makes Qt Test skip all the test functions, instead of each failing on a
        // missing bus.
        QVERIFY2(!m_bus.address().isEmpty(), "dbus-daemon could not start");
    }

    // The service at rest: no Sound is attached, so no handler is set and nothing is published.
    void describesThePlayer()
    {
        RemoteCommandCenter commands;
        NowPlayingInfoCenter nowPlaying;
        MprisService mpris(&commands, &nowPlaying);
        QDBusConnection bus = connect("service");
        QVERIFY(mpris.registerOn(bus, Service));
        QDBusConnection client = connect("client");

        QCOMPARE(property(client, Root, QStringLiteral("CanQuit")).toBool(), false);
        QCOMPARE(property(client, Root, QStringLiteral("HasTrackList")).toBool(), false);
        QVERIFY(!property(client, Root, QStringLiteral("Identity")).toString().isEmpty());
        QCOMPARE(property(client, Player, QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Stopped"));
        // No play handler exists yet; playAndPauseReachTheHandlers() sees this turn true once a
        // sound is loaded and its remote commands are set up.
        QCOMPARE(property(client, Player, QStringLiteral("CanPlay")).toBool(), false);
        QCOMPARE(property(client, Player, QStringLiteral("CanControl")).toBool(), true);
        QCOMPARE(property(client, Player, QStringLiteral("CanSeek")).toBool(), false);
        // The path MPRIS reserves for "no track": the track id is given even when nothing is
        // loaded.
        QCOMPARE(metadata(client).value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>().path(),
                 QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack"));

        // A second player cannot take the same name.
        MprisService other(&commands, &nowPlaying);
        // A bus name is owned by a connection, so the rival needs one of its own to compete as
        // another process would.
        QDBusConnection otherBus = connect("other");
        QVERIFY(!other.registerOn(otherBus, Service));
    }

    // Play, Pause and PlayPause go through the remote-command handlers, and
    // the status follows the player with PropertiesChanged.
    void playAndPauseReachTheHandlers()
    {
        // Declared ahead of the sound that plays into it, and so destroyed after it.
        CaptureDevice device;
        SoundParts parts;
        ManualClock clock;
        Sound sound(parts.services(&clock, device.factory()));
        MprisService mpris(&parts.commands, &parts.nowPlaying);
        QDBusConnection bus = connect("service");
        QVERIFY(mpris.registerOn(bus, Service));
        QDBusConnection client = connect("client");
        PropertiesListener listener;
        QVERIFY(listen(client, listener));

        sound.loadSound(QStringLiteral("Tone"));
        sound.setupRemoteCommands();
        sound.player()->setNumberOfLoops(-1);
        QCOMPARE(property(client, Player, QStringLiteral("CanPlay")).toBool(), true);
        // Loaded but not yet played counts as Paused; Stopped is the answer of the service with no
        // sound, as in describesThePlayer().
        QCOMPARE(property(client, Player, QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Paused"));

        // Created after the setup, so that the lines compared below are those of the commands
        // alone.
        ConsoleCapture console;
        QCOMPARE(call(client, Player, QStringLiteral("Play")).type(), QDBusMessage::ReplyMessage);
        // Checked without waiting: the handler has to have run before the reply to Play was sent.
        QVERIFY(sound.player()->isPlaying());
        QCOMPARE(property(client, Player, QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Playing"));
        // The signal travels apart from the reply and may come later. The emptiness check must
        // stand first, as last() on an empty list is undefined.
        QTRY_VERIFY(!listener.changes.isEmpty()
                    && listener.changes.last().value(QStringLiteral("PlaybackStatus")) == QStringLiteral("Playing"));

        call(client, Player, QStringLiteral("PlayPause"));
        QVERIFY(!sound.player()->isPlaying());
        // The list already holds the Playing change, so last() needs no guard here.
        QTRY_VERIFY(listener.changes.last().value(QStringLiteral("PlaybackStatus")) == QStringLiteral("Paused"));
        // Pause while paused must not toggle: the PlayPause after it has to start the player,
        // which it would stop had Pause started it.
        call(client, Player, QStringLiteral("Pause"));
        call(client, Player, QStringLiteral("PlayPause"));
        QVERIFY(sound.player()->isPlaying());

        // Play gives the first two lines. PlayPause has no line of its own: while playing it goes
        // to the pause handler (lines three and four), while paused to the play handler (the last
        // two). The Pause in between meets a paused player, so it prints its command line but no
        // "Pause - current time" line.
        QCOMPARE(console.lines(), (QStringList{
                                      QStringLiteral("Play command - is playing: false"),
                                      QStringLiteral("Play - current time: 0.0 - is playing: true"),
                                      QStringLiteral("Pause command - is playing: true"),
                                      QStringLiteral("Pause - current time: 0.0 - is playing: false"),
                                      QStringLiteral("Pause command - is playing: false"),
                                      QStringLiteral("Play command - is playing: false"),
                                      QStringLiteral("Play - current time: 0.0 - is playing: true"),
                                  }));
    }

    void metadataHasTitleAndArtworkFile()
    {
        SoundParts parts;
        ManualClock clock;
        Sound sound(parts.services(&clock));
        MprisService mpris(&parts.commands, &parts.nowPlaying);
        QDBusConnection bus = connect("service");
        QVERIFY(mpris.registerOn(bus, Service));
        QDBusConnection client = connect("client");
        PropertiesListener listener;
        QVERIFY(listen(client, listener));

        sound.setupNowPlaying(QStringLiteral("Tone title"), QStringLiteral("Tone"));
        QVariantMap data = metadata(client);
        QCOMPARE(data.value(QStringLiteral("xesam:title")).toString(), QStringLiteral("Tone title"));
        QVERIFY(data.value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>().path().startsWith(u'/'));
        const QUrl art(data.value(QStringLiteral("mpris:artUrl")).toString());
        // Clients open the artwork themselves, so it has to be a file on disk and not a resource
        // inside the program.
        QVERIFY(art.isLocalFile());
        const QString artFile = art.toLocalFile();
        QImageReader reader(artFile);
        QCOMPARE(reader.format(), QByteArray("png"));
        QCOMPARE(reader.size(), QSize(120, 80));
        // Other properties may be announced as well, so this waits until the newest signal carries
        // the metadata.
        QTRY_VERIFY(!listener.changes.isEmpty() && listener.changes.last().contains(QStringLiteral("Metadata")));

        // New info replaces the old as a whole: with no picture found the key is absent, not
        // empty, and the file of the picture before is removed.
        sound.setupNowPlaying(QStringLiteral("Second"), QStringLiteral("No such picture"));
        data = metadata(client);
        QCOMPARE(data.value(QStringLiteral("xesam:title")).toString(), QStringLiteral("Second"));
        QVERIFY(!data.contains(QStringLiteral("mpris:artUrl")));
        QVERIFY(!QFile::exists(artFile));
    }

    // A picture is drawn for its file once: published again under the same
    // key it is neither drawn nor written again; another key, or no key
    // (nothing tells it is the same), draws and writes it afresh.
    void artworkIsDrawnOncePerKey()
    {
        int drawn = 0; // outlives the artwork that counts on it
        SoundParts parts;
        MprisService mpris(&parts.commands, &parts.nowPlaying);
        QDBusConnection bus = connect("service");
        QVERIFY(mpris.registerOn(bus, Service));
        QDBusConnection client = connect("client");
        // The drawing function runs after this lambda has returned, so it takes the colour by
        // value; drawn is shared by reference to count across all the artworks.
        const auto artwork = [&drawn](const QString &key, QRgb colour) {
            return MediaItemArtwork(
                QSize(4, 4),
                [&drawn, colour](const QSize &size) {
                    ++drawn;
                    QImage picture(size, QImage::Format_ARGB32);
                    picture.fill(colour);
                    return picture;
                },
                key);
        };
        // The path as a client sees it, or an empty string when the metadata has no artwork.
        const auto artFile = [&] {
            return QUrl(metadata(client).value(QStringLiteral("mpris:artUrl")).toString()).toLocalFile();
        };

        parts.nowPlaying.setNowPlayingInfo(NowPlayingInfo{QStringLiteral("One"), artwork(QStringLiteral("red"), 0xffff0000)});
        const QString red = artFile();
        QVERIFY(QFile::exists(red));
        QCOMPARE(drawn, 1);
        // A new artwork object with an equal key: the key decides, not the object, so the count
        // stays at 1 though the title changed.
        parts.nowPlaying.setNowPlayingInfo(NowPlayingInfo{QStringLiteral("Again"), artwork(QStringLiteral("red"), 0xffff0000)});
        QCOMPARE(artFile(), red);
        QCOMPARE(drawn, 1);

        parts.nowPlaying.setNowPlayingInfo(NowPlayingInfo{QStringLiteral("Two"), artwork(QStringLiteral("blue"), 0xff0000ff)});
        const QString blue = artFile();
        QCOMPARE(drawn, 2);
        QVERIFY(blue != red);
        // Only the current picture keeps its file; the former one goes when another takes its
        // place.
        QVERIFY(!QFile::exists(red));
        QCOMPARE(QColor(QImage(blue).pixel(0, 0)), QColor(Qt::blue));

        parts.nowPlaying.setNowPlayingInfo(NowPlayingInfo{QStringLiteral("Three"), artwork(QString(), 0xff0000ff)});
        parts.nowPlaying.setNowPlayingInfo(NowPlayingInfo{QStringLiteral("Four"), artwork(QString(), 0xff0000ff)});
        // Two from before and one for each publication without a key. No client has asked in
        // between, so the drawing is done on publishing, not on reading.
        QCOMPARE(drawn, 4);
        QCOMPARE(artFile(), blue); // the same picture: the same file
        // Old and new path are equal here, so clearing away the former file must not take the one
        // in use.
        QVERIFY(QFile::exists(blue));
    }

    // CanGoNext and CanGoPrevious: the command turned on with a handler;
    // Next and Previous reach the handler then, and nothing otherwise.
    void nextAndPreviousReachTheHandlersWhileOffered_data()
    {
        // The rows are the four combinations of enabled and handled; offered is the expected
        // answer, true only when both are.
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<bool>("offered");
        QTest::newRow("off, as at start") << false << false << false;
        QTest::newRow("off, with a handler") << false << true << false;
        QTest::newRow("on, without a handler") << true << false << false;
        QTest::newRow("on, with a handler") << true << true << true;
    }

    void nextAndPreviousReachTheHandlersWhileOffered()
    {
        QFETCH(bool, enabled);
        QFETCH(bool, handled);
        QFETCH(bool, offered);
        RemoteCommandCenter commands;
        NowPlayingInfoCenter nowPlaying;
        MprisService mpris(&commands, &nowPlaying);
        QDBusConnection bus = connect("service");
        QVERIFY(mpris.registerOn(bus, Service));
        QDBusConnection client = connect("client");
        PropertiesListener listener;
        QVERIFY(listen(client, listener));

        QObject handlers;
        QStringList sent;
        for (RemoteCommand *command : {commands.nextTrackCommand(), commands.previousTrackCommand()}) {
            // Commands start turned off, so the "off" rows test the starting state and
            // setEnabled(false) below changes nothing.
            QVERIFY(!command->isEnabled());
            if (handled) {
                // The loop variable is gone when the handler runs, so the command pointer is
                // captured by value; sent is shared and keeps the order of the calls.
                command->addTarget(&handlers, [&sent, command] {
                    sent.append(command->objectName());
                    return RemoteCommand::Success;
                });
            }
            command->setEnabled(enabled);
        }
        QCOMPARE(property(client, Player, QStringLiteral("CanGoNext")).toBool(), offered);
        QCOMPARE(property(client, Player, QStringLiteral("CanGoPrevious")).toBool(), offered);
        // In the row with neither, nothing changes and there is no signal to wait for. With just
        // one of them a signal is still expected, though both values stay false.
        if (handled || enabled) {
            // Clients hear the change without asking.
            QTRY_VERIFY(!listener.changes.isEmpty()
                        && listener.changes.last().value(QStringLiteral("CanGoNext")).toBool() == offered
                        && listener.changes.last().value(QStringLiteral("CanGoPrevious")).toBool() == offered);
        }

        // A command that is not offered is still answered normally, not with an error; only the
        // list below shows whether a handler ran.
        QCOMPARE(call(client, Player, QStringLiteral("Next")).type(), QDBusMessage::ReplyMessage);
        QCOMPARE(call(client, Player, QStringLiteral("Previous")).type(), QDBusMessage::ReplyMessage);
        QCOMPARE(call(client, Player, QStringLiteral("Next")).type(), QDBusMessage::ReplyMessage);
        // Next, Previous, Next: the mixed order shows that each method reaches its own command,
        // and that a handler can be called again.
        QCOMPARE(sent, offered ? (QStringList{"nextTrack", "previousTrack", "nextTrack"}) : QStringList{});
    }
};

QTEST_MAIN(TestMpris)
#include "test_mpris.moc"
