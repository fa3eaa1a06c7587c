// SPDX-License-Identifier: GPL-3.0-or-later
// From a tap on Home to the history, through the real window offscreen:
// suggestion -> player -> play -> back -> first under "Recently listened:";
// a history card -> play -> history unchanged; keyboard on the player screen.

#include "app/contentview.h"
#include "app/hushvaleapp.h"
#include "common/appservices.h"
#include "common/mixsession.h"
#include "platform/base/preferences.h"
#include "consolecapture.h"
#include "history/historylisting.h"
#include "history/persistencecontroller.h"
#include "sound/catalogue.h"
#include "platform/base/manualclock.h"
#include "quickdriver.h"
#include "sound/audioplayer.h"
#include "sound/sound.h"

#include <QTemporaryDir>
#include <QtTest>

class TestHomeUi : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_home;

    QQuickItem *item(HushvaleApp &app, const QString &name) { return hvtest::findItem(app.window(), name); }

    // A tap that prints console lines; they are not part of this test.
    void tap(HushvaleApp &app, const QString &name)
    {
        QQuickItem *target = item(app, name);
        QVERIFY2(target, qPrintable(name));
        captureConsole([&] { hvtest::tap(app.window(), target); });
    }

    // The player screen is on top and has finished sliding in (or out).
    bool settled(HushvaleApp &app, bool playerShown)
    {
        QQuickItem *stack = item(app, QStringLiteral("homeNavigation"));
        return stack && !stack->property("busy").toBool()
            && (item(app, QStringLiteral("playerView")) != nullptr) == playerShown;
    }

    static QVariantMap entry(HushvaleApp &app, int index)
    {
        return app.contentView()->homeItems()->get(index);
    }

private slots:
    void initTestCase()
    {
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_DATA_HOME", m_home.filePath(QStringLiteral("data")).toUtf8());
    }

    void fromSuggestionToHistoryAndBack()
    {
        auto manual = std::make_unique<ManualClock>();
        ManualClock *clock = manual.get();
        HushvaleApp app(std::move(manual));
        app.preferences()->setIsSkipName(true);
        QVERIFY(app.launch());
        Sound *sound = app.contentView()->sound();
        QTRY_VERIFY(hvtest::isShown(item(app, "homeView")));
        QVERIFY(!item(app, "recentlyListened")->isVisible());

        // A suggestion opens the player; nothing plays yet.
        tap(app, "suggestionCard0");
        QTRY_VERIFY(settled(app, true));
        QCOMPARE(item(app, "playerTitle")->property("text").toString(), QStringLiteral("Rain"));
        QVERIFY(!sound->player()->isPlaying());
        QCOMPARE(item(app, "playPauseButton")->property("symbol").toString(), QStringLiteral("play.circle.fill"));

        tap(app, "playPauseButton");
        QVERIFY(sound->player()->isPlaying());
        // It plays, on the clock without a sound server, once the server's absence is known.
        QTRY_VERIFY((clock->advance(100), sound->player()->currentTime() > 0.1));
        QTRY_COMPARE(item(app, "playPauseButton")->property("symbol").toString(),
                     QStringLiteral("pause.circle.fill"));

        // Space pauses, Escape leaves.
        captureConsole([&] { QTest::keyClick(app.window(), Qt::Key_Space); });
        QVERIFY(!sound->player()->isPlaying());
        QTest::keyClick(app.window(), Qt::Key_Escape);
        QTRY_VERIFY(settled(app, false));

        // The new entry is first under "Recently listened:".
        QTRY_VERIFY(hvtest::isShown(item(app, "historyCard0")));
        QVERIFY(hvtest::isShown(item(app, "recentlyListenedTitle")));
        QCOMPARE(item(app, "historyCard0")->property("accessibleName").toString(),
                 QStringLiteral("Rain, recently listened"));
        QCOMPARE(app.contentView()->homeItems()->count(), 1);
        const QVariant id = entry(app, 0).value(QStringLiteral("id"));

        // A history card plays without touching the history.
        tap(app, "historyCard0");
        QTRY_VERIFY(settled(app, true));
        tap(app, "playPauseButton");
        QVERIFY(sound->player()->isPlaying());
        QCOMPARE(app.contentView()->homeItems()->count(), 1);
        QCOMPARE(entry(app, 0).value(QStringLiteral("id")), id);

        tap(app, "backButton");
        QTRY_VERIFY(settled(app, false));
        QVERIFY(sound->player()->isPlaying()); // leaving the screen does not stop the sound
    }

    // Without saved mixes Home shows no "Your mixes:" row; once another
    // process has saved one, Home shows it the next time it appears, and
    // its tile plays the mix on its main sound's player screen.
    void aSavedMixOnHome()
    {
        HushvaleApp app(std::make_unique<ManualClock>());
        app.preferences()->setIsSkipName(true);
        QVERIFY(app.launch());
        Sound *sound = app.contentView()->sound();
        QTRY_VERIFY(hvtest::isShown(item(app, "homeView")));
        QVERIFY(!item(app, "yourMixesTitle")->isVisible());
        QVERIFY(!item(app, "yourMixes")->isVisible());
        QCOMPARE(item(app, "yourMixes")->height(), 0.0);

        StoreError error;
        auto other = PersistenceController::open(PersistenceController::defaultStorePath(), error);
        QVERIFY2(other, qPrintable(error.description()));
        MixError saveError;
        QVERIFY(other->savedMixes()->save(
            Mix{QStringLiteral("Night"), {MixVoice{QStringLiteral("Rain"), 0.6}, MixVoice{QStringLiteral("Fire"), 0.4}}},
            catalogueNames(), SavedMixes::IfNameTaken::Refuse, saveError));

        tap(app, "suggestionCard0");
        QTRY_VERIFY(settled(app, true));
        tap(app, "backButton");
        QTRY_VERIFY(settled(app, false));
        QTRY_VERIFY(hvtest::isShown(item(app, "mixTile0")));
        QVERIFY(hvtest::isShown(item(app, "yourMixesTitle")));
        QCOMPARE(item(app, "mixTile0")->property("accessibleName").toString(), QStringLiteral("Night, your mix"));

        hvtest::scrollIntoView(item(app, "mixTile0"));
        tap(app, "mixTile0");
        QTRY_VERIFY(settled(app, true));
        QCOMPARE(item(app, "playerTitle")->property("text").toString(), QStringLiteral("Rain"));
        QVERIFY(sound->isPlaying());
        QCOMPARE(sound->voices(), QStringList{"Fire"});
        QCOMPARE(item(app, "playPauseButton")->property("symbol").toString(), QStringLiteral("pause.circle.fill"));
    }

    // The next start, with "Resume last mix at start" on or off (off by
    // default: the app opens as it always has, nothing loaded).
    void theLastMixWaitsAtStartWhenAsked_data()
    {
        QTest::addColumn<bool>("resume");
        QTest::newRow("off") << false;
        QTest::newRow("on") << true;
    }

    void theLastMixWaitsAtStartWhenAsked()
    {
        QFETCH(bool, resume);
        {
            StoreError error;
            auto store = PersistenceController::open(PersistenceController::defaultStorePath(), error);
            QVERIFY2(store, qPrintable(error.description()));
            MixError saveError;
            QVERIFY(store->savedMixes()->save(
                Mix{QStringLiteral("Dawn"), {MixVoice{QStringLiteral("Train"), 0.7}, MixVoice{QStringLiteral("Rain"), 0.2}}},
                catalogueNames(), SavedMixes::IfNameTaken::Replace, saveError));
            Preferences preferences;
            preferences.setLastMix(QStringLiteral("Dawn"));
            if (resume)
                preferences.setResumeLastMix(true);
            else
                preferences.remove(Preferences::KeyResumeLastMix);
        }
        HushvaleApp app(std::make_unique<ManualClock>());
        app.preferences()->setIsSkipName(true);
        QVERIFY(app.launch());
        QTRY_VERIFY(hvtest::isShown(item(app, "homeView")));
        Sound *sound = app.contentView()->sound();
        MixSession *mixes = app.services()->mixes();
        QVERIFY(!sound->isPlaying());
        if (resume) {
            QCOMPARE(mixes->playing(), QStringLiteral("Dawn"));
            QCOMPARE(sound->mainSound(), QStringLiteral("Train"));
            QCOMPARE(sound->voices(), QStringList{"Rain"});
            QCOMPARE(sound->voiceLevel(QStringLiteral("Train")), 0.7);
        } else {
            QCOMPARE(mixes->playing(), QString());
            QCOMPARE(sound->mainSound(), QString());
        }
    }
};

QTEST_MAIN(TestHomeUi)
#include "test_homeui.moc"
