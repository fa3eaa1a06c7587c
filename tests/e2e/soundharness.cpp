// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the app's Sound the way the now-playing panel does, without a
// window: load, remote commands, now-playing, loop forever, play. For the
// end-to-end test and the benchmark. With --decode it only times decoding.
// With --store and --mix it plays a saved mix of that store instead, as a
// tile does, and steps through the saved mixes on Next and Previous.
#include "common/mixsession.h"
#include "history/persistencecontroller.h"
#include "platform/base/clock.h"
#include "platform/base/preferences.h"
#include "platform/media/audiosession.h"
#include "platform/media/mprisservice.h"
#include "platform/media/nowplayinginfocenter.h"
#include "platform/media/remotecommandcenter.h"
#include "sound/audioplayer.h"
#include "sound/mp3stream.h"
#include "sound/sound.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QDBusConnection>
#include <QGuiApplication>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <ctime>
#include <vector>

// Registers the statically linked QML plugin and makes the linker keep it; the macro has to stand
// outside any namespace or function.
Q_IMPORT_QML_PLUGIN(HushvalePlugin)

namespace {

// Nanoseconds since the epoch on the wall clock, not a monotonic one, so that the printed times
// can be compared with those of another process such as sinkprobe. 2 s and 5 ns give 2000000005.
long long realtimeNs()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// The result is the exit status of the program: 1 at the first file that cannot be read or opened
// as a stream, leaving the rest untimed, otherwise 0, also for an empty list.
int timeDecoding(const QStringList &files)
{
    for (const QString &path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
            return 1;
        }
        // Read in full before the timer starts, so that disk time is not counted as decoding.
        const QByteArray bytes = file.readAll();
        QElapsedTimer timer;
        timer.start();
        QString error;
        auto stream = Mp3Stream::open(bytes, &error);
        if (!stream) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(error));
            return 1;
        }
        // What a run does before its first sample: open (with the scan for
        // the length and exact seeking), then decode the first tenth of a second.
        std::vector<qint16> first(size_t(stream->format().sampleRate() / 10 * stream->format().channelCount()));
        // The length is in frames while the buffer is sized in samples of all channels: at 44100
        // Hz stereo, 4410 frames fill 8820 values.
        stream->read(first.data(), stream->format().sampleRate() / 10);
        const double firstPartMs = timer.nsecsElapsed() / 1e6;
        const QByteArray whole = stream->decodeAll();
        // The timer is not restarted, so this figure includes the opening and the first tenth of a
        // second.
        const double wholeMs = timer.nsecsElapsed() / 1e6;
        std::printf("decode %s: %.1f s of audio, open and first 0.1 s %.2f ms, whole file %.1f ms\n", qPrintable(path),
                    double(stream->frameCount()) / stream->format().sampleRate(), firstPartMs, wholeMs);
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // Has to come before the QGuiApplication is built, which picks its platform plugin then. A
    // platform the caller has set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication::setApplicationName(QStringLiteral("hushvale-harness"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Hushvale"));
    QGuiApplication app(argc, argv);

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("sound"), QStringLiteral("Catalogue name of the sound."), QStringLiteral("name"),
                      QStringLiteral("Long")});
    parser.addOption({QStringLiteral("picture"), QStringLiteral("Picture name for now playing."), QStringLiteral("name"),
                      QStringLiteral("Tone")});
    parser.addOption({QStringLiteral("seconds"), QStringLiteral("Quit after this long (0: run until stopped)."),
                      QStringLiteral("seconds"), QStringLiteral("0")});
    parser.addOption({QStringLiteral("timing"), QStringLiteral("Print the wall-clock time of the load on stderr.")});
    parser.addOption({QStringLiteral("decode"), QStringLiteral("Only time the decoding of the given files.")});
    parser.addOption({QStringLiteral("store"), QStringLiteral("A history store with saved mixes."), QStringLiteral("file")});
    parser.addOption({QStringLiteral("mix"), QStringLiteral("Play this saved mix of the store."), QStringLiteral("name")});
    parser.addPositionalArgument(QStringLiteral("files"), QStringLiteral("MP3 files for --decode."));
    parser.process(app);

    // Leaves before the audio and session bus services below are built.
    if (parser.isSet(QStringLiteral("decode")))
        return timeDecoding(parser.positionalArguments());

    // The sound's services, built once as the app builds them.
    SystemClock clock;
    // Locals are destroyed in reverse order, so the services must be declared before the sound
    // that is given their addresses.
    AudioSession session;
    RemoteCommandCenter commands;
    NowPlayingInfoCenter nowPlaying;
    Sound sound(SoundServices{.session = &session,
                              .remoteCommands = &commands,
                              .nowPlaying = &nowPlaying,
                              .clock = &clock});
    MprisService mpris(&commands, &nowPlaying);
    mpris.publishAsApp(QDBusConnection::sessionBus());
    // Declared after the sound for the same reason: the mix session goes first, then the
    // preferences and the store it was given, then the sound.
    std::unique_ptr<PersistenceController> store;
    std::unique_ptr<Preferences> preferences;
    std::unique_ptr<MixSession> mixes;
    if (parser.isSet(QStringLiteral("store"))) {
        StoreError error;
        store = PersistenceController::open(parser.value(QStringLiteral("store")), error);
        if (!store) {
            std::fprintf(stderr, "%s\n", qPrintable(error.description()));
            return 1;
        }
        // Kept in the store's own folder: /tmp/h/a.store gives /tmp/h/harness-preferences.ini.
        preferences = std::make_unique<Preferences>(
            QFileInfo(store->filePath()).dir().filePath(QStringLiteral("harness-preferences.ini")));
        mixes = std::make_unique<MixSession>(&sound, store->savedMixes(), &commands, preferences.get());
    }
    if (parser.isSet(QStringLiteral("mix"))) {
        // Without --store there is no session; the null test comes first, and the same message
        // covers both cases.
        if (!mixes || !mixes->start(parser.value(QStringLiteral("mix")), true)) {
            std::fprintf(stderr, "no saved mix named %s\n", qPrintable(parser.value(QStringLiteral("mix"))));
            return 1;
        }
    } else {
        const QString name = parser.value(QStringLiteral("sound"));
        if (parser.isSet(QStringLiteral("timing")))
            std::fprintf(stderr, "hv-timing load %lld\n", realtimeNs());
        // Loading comes first, ahead of the use of the player below; the endless loop (-1) is set
        // before playback starts.
        sound.loadSound(name);
        sound.setupRemoteCommands();
        sound.setupNowPlaying(name, parser.value(QStringLiteral("picture")));
        sound.player()->setNumberOfLoops(-1);
        sound.play();
    }
    // Marks the return of the play or start call, not the first audible sample. With --mix it is
    // the only timing line.
    if (parser.isSet(QStringLiteral("timing")))
        std::fprintf(stderr, "hv-timing playing %lld\n", realtimeNs());

    // Text that is no number becomes 0, which sets no timer and runs until stopped; 5 quits after
    // 5000 ms.
    const int seconds = parser.value(QStringLiteral("seconds")).toInt();
    if (seconds > 0)
        QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    // Remote commands from the bus and the quit timer are delivered by this event loop.
    return app.exec();
}
