// SPDX-License-Identifier: GPL-3.0-or-later
// The mix session over a real history store and the app's Sound playing
// into the capture device on a manual clock: starting a saved mix, what
// ends it (a change by hand, another sound) and what does not (play,
// pause, the panel's reload), stepping through the saved mixes as the lock
// screen's Next and Previous do, saving, renaming and removing, and the
// resume at start.

#include "captureoutput.h"
#include "common/mixsession.h"
#include "common/savedmixlist.h"
#include "history/persistencecontroller.h"
#include "platform/base/manualclock.h"
#include "platform/base/preferences.h"
#include "sound/audioplayer.h"
#include "sound/catalogue.h"
#include "sound/mixer.h"
#include "soundparts.h"

#include <QAbstractItemModelTester>
#include <QtTest>

#include <memory>

namespace {

// A store and preferences in a folder of their own, and the app's Sound
// and mix session on them.
struct Rig
{
    Rig()
    {
        StoreError error;
        store = PersistenceController::open(dir.filePath(QStringLiteral("Model.sqlite")), error);
        preferences = std::make_unique<Preferences>(dir.filePath(QStringLiteral("prefs.ini")));
        session = std::make_unique<MixSession>(&sound, store ? store->savedMixes() : nullptr, &parts.commands,
                                               preferences.get());
    }

    // Stored behind the session's back, as another process would.
    bool seed(const QString &name, const QString &voices)
    {
        Mix mix{name, {}};
        for (const QString &voice : voices.split(u',')) {
            const QStringList words = voice.trimmed().split(u'=');
            mix.voices.append(MixVoice{words.first(), words.last().toDouble()});
        }
        MixError error;
        if (!store->savedMixes()->save(mix, catalogueNames(), SavedMixes::IfNameTaken::Refuse, error)) {
            qWarning().noquote() << error.description();
            return false;
        }
        return true;
    }

    // What plays: "Rain=0.6, Fire=0.4", the main voice first.
    QString heard() const
    {
        QStringList voices;
        for (const MixVoice &voice : session->current().voices)
            voices.append(QStringLiteral("%1=%2").arg(voice.sound).arg(voice.level));
        return voices.join(QStringLiteral(", "));
    }

    QString title() const
    {
        const auto &info = parts.nowPlaying.nowPlayingInfo();
        return info ? info->title : QStringLiteral("(none)");
    }

    QTemporaryDir dir;
    std::unique_ptr<PersistenceController> store;
    std::unique_ptr<Preferences> preferences;
    SoundParts parts;
    CaptureDevice device;
    ManualClock clock;
    Sound sound{parts.services(&clock, device.factory())};
    std::unique_ptr<MixSession> session;
};

// One step of a scenario, as the table writes it:
//   seed NAME A=l,B=l    another process saves a mix
//   start NAME           the session starts it playing; "start NAME paused" loads it
//   next, previous       the lock screen's commands
//   card S               a card of sound S is tapped (its sound loaded)
//   panel                the panel's play: its sound loaded afresh, then played
//   play, pause          the sound's own
//   add S l, drop S      a voice joins at level l, or goes
//   level S l            a voice's level, the main one's included
//   save NAME            what plays is saved ("replace NAME" over a saved one)
//   rename A B C, remove A   (B C: the new name, spaces and all)
void run(Rig &rig, const QString &step)
{
    const QStringList words = step.split(u' ');
    const QString verb = words.first();
    const QString first = words.value(1);
    if (verb == u"seed") {
        QVERIFY(rig.seed(first, words.mid(2).join(u' ')));
    } else if (verb == u"start") {
        QVERIFY(rig.session->start(first, words.value(2) != u"paused"));
    } else if (verb == u"next") {
        QCOMPARE(rig.parts.commands.nextTrackCommand()->send(), RemoteCommand::Success);
    } else if (verb == u"previous") {
        QCOMPARE(rig.parts.commands.previousTrackCommand()->send(), RemoteCommand::Success);
    } else if (verb == u"card") {
        rig.sound.loadSound(first);
        rig.sound.setupNowPlaying(first, first);
    } else if (verb == u"panel") {
        const QString main = rig.sound.mainSound();
        rig.sound.loadSound(main);
        rig.sound.setupNowPlaying(main, main);
        rig.sound.play();
    } else if (verb == u"play") {
        rig.sound.play();
    } else if (verb == u"pause") {
        rig.sound.pause();
    } else if (verb == u"add") {
        QVERIFY(rig.sound.addVoice(first, words.value(2).toDouble()));
    } else if (verb == u"drop") {
        rig.sound.removeVoice(first);
    } else if (verb == u"level") {
        rig.sound.setVoiceLevel(first, words.value(2).toDouble());
    } else if (verb == u"save" || verb == u"replace") {
        const MixError error = rig.session->save(
            first, verb == u"save" ? SavedMixes::IfNameTaken::Refuse : SavedMixes::IfNameTaken::Replace);
        QVERIFY2(error.isNull(), qPrintable(error.description()));
    } else if (verb == u"rename") {
        const MixError error = rig.session->rename(first, words.mid(2).join(u' '));
        QVERIFY2(error.isNull(), qPrintable(error.description()));
    } else if (verb == u"remove") {
        const MixError error = rig.session->remove(first);
        QVERIFY2(error.isNull(), qPrintable(error.description()));
    } else {
        QFAIL(qPrintable(QStringLiteral("unknown step: ") + step));
    }
}

} // namespace

class TestMixSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("hushvale.*.debug=false")); }

    void scenarios_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("playing");  // the saved mix loaded
        QTest::addColumn<QString>("heard");    // the voices and levels
        QTest::addColumn<bool>("sounding");    // the main voice plays
        QTest::addColumn<QString>("title");    // on the lock screen
        QTest::addColumn<QString>("lastMix");  // kept for the resume

        const QString night = QStringLiteral("seed Night Rain=0.6,Fire=0.4");
        QTest::newRow("nothing yet") << QStringList{} << "" << "" << false << "(none)" << "";
        QTest::newRow("a start plays every voice at its level")
            << QStringList{night, "start Night"} << "Night" << "Rain=0.6, Fire=0.4" << true << "Night" << "Night";
        QTest::newRow("a start can wait for play")
            << QStringList{night, "start Night paused"} << "Night" << "Rain=0.6, Fire=0.4" << false << "Night"
            << "Night";
        QTest::newRow("a start replaces the voices before it")
            << QStringList{night, "card Airplane", "card Airport", "add Train 0.3", "add Fire 1", "start Night"}
            << "Night" << "Rain=0.6, Fire=0.4" << true << "Night" << "Night";
        QTest::newRow("pause and play keep the mix")
            << QStringList{night, "start Night", "pause", "play", "pause"} << "Night" << "Rain=0.6, Fire=0.4"
            << false << "Night" << "Night";
        QTest::newRow("the panel's reload keeps the main level")
            << QStringList{night, "start Night", "pause", "panel"} << "Night" << "Rain=0.6, Fire=0.4" << true
            << "Night" << "Night";
        QTest::newRow("the main sound's card keeps the mix, waiting for play")
            << QStringList{night, "start Night", "card Rain"} << "Night" << "Rain=0.6, Fire=0.4" << false
            << "Night" << "Night";
        QTest::newRow("a level set again to itself keeps the mix")
            << QStringList{night, "start Night", "level Fire 0.4"} << "Night" << "Rain=0.6, Fire=0.4" << true
            << "Night" << "Night";
        QTest::newRow("a level changed by hand ends it")
            << QStringList{night, "start Night", "level Fire 0.5"} << "" << "Rain=0.6, Fire=0.5" << true << "Rain"
            << "Night";
        QTest::newRow("the main level changed by hand ends it")
            << QStringList{night, "start Night", "level Rain 1"} << "" << "Rain=1, Fire=0.4" << true << "Rain"
            << "Night";
        QTest::newRow("a voice added ends it")
            << QStringList{night, "start Night", "add Train 0.2"} << "" << "Rain=0.6, Fire=0.4, Train=0.2" << true
            << "Rain" << "Night";
        QTest::newRow("a voice dropped ends it")
            << QStringList{night, "start Night", "drop Fire"} << "" << "Rain=0.6" << true << "Rain" << "Night";
        QTest::newRow("another sound opened ends it")
            << QStringList{night, "start Night", "card Airplane"} << "" << "Airplane=1, Fire=0.4" << false << "Airplane"
            << "Night";
        QTest::newRow("a voice of the mix opened as a sound ends it")
            << QStringList{night, "start Night", "card Fire"} << "" << "Fire=1" << false << "Fire" << "Night";
        QTest::newRow("saving what plays makes it the mix loaded")
            << QStringList{"card Rain", "add Fire 0.4", "save Night"} << "Night" << "Rain=1, Fire=0.4" << false
            << "Night" << "Night";
        QTest::newRow("a replacement saves the change and keeps the mix")
            << QStringList{night, "start Night", "level Fire 0.2", "replace Night"} << "Night"
            << "Rain=0.6, Fire=0.2" << true << "Night" << "Night";
        QTest::newRow("renaming the mix loaded renames what the lock screen shows")
            << QStringList{night, "start Night", "rename Night Late night"} << "Late night" << "Rain=0.6, Fire=0.4"
            << true << "Late night" << "Late night";
        QTest::newRow("renaming another mix leaves the one loaded")
            << QStringList{night, "seed Day Airport=1", "start Night", "rename Day Noon"} << "Night"
            << "Rain=0.6, Fire=0.4" << true << "Night" << "Night";
        QTest::newRow("removing the mix loaded leaves the sound playing, as a sound")
            << QStringList{night, "start Night", "remove Night"} << "" << "Rain=0.6, Fire=0.4" << true << "Rain"
            << "";
        QTest::newRow("next steps in the shown order, playing as before")
            << QStringList{night, "seed Day Airport=1", "seed Dusk Fire=0.5,Train=0.25", "start Night", "next",
                           "next"}
            << "Dusk" << "Fire=0.5, Train=0.25" << true << "Dusk" << "Dusk";
        QTest::newRow("next goes round from the last to the first")
            << QStringList{night, "seed Day Airport=1", "start Day", "next"} << "Night" << "Rain=0.6, Fire=0.4"
            << true << "Night" << "Night";
        QTest::newRow("previous goes round from the first to the last, paused as before")
            << QStringList{night, "seed Day Airport=1", "seed Dusk Fire=0.5", "start Night paused", "previous"}
            << "Dusk" << "Fire=0.5" << false << "Dusk" << "Dusk";
        QTest::newRow("next with no mix loaded starts from the first")
            << QStringList{night, "seed Day Airport=1", "card Airplane", "next"} << "Night" << "Rain=0.6, Fire=0.4"
            << false << "Night" << "Night";
        QTest::newRow("previous with no mix loaded starts from the last")
            << QStringList{night, "seed Day Airport=1", "start Night", "add Train 1", "previous"} << "Day"
            << "Airport=1" << true << "Day" << "Day";
        QTest::newRow("next after a mix changed by hand goes on from the first")
            << QStringList{night, "seed Day Airport=1", "start Day", "level Airport 0.5", "next"} << "Night"
            << "Rain=0.6, Fire=0.4" << true << "Night" << "Night";
    }

    void scenarios()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, playing);
        QFETCH(QString, heard);
        QFETCH(bool, sounding);
        QFETCH(QString, title);
        QFETCH(QString, lastMix);
        Rig rig;
        QVERIFY(rig.store);
        QAbstractItemModelTester tester(rig.session->mixes(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        for (const QString &step : std::as_const(steps)) {
            run(rig, step);
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(QStringLiteral("at the step: ") + step));
        }
        QCOMPARE(rig.session->playing(), playing);
        QCOMPARE(rig.heard(), heard);
        QCOMPARE(rig.sound.isPlaying(), sounding);
        QCOMPARE(rig.title(), title);
        QCOMPARE(rig.preferences->lastMix(), lastMix);
        // The other voices play exactly while the main one does: once what
        // was let go has ramped down, the mix stream carries every voice,
        // the main one with them, or none.
        rig.device.play(4410);
        QTRY_COMPARE(rig.sound.mixer()->channels(), sounding ? int(rig.sound.voices().size()) + 1 : 0);
    }

    // The lock screen offers Next and Previous while there are two saved
    // mixes or more, and follows removals and another process's saves.
    void stepsAreOfferedFromTwoMixes()
    {
        Rig rig;
        RemoteCommand *next = rig.parts.commands.nextTrackCommand();
        RemoteCommand *previous = rig.parts.commands.previousTrackCommand();
        QSignalSpy offered(next, &RemoteCommand::targetsChanged);
        QVERIFY(!next->isAvailable() && !previous->isAvailable());
        QCOMPARE(next->send(), RemoteCommand::CommandFailed);

        rig.sound.loadSound(QStringLiteral("Rain"));
        QVERIFY(rig.session->save(QStringLiteral("Night"), SavedMixes::IfNameTaken::Refuse).isNull());
        QCOMPARE(rig.session->count(), 1);
        QVERIFY(!next->isAvailable());

        // Another process adds one; the session sees it when it reads again.
        StoreError error;
        auto other = PersistenceController::open(rig.store->filePath(), error);
        QVERIFY(other);
        MixError saveError;
        QVERIFY(other->savedMixes()->save(Mix{QStringLiteral("Day"), {MixVoice{QStringLiteral("Airport"), 1.0}}},
                                          catalogueNames(), SavedMixes::IfNameTaken::Refuse, saveError));
        QVERIFY(!next->isAvailable());
        rig.session->refresh();
        QCOMPARE(rig.session->count(), 2);
        QVERIFY(next->isAvailable() && previous->isAvailable());
        QVERIFY(offered.count() >= 1);

        QVERIFY(rig.session->remove(QStringLiteral("Day")).isNull());
        QVERIFY(!next->isAvailable() && !previous->isAvailable());
        QCOMPARE(rig.session->remove(QStringLiteral("Day")).kind(), MixError::Kind::NoSuchMix);
    }

    void refusalsChangeNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("soundLoaded");
        QTest::addColumn<int>("kind");
        QTest::newRow("empty") << "" << true << int(MixError::Kind::EmptyName);
        QTest::newRow("only spaces") << "   " << true << int(MixError::Kind::EmptyName);
        QTest::newRow("taken") << "Night" << true << int(MixError::Kind::NameTaken);
        QTest::newRow("taken, with spaces around") << " Night  " << true << int(MixError::Kind::NameTaken);
        QTest::newRow("nothing loaded") << "Day" << false << int(MixError::Kind::NoVoices);
    }

    void refusalsChangeNothing()
    {
        QFETCH(QString, name);
        QFETCH(bool, soundLoaded);
        QFETCH(int, kind);
        Rig rig;
        QVERIFY(rig.seed(QStringLiteral("Night"), QStringLiteral("Rain=0.6,Fire=0.4")));
        if (soundLoaded)
            rig.sound.loadSound(QStringLiteral("Airplane"));
        QCOMPARE(int(rig.session->save(name, SavedMixes::IfNameTaken::Refuse).kind()), kind);
        QCOMPARE(rig.session->playing(), QString());
        StoreError error;
        const auto saved = rig.store->savedMixes()->mixes(error);
        QVERIFY(saved);
        QCOMPARE(saved->size(), 1);
        QCOMPARE(saved->first().voices.size(), 2);
        QVERIFY(!rig.session->start(QStringLiteral("No such mix"), true));
        QCOMPARE(rig.session->playing(), QString());
    }

    void resumeAtStart_data()
    {
        QTest::addColumn<bool>("resume");
        QTest::addColumn<bool>("stillSaved");
        QTest::addColumn<QString>("playing");
        QTest::addColumn<QString>("heard");
        QTest::newRow("off, by default") << false << true << "" << "";
        QTest::newRow("on") << true << true << "Night" << "Rain=0.6, Fire=0.4";
        QTest::newRow("on, the mix gone since") << true << false << "" << "";
    }

    // The next launch on the same store and preferences.
    void resumeAtStart()
    {
        QFETCH(bool, resume);
        QFETCH(bool, stillSaved);
        QFETCH(QString, playing);
        QFETCH(QString, heard);
        Rig rig;
        QVERIFY(rig.seed(QStringLiteral("Night"), QStringLiteral("Rain=0.6,Fire=0.4")));
        QVERIFY(rig.session->start(QStringLiteral("Night"), true));
        if (resume)
            rig.preferences->setResumeLastMix(true);
        if (!stillSaved) {
            MixError error;
            QVERIFY(rig.store->savedMixes()->remove(QStringLiteral("Night"), error));
        }

        SoundParts parts;
        CaptureDevice device;
        Sound sound(parts.services(&rig.clock, device.factory()));
        MixSession next(&sound, rig.store->savedMixes(), &parts.commands, rig.preferences.get());
        next.resumeAtStart();
        QCOMPARE(next.playing(), playing);
        QStringList voices;
        for (const MixVoice &voice : next.current().voices)
            voices.append(QStringLiteral("%1=%2").arg(voice.sound).arg(voice.level));
        QCOMPARE(voices.join(QStringLiteral(", ")), heard);
        QVERIFY(!sound.isPlaying());
        QCOMPARE(device.outputsMade(), 0);
        // Ready for the lock screen's play.
        QCOMPARE(parts.commands.playCommand()->isAvailable(), !playing.isEmpty());
        if (!playing.isEmpty()) {
            QCOMPARE(parts.nowPlaying.nowPlayingInfo()->title, playing);
            QCOMPARE(parts.commands.playCommand()->send(), RemoteCommand::Success);
            QVERIFY(sound.isPlaying());
            QCOMPARE(device.outputsMade(), 1); // one stream for the whole mix
        }
    }

    // The list follows the store row by row: a rename stays in its place,
    // a removal takes one row, another process's save adds one at the end.
    void theListFollowsTheStore()
    {
        Rig rig;
        SavedMixList *list = qobject_cast<SavedMixList *>(rig.session->mixes());
        QVERIFY(list);
        QAbstractItemModelTester tester(list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy inserted(list, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(list, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(list, &QAbstractItemModel::modelReset);
        auto names = [&] {
            QStringList found;
            for (int row = 0; row < list->rowCount(); ++row)
                found.append(list->index(row).data(SavedMixList::NameRole).toString());
            return found;
        };
        for (const QString &name : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
            QVERIFY(rig.seed(name, QStringLiteral("Rain=1")));
        rig.session->refresh();
        QCOMPARE(names(), (QStringList{"A", "B", "C"}));
        QCOMPARE(list->index(1).data(SavedMixList::SoundsRole).toStringList(), QStringList{"Rain"});
        QVERIFY(rig.session->rename(QStringLiteral("B"), QStringLiteral("Bee")).isNull());
        QCOMPARE(names(), (QStringList{"A", "Bee", "C"}));
        QVERIFY(rig.session->remove(QStringLiteral("A")).isNull());
        QCOMPARE(names(), (QStringList{"Bee", "C"}));
        QCOMPARE(reset.count(), 0);
        QVERIFY(removed.count() >= 1);
        QVERIFY(inserted.count() >= 3);
    }
};

QTEST_MAIN(TestMixSession)
#include "test_mixsession.moc"
