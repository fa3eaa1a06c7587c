// SPDX-License-Identifier: GPL-3.0-or-later
// The player screen's mix sheet over the app's services (a real store, the
// audio on the manual clock): its switches and sliders as they change the
// sound, its questions (a name, replace, rename, delete) as they change the
// saved mixes, and the sheet in its page: opened by "Mix", closed by
// Escape, Back or a tap outside, its controls named for screen readers.

#include "appfixture.h"
#include "browse/homeview.h"
#include "consolecapture.h"
#include "player/mixsheet.h"
#include "player/mixvoicemodel.h"
#include "common/sheetflag.h"
#include "player/playerview2.h"
#include "player/tabplayerview.h"
#include "quickdriver.h"
#include "sound/mixer.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QQuickItem>
#include <QtTest>

namespace {

// The player screen of a sound, opened from its card on Home.
QPointer<PlayerView2> open(HomeView &home, const QString &name)
{
    // The start has to come first: makePlayer takes no name, so the screen it makes is for the
    // sound started here. The QPointer turns null if the screen is destroyed, and it owns nothing.
    captureConsole([&] { home.startFromCard(name, name, name, false); });
    return home.makePlayer();
}

// The sounds that are on, as the sheet shows them: "Rain 100, Fire 40".
QString shown(QAbstractItemModel *voices)
{
    // Rows that are off are skipped, so a screen with nothing on gives an empty string. The order
    // is the model's row order and the level is a whole percentage, which makes this text differ
    // from what heard gives for the same mix.
    QStringList on;
    for (int row = 0; row < voices->rowCount(); ++row) {
        const QModelIndex index = voices->index(row, 0);
        if (index.data(MixVoiceModel::OnRole).toBool())
            on.append(QStringLiteral("%1 %2").arg(index.data(MixVoiceModel::NameRole).toString())
                          .arg(index.data(MixVoiceModel::LevelRole).toInt()));
    }
    return on.join(QStringLiteral(", "));
}

// What the sound plays: "Rain=1, Fire=0.4".
QString heard(MixSession *session)
{
    // The order is that of the session's list and the level is a fraction: a slider at 40 reads
    // "Fire=0.4", and a full level reads "Rain=1" without decimals. A voice kept at level zero is
    // still listed, as "Rain=0".
    QStringList voices;
    for (const MixVoice &voice : session->current().voices)
        voices.append(QStringLiteral("%1=%2").arg(voice.sound).arg(voice.level));
    return voices.join(QStringLiteral(", "));
}

// The sheet's open question as one comparable word or phrase, empty when none is open. The checks
// run in a fixed order and the first match wins, so "deleting Night" also proves that no naming,
// replacing or renaming is open.
QString question(MixSheet *sheet)
{
    if (sheet->naming())
        return QStringLiteral("naming");
    if (!sheet->replacing().isEmpty())
        return QStringLiteral("replacing ") + sheet->replacing();
    if (!sheet->renaming().isEmpty())
        return QStringLiteral("renaming ") + sheet->renaming();
    if (!sheet->deleting().isEmpty())
        return QStringLiteral("deleting ") + sheet->deleting();
    return QString();
}

// Each saved mix as its name and its number of voices: Rain and Fire saved as Night give
// "Night:2". The count is how a test tells a replaced mix from an untouched one of the same name.
QStringList savedNames(AppFixture &fixture)
{
    StoreError error;
    QStringList names;
    const auto mixes = fixture.store->savedMixes()->mixes(error);
    // When the store returns no value, the list stays empty, the same result as a store with no
    // saved mixes.
    for (const Mix &mix : mixes.value_or(QList<Mix>{}))
        names.append(mix.name + QStringLiteral(":") + QString::number(mix.voices.size()));
    return names;
}

} // namespace

// Most tests here walk a list of steps or a real window, and each run builds its own AppFixture,
// so no mix, level or question carries over from one row to the next. Qt Test pairs a slot with
// the slot of the same name ending in _data and runs it once for each row.
class TestMixSheet : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test. Only the debug output of the hushvale categories is turned
    // off; their warnings still show.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("hushvale.*.debug=false")); }

    // Steps: "on S", "off S", "level S N" (percent), "play" (the panel's
    // tap), "card S" (another sound opened elsewhere).
    void switchesAndSliders_data()
    {
        // Two expectations for the same steps: "shown" is what the sheet's model says, "heard" is
        // what the session holds. Comparing both catches a switch that moves without changing the
        // sound, and the reverse.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("heard");

        // No steps at all: the starting point that the other rows build on, with the screen's
        // sound at 100 and nothing beside it.
        QTest::newRow("as opened: the screen's sound, on") << QStringList{} << "Rain 100" << "Rain=1";
        // Fire has not been touched before, so 50 is the level its slider starts from.
        QTest::newRow("a switch adds a voice at its slider's level")
            << QStringList{"on Fire"} << "Rain 100, Fire 50" << "Rain=1, Fire=0.5";
        QTest::newRow("a slider changes its voice's level")
            << QStringList{"on Fire", "level Fire 40"} << "Rain 100, Fire 40" << "Rain=1, Fire=0.4";
        QTest::newRow("a slider of a sound that is off turns it on")
            << QStringList{"level Train 30"} << "Rain 100, Train 30" << "Rain=1, Train=0.3";
        // The level has to outlive the voice. Moving the slider to 40 turns Fire on, the switch
        // removes it from the mix, and turning it on again brings back 40, not the starting 50.
        QTest::newRow("a switch off lets the voice go; on again, it keeps its level")
            << QStringList{"level Fire 40", "off Fire", "on Fire"} << "Rain 100, Fire 40" << "Rain=1, Fire=0.4";
        QTest::newRow("off, the voice is gone") << QStringList{"on Fire", "off Fire"} << "Rain 100" << "Rain=1";
        // The screen's sound is treated unlike the added voices: switched off, it stays in the mix
        // at level zero, so "heard" is "Rain=0" and not empty, while "shown" is empty because no
        // row is on.
        QTest::newRow("the screen's sound off is silent, and comes back at its level")
            << QStringList{"level Rain 70", "off Rain"} << "" << "Rain=0";
        // Here the 70 can't come from the mix, where Rain's level went to zero while it was off;
        // it has to be remembered elsewhere.
        QTest::newRow("the screen's sound back on")
            << QStringList{"level Rain 70", "off Rain", "on Rain"} << "Rain 70" << "Rain=0.7";
        QTest::newRow("the mix survives the panel's play")
            << QStringList{"on Fire", "level Rain 80", "play"} << "Rain 80, Fire 50" << "Rain=0.8, Fire=0.5";
        // The card step goes straight to the sound and loads Airport behind the sheet's back.
        // Turning on Train then has to bring Rain back and keep Fire. The two orders differ on
        // purpose: "shown" follows the model's rows, Train before Fire, and "heard" follows the
        // order in which the voices joined, Fire before Train.
        QTest::newRow("another sound opened elsewhere: the next change loads the screen's again, beside the voices")
            << QStringList{"on Fire", "card Airport", "on Train"} << "Rain 100, Train 50, Fire 50"
            << "Rain=1, Fire=0.5, Train=0.5";
    }

    void switchesAndSliders()
    {
        // The fetched variables hide the helper functions of the same names, which is why the
        // comparisons below call them as ::shown and ::heard.
        QFETCH(QStringList, steps);
        QFETCH(QString, shown);
        QFETCH(QString, heard);
        AppFixture fixture;
        auto screen = open(fixture.home(), QStringLiteral("Rain"));
        QVERIFY(screen);
        // The test owns this sheet. It is declared after the fixture, so it is destroyed before
        // the services that the fixture holds.
        std::unique_ptr<MixSheet> sheet(screen->makeMixSheet(nullptr));
        auto *voices = qobject_cast<MixVoiceModel *>(sheet->voices());
        QVERIFY(voices);
        // Watches the model during all the steps below: a change signalled with wrong rows or
        // indexes fails the test even when the final text is right.
        QAbstractItemModelTester tester(voices, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The screen's sound has the first row and is marked as the main one. Later tests rely on
        // the same count of 15 and on row 0 being Rain.
        QCOMPARE(voices->rowCount(), 15);
        QCOMPARE(voices->index(0, 0).data(MixVoiceModel::NameRole).toString(), QStringLiteral("Rain"));
        QVERIFY(voices->index(0, 0).data(MixVoiceModel::MainRole).toBool());
        for (const QString &step : std::as_const(steps)) {
            // A step is cut at every space, so a sound named in this test has to be a single word.
            // "level Fire 40" gives the verb, the sound and the percentage.
            const QStringList words = step.split(u' ');
            // value returns an empty string when there is no second word, as in "play", where an
            // index would be out of range. The row is used by the switch and slider steps only.
            const int row = voices->rowOf(words.value(1));
            if (words.first() == u"on" || words.first() == u"off")
                voices->setOn(row, words.first() == u"on");
            else if (words.first() == u"level")
                voices->setLevel(row, words.value(2).toInt());
            else if (words.first() == u"play")
                captureConsole([&] { screen->panel()->tap(); });
            else if (words.first() == u"card")
                fixture.sound.loadSound(words.value(1));
            else
                QFAIL(qPrintable(QStringLiteral("unknown step: ") + step));
        }
        // Compared after the last step only: a row states where its steps end, not what each of
        // them did.
        QCOMPARE(::shown(voices), shown);
        QCOMPARE(::heard(fixture.mixSession.get()), heard);
        // A sheet made again reads the same from the sound.
        std::unique_ptr<MixSheet> again(screen->makeMixSheet(nullptr));
        // The second sheet has seen none of the steps, so whatever it shows has to come from state
        // kept outside the first one, the remembered levels included.
        QCOMPARE(::shown(again->voices()), shown);
    }

    // Steps: "save NAME", "replace", "cancel", "ask", "rename NAME" (the new
    // name), "askRename NAME", "askDelete NAME", "delete", "play NAME".
    void questions_data()
    {
        // The first two columns after the steps describe the sheet, the last two what it did: the
        // contents of the store, and the name of the mix that plays. Fire is already on before the
        // first step, so a plain save has two voices.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("saved"); // name:voices
        QTest::addColumn<QString>("playing");

        // The refusal shared by saving and renaming, kept in one place so that the rows can't
        // drift apart.
        const QString empty = QStringLiteral("A mix needs a name: type one that is not only spaces.");
        QTest::newRow("Save mix asks for a name") << QStringList{"ask"} << "naming" << "" << QStringList{} << "";
        QTest::newRow("a name saves and closes the question")
            << QStringList{"ask", "save Night"} << "" << "" << QStringList{"Night:2"} << "Night";
        // The space at the end of "save " matters: without it the step still has an empty name,
        // but with it the row reads as a save of nothing. The question stays open beside the
        // message, so the user can type again.
        QTest::newRow("an empty name is refused and asked again")
            << QStringList{"ask", "save "} << "naming" << empty << QStringList{} << "";
        QTest::newRow("only spaces likewise") << QStringList{"ask", "save    "} << "naming" << empty << QStringList{}
                                              << "";
        // The second save of the name stores nothing yet; it only moves the question from naming
        // to replacing.
        QTest::newRow("a taken name asks before replacing")
            << QStringList{"ask", "save Night", "ask", "save Night"} << "replacing Night" << "" << QStringList{"Night:2"}
            << "Night";
        // Cancel goes one step back here, from replacing to naming, and does not close everything.
        // Turning Fire off has already made the playing mix differ from Night, so no name is
        // playing, and the stored Night keeps its two voices.
        QTest::newRow("no to replacing asks for another name, and keeps the saved mix")
            << QStringList{"ask", "save Night", "off Fire", "ask", "save Night", "cancel"} << "naming" << ""
            << QStringList{"Night:2"} << "";
        // The fall from two voices to one shows that the mix was overwritten with what plays now,
        // Rain alone. What plays is then Night again.
        QTest::newRow("yes to replacing saves what plays now over it")
            << QStringList{"ask", "save Night", "off Fire", "ask", "save Night", "replace"} << "" << ""
            << QStringList{"Night:1"} << "Night";
        // Cancelling the naming question closes it, as there is no earlier question to go back to.
        QTest::newRow("cancel saves nothing") << QStringList{"ask", "cancel"} << "" << "" << QStringList{} << "";
        // The mix is playing while it is renamed, so the playing name has to follow it from Night
        // to Late.
        QTest::newRow("rename")
            << QStringList{"ask", "save Night", "askRename Night", "rename Late"} << "" << "" << QStringList{"Late:2"}
            << "Late";
        // Saving Day makes it the playing mix, though its voices are the same as Night's. The
        // refused rename keeps its question open, leaves both mixes as they were and says which
        // name is in the way.
        QTest::newRow("rename to a taken name is refused")
            << QStringList{"ask", "save Night", "ask", "save Day", "askRename Day", "rename Night"} << "renaming Day"
            << "Another mix is already named \"Night\"." << QStringList{"Night:2", "Day:2"} << "Day";
        QTest::newRow("rename to nothing is refused")
            << QStringList{"ask", "save Night", "askRename Night", "rename  "} << "renaming Night" << empty
            << QStringList{"Night:2"} << "Night";
        // Asking alone removes nothing; the mix goes only on confirmDelete, as the row with
        // "delete" shows.
        QTest::newRow("delete asks first") << QStringList{"ask", "save Night", "askDelete Night"} << "deleting Night"
                                           << "" << QStringList{"Night:2"} << "Night";
        QTest::newRow("no to deleting keeps it")
            << QStringList{"ask", "save Night", "askDelete Night", "cancel"} << "" << "" << QStringList{"Night:2"}
            << "Night";
        // With its mix deleted, the playing name is cleared as well.
        QTest::newRow("yes deletes it")
            << QStringList{"ask", "save Night", "askDelete Night", "delete"} << "" << "" << QStringList{} << "";
        // Turning Fire off clears the playing name, so "Night" at the end can only come from the
        // play step.
        QTest::newRow("play starts a saved mix")
            << QStringList{"ask", "save Night", "off Fire", "play Night"} << "" << "" << QStringList{"Night:2"}
            << "Night";
        // A message can stand without a question: nothing is asked here, and the failure is still
        // told.
        QTest::newRow("a mix that is gone says so")
            << QStringList{"play Nowhere"} << ""
            << "\"Nowhere\" could not be played: it is no longer saved, or its sound cannot be opened."
            << QStringList{} << "";
    }

    void questions()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, question);
        QFETCH(QString, message);
        QFETCH(QStringList, saved);
        QFETCH(QString, playing);
        AppFixture fixture;
        auto screen = open(fixture.home(), QStringLiteral("Rain"));
        std::unique_ptr<MixSheet> sheet(screen->makeMixSheet(nullptr));
        // The switches are worked through the sheet's own model, the path a tap on the page also
        // ends in.
        auto *voices = qobject_cast<MixVoiceModel *>(sheet->voices());
        voices->setOn(voices->rowOf(QStringLiteral("Fire")), true);
        for (const QString &step : std::as_const(steps)) {
            // Only the first space divides a step, so the rest is passed on untouched, spaces
            // included: "save    " with four spaces asks for a name of three, and "save " for an
            // empty one. A step without a space is all verb.
            const int space = int(step.indexOf(u' '));
            const QString verb = space < 0 ? step : step.left(space);
            const QString rest = space < 0 ? QString() : step.mid(space + 1);
            if (verb == u"ask")
                sheet->askName();
            else if (verb == u"save")
                sheet->save(rest);
            else if (verb == u"replace")
                QVERIFY(sheet->replace());
            else if (verb == u"cancel")
                sheet->cancel();
            else if (verb == u"askRename")
                sheet->askRename(rest);
            else if (verb == u"rename")
                sheet->rename(rest);
            else if (verb == u"askDelete")
                sheet->askDelete(rest);
            else if (verb == u"delete")
                QVERIFY(sheet->confirmDelete());
            else if (verb == u"play")
                captureConsole([&] { sheet->play(rest); });
            else if (verb == u"off")
                voices->setOn(voices->rowOf(rest), false);
            else
                QFAIL(qPrintable(QStringLiteral("unknown step: ") + step));
        }
        // The fetched variable hides the helper here too. All four results are checked for each
        // row, so a refusal also has to leave the store and the playing name alone.
        QCOMPARE(::question(sheet.get()), question);
        QCOMPARE(sheet->message(), message);
        QCOMPARE(savedNames(fixture), saved);
        QCOMPARE(sheet->playing(), playing);
    }

    // The sheet in the player screen's page: "Mix" opens it, and Escape,
    // the Back key or a tap above it closes it.
    void theSheetOpensAndCloses_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Escape") << "escape";
        QTest::newRow("Back") << "back";
        QTest::newRow("a tap outside") << "tap";
    }

    void theSheetOpensAndCloses()
    {
        QFETCH(QString, how);
        AppFixture fixture;
        auto screen = open(fixture.home(), QStringLiteral("Rain"));
        // The page takes the screen as its "view" property, so the page and the test work on the
        // same object and the test can read in C++ what a tap did.
        QQuickItem *page = fixture.show(QStringLiteral("PlayerView2Page"), {{QStringLiteral("view"), QVariant::fromValue(screen.data())}});
        QVERIFY(page);
        QQuickWindow *window = fixture.window();
        window->requestActivate();
        // Keys go to the item with focus, and that needs an active window; without this wait the
        // Escape and Back rows could send theirs too early.
        QVERIFY(QTest::qWaitForWindowActive(window));
        // Looked up as a plain QObject because a Qt Quick popup is not an item itself; only its
        // contents are.
        auto *popup = page->findChild<QObject *>(QStringLiteral("mixSheet"));
        QVERIFY(popup);

        QQuickItem *mixButton = page->findChild<QQuickItem *>(QStringLiteral("mixButton"));
        QVERIFY(hvtest::isShown(mixButton));
        QCOMPARE(mixButton->property("name").toString(), QStringLiteral("Mix"));
        hvtest::tap(window, mixButton);
        // Waiting for "opened" and not only for "visible" keeps the taps below from aiming at rows
        // that are still moving.
        QTRY_VERIFY(popup->property("opened").toBool()); // slid all the way up
        // This is the screen's own sheet, the one the page shows, not one made by makeMixSheet as
        // in the tests above.
        QVERIFY(screen->mixSheet()->isShown());

        // The first row is the screen's sound, on; each row's switch is
        // named after its sound and its slider "<sound> volume", 0 to 100.
        QQuickItem *first = hvtest::findItem(window, QStringLiteral("mixSwitch0"));
        QVERIFY(first);
        QCOMPARE(first->property("text").toString(), QStringLiteral("Rain"));
        QVERIFY(first->property("checked").toBool());
        // The names are compared with each row's own switch, so the check holds whatever order the
        // other sounds come in. Only row 0 may be on at this point.
        for (int row = 0; row < 15; ++row) {
            QQuickItem *toggle = hvtest::findItem(window, QStringLiteral("mixSwitch%1").arg(row));
            QQuickItem *slider = hvtest::findItem(window, QStringLiteral("mixLevel%1").arg(row));
            QVERIFY(toggle && slider);
            QCOMPARE(slider->property("name").toString(), toggle->property("text").toString() + QStringLiteral(" volume"));
            QCOMPARE(slider->property("maximumValue").toReal(), 100.0);
            QCOMPARE(slider->property("minimumValue").toReal(), 0.0);
            QCOMPARE(toggle->property("checked").toBool(), row == 0);
        }

        // A tap on a switch adds its voice at once.
        QQuickItem *second = hvtest::findItem(window, QStringLiteral("mixSwitch1"));
        // The name is read from the page because the sound in the second row is not fixed by this
        // test.
        const QString secondName = second->property("text").toString();
        hvtest::tap(window, second);
        // voices lists the sounds added beside the screen's own, so one name is expected although
        // Rain plays too.
        QTRY_COMPARE(fixture.sound.voices(), QStringList{secondName});
        QVERIFY(second->property("checked").toBool());

        // Each way of closing gets the same checks afterwards. The tap is the last branch, and
        // lands 20 pixels below the top edge, in the middle.
        if (how == u"escape") {
            QTest::keyClick(window, Qt::Key_Escape);
        } else if (how == u"back") {
            QTest::keyClick(window, Qt::Key_Back);
        } else {
            // Above the sheet: the picture.
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(window->width() / 2, 20));
        }
        // Two things have to end: the sheet's own shown state, and the popup, which stays visible
        // until it has finished closing.
        QTRY_VERIFY(!screen->mixSheet()->isShown());
        QTRY_VERIFY(!popup->property("visible").toBool());
        // The player screen is still up, and the voice plays on.
        QVERIFY(page->isVisible());
        QCOMPARE(fixture.sound.voices(), QStringList{secondName});
    }

    // "Save mix", a name typed, Save: kept; the same name again asks first.
    void savingThroughTheDialogs()
    {
        AppFixture fixture;
        auto screen = open(fixture.home(), QStringLiteral("Rain"));
        QQuickItem *page = fixture.show(QStringLiteral("PlayerView2Page"), {{QStringLiteral("view"), QVariant::fromValue(screen.data())}});
        QVERIFY(page);
        QQuickWindow *window = fixture.window();
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto *popup = page->findChild<QObject *>(QStringLiteral("mixSheet"));
        // Opened from the C++ side this time; the way through the "Mix" button has its own test.
        screen->mixSheet()->present();
        QTRY_VERIFY(popup->property("opened").toBool()); // slid all the way up
        QQuickItem *save = hvtest::findItem(window, QStringLiteral("saveMixButton"));
        QVERIFY(hvtest::isShown(save));

        // Fills in the naming dialog and presses its answer button. It returns nothing because the
        // QVERIFY and QTRY macros leave the function they stand in with a bare return.
        auto typeName = [&](const QString &name) {
            QQuickItem *field = nullptr;
            // The field is looked up again on each try, since it may not exist until the dialog
            // has opened.
            QTRY_VERIFY(hvtest::isShown(field = hvtest::findItem(window, QStringLiteral("mixNameDialogField"))));
            QCOMPARE(field->property("placeholderText").toString(), QStringLiteral("Mix name"));
            // The dialog can still hold the previous try, such as the three spaces below, and
            // typing would add to it.
            field->setProperty("text", QString());
            hvtest::type(window, field, name);
            hvtest::tap(window, hvtest::findItem(window, QStringLiteral("mixNameDialogAnswer")));
        };

        hvtest::tap(window, save);
        // The refused name leaves the dialog open, which is why the next name is typed without
        // tapping "Save mix" again.
        typeName(QStringLiteral("   "));
        QQuickItem *message = hvtest::findItem(window, QStringLiteral("mixNameDialogMessage"));
        QTRY_VERIFY(hvtest::isShown(message));
        QCOMPARE(message->property("text").toString(),
                 QStringLiteral("A mix needs a name: type one that is not only spaces."));
        typeName(QStringLiteral("Night"));
        // One voice: only Rain plays in this test.
        QTRY_COMPARE(savedNames(fixture), QStringList{"Night:1"});
        QTRY_VERIFY(!hvtest::isShown(hvtest::findItem(window, QStringLiteral("mixNameDialogField"))));
        // Listed under "Your mixes:", with its three buttons named after it.
        QTRY_VERIFY(hvtest::isShown(hvtest::findItem(window, QStringLiteral("yourMixesTitle"))));
        // The buttons are numbered by their place in the list, from 0, and their names carry the
        // mix's name so that two mixes can be told apart by ear.
        QCOMPARE(hvtest::findItem(window, QStringLiteral("playMix0"))->property("name").toString(), QStringLiteral("Play Night"));
        QCOMPARE(hvtest::findItem(window, QStringLiteral("renameMix0"))->property("name").toString(), QStringLiteral("Rename Night"));
        QCOMPARE(hvtest::findItem(window, QStringLiteral("deleteMix0"))->property("name").toString(), QStringLiteral("Delete Night"));

        hvtest::tap(window, save);
        typeName(QStringLiteral("Night"));
        QQuickItem *replace = nullptr;
        QTRY_VERIFY(hvtest::isShown(replace = hvtest::findItem(window, QStringLiteral("replaceMixDialogAnswer"))));
        QVERIFY(hvtest::findText(window, QStringLiteral("A mix named \"Night\" is already saved. Replace it with what plays now?")));
        // Escape answers for the replace question only: the naming dialog comes back and has to be
        // cancelled in turn. The sheet stays open, as the rest of the test goes on using it.
        QTest::keyClick(window, Qt::Key_Escape); // no: asked for another name
        QTRY_VERIFY(hvtest::isShown(hvtest::findItem(window, QStringLiteral("mixNameDialogField"))));
        hvtest::tap(window, hvtest::findItem(window, QStringLiteral("mixNameDialogCancel")));
        QTRY_VERIFY(!hvtest::isShown(hvtest::findItem(window, QStringLiteral("mixNameDialogField"))));
        // Still a single mix: neither the second save nor the way out of it has added one.
        QCOMPARE(savedNames(fixture), QStringList{"Night:1"});

        // Delete asks first.
        QQuickItem *deleteButton = hvtest::findItem(window, QStringLiteral("deleteMix0"));
        // The list comes after the 15 rows of sounds, so its buttons may lie outside the visible
        // part, where a tap would not reach them.
        hvtest::scrollIntoView(deleteButton);
        hvtest::tap(window, deleteButton);
        QQuickItem *confirm = nullptr;
        QTRY_VERIFY(hvtest::isShown(confirm = hvtest::findItem(window, QStringLiteral("deleteMixDialogAnswer"))));
        // The confirm button is showing and the mix is still stored: nothing is deleted before the
        // answer.
        QCOMPARE(savedNames(fixture), QStringList{"Night:1"});
        hvtest::tap(window, confirm);
        QTRY_COMPARE(savedNames(fixture), QStringList{});
        // With the last mix gone, the list's title goes as well.
        QTRY_VERIFY(!hvtest::isShown(hvtest::findItem(window, QStringLiteral("yourMixesTitle"))));
    }

    // Every control of the sheet, of its list and of its questions, as a
    // screen reader has it: a name, reached with Tab, and a first action
    // that does what a tap does; a slider reads as its percentage.
    void everyControlAnswersAScreenReader()
    {
        AppFixture fixture;
        auto screen = open(fixture.home(), QStringLiteral("Rain"));
        // Saved through the session before the page exists, so the list has its one entry from the
        // start. A null result means that the save was not refused.
        QVERIFY(fixture.mixSession->save(QStringLiteral("Night"), SavedMixes::IfNameTaken::Refuse).isNull());
        QQuickItem *page = fixture.show(QStringLiteral("PlayerView2Page"), {{QStringLiteral("view"), QVariant::fromValue(screen.data())}});
        QVERIFY(page);
        QQuickWindow *window = fixture.window();
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto *popup = page->findChild<QObject *>(QStringLiteral("mixSheet"));
        // Gives null when no such item is found. The interface belongs to Qt's accessibility
        // cache, so it must not be deleted.
        const auto accessible = [&](const QString &name) {
            QQuickItem *found = hvtest::findItem(window, name);
            return found ? QAccessible::queryAccessibleInterface(found) : nullptr;
        };
        // Does what a screen reader does on activation: it takes the first action offered. A
        // control without any action fails here under its own object name.
        const auto press = [&](const QString &name) {
            QAccessibleInterface *target = accessible(name);
            QVERIFY2(target && target->actionInterface() && !target->actionInterface()->actionNames().isEmpty(),
                     qPrintable(name));
            target->actionInterface()->doAction(target->actionInterface()->actionNames().first());
        };
        // A question is up when its buttons show (a dialog is no item of
        // its own to find).
        const auto questionShown = [&](const char *dialog) {
            // Relies on a naming rule of the page: each dialog's cancel button is the dialog's
            // name followed by "Cancel", as in renameMixDialogCancel.
            return hvtest::isShown(hvtest::findItem(window, QLatin1String(dialog) + QStringLiteral("Cancel")));
        };

        QCOMPARE(accessible(QStringLiteral("mixButton"))->text(QAccessible::Name), QStringLiteral("Mix"));
        press(QStringLiteral("mixButton"));
        QTRY_VERIFY(popup->property("opened").toBool());

        // Tab goes through every control of the sheet, in order.
        QStringList reached;
        // Stops at the last button of the list, so everything expected has to be reached before
        // it. There are 34 controls to find, one save button, 15 pairs and 3 list buttons; the
        // limit of 60 leaves room for other stops and ends the loop if focus gets stuck.
        for (int i = 0; i < 60 && !reached.contains(QStringLiteral("deleteMix0")); ++i) {
            QTest::keyClick(window, Qt::Key_Tab);
            if (QQuickItem *focused = window->activeFocusItem())
                reached.append(focused->objectName());
        }
        QStringList expected{QStringLiteral("saveMixButton")};
        for (int row = 0; row < 15; ++row)
            expected << QStringLiteral("mixSwitch%1").arg(row) << QStringLiteral("mixLevel%1").arg(row);
        expected << "playMix0" << "renameMix0" << "deleteMix0";
        // Each name has to be among the stops; others in between are allowed, and the failure
        // prints the whole path taken.
        for (const QString &name : std::as_const(expected))
            QVERIFY2(reached.contains(name), qPrintable(name + QStringLiteral(" not reached with Tab: ") + reached.join(u' ')));

        // A switch: named after its sound; pressed, its voice joins.
        QAccessibleInterface *fire = nullptr;
        // Fire's row is searched for by its text, as its place in the list is not fixed here. Row
        // 0 is left out because it is the screen's sound.
        for (int row = 1; row < 15 && !fire; ++row) {
            if (hvtest::findItem(window, QStringLiteral("mixSwitch%1").arg(row))->property("text") == QStringLiteral("Fire"))
                fire = accessible(QStringLiteral("mixSwitch%1").arg(row));
        }
        QVERIFY(fire);
        QCOMPARE(fire->text(QAccessible::Name), QStringLiteral("Fire"));
        QVERIFY(!fire->state().checked);
        fire->actionInterface()->doAction(fire->actionInterface()->actionNames().first());
        // The voice is there as soon as the action returns, so this is compared at once; the
        // switch's checked state is given time to follow.
        QCOMPARE(fixture.sound.voices(), QStringList{"Fire"});
        QTRY_VERIFY(fire->state().checked);

        // A slider: "<sound> volume", 0 to 100, reading its percentage; its
        // first action raises the level by one, as a step of a drag does.
        QAccessibleInterface *level = accessible(QStringLiteral("mixLevel0"));
        QCOMPARE(level->role(), QAccessible::Slider);
        QCOMPARE(level->text(QAccessible::Name), QStringLiteral("Rain volume"));
        QCOMPARE(level->valueInterface()->minimumValue().toInt(), 0);
        QCOMPARE(level->valueInterface()->maximumValue().toInt(), 100);
        QCOMPARE(level->valueInterface()->currentValue().toInt(), 100);
        // Either of the two may come first. The step below therefore asks for its action by name
        // and does not use press.
        QVERIFY(level->actionInterface()->actionNames().first() == QAccessibleActionInterface::decreaseAction()
                || level->actionInterface()->actionNames().first() == QAccessibleActionInterface::increaseAction());
        // Down and not up, because the slider already stands at its maximum of 100. One step is
        // one percent: 100 becomes 99, and the voice's level goes from 1 to 0.99.
        level->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
        QCOMPARE(fixture.sound.voiceLevel(QStringLiteral("Rain")), 0.99);
        QTRY_COMPARE(level->valueInterface()->currentValue().toInt(), 99);

        // The list's buttons, named after the mix.
        QCOMPARE(accessible(QStringLiteral("playMix0"))->text(QAccessible::Name), QStringLiteral("Play Night"));
        press(QStringLiteral("playMix0"));
        // Read from the session and the sound, not from the page, to show that the action really
        // started the mix.
        QCOMPARE(fixture.mixSession->playing(), QStringLiteral("Night"));
        QVERIFY(fixture.sound.isPlaying());
        QCOMPARE(accessible(QStringLiteral("renameMix0"))->text(QAccessible::Name), QStringLiteral("Rename Night"));
        press(QStringLiteral("renameMix0"));
        QTRY_VERIFY(questionShown("renameMixDialog"));
        QCOMPARE(accessible(QStringLiteral("renameMixDialogField"))->text(QAccessible::Name), QStringLiteral("New name"));
        // Each question is cancelled and seen to close before the next control is pressed, so no
        // dialog is left over the sheet.
        press(QStringLiteral("renameMixDialogCancel"));
        QTRY_VERIFY(!questionShown("renameMixDialog"));
        QCOMPARE(accessible(QStringLiteral("deleteMix0"))->text(QAccessible::Name), QStringLiteral("Delete Night"));
        press(QStringLiteral("deleteMix0"));
        QTRY_VERIFY(questionShown("deleteMixDialog"));
        press(QStringLiteral("deleteMixDialogCancel"));
        QTRY_VERIFY(!questionShown("deleteMixDialog"));

        // "Save mix", and its question's field and buttons.
        QCOMPARE(accessible(QStringLiteral("saveMixButton"))->text(QAccessible::Name), QStringLiteral("Save mix"));
        press(QStringLiteral("saveMixButton"));
        QTRY_VERIFY(questionShown("mixNameDialog"));
        QCOMPARE(accessible(QStringLiteral("mixNameDialogField"))->text(QAccessible::Name), QStringLiteral("Mix name"));
        QCOMPARE(accessible(QStringLiteral("mixNameDialogAnswer"))->text(QAccessible::Name), QStringLiteral("Save"));
        press(QStringLiteral("mixNameDialogAnswer")); // no name: refused, asked again
        // The refusal has to appear as visible text, and the question has to stay open with it.
        QTRY_VERIFY(hvtest::isShown(hvtest::findItem(window, QStringLiteral("mixNameDialogMessage"))));
        QVERIFY(questionShown("mixNameDialog"));
        press(QStringLiteral("mixNameDialogCancel"));
        QTRY_VERIFY(!questionShown("mixNameDialog"));
        // None of the questions has closed the sheet underneath.
        QVERIFY(popup->property("opened").toBool());
    }
};

// Supplies main, with the application object that windows and events need. The moc file is
// included below because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_MAIN(TestMixSheet)
#include "test_mixsheet.moc"
