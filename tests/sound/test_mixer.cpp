// SPDX-License-Identifier: GPL-3.0-or-later
// The mixer: several players through one output, each at its own level,
// with ramps where a voice joins, changes level or leaves. Real decoder,
// real files, the capture device as the one output.

#include <QtTest>

#include "captureoutput.h"
#include "platform/base/manualclock.h"
#include "sound/audioplayer.h"
#include "sound/bedshuffle.h"
#include "sound/decodestream.h"
#include "sound/leveldrift.h"
#include "sound/mixer.h"
#include "sound/playbackcursor.h"

#include <algorithm>
#include <cmath>

namespace {

QString fixture(const QString &name)
{
    return QStringLiteral(HV_FIXTURES "/") + name;
}

// One voice's stereo samples from `from` on, looping, at a level, as the
// player's gain stage makes them.
std::vector<int> voice(const QByteArray &once, qint64 from, qint64 frames, double level)
{
    const auto *s = reinterpret_cast<const qint16 *>(once.constData());
    const qint64 length = once.size() / 4;
    std::vector<int> out(size_t(frames * 2));
    for (qint64 f = 0; f < frames; ++f) {
        for (int c = 0; c < 2; ++c)
            out[size_t(f * 2 + c)] = int(std::lround(s[((from + f) % length) * 2 + c] * level));
    }
    return out;
}

std::vector<int> samples(const QByteArray &pcm, qint64 fromFrame = 0)
{
    const auto *s = reinterpret_cast<const qint16 *>(pcm.constData());
    return std::vector<int>(s + fromFrame * 2, s + pcm.size() / 2);
}

int largestStep(const std::vector<int> &stereo)
{
    int largest = 0;
    for (size_t i = 2; i < stereo.size(); ++i)
        largest = std::max(largest, std::abs(stereo[i] - stereo[i - 2]));
    return largest;
}

double rms(const std::vector<int> &stereo, size_t from, size_t to)
{
    double sum = 0;
    for (size_t i = from; i < to; ++i)
        sum += double(stereo[i]) * stereo[i];
    return std::sqrt(sum / double(to - from));
}

// Players on one mixer that plays into the capture device.
struct Rig
{
    ManualClock clock;
    CaptureDevice device;
    Mixer mixer{device.factory()};

    std::unique_ptr<AudioPlayer> open(const QString &file, double level)
    {
        QString error;
        auto player = AudioPlayer::open(fixture(file), &error, &clock, mixer.factory());
        if (player) {
            player->setNumberOfLoops(-1);
            player->setLevel(level);
        }
        return player;
    }
};

// Stands in for a sound server's stream: reads far ahead of what is heard,
// and on a change drops what it holds past the frame heard and reads again
// from there, as the server's output does (without timing of its own: the
// test says what is heard and how far to read).
class QueueingOutput : public AudioOutput
{
public:
    bool start(AudioSource *source) override
    {
        m_source = source;
        return true;
    }
    void stop() override { m_source = nullptr; }
    void fadeOut() override
    {
        if (dropToHeard())
            m_source->fadeOut(m_heard);
    }
    void rerender() override
    {
        if (dropToHeard())
            m_source->rewindTo(m_heard);
    }
    qint64 playedFrames() const override { return m_heard; }
    qint64 leadFrames() const override { return m_lead; }
    void holdAtMost(qint64 frames) { m_lead = frames; }

    // Reads until `frames` frames are queued in all; false if they did not
    // come (the decoders are waited for, as a server's stream waits).
    bool queueUpTo(qint64 frames)
    {
        return QTest::qWaitFor([&] {
            while (m_source && m_pcm.size() / 4 < frames) {
                QByteArray piece(int(frames - m_pcm.size() / 4) * 4, Qt::Uninitialized);
                const qint64 got = m_source->read(piece.data(), qint64(piece.size()) / 4);
                if (got == 0)
                    return false;
                m_pcm.append(piece.constData(), got * 4);
            }
            return true;
        });
    }
    // Reads whatever comes until the source has ended.
    bool readOut()
    {
        return QTest::qWaitFor([&] {
            QByteArray piece(44100 * 4, Qt::Uninitialized);
            for (qint64 got = 0; m_source && (got = m_source->read(piece.data(), 44100)) > 0;)
                m_pcm.append(piece.constData(), got * 4);
            return !m_source || m_source->atEnd();
        });
    }
    void hearUpTo(qint64 frame) { m_heard = frame; }
    QByteArray queued() const { return m_pcm; }

private:
    bool dropToHeard()
    {
        if (!m_source)
            return false;
        m_pcm.truncate(m_heard * 4);
        return true;
    }

    AudioSource *m_source = nullptr;
    QByteArray m_pcm;
    qint64 m_heard = 0;
    qint64 m_lead = 0;
};

// Players on one mixer that plays into a queueing output holding `lead`
// frames ahead (0: none, and the mix is made as it reads).
struct QueueingRig
{
    explicit QueueingRig(qint64 lead)
        : mixer([this, lead](const PcmFormat &) {
            auto made = std::make_unique<QueueingOutput>();
            made->holdAtMost(lead);
            output = made.get();
            return std::unique_ptr<AudioOutput>(std::move(made));
        })
    {
    }

    // Looping, as a bed.
    std::unique_ptr<AudioPlayer> open(const QString &file, Mixer::Entry entry = Mixer::Entry::Faded)
    {
        QString error;
        auto player = AudioPlayer::open(fixture(file), &error, &clock, mixer.factory(entry));
        if (player && entry == Mixer::Entry::Faded)
            player->setNumberOfLoops(-1);
        return player;
    }

    ManualClock clock;
    QueueingOutput *output = nullptr;
    Mixer mixer;
};

// Long enough for a worker to have filled its ring: what a test reads from
// then on is all decoded.
void letTheDecodersStart()
{
    QTest::qWait(300);
}

} // namespace

class TestMixer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("hushvale.*.debug=false")); }

    // What an output drops unheard after a change of level is read again
    // exactly as it was first read: the ramp from the level heard there to
    // the new one, never a step from the new level already reached ahead.
    void readingAgainRampsTheLevelAgain_data()
    {
        QTest::addColumn<qint64>("backTo"); // frames after the change was met; negative: before it
        QTest::newRow("back to where the change was met") << qint64(0);
        QTest::newRow("back before it") << qint64(-300);
        QTest::newRow("back into the ramp") << qint64(100);
    }

    void readingAgainRampsTheLevelAgain()
    {
        QFETCH(qint64, backTo);
        ManualClock clock;
        const QByteArray encoded = AudioPlayer::readEncoded(fixture(QStringLiteral("long.mp3")), nullptr);
        QString error;
        auto player = AudioPlayer::open(fixture(QStringLiteral("long.mp3")), &error, &clock);
        QVERIFY(player);
        PlaybackCursor cursor(encoded, PcmFormat(44100, 2), qint64(player->duration() * 44100), 0, 0);
        letTheDecodersStart();
        const auto readFrames = [&cursor](qint64 frames) {
            QByteArray out(int(frames * 4), Qt::Uninitialized);
            qint64 got = 0;
            while (got < frames)
                got += cursor.read(out.data() + got * 4, frames - got);
            return samples(out);
        };
        const std::vector<int> before = readFrames(2000); // past the first ramp, at full level
        cursor.setLevel(0.25);
        const std::vector<int> first = readFrames(3000);
        cursor.rewindTo(2000 + backTo);
        const std::vector<int> again = readFrames(1000);
        // What is heard: the first reading up to where it was dropped, then
        // the second; it must be the first reading all along, as if nothing
        // had been dropped, where the drop came at or after the change.
        std::vector<int> heard(before);
        if (backTo < 0)
            heard.resize(size_t(2000 + backTo) * 2);
        else
            heard.insert(heard.end(), first.begin(), first.begin() + backTo * 2);
        heard.insert(heard.end(), again.begin(), again.end());
        if (backTo >= 0) {
            std::vector<int> undropped(before);
            undropped.insert(undropped.end(), first.begin(), first.end());
            undropped.resize(heard.size());
            QVERIFY(heard == undropped);
        } else {
            // Dropped before the change: the ramp starts where reading
            // starts again, from full level, one step a frame.
            const std::vector<int> plain = voice(decodeWhole(fixture(QStringLiteral("long.mp3"))), 2000 + backTo, 1000, 1.0);
            const double step = 1.0 / double(PlaybackCursor::rampFrames(44100));
            double level = 1.0;
            for (size_t f = 0; f < 1000; ++f) {
                level = std::max(0.25, level - step);
                QCOMPARE(again[f * 2], int(std::lround(plain[f * 2] * level)));
            }
        }
    }

    // A placed event: panned at equal power (a side gets all of it, the
    // middle 1/sqrt(2) each) and, far away, duller through its low-pass.
    void placementPansAndDulls_data()
    {
        QTest::addColumn<double>("pan");
        QTest::addColumn<double>("lowpassHz");
        QTest::addColumn<double>("leftShare");  // of the unplaced sound's RMS
        QTest::addColumn<double>("rightShare");
        QTest::newRow("hard left") << -1.0 << 0.0 << 1.0 << 0.0;
        QTest::newRow("hard right") << 1.0 << 0.0 << 0.0 << 1.0;
        QTest::newRow("middle") << 0.0 << 0.0 << M_SQRT1_2 << M_SQRT1_2;
        // The tone sweeps 200-2000 Hz: a 150 Hz low-pass takes most of it.
        QTest::newRow("middle, far") << 0.0 << 150.0 << 0.25 << 0.25;
    }

    void placementPansAndDulls()
    {
        QFETCH(double, pan);
        QFETCH(double, lowpassHz);
        QFETCH(double, leftShare);
        QFETCH(double, rightShare);
        Rig rig;
        auto player = rig.open(QStringLiteral("tone.mp3"), 1.0);
        QVERIFY(player);
        player->setNumberOfLoops(0);
        player->setPlacement(pan, lowpassHz);
        QVERIFY(player->play());
        letTheDecodersStart();
        QVERIFY(rig.device.playFrames(44100));
        const std::vector<int> heard = samples(rig.device.captured());
        const std::vector<int> plain = voice(decodeWhole(fixture(QStringLiteral("tone.mp3"))), 0, 44100, 1.0);
        std::vector<int> left, right, plainLeft;
        for (size_t i = 0; i + 1 < heard.size(); i += 2) {
            left.push_back(heard[i]);
            right.push_back(heard[i + 1]);
            plainLeft.push_back(plain[i]);
        }
        const double unplaced = rms(plainLeft, 0, plainLeft.size());
        const auto near = [](double value, double wanted) {
            // Within 2 % of full level, or under a quarter of it when the
            // low-pass is asked to take most of the sound away (not all).
            return wanted == 0.25 ? value < wanted && value > 0.02 : std::abs(value - wanted) < 0.02;
        };
        const double l = rms(left, 0, left.size()) / unplaced;
        const double r = rms(right, 0, right.size()) / unplaced;
        QVERIFY2(near(l, leftShare), qPrintable(QString::number(l)));
        QVERIFY2(near(r, rightShare), qPrintable(QString::number(r)));
    }

    // Voices started together: one output, and what it plays is the sum of
    // each voice at its level, sample for sample (past the first ramp),
    // clipped where the sum leaves 16 bits.
    void theOutputIsTheSumOfTheVoices_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QList<double>>("levels");
        QTest::newRow("one voice") << QStringList{"tone.mp3"} << QList<double>{1.0};
        QTest::newRow("one voice, quiet") << QStringList{"long.mp3"} << QList<double>{0.3};
        QTest::newRow("two at half") << QStringList{"tone.mp3", "long.mp3"} << QList<double>{0.5, 0.5};
        QTest::newRow("three, full, clipping") << QStringList{"tone.mp3", "long.mp3", "bed-7s.mp3"}
                                               << QList<double>{1.0, 1.0, 1.0};
        QTest::newRow("one silent of three") << QStringList{"tone.mp3", "long.mp3", "bed-11s.mp3"}
                                             << QList<double>{0.8, 0.0, 0.6};
    }

    void theOutputIsTheSumOfTheVoices()
    {
        QFETCH(QStringList, files);
        QFETCH(QList<double>, levels);
        Rig rig;
        std::vector<std::unique_ptr<AudioPlayer>> players;
        for (qsizetype i = 0; i < files.size(); ++i) {
            players.push_back(rig.open(files[i], levels[i]));
            QVERIFY(players.back());
            QVERIFY(players.back()->play());
        }
        QCOMPARE(rig.device.outputsMade(), 1);
        QCOMPARE(rig.mixer.channels(), int(files.size()));
        letTheDecodersStart();
        const qint64 frames = 44100 * 3; // over the tone's loop seam twice
        QVERIFY(rig.device.playFrames(frames));

        std::vector<int> expected(size_t(frames * 2), 0);
        for (qsizetype i = 0; i < files.size(); ++i) {
            const std::vector<int> one = voice(decodeWhole(fixture(files[i])), 0, frames, levels[i]);
            for (size_t k = 0; k < expected.size(); ++k)
                expected[k] += one[k];
        }
        for (int &sample : expected)
            sample = std::clamp(sample, -32768, 32767);
        const qint64 ramp = PlaybackCursor::rampFrames(44100);
        const std::vector<int> heard = samples(rig.device.captured());
        QCOMPARE(heard.size(), expected.size());
        QVERIFY(std::equal(heard.begin() + ramp * 2, heard.end(), expected.begin() + ramp * 2));
        for (const auto &player : players)
            QVERIFY(player->currentTime() > 0);
    }

    // A voice started while another plays fades in over about a second:
    // quiet at first, full after, never a step the sound does not make;
    // the voice already playing goes on untouched.
    void aVoiceThatJoinsFadesIn()
    {
        Rig rig;
        auto first = rig.open(QStringLiteral("long.mp3"), 0.5);
        QVERIFY(first && first->play());
        letTheDecodersStart();
        const qint64 before = 44100;
        QVERIFY(rig.device.playFrames(before));

        auto second = rig.open(QStringLiteral("tone.mp3"), 1.0);
        QVERIFY(second && second->play());
        QCOMPARE(rig.device.outputsMade(), 1); // the same output
        letTheDecodersStart();
        const qint64 after = 44100 * 2;
        QVERIFY(rig.device.playFrames(after));

        const std::vector<int> heard = samples(rig.device.captured(), before);
        const std::vector<int> firstOnly = voice(decodeWhole(fixture(QStringLiteral("long.mp3"))), before, after, 0.5);
        const std::vector<int> joined = voice(decodeWhole(fixture(QStringLiteral("tone.mp3"))), 0, after, 1.0);
        std::vector<int> added(heard.size());
        for (size_t k = 0; k < heard.size(); ++k)
            added[k] = heard[k] - firstOnly[k];
        const size_t second_ = 44100 * 2;
        const size_t tenth = second_ / 10;
        // Quieter in the first tenth of a second than near its end, and the
        // same as the sound itself once the second is over.
        QVERIFY(rms(added, 0, tenth) < 0.15 * rms(joined, 0, tenth));
        QVERIFY(rms(added, 9 * tenth, second_) > 0.8 * rms(joined, 9 * tenth, second_));
        QVERIFY(std::equal(added.begin() + second_ + 2, added.end(), joined.begin() + second_ + 2));
        for (size_t k = 0; k < second_; ++k)
            QVERIFY(std::abs(added[k]) <= std::abs(joined[k]) + 1);
        std::vector<int> ideal(heard.size());
        for (size_t k = 0; k < heard.size(); ++k)
            ideal[k] = firstOnly[k] + joined[k];
        QVERIFY(largestStep(heard) <= largestStep(ideal));
    }

    // A voice that comes while the only other ramps out (a main voice
    // resumed or replaced) is no voice joining: it starts as a sound alone
    // does, at its level within the short ramp, not over a second.
    void aVoiceAfterAPauseStartsAtOnce()
    {
        Rig rig;
        auto first = rig.open(QStringLiteral("long.mp3"), 0.5);
        QVERIFY(first && first->play());
        letTheDecodersStart();
        QVERIFY(rig.device.playFrames(44100));
        first->pause();

        auto second = rig.open(QStringLiteral("tone.mp3"), 1.0);
        QVERIFY(second && second->play());
        QCOMPARE(rig.device.outputsMade(), 1);
        letTheDecodersStart();
        const qint64 after = 44100 / 2;
        QVERIFY(rig.device.playFrames(after));

        // The first voice's ramp and the second's are over within 10 ms;
        // from there on only the second is heard, at its full level.
        const qint64 settled = 441;
        const std::vector<int> heard = samples(rig.device.captured(), 44100);
        const std::vector<int> alone = voice(decodeWhole(fixture(QStringLiteral("tone.mp3"))), 0, after, 1.0);
        QCOMPARE(heard.size(), alone.size());
        QVERIFY(std::equal(heard.begin() + settled * 2, heard.end(), alone.begin() + settled * 2));
    }

    // A scene's short sound keeps its attack: it enters sharp, heard at its
    // level from its very first frame, whether the mix was silent or
    // already playing (a crackle faded in over a second would be lost).
    void aSharpEntryKeepsItsAttack_data()
    {
        QTest::addColumn<bool>("joining");
        QTest::newRow("into a silent mix") << false;
        QTest::newRow("into a playing mix") << true;
    }

    void aSharpEntryKeepsItsAttack()
    {
        QFETCH(bool, joining);
        Rig rig;
        std::unique_ptr<AudioPlayer> first;
        qint64 before = 0;
        if (joining) {
            first = rig.open(QStringLiteral("long.mp3"), 0.5);
            QVERIFY(first && first->play());
            letTheDecodersStart();
            before = 44100;
            QVERIFY(rig.device.playFrames(before));
        }
        QString error;
        auto sharp = AudioPlayer::open(fixture(QStringLiteral("chirp-1.mp3")), &error, &rig.clock,
                                       rig.mixer.factory(Mixer::Entry::Sharp));
        QVERIFY2(sharp, qPrintable(error));
        sharp->setLevel(0.8);
        QVERIFY(sharp->play());
        QCOMPARE(rig.device.outputsMade(), 1);
        letTheDecodersStart();
        const qint64 frames = 44100 / 4; // within the chirp
        QVERIFY(rig.device.playFrames(frames));

        const std::vector<int> heard = samples(rig.device.captured(), before);
        const std::vector<int> own = voice(decodeWhole(fixture(QStringLiteral("chirp-1.mp3"))), 0, frames, 0.8);
        std::vector<int> added(heard.begin(), heard.begin() + qsizetype(own.size()));
        if (joining) {
            const std::vector<int> firstOnly =
                voice(decodeWhole(fixture(QStringLiteral("long.mp3"))), before, frames, 0.5);
            for (size_t k = 0; k < added.size(); ++k)
                added[k] -= firstOnly[k];
        }
        // Sample for sample the chirp at its level, rounding aside.
        for (size_t k = 0; k < own.size(); ++k)
            QVERIFY2(std::abs(added[k] - own[k]) <= 1,
                     qPrintable(QStringLiteral("sample %1: %2, not %3").arg(k).arg(added[k]).arg(own[k])));
    }

    // A level change and a voice leaving move at the ramp's slope: no step
    // above the sound's own, and the other voice goes on untouched.
    void levelChangesAndLeavingMakeNoStep()
    {
        Rig rig;
        auto first = rig.open(QStringLiteral("long.mp3"), 0.5);
        auto second = rig.open(QStringLiteral("tone.mp3"), 1.0);
        QVERIFY(first && second && first->play() && second->play());
        letTheDecodersStart();
        QVERIFY(rig.device.playFrames(30000));
        second->setLevel(0.1);
        QVERIFY(rig.device.playFrames(10000));
        second->setLevel(1.0);
        QVERIFY(rig.device.playFrames(10000));
        second->pause();
        QVERIFY(rig.device.playFrames(20000));
        QTRY_COMPARE(rig.mixer.channels(), 1); // its run is let go once it has ramped down
        QVERIFY(rig.device.playFrames(10000));

        const std::vector<int> heard = samples(rig.device.captured());
        const qint64 total = qint64(heard.size() / 2);
        const std::vector<int> a = voice(decodeWhole(fixture(QStringLiteral("long.mp3"))), 0, total, 0.5);
        const std::vector<int> b = voice(decodeWhole(fixture(QStringLiteral("tone.mp3"))), 0, total, 1.0);
        std::vector<int> ideal(heard.size());
        for (size_t k = 0; k < heard.size(); ++k)
            ideal[k] = a[k] + b[k];
        QVERIFY2(largestStep(heard) <= largestStep(ideal),
                 qPrintable(QStringLiteral("%1 against %2").arg(largestStep(heard)).arg(largestStep(ideal))));
        // After the pause's ramp, only the first voice.
        const size_t pausedAt = size_t(50000 + PlaybackCursor::rampFrames(44100)) * 2;
        QVERIFY(std::equal(heard.begin() + pausedAt, heard.end(), a.begin() + pausedAt));
        // The one that stayed counts its own time.
        QCOMPARE(first->currentTime(), double(total) / 44100);
    }

    // Mixed ahead for an output that holds seconds, a pause's ramp is
    // played to its end, though the run has ended and gone before the
    // output read it.
    void aPauseMixedAheadRampsToItsEnd()
    {
        QueueingRig rig(44100 * 3);
        auto tone = rig.open(QStringLiteral("tone.mp3"));
        QVERIFY(tone && tone->play());
        letTheDecodersStart();
        QVERIFY(rig.output->queueUpTo(44100 * 2));
        rig.output->hearUpTo(44100);
        tone->pause();
        QTRY_COMPARE(rig.mixer.channels(), 0); // its run is let go once it has ramped down
        QVERIFY(rig.output->readOut());

        const qint64 ramp = PlaybackCursor::rampFrames(44100);
        const std::vector<int> heard = samples(rig.output->queued());
        QCOMPARE(qint64(heard.size()), (44100 + ramp) * 2);
        const std::vector<int> own = voice(decodeWhole(fixture(QStringLiteral("tone.mp3"))), 0, 44100 + ramp, 1.0);
        // Past its first ramp up, the tone as it is up to the pause.
        QVERIFY(std::equal(heard.begin() + ramp * 2, heard.begin() + 44100 * 2, own.begin() + ramp * 2));
        QVERIFY2(largestStep(heard) <= largestStep(own),
                 qPrintable(QStringLiteral("%1 against %2").arg(largestStep(heard)).arg(largestStep(own))));
        QVERIFY(std::abs(heard.back()) <= largestStep(own) / ramp + 1);
    }

    // A change is heard from the frame playing, though the output holds
    // seconds more: it drops them and the voices decode again from there.
    // What is heard is then exactly what an output that held nothing ahead
    // plays, voice for voice, with nobody waiting on a voice and none of
    // them late by what it lacked when the output came back.
    void aChangeWrittenOverSoundsAsIfNothingWasQueued_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("mixedAhead"); // an output with a lead has it mixed ahead
        for (const bool ahead : {false, true}) {
            const char *how = ahead ? ", mixed ahead" : "";
            QTest::addRow("a level%s", how) << QStringLiteral("level") << ahead;
            QTest::addRow("one voice paused, the other on%s", how) << QStringLiteral("pause") << ahead;
            QTest::addRow("a voice joining%s", how) << QStringLiteral("join") << ahead;
        }
    }

    void aChangeWrittenOverSoundsAsIfNothingWasQueued()
    {
        QFETCH(QString, change);
        QFETCH(bool, mixedAhead);
        constexpr qint64 ChangeAt = 44100;  // heard when the change comes
        constexpr qint64 Ahead = 44100 * 3; // queued then: past a whole ring
        constexpr qint64 Total = 44100 * 4;
        const auto run = [&](qint64 queuedAtChange) {
            QueueingRig rig(mixedAhead ? Ahead : 0);
            auto noise = rig.open(QStringLiteral("long.mp3"));
            auto tone = rig.open(QStringLiteral("tone.mp3"));
            if (!noise || !tone || !noise->play() || (change != u"join" && !tone->play()))
                return QByteArray();
            letTheDecodersStart();
            if (!rig.output->queueUpTo(queuedAtChange))
                return QByteArray();
            rig.output->hearUpTo(ChangeAt);
            if (change == u"level")
                tone->setLevel(0.3);
            else if (change == u"pause")
                tone->pause();
            else if (!tone->play())
                return QByteArray();
            if (change == u"join")
                letTheDecodersStart();
            if (!rig.output->queueUpTo(Total))
                return QByteArray();
            return rig.output->queued();
        };
        const QByteArray heard = run(Ahead);
        const QByteArray unqueued = run(ChangeAt);
        QCOMPARE(heard.size(), Total * 4);
        QCOMPARE(unqueued.size(), Total * 4);
        const std::vector<int> a = samples(heard);
        const std::vector<int> b = samples(unqueued);
        const auto differ = std::mismatch(a.begin(), a.end(), b.begin());
        QVERIFY2(differ.first == a.end(),
                 qPrintable(QStringLiteral("from frame %1 on").arg((differ.first - a.begin()) / 2)));
    }

    // Events that come while the output holds seconds of the mix are
    // heard as far apart as they came, each as long after it came, past
    // what the output held, not all at once where its last read ended.
    void eventsKeepTheirSpacingWhateverTheOutputHolds()
    {
        constexpr qint64 Lead = 44100 * 2;
        constexpr qint64 FirstAt = 44100 / 2;             // heard when the first comes
        constexpr qint64 SecondAt = 44100 * 5 / 4;        // and the second
        constexpr qint64 Total = Lead + 44100 * 6;
        QueueingRig rig(Lead);
        // A silent voice under them: the events join a mix that plays.
        auto bed = rig.open(QStringLiteral("long.mp3"));
        QVERIFY(bed);
        bed->setLevel(0.0);
        QVERIFY(bed->play());
        letTheDecodersStart();
        QVERIFY(rig.output->queueUpTo(Lead));
        std::vector<std::unique_ptr<AudioPlayer>> events;
        for (const qint64 heard : {FirstAt, SecondAt}) {
            rig.output->hearUpTo(heard);
            events.push_back(rig.open(QStringLiteral("chirp-1.mp3"), Mixer::Entry::Sharp));
            QVERIFY(events.back() && events.back()->play());
        }
        letTheDecodersStart();
        QVERIFY(rig.output->queueUpTo(Total));

        const QByteArray chirp = decodeWhole(fixture(QStringLiteral("chirp-1.mp3")));
        const std::vector<int> own = voice(chirp, 0, chirp.size() / 4, 1.0);
        const std::vector<int> heard = samples(rig.output->queued());
        const auto firstSound = [](const std::vector<int> &stereo) {
            return qint64(std::find_if(stereo.begin(), stereo.end(), [](int v) { return v != 0; }) - stereo.begin()) / 2;
        };
        const qint64 delay = firstSound(heard) - firstSound(own) - FirstAt;
        QVERIFY2(delay >= Lead, qPrintable(QStringLiteral("heard %1 frames after it came").arg(delay)));
        std::vector<int> expected(size_t(Total * 2), 0);
        for (const qint64 at : {FirstAt + delay, SecondAt + delay}) {
            QVERIFY(at * 2 + qint64(own.size()) <= Total * 2);
            for (size_t k = 0; k < own.size(); ++k)
                expected[size_t(at * 2) + k] += own[k];
        }
        QCOMPARE(heard.size(), expected.size());
        for (size_t k = 0; k < heard.size(); ++k)
            QVERIFY2(std::abs(heard[k] - expected[k]) <= 1,
                     qPrintable(QStringLiteral("frame %1: %2, not %3").arg(k / 2).arg(heard[k]).arg(expected[k])));
    }

    // A shuffled bed read again from the middle of a join, further back
    // than its ring holds, gives the same frames as the first reading.
    void aShuffledBedReadsAgainAlikeInAJoin()
    {
        const QByteArray encoded = AudioPlayer::readEncoded(fixture(QStringLiteral("bed-11s.mp3")), nullptr);
        const qint64 length = decodeWhole(fixture(QStringLiteral("bed-11s.mp3"))).size() / 4;
        const BedShuffle plan(length, 2 * 44100, 3 * 44100, 22050, 9);
        const BedShuffle::Stretch second = plan.next(plan.first());
        DecodeStream::letReadersWait(true);
        PlaybackCursor cursor(encoded, PcmFormat(44100, 2), length, 0, -1, plan, 0);
        const auto readFrames = [&cursor](qint64 frames) {
            QByteArray out(int(frames * 4), Qt::Uninitialized);
            qint64 got = 0;
            while (got < frames)
                got += cursor.read(out.data() + got * 4, qMin<qint64>(frames - got, 4410));
            return samples(out);
        };
        const std::vector<int> first = readFrames(second.start + 44100 * 4);
        const qint64 back = second.start + 22050 / 2 + 17; // in the join, off any piece's edge
        cursor.rewindTo(back);
        const std::vector<int> again = readFrames(44100);
        DecodeStream::letReadersWait(false);
        QVERIFY(std::equal(again.begin(), again.end(), first.begin() + back * 2));
    }

    // A bed's wander of level stays within its depth, moves without a step,
    // uses its range, and never comes round again: over two hours no lag of
    // three steps or more finds the curve correlating with itself. The seed
    // decides it.
    void driftWandersWithoutRepeating_data()
    {
        QTest::addColumn<double>("depthDb");
        QTest::addColumn<double>("seconds");
        QTest::newRow("4 dB, every 20 s") << 4.0 << 20.0;
        QTest::newRow("8 dB, every 5 s") << 8.0 << 5.0;
        QTest::newRow("1 dB, every 60 s") << 1.0 << 60.0;
    }

    void driftWandersWithoutRepeating()
    {
        QFETCH(double, depthDb);
        QFETCH(double, seconds);
        const int rate = 44100;
        const LevelDrift drift(depthDb, seconds, 7, rate);
        const auto dbAt = [rate](const LevelDrift &d, double t) { return 20.0 * std::log10(d.gainAt(qint64(t * rate))); };
        // Every 10 ms for two hours.
        std::vector<double> db;
        for (int i = 0; i < 720000; ++i)
            db.push_back(dbAt(drift, i / 100.0));
        const auto [low, high] = std::minmax_element(db.begin(), db.end());
        QVERIFY2(*low >= -depthDb / 2 - 1e-9 && *high <= depthDb / 2 + 1e-9, qPrintable(QStringLiteral("%1 .. %2").arg(*low).arg(*high)));
        QVERIFY2(*high - *low >= 0.6 * depthDb, qPrintable(QString::number(*high - *low)));
        // The steepest a step's smooth curve gets, for both strands at once.
        const double steepest = depthDb / 2 * (1.5 * 2 + 0.5 * 1.5 * 2 / 1.618) / 1.5 * 0.01 / seconds;
        double largestMove = 0;
        for (size_t i = 1; i < db.size(); ++i)
            largestMove = std::max(largestMove, std::fabs(db[i] - db[i - 1]));
        QVERIFY2(largestMove <= steepest * 1.001, qPrintable(QStringLiteral("%1 > %2").arg(largestMove).arg(steepest)));

        // Each second, against itself later.
        std::vector<double> perSecond;
        for (size_t i = 0; i < db.size(); i += 100)
            perSecond.push_back(db[i]);
        const auto correlationAt = [](const std::vector<double> &a, const std::vector<double> &b, size_t lag) {
            const size_t n = std::min(a.size(), b.size()) - lag;
            double ma = 0, mb = 0;
            for (size_t i = 0; i < n; ++i)
                ma += a[i], mb += b[i + lag];
            ma /= double(n), mb /= double(n);
            double ab = 0, aa = 0, bb = 0;
            for (size_t i = 0; i < n; ++i) {
                ab += (a[i] - ma) * (b[i + lag] - mb);
                aa += (a[i] - ma) * (a[i] - ma);
                bb += (b[i + lag] - mb) * (b[i + lag] - mb);
            }
            return ab / std::sqrt(aa * bb);
        };
        double worst = -1;
        for (size_t lag = size_t(3 * seconds); lag <= 1800; ++lag)
            worst = std::max(worst, correlationAt(perSecond, perSecond, lag));
        QVERIFY2(worst <= 0.5, qPrintable(QString::number(worst)));

        const LevelDrift same(depthDb, seconds, 7, rate);
        const LevelDrift other(depthDb, seconds, 8, rate);
        std::vector<double> sameDb, otherDb;
        for (size_t i = 0; i < perSecond.size(); ++i) {
            sameDb.push_back(dbAt(same, double(i)));
            otherDb.push_back(dbAt(other, double(i)));
        }
        QVERIFY(sameDb == perSecond);
        QVERIFY(std::fabs(correlationAt(perSecond, otherDb, 0)) <= 0.5);
    }

    // On a cursor the wander scales the sound frame by frame; a stretch
    // read again is the same as first read, and a run that starts later
    // (after a pause) takes the wander up where the sound stands.
    void aDriftingCursorReadsAgainAlike()
    {
        const QByteArray encoded = AudioPlayer::readEncoded(fixture(QStringLiteral("long.mp3")), nullptr);
        const QByteArray plainPcm = decodeWhole(fixture(QStringLiteral("long.mp3")));
        const qint64 length = plainPcm.size() / 4;
        const LevelDrift drift(8.0, 0.5, 3, 44100);
        DecodeStream::letReadersWait(true);
        const auto readFrames = [](PlaybackCursor &cursor, qint64 frames) {
            QByteArray out(int(frames * 4), Qt::Uninitialized);
            qint64 got = 0;
            while (got < frames)
                got += cursor.read(out.data() + got * 4, frames - got);
            return samples(out);
        };
        PlaybackCursor cursor(encoded, PcmFormat(44100, 2), length, 0, 0);
        cursor.drift(drift, 0);
        const std::vector<int> first = readFrames(cursor, 88200);
        const std::vector<int> plain = voice(plainPcm, 0, 88200, 1.0);
        const qint64 ramp = PlaybackCursor::rampFrames(44100);
        for (qint64 f = ramp; f < 88200; f += 97) {
            // Straight between the ends of a read: within a part in a thousand.
            const double expected = plain[size_t(f * 2)] * drift.gainAt(f);
            QVERIFY2(std::fabs(first[size_t(f * 2)] - expected) <= 1.0 + std::fabs(expected) * 1e-3,
                     qPrintable(QStringLiteral("frame %1: %2, not %3").arg(f).arg(first[size_t(f * 2)]).arg(expected)));
        }
        cursor.rewindTo(44100);
        const std::vector<int> again = readFrames(cursor, 22050);
        QVERIFY(std::equal(again.begin(), again.end(), first.begin() + 88200));

        PlaybackCursor later(encoded, PcmFormat(44100, 2), length, 44100, 0);
        later.drift(drift, 44100);
        later.startAtLevel(1.0);
        const std::vector<int> resumed = readFrames(later, 44100);
        for (qint64 f = ramp; f < 44100; f += 97) {
            const double expected = plain[size_t((44100 + f) * 2)] * drift.gainAt(44100 + f);
            QVERIFY2(std::fabs(resumed[size_t(f * 2)] - expected) <= 1.0 + std::fabs(expected) * 1e-3,
                     qPrintable(QStringLiteral("frame %1: %2, not %3").arg(f).arg(resumed[size_t(f * 2)]).arg(expected)));
        }
        DecodeStream::letReadersWait(false);
    }
};

QTEST_GUILESS_MAIN(TestMixer)
#include "test_mixer.moc"
