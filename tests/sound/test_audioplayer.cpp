// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "captureoutput.h"
#include "platform/base/manualclock.h"
#include "platform/base/programpages.h"
#include "residentpages.h"
#include "sound/audioplayer.h"
#include "sound/clockoutput.h"
#include "sound/decodestream.h"
#include "sound/playbackcursor.h"
#include "platform/base/assetcatalog.h"

#include <unistd.h>

namespace {

QString fixture(const char *name)
{
    return QStringLiteral(HV_FIXTURES "/") + QLatin1String(name);
}

// The short tone fixture, played into the capturing device.
std::unique_ptr<AudioPlayer> openTone(CaptureDevice &device, Clock *clock)
{
    QString error;
    return AudioPlayer::open(fixture("tone.mp3"), &error, clock, device.factory());
}

QByteArray repeated(const QByteArray &pcm, int times)
{
    QByteArray out;
    for (int i = 0; i < times; ++i)
        out += pcm;
    return out;
}

// Frames of one ramp at the fixtures' 44.1 kHz.
const qint64 Ramp = PlaybackCursor::rampFrames(44100);

// Frame windows [first, end) where a ramp may make the sound quieter.
using Windows = QList<QPair<qint64, qint64>>;

// The heard stereo stream is the expected one sample for sample, except in
// the ramps, where a sample may only be quieter: never louder, never of the
// other sign.
bool heardAs(const QByteArray &heard, const QByteArray &expected, const Windows &ramps = {{0, Ramp}})
{
    if (heard.size() != expected.size()) {
        qWarning() << "heard" << heard.size() << "bytes, expected" << expected.size();
        return false;
    }
    const auto *h = reinterpret_cast<const qint16 *>(heard.constData());
    const auto *e = reinterpret_cast<const qint16 *>(expected.constData());
    for (qint64 i = 0; i < heard.size() / 2; ++i) {
        if (h[i] == e[i])
            continue;
        const qint64 frame = i / 2;
        const bool inRamp = std::any_of(ramps.begin(), ramps.end(), [frame](const auto &w) {
            return frame >= w.first && frame < w.second;
        });
        if (!inRamp || std::abs(int(h[i])) > std::abs(int(e[i])) || (h[i] != 0 && (h[i] < 0) != (e[i] < 0))) {
            qWarning() << "frame" << frame << "heard" << h[i] << "expected" << e[i];
            return false;
        }
    }
    return true;
}

// The largest sample-to-sample step in one channel of an interleaved stream.
int largestStep(const QByteArray &pcm, int channels, int channel)
{
    const auto *s = reinterpret_cast<const qint16 *>(pcm.constData());
    const qint64 frames = pcm.size() / 2 / channels;
    int largest = 0;
    for (qint64 f = 1; f < frames; ++f)
        largest = qMax(largest, std::abs(int(s[f * channels + channel]) - int(s[(f - 1) * channels + channel])));
    return largest;
}

} // namespace

class TestAudioPlayer : public QObject
{
    Q_OBJECT

private slots:
    void emptyPlayerDoesNothing()
    {
        ManualClock clock;
        AudioPlayer player(&clock);
        QCOMPARE(player.isPlaying(), false);
        QCOMPARE(player.currentTime(), 0.0);
        QCOMPARE(player.duration(), 0.0);
        QCOMPARE(player.prepareToPlay(), false);
        QCOMPARE(player.play(), false);
        QCOMPARE(player.isPlaying(), false);
        player.setCurrentTime(5);
        QCOMPARE(player.currentTime(), 0.0);
        player.pause();
        QCOMPARE(player.isPlaying(), false);
    }

    void unplayableFilesAreErrors_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing") << fixture("no-such-file.mp3");
        QTest::newRow("empty") << fixture("empty.mp3");
        QTest::newRow("text") << fixture("text.mp3");
        QTest::newRow("random bytes") << fixture("noise-bytes.mp3");
        QTest::newRow("cut inside the first frame") << fixture("truncated.mp3");
        QTest::newRow("folder") << QStringLiteral(HV_FIXTURES);
    }

    void unplayableFilesAreErrors()
    {
        ManualClock clock;
        QFETCH(QString, path);
        QString error;
        const auto player = AudioPlayer::open(path, &error, &clock);
        QVERIFY(!player);
        QVERIFY2(error.contains(QFileInfo(path).fileName()), qPrintable(error));
    }

    // With the encoder's tag, gapless decoding gives back exactly the
    // synthesised length: no delay at the start, no padding at the end.
    void decodesExactlyTheEncodedLength_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<qint64>("frames");
        QTest::newRow("stereo 44.1 kHz, 1.3 s") << fixture("tone.mp3") << 44100 << 2 << qint64(57330);
        QTest::newRow("mono 22.05 kHz, 0.5 s") << fixture("mono.mp3") << 22050 << 1 << qint64(11025);
        QTest::newRow("stereo 44.1 kHz, 60 s") << fixture("long.mp3") << 44100 << 2 << qint64(2646000);
    }

    void decodesExactlyTheEncodedLength()
    {
        ManualClock clock;
        QFETCH(QString, path);
        QFETCH(int, rate);
        QFETCH(int, channels);
        QFETCH(qint64, frames);
        PcmFormat format;
        const QByteArray pcm = decodeWhole(path, &format);
        QCOMPARE(format.sampleRate(), rate);
        QCOMPARE(format.channelCount(), channels);
        QCOMPARE(pcm.size() / format.bytesPerFrame(), frames);

        QString error;
        const auto player = AudioPlayer::open(path, &error, &clock);
        QVERIFY2(player, qPrintable(error));
        QCOMPARE(player->duration(), double(frames) / rate);
        QCOMPARE(player->isPlaying(), false);
        QCOMPARE(player->currentTime(), 0.0);
        QCOMPARE(player->numberOfLoops(), 0);
    }

    // n loops play the sound n + 1 times back to back, sample for sample,
    // then the player stops and rewinds.
    void loopsAreSampleExact_data()
    {
        QTest::addColumn<int>("loops");
        QTest::newRow("once") << 0;
        QTest::newRow("one repeat") << 1;
        QTest::newRow("three times") << 2;
    }

    void loopsAreSampleExact()
    {
        ManualClock clock;
        QFETCH(int, loops);
        const QByteArray once = decodeWhole(fixture("tone.mp3"));
        CaptureDevice device;
        QString error;
        auto player = AudioPlayer::open(fixture("tone.mp3"), &error, &clock, device.factory());
        QVERIFY2(player, qPrintable(error));
        player->setNumberOfLoops(loops);
        QSignalSpy playing(player.get(), &AudioPlayer::playingChanged);
        QVERIFY(player->play());
        QVERIFY(player->isPlaying());

        QVERIFY(device.playToTheEnd());
        QCOMPARE(device.captured().size(), once.size() * (loops + 1));
        QVERIFY(heardAs(device.captured(), repeated(once, loops + 1)));
        QTRY_COMPARE(player->isPlaying(), false);
        QCOMPARE(playing.count(), 2);
        QCOMPARE(player->currentTime(), 0.0);
    }

    // Forever: the stream is the sound repeated without a gap, and the
    // position wraps with it.
    void foreverWrapsWithoutAGap()
    {
        ManualClock clock;
        PcmFormat format;
        const QByteArray once = decodeWhole(fixture("tone.mp3"), &format);
        const qint64 length = once.size() / format.bytesPerFrame();
        CaptureDevice device;
        auto player = openTone(device, &clock);
        QVERIFY(player);
        player->setNumberOfLoops(-1);
        QVERIFY(player->play());
        const qint64 target = length * 3 + length / 4;
        QVERIFY(device.playFrames(target));
        QVERIFY(heardAs(device.captured(), repeated(once, 4).left(target * format.bytesPerFrame())));
        QVERIFY(player->isPlaying());
        QCOMPARE(player->currentTime(), double(length / 4) / format.sampleRate());
    }

    // Pausing keeps the place where it was asked; only the ramp to silence
    // is heard after it, and playing again goes on from that same sample.
    void pauseAndPlayContinueSeamlessly()
    {
        ManualClock clock;
        const QByteArray once = decodeWhole(fixture("tone.mp3"));
        CaptureDevice device;
        auto player = openTone(device, &clock);
        QVERIFY(player);
        QVERIFY(player->play());
        QVERIFY(device.playFrames(10000));
        player->pause();
        QVERIFY(!player->isPlaying());
        QCOMPARE(player->currentTime(), 10000.0 / 44100);
        QCOMPARE(device.play(1000), Ramp);
        QCOMPARE(device.play(100), qint64(0)); // nothing more comes out while paused
        QCOMPARE(player->currentTime(), 10000.0 / 44100);
        // The ramped-down run is let go at the limit.
        clock.advance(AudioPlayer::FadeOutLimitMs);
        QVERIFY(!device.hasRunningOutput());
        player->pause();
        QCOMPARE(player->currentTime(), 10000.0 / 44100);

        QVERIFY(player->play());
        QVERIFY(player->play()); // already playing: nothing changes
        QCOMPARE(device.outputsMade(), 2);
        QVERIFY(device.playToTheEnd());
        QVERIFY(heardAs(device.captured(), once.left((10000 + Ramp) * 4) + once.mid(10000 * 4),
                        {{0, Ramp}, {10000, 10000 + Ramp}, {10000 + Ramp, 10000 + 2 * Ramp}}));
    }

    // Pausing mid-wave and playing again, or jumping while playing: the ramps
    // make no step larger than the sound's own largest, where a cut to zero
    // (or from one place of the wave to another) would be a click.
    void pauseResumeAndSeekMakeNoClick_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<qint64>("at");
        QTest::addColumn<qint64>("seekTo"); // negative: pause, then play
        QTest::newRow("pause: tone, near its loudest") << QStringLiteral("tone.mp3") << qint64(30000) << qint64(-1);
        QTest::newRow("pause: tone, early") << QStringLiteral("tone.mp3") << qint64(4321) << qint64(-1);
        QTest::newRow("pause: noise") << QStringLiteral("long.mp3") << qint64(44100) << qint64(-1);
        QTest::newRow("seek: tone, back") << QStringLiteral("tone.mp3") << qint64(30000) << qint64(4321);
        QTest::newRow("seek: tone, forward") << QStringLiteral("tone.mp3") << qint64(4321) << qint64(30011);
        QTest::newRow("seek: noise") << QStringLiteral("long.mp3") << qint64(44100) << qint64(100000);
    }

    void pauseResumeAndSeekMakeNoClick()
    {
        ManualClock clock;
        QFETCH(QString, file);
        QFETCH(qint64, at);
        QFETCH(qint64, seekTo);
        PcmFormat format;
        const QByteArray once = decodeWhole(fixture(qPrintable(file)), &format);
        const int channels = format.channelCount();
        CaptureDevice device;
        QString error;
        auto player = AudioPlayer::open(fixture(qPrintable(file)), &error, &clock, device.factory());
        QVERIFY2(player, qPrintable(error));
        QVERIFY(player->play());
        QVERIFY(device.playFrames(at));
        if (seekTo < 0) {
            player->pause();
            QVERIFY(device.play(10000) > 0);
            QVERIFY(player->play());
        } else {
            player->setCurrentTime(double(seekTo) / format.sampleRate());
        }
        QVERIFY(device.playFrames(4410));
        const QByteArray around = device.captured().mid((at - 2000) * format.bytesPerFrame());
        for (int c = 0; c < channels; ++c) {
            const int own = largestStep(once, channels, c);
            const int heard = largestStep(around, channels, c);
            qInfo() << file << "channel" << c << "largest step: sound" << own << "around the change" << heard;
            QVERIFY2(heard <= own, qPrintable(QStringLiteral("%1 > %2").arg(heard).arg(own)));
        }
        // Without the ramps the change would step by this much.
        const auto *s = reinterpret_cast<const qint16 *>(once.constData());
        const int after = seekTo < 0 ? 0 : s[seekTo * channels];
        qInfo() << "a cut there would step by" << std::abs(int(s[(at - 1) * channels]) - after);
    }

    void seekingMovesTheNextSample_data()
    {
        QTest::addColumn<bool>("whilePlaying");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<qint64>("frame");
        // Whether the background decoder has finished before the seek: a place
        // at the very end must read the same either way.
        QTest::newRow("paused, middle") << false << 0.5 << qint64(22050);
        QTest::newRow("playing, middle") << true << 0.5 << qint64(22050);
        QTest::newRow("paused, before the start") << false << -3.0 << qint64(0);
        QTest::newRow("playing, past the end") << true << 99.0 << qint64(57330);
    }

    void seekingMovesTheNextSample()
    {
        ManualClock clock;
        QFETCH(bool, whilePlaying);
        QFETCH(double, seconds);
        QFETCH(qint64, frame);
        const QByteArray once = decodeWhole(fixture("tone.mp3"));
        CaptureDevice device;
        QString error;
        auto player = AudioPlayer::open(fixture("tone.mp3"), &error, &clock, device.factory());
        QVERIFY2(player, qPrintable(error));
        player->setNumberOfLoops(1);
        if (whilePlaying) {
            QVERIFY(player->play());
            QVERIFY(device.playFrames(1000));
        }
        QSignalSpy timeChanged(player.get(), &AudioPlayer::currentTimeChanged);
        player->setCurrentTime(seconds);
        QCOMPARE(timeChanged.count(), 1);
        QCOMPARE(player->currentTime(), double(frame) / 44100);
        if (!whilePlaying)
            QVERIFY(player->play());
        const QByteArray before = device.captured();
        // The rest of this pass, then the one repeat. While playing, the old
        // place first fades out over one ramp: mixed into the new place's
        // first frames, or before them while the decoder has not reached it;
        // then it is let go at the limit.
        if (whilePlaying) {
            QVERIFY(device.playFrames(Ramp));
            clock.advance(AudioPlayer::FadeOutLimitMs);
        }
        QVERIFY(device.playToTheEnd());
        const QByteArray expected = once.mid(frame * 4) + once;
        if (whilePlaying) {
            const QByteArray heard = device.captured().mid(before.size());
            QVERIFY(heard.size() >= expected.size() && heard.size() <= expected.size() + Ramp * 4);
            QVERIFY(heardAs(heard.right(expected.size() - Ramp * 4), expected.mid(Ramp * 4), {}));
        } else {
            QVERIFY(heardAs(device.captured().mid(before.size()), expected));
        }
    }

    // Turning on endless looping during the last pass keeps it going.
    void loopCountCanChangeWhilePlaying()
    {
        ManualClock clock;
        const QByteArray once = decodeWhole(fixture("tone.mp3"));
        CaptureDevice device;
        auto player = openTone(device, &clock);
        QVERIFY(player);
        QVERIFY(player->play());
        QVERIFY(device.playFrames(20000));
        QSignalSpy loopsChanged(player.get(), &AudioPlayer::numberOfLoopsChanged);
        player->setNumberOfLoops(-1);
        QCOMPARE(loopsChanged.count(), 1);
        QVERIFY(device.playFrames(once.size() / 4 * 2));
        QVERIFY(player->isPlaying());
        QVERIFY(heardAs(device.captured(), repeated(once, 3).left(device.captured().size())));
    }

    // The sound is decoded while it plays, a few seconds ahead of the
    // reader at most, and what is heard is the whole sound.
    void playsWhileTheRestDecodes()
    {
        ManualClock clock;
        const QByteArray once = decodeWhole(fixture("long.mp3"));
        CaptureDevice device;
        QString error;
        auto player = AudioPlayer::open(fixture("long.mp3"), &error, &clock, device.factory());
        QVERIFY(player);
        QVERIFY(player->play());
        QVERIFY(device.playFrames(4410));
        QVERIFY(device.playToTheEnd());
        QVERIFY(heardAs(device.captured(), once));
    }

    // A sound compiled into the program is read where it lies, and what the
    // decoder has read of it is given back as it goes: while it plays only
    // the pages being decoded count in the program's memory, and none once
    // its player is gone, so playing every sound in turn keeps none of them.
    void aSoundInTheProgramIsGivenBackAsItIsRead()
    {
        const QString path = AssetCatalog::audioPath(QStringLiteral("Rain"));
        if (!path.startsWith(u':'))
            QSKIP("this build installs its sounds as files");
        bool inProgram = false;
        const QByteArray bytes = AudioPlayer::readEncoded(path, nullptr, &inProgram);
        QVERIFY(inProgram);
        QVERIFY(presentPages(bytes.constData(), bytes.size()) >= 0);
        const qint64 total = bytes.size() / qint64(sysconf(_SC_PAGESIZE));

        // What the player is heard against; its own reading of the file is
        // given back, so only the player's pages count below.
        const QByteArray once = decodeWhole(path);
        releaseProgramPages(bytes.constData(), bytes.size());

        ManualClock clock;
        CaptureDevice device;
        QString error;
        auto player = AudioPlayer::open(path, &error, &clock, device.factory());
        QVERIFY2(player, qPrintable(error));
        player->setNumberOfLoops(-1);
        QVERIFY(player->play());
        // Once round the loop and on: opening read the whole file, every
        // piece of it has been decoded since, and the loop went back to its
        // start.
        const qint64 loop = once.size() / 4;
        qint64 mostPresent = 0;
        for (qint64 played = 0; played < loop + 10 * 44100; played += 44100) {
            QVERIFY(device.playFrames(44100));
            mostPresent = qMax(mostPresent, presentPages(bytes.constData(), bytes.size()));
        }
        QVERIFY(heardAs(device.captured().left(once.size()), once));
        // Only what was read since the last step given back (a fifth of
        // this file) and what the kernel maps around a page it reads in:
        // under a third (before, opening left all of it resident).
        QVERIFY2(mostPresent < total / 3, qPrintable(QStringLiteral("%1 of %2 pages").arg(mostPresent).arg(total)));
        player.reset();
        const qint64 after = presentPages(bytes.constData(), bytes.size());
        // At most a page at each end of every step given back.
        QVERIFY2(after <= 2 * (total / 64 + 2), qPrintable(QStringLiteral("%1 of %2 pages still resident").arg(after).arg(total)));
    }

    // When the device goes away mid-sound, the player goes on against the
    // clock from where it was, and the next play uses a device again.
    void lostDeviceFallsBackToTheClock()
    {
        ManualClock clock;
        CaptureDevice device;
        QString error;
        auto player = AudioPlayer::open(fixture("long.mp3"), &error, &clock, device.factory());
        QVERIFY(player);
        player->setNumberOfLoops(-1);
        QVERIFY(player->play());
        QVERIFY(device.playFrames(44100));
        device.fail();
        QCoreApplication::processEvents(); // the player hears of it
        clock.advance(100);
        QVERIFY(player->currentTime() > 1.05);
        QVERIFY(player->isPlaying());
        QCOMPARE(device.outputsMade(), 1);
        player->pause();
        const double pausedAt = player->currentTime();
        QVERIFY(pausedAt > 1.05 && pausedAt < 30);
        QVERIFY(player->play());
        QCOMPARE(device.outputsMade(), 2);
        QVERIFY(device.hasRunningOutput());
    }

    // When the device comes back, a sound that was playing is heard again by
    // itself, going on from the place the clock reached.
    void aDeviceThatComesBackPlaysAgainByItself()
    {
        ManualClock clock;
        CaptureDevice device;
        QString error;
        auto player = AudioPlayer::open(fixture("long.mp3"), &error, &clock, device.factory());
        QVERIFY(player);
        player->setNumberOfLoops(-1);
        QVERIFY(player->play());
        QVERIFY(device.playFrames(44100));
        device.fail();
        QVERIFY(!device.hasRunningOutput());
        QCoreApplication::processEvents(); // the player hears of it
        // The player tries the device again every couple of seconds.
        clock.advance(AudioPlayer::ServerRetryMs - 1);
        QVERIFY(!device.hasRunningOutput());
        clock.advance(1);
        QVERIFY(device.hasRunningOutput());
        QCOMPARE(device.outputsMade(), 2);
        QVERIFY(player->isPlaying());
        const double resumedAt = player->currentTime();
        QVERIFY2(resumedAt > 1.5 && resumedAt < 10, qPrintable(QString::number(resumedAt)));
        QVERIFY(device.playFrames(22050));
        QCOMPARE(player->currentTime(), resumedAt + 0.5);
    }

    // Decoded while it plays, through a ring a few seconds long that wraps
    // many times: across many loop boundaries, from the start or from the
    // middle, the stream is the whole-file decode repeated, sample for sample.
    void streamingAcrossManyLoopsEqualsTheWholeDecode_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("loops");
        QTest::addColumn<double>("from");
        QTest::newRow("tone, 40 passes") << QStringLiteral("tone.mp3") << 39 << 0.0;
        QTest::newRow("tone, from the middle, 20 passes") << QStringLiteral("tone.mp3") << 19 << 0.65;
        QTest::newRow("mono 22.05 kHz, 60 passes") << QStringLiteral("mono.mp3") << 59 << 0.0;
        QTest::newRow("60-s noise, 3 passes") << QStringLiteral("long.mp3") << 2 << 0.0;
    }

    void streamingAcrossManyLoopsEqualsTheWholeDecode()
    {
        QFETCH(QString, file);
        QFETCH(int, loops);
        QFETCH(double, from);
        ManualClock clock;
        PcmFormat format;
        const QByteArray once = decodeWhole(fixture(qPrintable(file)), &format);
        QVERIFY(!once.isEmpty());
        CaptureDevice device;
        QString error;
        auto player = AudioPlayer::open(fixture(qPrintable(file)), &error, &clock, device.factory());
        QVERIFY2(player, qPrintable(error));
        player->setNumberOfLoops(loops);
        player->setCurrentTime(from);
        const qint64 start = std::llround(from * format.sampleRate()) * format.bytesPerFrame();
        QVERIFY(player->play());
        QVERIFY(device.playToTheEnd());
        const QByteArray expected = once.mid(start) + repeated(once, loops);
        QCOMPARE(device.captured().size(), expected.size());
        const qint64 ramp = PlaybackCursor::rampFrames(format.sampleRate()) * format.bytesPerFrame();
        // Past the first ramp, every byte is the same.
        QVERIFY(device.captured().mid(ramp) == expected.mid(ramp));
    }

    // A decoder that falls behind never holds the output: a read takes what
    // is there (a device plays silence for the rest) and comes back at
    // once; the log says so once; when the decoder catches up the sound
    // goes on from where it was, nothing lost and nothing twice.
    void aSlowDecoderNeverStallsTheOutput()
    {
        ManualClock clock;
        const QByteArray once = decodeWhole(fixture("long.mp3"));
        CaptureDevice device;
        QString error;
        auto player = AudioPlayer::open(fixture("long.mp3"), &error, &clock, device.factory());
        QVERIFY(player);
        QVERIFY(player->play());
        // The ring full once: from here on, a short read is a fall behind.
        QTest::qWait(300);
        QVERIFY(device.playFrames(44100));

        QStringList warnings;
        static QStringList *sink = nullptr;
        sink = &warnings;
        const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &,
                                                                    const QString &message) {
            if (type == QtWarningMsg && sink)
                sink->append(message);
        });
        DecodeStream::slowDownForTests(std::chrono::milliseconds(50));
        // Read far past what is decoded: each read returns at once, short.
        qint64 got = 0;
        int shortReads = 0;
        for (int i = 0; i < 400; ++i) {
            const qint64 frames = device.play(4410);
            got += frames;
            shortReads += frames < 4410;
        }
        QVERIFY(shortReads > 0);
        DecodeStream::slowDownForTests({});
        QVERIFY(device.playFrames(44100 * 3));
        qInstallMessageHandler(previous);
        sink = nullptr;
        QCOMPARE(warnings.count(u"the decoder fell behind the output: that sound is silent until it catches up"_qs), 1);
        QVERIFY(heardAs(device.captured(), once.left(device.captured().size())));
    }

    // The position's one-second updates tick only while the player plays
    // and somebody listens for them; the last listener gone, the next tick
    // is the last.
    void positionUpdatesTickOnlyWhileWatched()
    {
        ManualClock clock;
        CaptureDevice device;
        auto player = openTone(device, &clock);
        QVERIFY(player);
        player->setNumberOfLoops(-1);
        QVERIFY(player->play());
        QCOMPARE(clock.activeTimers(), 0); // playing, nobody watching
        {
            QSignalSpy updates(player.get(), &AudioPlayer::currentTimeChanged);
            QCOMPARE(clock.activeTimers(), 1);
            clock.advance(AudioPlayer::TimeNotifyMs * 2);
            QCOMPARE(updates.count(), 2);
            player->pause();
            QCOMPARE(clock.activeTimers(), 1); // only the pause's ramp limit
            clock.advance(AudioPlayer::FadeOutLimitMs);
            QCOMPARE(clock.activeTimers(), 0);
            QVERIFY(player->play());
            QCOMPARE(clock.activeTimers(), 1);
        }
        clock.advance(AudioPlayer::TimeNotifyMs);
        QCOMPARE(clock.activeTimers(), 0);
        QVERIFY(player->isPlaying());
    }

    // Without a device, the clock drives position and the end of the sound;
    // like a device, it stands still while the machine is suspended.
    void clockOutputKeepsTime()
    {
        ManualClock clock;
        QString error;
        auto player = AudioPlayer::open(
            fixture("mono.mp3"), &error, &clock,
            [&clock](const PcmFormat &format) { return std::make_unique<ClockOutput>(format, &clock); });
        QVERIFY(player);
        QVERIFY(player->play());
        clock.advance(200);
        QCOMPARE(player->currentTime(), 0.2);
        QVERIFY(player->isPlaying());
        clock.suspend(60 * 1000);
        QCOMPARE(player->currentTime(), 0.2);
        clock.advance(280);
        QCOMPARE(player->currentTime(), 0.48);
        QVERIFY(player->isPlaying());
        clock.advance(20); // the sound is half a second long
        QTRY_VERIFY(!player->isPlaying());
        QCOMPARE(player->currentTime(), 0.0);
    }
};

QTEST_GUILESS_MAIN(TestAudioPlayer)
#include "test_audioplayer.moc"
