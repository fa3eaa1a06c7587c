// SPDX-License-Identifier: GPL-3.0-or-later
// The saved mixes in the history store, on a real SQLite file: saving,
// replacing, renaming and removing as scenario tables with every refusal,
// the order they are shown in, the limits, all-or-nothing saves of several
// mixes, and the JSON they export to and import from.
#include "history/mixexport.h"
#include "history/savedmixes.h"
#include "storefixture.h"
#include "storeprobe.h"
#include "writelock.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <limits>

namespace {

// What the tests say is the catalogue: the store itself knows none.
QStringList knownSounds()
{
    // Twenty-one names in a fixed order. The order matters, since the expected "the sounds are:
    // Rain, Fire, Train, Waves, Sound 1" texts list them as they stand here. "Sound 1" to "Sound
    // 17" give enough different known names for a mix of seventeen voices to be refused for its
    // count and not for an unknown name or a repeated one.
    QStringList names{QStringLiteral("Rain"), QStringLiteral("Fire"), QStringLiteral("Train"), QStringLiteral("Waves")};
    for (int i = 1; i <= 17; ++i)
        names.append(QStringLiteral("Sound %1").arg(i));
    return names;
}

// "Rain:1, Fire:0.25" (or "-" for none) as voices; "nan" and "inf" are
// levels too.
QList<MixVoice> voicesOf(const QString &text)
{
    QList<MixVoice> voices;
    if (text.trimmed() == u"-")
        return voices;
    // The parts are split at a comma and exactly one space, so any further space stays in the
    // sound's name.
    for (const QString &part : text.split(QStringLiteral(", "))) {
        // The level is whatever follows the last colon, and the name everything before it. "Rain
        // :1" therefore gives the sound "Rain " with its space, which a row below needs in order
        // to be refused as unknown. A level that does not read as a number becomes 0 without
        // complaint, so a slip in a table shows only in the listing.
        const QString level = part.section(u':', -1);
        double value = level.toDouble();
        if (level == u"nan")
            value = std::numeric_limits<double>::quiet_NaN();
        else if (level == u"inf")
            value = std::numeric_limits<double>::infinity();
        voices.append(MixVoice{part.section(u':', 0, -2), value});
    }
    return voices;
}

QString textOf(const Mix &mix)
{
    // The inverse of the "NAME = VOICES" form the steps use, so a listing can be written in the
    // tables just as it was saved. The shortest form that still reads back as the same double is
    // used: 1.0 becomes "1" and 0.25 stays "0.25", with no rounding that could hide a changed
    // level.
    QStringList voices;
    for (const MixVoice &voice : mix.voices)
        voices.append(QStringLiteral("%1:%2").arg(voice.sound).arg(voice.level, 0, 'g', QLocale::FloatingPointShortest));
    return mix.name + QStringLiteral(" = ") + (voices.isEmpty() ? QStringLiteral("-") : voices.join(QStringLiteral(", ")));
}

QStringList textsOf(const QList<Mix> &mixes)
{
    QStringList texts;
    for (const Mix &mix : mixes)
        texts.append(textOf(mix));
    return texts;
}

QString kindName(MixError::Kind kind)
{
    // There is no default case, so a compiler that checks switches over enums can point out a kind
    // that was added without a name here. A value outside the enum falls through to the null
    // string below, which equals none of the outcomes in the tables.
    switch (kind) {
    case MixError::Kind::None: return QStringLiteral("ok");
    case MixError::Kind::EmptyName: return QStringLiteral("EmptyName");
    case MixError::Kind::NameTooLong: return QStringLiteral("NameTooLong");
    case MixError::Kind::NameHasControl: return QStringLiteral("NameHasControl");
    case MixError::Kind::NameTaken: return QStringLiteral("NameTaken");
    case MixError::Kind::NameTwice: return QStringLiteral("NameTwice");
    case MixError::Kind::NoSuchMix: return QStringLiteral("NoSuchMix");
    case MixError::Kind::NoVoices: return QStringLiteral("NoVoices");
    case MixError::Kind::TooManyVoices: return QStringLiteral("TooManyVoices");
    case MixError::Kind::LevelOutOfRange: return QStringLiteral("LevelOutOfRange");
    case MixError::Kind::SoundTwice: return QStringLiteral("SoundTwice");
    case MixError::Kind::UnknownSound: return QStringLiteral("UnknownSound");
    case MixError::Kind::TooManyMixes: return QStringLiteral("TooManyMixes");
    case MixError::Kind::Store: return QStringLiteral("Store");
    }
    return {};
}

// One step of a scenario, as the screens would take it:
//   save NAME = VOICES      a new mix, refused when the name is taken
//   replace NAME = VOICES   the same, replacing a mix of that name
//   rename NAME > NEW
//   remove NAME
// Names are taken as written, spaces included.
MixError runStep(SavedMixes &mixes, const QString &step)
{
    // A null error, kind None, is what a step that succeeds returns. The bool results of the calls
    // are not looked at; the caller judges by the error alone.
    MixError error;
    const QString verb = step.section(u' ', 0, 0);
    // Just one space is skipped after the verb, so further spaces belong to the name: "remove  A "
    // asks for " A ". That is how the tables test the trimming done by the store.
    const QString rest = step.mid(verb.size() + 1);
    if (verb == u"save" || verb == u"replace") {
        // The first " = " ends the name, so no name in a table can contain one itself. In "save
        // = Rain:1" the rest is "    = Rain:1", the separator is found at 3, and the name is three
        // spaces; in "save  = Rain:1" it is found at 0 and the name is empty.
        const qsizetype at = rest.indexOf(QStringLiteral(" = "));
        const Mix mix{rest.left(at), voicesOf(rest.mid(at + 3))};
        mixes.save(mix, knownSounds(),
                   verb == u"save" ? SavedMixes::IfNameTaken::Refuse : SavedMixes::IfNameTaken::Replace, error);
    } else if (verb == u"rename") {
        // Everything after the three characters " > " is the new name. "rename A > " gives an
        // empty one and "rename A >  C " gives " C ", so a trailing space in a step is significant
        // and must not be tidied away.
        const qsizetype at = rest.indexOf(QStringLiteral(" > "));
        mixes.rename(rest.left(at), rest.mid(at + 3), error);
    } else if (verb == u"remove") {
        mixes.remove(rest, error);
    } else {
        // Ends the whole run. Without it a mistyped verb would do nothing, return a null error and
        // count as "ok".
        qFatal("unknown step %s", qPrintable(step));
    }
    return error;
}

QByteArray contents(const QString &path)
{
    // A file that cannot be opened gives an empty array, the same as an empty file does.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<Mix> someMixes()
{
    // Exactly three mixes, each with something that is easily lost on the way: double quotes, a
    // comma and letters outside ASCII in the names, and the levels 0, one third and 1e-9, which do
    // not survive a fixed number of decimals. Tests use the first and second by position and
    // expect the count of 3, so add to the list with care.
    return {
        Mix{QStringLiteral("Rainy study"), {{QStringLiteral("Rain"), 1.0}, {QStringLiteral("Fire"), 0.35}}},
        Mix{QStringLiteral("Night train \"express\""), {{QStringLiteral("Train"), 0.5}}},
        Mix{QStringLiteral("Sea, ünïcödé ✓"), {{QStringLiteral("Waves"), 0.0}, {QStringLiteral("Rain"), 1.0 / 3.0},
                                               {QStringLiteral("Sound 1"), 1e-9}}},
    };
}

// A file of `count` mixes, as small as JSON writes them.
QByteArray manyMixes(int count)
{
    // Written by hand and not with MixExport::json(), so the parser is tested against bytes its
    // own writer did not make. Mix i is named "m" and its number, counted from 0, so "m7" is at
    // index 7 and all the names differ.
    QByteArray bytes = R"({"format":"hushvale-mixes","version":1,"mixes":[)";
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            bytes += ',';
        bytes += R"({"name":"m)" + QByteArray::number(i) + R"(","voices":[{"sound":"Rain","level":1}]})";
    }
    return bytes + "]}";
}

} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data fills the table
// for the slot of the same name, which then runs once for each row. The tests that need a store
// make their own StoreFixture, so no row depends on what another one saved, and rows can be added,
// moved or run alone.
class TestSavedMixes : public QObject
{
    Q_OBJECT

private slots:
    void scenarios_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("outcomes"); // one per step
        QTest::addColumn<QString>("says");          // part of the last refusal's description
        QTest::addColumn<QStringList>("listing");   // in the shown order
        QTest::addColumn<int>("changes");           // changed() signals

        // Exactly as long as a name may be. The row "levels at the bounds, a name at its longest"
        // saves it as it is; the rows for a name too long add a "y" to get one character over.
        const QString longName(Mix::MaxNameLength, u'x');
        // One voice more than a mix may have. The first sixteen of them are saved in one row, and
        // all seventeen are refused in another.
        QStringList seventeen;
        for (int i = 1; i <= 17; ++i)
            seventeen.append(QStringLiteral("Sound %1:0.5").arg(i));

        // The empty text in the third column means that no step is refused and no description is
        // compared.
        QTest::newRow("saved in order")
            << QStringList{"save Evening = Rain:1, Fire:0.25", "save Commute = Train:0.5"} << QStringList{"ok", "ok"} << ""
            << QStringList{"Evening = Rain:1, Fire:0.25", "Commute = Train:0.5"} << 2;
        QTest::newRow("a taken name is refused and nothing changes")
            << QStringList{"save Evening = Rain:1", "save Evening = Fire:1"} << QStringList{"ok", "NameTaken"}
            << "a mix named \"Evening\" is saved already" << QStringList{"Evening = Rain:1"} << 1;
        // The step hands over "  Evening ", which is refused because names are compared after
        // trimming. The message quotes the name without the spaces.
        QTest::newRow("a name is taken with spaces around it too")
            << QStringList{"save Evening = Rain:1", "save   Evening  = Fire:1"} << QStringList{"ok", "NameTaken"}
            << "\"Evening\"" << QStringList{"Evening = Rain:1"} << 1;
        // Only the spaces at the ends are ignored; case is not, so both mixes are kept side by
        // side.
        QTest::newRow("names are compared as written") << QStringList{"save Evening = Rain:1", "save evening = Fire:1"}
                                                       << QStringList{"ok", "ok"} << ""
                                                       << QStringList{"Evening = Rain:1", "evening = Fire:1"} << 2;
        // A stays ahead of B although it was written last, and its voices are the new ones in the
        // new order, with none of the old left. The level 0 is kept as a voice and not dropped as
        // silent.
        QTest::newRow("a replacement keeps the place")
            << QStringList{"save A = Rain:1", "save B = Fire:1", "replace A = Waves:0.5, Train:0.75, Rain:0"}
            << QStringList{"ok", "ok", "ok"} << "" << QStringList{"A = Waves:0.5, Train:0.75, Rain:0", "B = Fire:1"} << 3;
        QTest::newRow("a replacement of a new name adds it last")
            << QStringList{"save A = Rain:1", "replace B = Fire:1"} << QStringList{"ok", "ok"} << ""
            << QStringList{"A = Rain:1", "B = Fire:1"} << 2;
        // The second voice is at fault while the first is good, so this also shows that the voices
        // already saved under A are not cleared before the new ones have been checked.
        QTest::newRow("a refused replacement changes nothing")
            << QStringList{"save A = Rain:1", "replace A = Rain:1, Rian:1"} << QStringList{"ok", "UnknownSound"}
            << "no sound is named \"Rian\"; the sounds are: Rain, Fire, Train, Waves, Sound 1" << QStringList{"A = Rain:1"} << 1;
        // The tab is at the end of the name and is trimmed with the spaces before control
        // characters are looked for. A tab between two letters is refused, as the row "a tab in a
        // name" has it.
        QTest::newRow("names are kept without spaces at either end")
            << QStringList{"save   Rainy evening \t = Rain:1"} << QStringList{"ok"} << ""
            << QStringList{"Rainy evening = Rain:1"} << 1;
        QTest::newRow("a rename keeps the place and the voices")
            << QStringList{"save A = Rain:1", "save B = Fire:1", "rename A >  C "} << QStringList{"ok", "ok", "ok"} << ""
            << QStringList{"C = Rain:1", "B = Fire:1"} << 3;
        QTest::newRow("a rename to a taken name")
            << QStringList{"save A = Rain:1", "save B = Fire:1", "rename A > B"} << QStringList{"ok", "ok", "NameTaken"}
            << "a mix named \"B\" is saved already" << QStringList{"A = Rain:1", "B = Fire:1"} << 2;
        QTest::newRow("a rename to nothing") << QStringList{"save A = Rain:1", "rename A > "}
                                             << QStringList{"ok", "EmptyName"} << "a mix needs a name"
                                             << QStringList{"A = Rain:1"} << 1;
        QTest::newRow("a rename to spaces") << QStringList{"save A = Rain:1", "rename A >    "}
                                            << QStringList{"ok", "EmptyName"} << "a mix needs a name"
                                            << QStringList{"A = Rain:1"} << 1;
        QTest::newRow("a rename to a name too long")
            << QStringList{"save A = Rain:1", "rename A > " + longName + "y"} << QStringList{"ok", "NameTooLong"}
            << "longer than 100 characters" << QStringList{"A = Rain:1"} << 1;
        QTest::newRow("a rename to a name with a line break") << QStringList{"save A = Rain:1", "rename A > B\nC"}
                                                              << QStringList{"ok", "NameHasControl"} << "line break"
                                                              << QStringList{"A = Rain:1"} << 1;
        QTest::newRow("a rename of a mix not saved") << QStringList{"save A = Rain:1", "rename Z > B"}
                                                     << QStringList{"ok", "NoSuchMix"} << "no mix named \"Z\" is saved"
                                                     << QStringList{"A = Rain:1"} << 1;
        // Both names come down to "A", so the rename succeeds, but changed() is not emitted: the
        // count of 1 is from the save alone.
        QTest::newRow("a rename to its own name is no change") << QStringList{"save A = Rain:1", "rename  A > A  "}
                                                               << QStringList{"ok", "ok"} << ""
                                                               << QStringList{"A = Rain:1"} << 1;
        // The place in the listing comes from when a mix was added, not from its name. A had the
        // first place, lost it by being removed, and comes back after B.
        QTest::newRow("a removed name is free again, and comes last")
            << QStringList{"save A = Rain:1", "save B = Fire:1", "remove A", "save A = Waves:0.5"}
            << QStringList{"ok", "ok", "ok", "ok"} << "" << QStringList{"B = Fire:1", "A = Waves:0.5"} << 4;
        QTest::newRow("removing takes the name as kept") << QStringList{"save A = Rain:1", "remove  A "}
                                                         << QStringList{"ok", "ok"} << "" << QStringList{} << 2;
        QTest::newRow("removing a mix not saved") << QStringList{"save A = Rain:1", "remove B"}
                                                  << QStringList{"ok", "NoSuchMix"} << "no mix named \"B\""
                                                  << QStringList{"A = Rain:1"} << 1;
        QTest::newRow("levels at the bounds, a name at its longest")
            << QStringList{"save " + longName + " = Rain:0, Fire:1"} << QStringList{"ok"} << ""
            << QStringList{longName + " = Rain:0, Fire:1"} << 1;
        QTest::newRow("sixteen voices") << QStringList{"save Full = " + seventeen.mid(0, 16).join(", ")}
                                        << QStringList{"ok"} << "" << QStringList{"Full = " + seventeen.mid(0, 16).join(", ")} << 1;

        // Refused before the store is asked.
        const struct
        {
            // One row of refusals: the name of the row, the step that is refused, the kind of
            // error as kindName() writes it, and a part of the description.
            const char *row;
            QString step;
            const char *kind;
            const char *says;
        } refusals[] = {
            {"an empty name", "save  = Rain:1", "EmptyName", "a mix needs a name"},
            {"a name of spaces", "save     = Rain:1", "EmptyName", "a mix needs a name"},
            {"a name too long", "save " + longName + "y = Rain:1", "NameTooLong", "longer than 100 characters"},
            {"a tab in a name", "save A\tB = Rain:1", "NameHasControl", "control character"},
            {"no voices", "save A = -", "NoVoices", "at least one sound"},
            {"seventeen voices", "save A = " + seventeen.join(", "), "TooManyVoices", "17 sounds in one mix; at most 16"},
            {"a level below 0", "save A = Rain:-0.01", "LevelOutOfRange", "the level of \"Rain\" is -0.01, not within 0 to 1"},
            {"a level above 1", "save A = Rain:1.0001", "LevelOutOfRange", "not within 0 to 1"},
            {"a level on a scale of 100", "save A = Rain:50", "LevelOutOfRange", "is 50, not within 0 to 1"},
            {"a level that is no number", "save A = Rain:nan", "LevelOutOfRange", "not within 0 to 1"},
            {"an endless level", "save A = Rain:inf", "LevelOutOfRange", "not within 0 to 1"},
            {"a sound twice", "save A = Rain:1, Fire:0.5, Rain:0.5", "SoundTwice", "\"Rain\" is in the mix twice"},
            {"an unknown sound", "save A = Rian:1", "UnknownSound", "no sound is named \"Rian\""},
            {"a sound named in another case", "save A = rain:1", "UnknownSound", "no sound is named \"rain\""},
            {"a sound with a space more", "save A = Rain :1", "UnknownSound", "no sound is named \"Rain \""},
        };
        // Each refused step comes after a save that succeeds. An expected listing with only "Kept"
        // and a single changed() signal then prove that the refusal neither touched what was there
        // nor announced a change.
        for (const auto &refusal : refusals) {
            QTest::newRow(refusal.row) << QStringList{"save Kept = Fire:1", refusal.step}
                                       << QStringList{"ok", refusal.kind} << refusal.says
                                       << QStringList{"Kept = Fire:1"} << 1;
        }
    }

    // Runs the steps of a row one after another on one store, and goes on after a refusal, since
    // later steps may depend on nothing having changed. The outcome is checked after each step;
    // the listing, the signals and the file are checked once at the end.
    void scenarios()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, outcomes);
        QFETCH(QString, says);
        QFETCH(QStringList, listing);
        QFETCH(int, changes);
        // Outcomes are read by the index of the step below, so a row with too few of them must
        // fail here and not run past the end of the list.
        QCOMPARE(outcomes.size(), steps.size());

        StoreFixture store;
        QVERIFY(store.isOpen());
        SavedMixes *mixes = store.controller()->savedMixes();
        // Made before the first step, or the signals of the steps before it would not be counted.
        QSignalSpy changed(mixes, &SavedMixes::changed);
        MixError last;
        for (qsizetype i = 0; i < steps.size(); ++i) {
            const MixError error = runStep(*mixes, steps.at(i));
            // The message names the step, counted from 1, and what came instead, since a bare
            // comparison would not tell which step of a scenario went wrong.
            QVERIFY2(kindName(error.kind()) == outcomes.at(i),
                     qPrintable(QStringLiteral("step %1 \"%2\": %3 (%4)")
                                    .arg(i + 1).arg(steps.at(i), kindName(error.kind()), error.description())));
            // Holds for every step: a refusal has something to say, and a success has nothing.
            QCOMPARE(error.isNull(), error.description().isEmpty());
            // Kept apart from the error of the step, so that a success after a refusal does not
            // wipe the description that is checked after the loop.
            if (!error.isNull())
                last = error;
        }
        if (!says.isEmpty())
            QVERIFY2(last.description().contains(says), qPrintable(last.description()));
        QCOMPARE(changed.count(), changes);

        StoreError error;
        auto stored = mixes->mixes(error);
        QVERIFY2(stored, qPrintable(error.description()));
        QCOMPARE(textsOf(*stored), listing);

        // What is on disk: the same after the store is opened again, and no
        // voice left over from a replacement or a removal.
        QVERIFY(store.reopen());
        // Asked of the controller again, as the pointer above was taken before the store was
        // reopened. The same goes for the other test that reopens its store.
        stored = store.controller()->savedMixes()->mixes(error);
        QVERIFY(stored);
        QCOMPARE(textsOf(*stored), listing);
        // The voices belonging to the mixes listed must be all the rows there are in the table. In
        // "a replacement keeps the place" A has three voices and B one, which makes 4; a row left
        // from the old A would make it 5, and no listing would show it.
        qsizetype voices = 0;
        for (const Mix &mix : *stored)
            voices += mix.voices.size();
        StoreProbe probe(store.filePath());
        QCOMPARE(probe.scalar(QStringLiteral("SELECT count(*) FROM MixVoice")).toLongLong(), qint64(voices));
        QCOMPARE(probe.integrityCheck(), QStringLiteral("ok"));
    }

    void theMainSoundIsTheFirstVoice()
    {
        const Mix mix = someMixes().first();
        QCOMPARE(mix.mainSound(), QStringLiteral("Rain"));
        // A mix without voices has no first one to take; the answer is an empty text and not a
        // read past the end of the list.
        QCOMPARE(Mix{}.mainSound(), QString());
    }

    void containsTakesTheNameAsKept_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("contained");
        QTest::newRow("as saved") << "Rainy study" << true;
        QTest::newRow("with spaces around") << "  Rainy study\t" << true;
        QTest::newRow("in another case") << "rainy study" << false;
        // The start of a saved name is not enough; the whole name has to match.
        QTest::newRow("another") << "Rainy" << false;
        QTest::newRow("nothing") << "" << false;
    }

    void containsTakesTheNameAsKept()
    {
        QFETCH(QString, name);
        QFETCH(bool, contained);
        StoreFixture store;
        MixError saveError;
        QVERIFY(store.controller()->savedMixes()->save(someMixes().first(), knownSounds(),
                                                       SavedMixes::IfNameTaken::Refuse, saveError));
        StoreError error;
        QCOMPARE(store.controller()->savedMixes()->contains(name, error), contained);
        // A name that is not there is an answer, not an error. This is checked for the rows that
        // expect false as well.
        QVERIFY(error.isNull());
    }

    // Up to the limit, and a replacement still when the store is full.
    void theLimitOfMixes()
    {
        StoreFixture store;
        SavedMixes *mixes = store.controller()->savedMixes();
        QString fileError;
        // The mixes "m0" to "m499" come through the parser, so a file of exactly as many mixes as
        // the limit is accepted on the way, and the store then takes them in a single call.
        const auto file = MixExport::parse(manyMixes(Mix::MaxMixes), knownSounds(), fileError);
        QVERIFY2(file, qPrintable(fileError));
        MixError error;
        const auto saved = mixes->saveAll(*file, knownSounds(), SavedMixes::IfNameTaken::Refuse, error);
        QVERIFY2(saved, qPrintable(error.description()));
        QCOMPARE(saved->added, Mix::MaxMixes);
        QCOMPARE(saved->replaced, 0);

        const Mix more{QStringLiteral("One more"), {{QStringLiteral("Rain"), 1.0}}};
        // Replace is asked for, but no mix has this name, so it would be an addition: 500 and 1
        // make 501, one over the limit.
        QVERIFY(!mixes->save(more, knownSounds(), SavedMixes::IfNameTaken::Replace, error));
        QCOMPARE(error.kind(), MixError::Kind::TooManyMixes);
        QVERIFY2(error.description().contains(QStringLiteral("500 mixes are saved and 1 would be added; at most 500")),
                 qPrintable(error.description()));

        const Mix replacement{QStringLiteral("m7"), {{QStringLiteral("Fire"), 0.5}}};
        QVERIFY2(mixes->save(replacement, knownSounds(), SavedMixes::IfNameTaken::Replace, error),
                 qPrintable(error.description()));
        StoreError readError;
        const auto stored = mixes->mixes(readError);
        QVERIFY(stored);
        QCOMPARE(stored->size(), Mix::MaxMixes);
        // The replaced mix is still at index 7, where "m7" was when the names were counted from 0,
        // and the total above is still 500.
        QCOMPARE(stored->at(7), replacement);
    }

    // Several mixes saved together: all of them, or, when one cannot be,
    // none, and the file is left as it was.
    void savingSeveralIsAllOrNothing_data()
    {
        QTest::addColumn<QList<Mix>>("given");
        QTest::addColumn<int>("ifTaken");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<int>("added");
        QTest::addColumn<int>("replaced");

        const Mix fresh{QStringLiteral("Fresh"), {{QStringLiteral("Waves"), 0.5}}};
        // Has the name of the first of someMixes() but other voices, so it is a replacement or a
        // taken name, depending on what the row asks for.
        const Mix stored{QStringLiteral("Rainy study"), {{QStringLiteral("Train"), 0.25}}};
        const Mix bad{QStringLiteral("Bad"), {{QStringLiteral("Rian"), 0.5}}};
        const int refuse = int(SavedMixes::IfNameTaken::Refuse);
        const int replace = int(SavedMixes::IfNameTaken::Replace);
        QTest::newRow("new ones and a replacement") << QList<Mix>{fresh, stored} << replace << "ok" << 1 << 1;
        // Saving no mixes is a success with both counts at 0, not a refusal.
        QTest::newRow("nothing") << QList<Mix>{} << replace << "ok" << 0 << 0;
        // The bad mix comes last on purpose: mixes written one by one without a way back would
        // have left the two before it in the store.
        QTest::newRow("the last one bad") << QList<Mix>{fresh, stored, bad} << replace << "UnknownSound" << 0 << 0;
        QTest::newRow("a name taken, refusing") << QList<Mix>{fresh, stored} << refuse << "NameTaken" << 0 << 0;
        // Refused even though replacing is allowed: the trimmed names are the same, and the second
        // mix does not quietly replace the first of the same call.
        QTest::newRow("one name twice") << QList<Mix>{fresh, stored, Mix{QStringLiteral(" Fresh "), fresh.voices}}
                                        << replace << "NameTwice" << 0 << 0;
    }

    void savingSeveralIsAllOrNothing()
    {
        QFETCH(QList<Mix>, given);
        QFETCH(int, ifTaken);
        QFETCH(QString, outcome);
        QFETCH(int, added);
        QFETCH(int, replaced);

        StoreFixture store;
        SavedMixes *mixes = store.controller()->savedMixes();
        MixError error;
        QVERIFY(mixes->saveAll(someMixes(), knownSounds(), SavedMixes::IfNameTaken::Refuse, error));
        // The bytes are taken while the store is closed, both here and after a refusal, so that
        // the two readings are of a file in the same state. Comparing them with the store open
        // could differ for reasons that have nothing to do with the mixes.
        store.close();
        const QByteArray before = contents(store.filePath());
        QVERIFY(store.reopen());
        mixes = store.controller()->savedMixes();

        const auto saved = mixes->saveAll(given, knownSounds(), SavedMixes::IfNameTaken(ifTaken), error);
        QCOMPARE(kindName(error.kind()), outcome);
        // A result comes back exactly when the outcome is "ok"; with a refusal there are no counts
        // to read.
        QCOMPARE(saved.has_value(), outcome == u"ok");
        StoreError readError;
        const auto now = mixes->mixes(readError);
        QVERIFY(now);
        if (!saved) {
            QCOMPARE(*now, someMixes());
            store.close();
            // Stricter than the listing above: opening the store, the refused save and closing it
            // again must together leave each byte of the file as it was.
            QCOMPARE(contents(store.filePath()), before);
            return;
        }
        QCOMPARE(saved->added, added);
        QCOMPARE(saved->replaced, replaced);
        // Only additions make the list longer. With three mixes stored, one new and one replaced
        // make 4.
        QCOMPARE(now->size(), someMixes().size() + added);
    }

    // Another process holding the lock: the save fails as the store's,
    // says it was busy, and leaves nothing half written.
    void aBusyStoreTakesNothing()
    {
        StoreFixture store;
        SavedMixes *mixes = store.controller()->savedMixes();
        MixError error;
        QVERIFY(mixes->save(someMixes().first(), knownSounds(), SavedMixes::IfNameTaken::Refuse, error));
        {
            // The lock lasts until the end of this block. The checks after the block depend on its
            // being released there, so the braces must stay.
            WriteLock lock(store.filePath());
            QVERIFY(lock.isHeld());
            QVERIFY(!mixes->save(someMixes().at(1), knownSounds(), SavedMixes::IfNameTaken::Refuse, error));
            QCOMPARE(error.kind(), MixError::Kind::Store);
            // The kind Store says only that the store failed; the error inside it says why, and
            // that is how a caller can tell a busy file from other failures.
            QVERIFY(error.storeError().isBusy());
            QVERIFY2(error.description().contains(store.filePath()), qPrintable(error.description()));
            QVERIFY(!mixes->rename(someMixes().first().name, QStringLiteral("Other"), error));
            QCOMPARE(error.kind(), MixError::Kind::Store);
            QVERIFY(!mixes->remove(someMixes().first().name, error));
            QCOMPARE(error.kind(), MixError::Kind::Store);
        }
        StoreError readError;
        // The one mix still has its own name and voices, so the rename and the removal were
        // without effect just as the save was.
        QCOMPARE(*mixes->mixes(readError), QList<Mix>{someMixes().first()});
        // The save that was refused under the lock succeeds unchanged now, without the store being
        // reopened: a busy moment leaves the open store usable.
        QVERIFY(mixes->save(someMixes().at(1), knownSounds(), SavedMixes::IfNameTaken::Refuse, error));
    }

    // The format as it is written: what --export-mixes makes.
    void theJsonAsWritten()
    {
        const QList<Mix> mixes{Mix{QStringLiteral("Rainy study"), {{QStringLiteral("Rain"), 1.0}, {QStringLiteral("Fire"), 0.35}}}};
        // Compared byte for byte, so indentation, the order of keys and the line break at the end
        // are all part of what is promised. The keys of each object are in alphabetical order,
        // which puts "level" before "sound" and "version" last, while the mixes and voices keep
        // the order they were given in.
        const QByteArray expected = "{\n"
                                    "    \"format\": \"hushvale-mixes\",\n"
                                    "    \"mixes\": [\n"
                                    "        {\n"
                                    "            \"name\": \"Rainy study\",\n"
                                    "            \"voices\": [\n"
                                    "                {\n"
                                    "                    \"level\": 1,\n"
                                    "                    \"sound\": \"Rain\"\n"
                                    "                },\n"
                                    "                {\n"
                                    "                    \"level\": 0.35,\n"
                                    "                    \"sound\": \"Fire\"\n"
                                    "                }\n"
                                    "            ]\n"
                                    "        }\n"
                                    "    ],\n"
                                    "    \"version\": 1\n"
                                    "}\n";
        QCOMPARE(MixExport::json(mixes), expected);
        // Without any mixes the list is still written, as an empty one, because a file without a
        // "mixes" list is refused when read.
        QCOMPARE(MixExport::json({}), QByteArray("{\n    \"format\": \"hushvale-mixes\",\n    \"mixes\": [\n    ],\n"
                                                 "    \"version\": 1\n}\n"));
    }

    // Saved, written out, read back and saved in another store: the same
    // mixes, names, order and levels to the last bit.
    void aRoundTripKeepsEverything()
    {
        StoreFixture first;
        MixError error;
        QVERIFY(first.controller()->savedMixes()->saveAll(someMixes(), knownSounds(), SavedMixes::IfNameTaken::Refuse, error));
        StoreError readError;
        const auto stored = first.controller()->savedMixes()->mixes(readError);
        QVERIFY(stored);
        QCOMPARE(*stored, someMixes());

        // Goes in the folder of the first store, next to its file, and is read from there before
        // the second store is made.
        const QString path = first.folderPath() + QStringLiteral("/mixes.json");
        QString fileError;
        QVERIFY2(MixExport::write(path, *stored, fileError), qPrintable(fileError));
        const auto read = MixExport::read(path, knownSounds(), fileError);
        QVERIFY2(read, qPrintable(fileError));
        QCOMPARE(*read, someMixes());

        StoreFixture second;
        // Replace on an empty store has nothing to replace, so all three are added, in the order
        // of the file.
        QVERIFY(second.controller()->savedMixes()->saveAll(*read, knownSounds(), SavedMixes::IfNameTaken::Replace, error));
        QCOMPARE(*second.controller()->savedMixes()->mixes(readError), someMixes());
        // And once more: the same file again replaces each, adds none.
        const auto again = second.controller()->savedMixes()->saveAll(*read, knownSounds(), SavedMixes::IfNameTaken::Replace, error);
        QVERIFY(again);
        QCOMPARE(again->added, 0);
        QCOMPARE(again->replaced, 3);
        // Replacing all of them leaves the order as it was too, so importing a file twice gives
        // the same list as importing it once.
        QCOMPARE(*second.controller()->savedMixes()->mixes(readError), someMixes());
    }

    // Files that are not all good: nothing comes of them, and the one line
    // says what is wrong and where.
    void badFilesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("says");

        // Ends right after "mixes": so that a row can put any value there, a list or not;
        // withMixes() adds the brace that closes the object.
        const QByteArray head = R"({"format":"hushvale-mixes","version":1,"mixes":)";
        const auto withMixes = [&](const QByteArray &mixes) { return head + mixes + "}"; };
        // Puts a good mix ahead of the one under test. The messages must then say "mix 2", which
        // shows that they count from 1 and name the right one, and the good mix must not come out
        // by itself.
        const auto oneMix = [&](const QByteArray &mix) {
            return withMixes(R"([{"name":"Good","voices":[{"sound":"Rain","level":1}]},)" + mix + "]");
        };
        QTest::newRow("empty") << QByteArray() << "not JSON";
        // The length is given because the bytes end in two zeros; without it the array would stop
        // at the first of them.
        QTest::newRow("garbage") << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10) << "not JSON";
        // The brace that withMixes() adds closes only the mix here. The list and the outer object
        // stay open, so the JSON ends too early.
        QTest::newRow("cut short") << withMixes("[{\"name\":\"A\"") << "not JSON";
        QTest::newRow("a list") << QByteArray("[1, 2, 3]") << "not a file of saved mixes";
        QTest::newRow("another format") << QByteArray(R"({"format":"hushvale-scene","version":1,"mixes":[]})")
                                        << "not a file of saved mixes: it has no \"format\": \"hushvale-mixes\"";
        QTest::newRow("no version") << QByteArray(R"({"format":"hushvale-mixes","mixes":[]})")
                                    << "\"version\" is not a whole number";
        // The text "1" is not taken for the number 1, so it is refused with the same words as a
        // version that is not there at all.
        QTest::newRow("a version in words") << QByteArray(R"({"format":"hushvale-mixes","version":"1","mixes":[]})")
                                            << "\"version\" is not a whole number";
        QTest::newRow("a later version") << QByteArray(R"({"format":"hushvale-mixes","version":2,"mixes":[]})")
                                         << "version 2 of the format, written by a newer release; this one reads version 1";
        QTest::newRow("no mixes") << QByteArray(R"({"format":"hushvale-mixes","version":1})") << "\"mixes\" is not a list";
        QTest::newRow("mixes not a list") << withMixes(R"({"name":"A"})") << "\"mixes\" is not a list";
        QTest::newRow("a mix that is a text") << oneMix(R"("Evening")") << "mix 2 is not an object";
        QTest::newRow("a mix without a name") << oneMix(R"({"voices":[{"sound":"Rain","level":1}]})")
                                              << "mix 2 has no \"name\" text";
        QTest::newRow("a name that is a number") << oneMix(R"({"name":7,"voices":[{"sound":"Rain","level":1}]})")
                                                 << "mix 2 has no \"name\" text";
        QTest::newRow("an empty name") << oneMix(R"({"name":"","voices":[{"sound":"Rain","level":1}]})")
                                       << "mix 2 (\"\"): a mix needs a name";
        // The name is quoted as it would be kept, after trimming, so three spaces show as an empty
        // pair of quotes.
        QTest::newRow("a name of spaces") << oneMix(R"({"name":"   ","voices":[{"sound":"Rain","level":1}]})")
                                          << "mix 2 (\"\"): a mix needs a name";
        QTest::newRow("no voices given") << oneMix(R"({"name":"A"})") << "mix 2 (\"A\"): \"voices\" is not a list";
        QTest::newRow("no voices") << oneMix(R"({"name":"A","voices":[]})") << "mix 2 (\"A\"): a mix needs at least one sound";
        QTest::newRow("a voice without a level") << oneMix(R"({"name":"A","voices":[{"sound":"Rain"}]})")
                                                 << "mix 2 (\"A\"): voice 1 is not { \"sound\": text, \"level\": a number from 0 to 1 }";
        QTest::newRow("a level in words") << oneMix(R"({"name":"A","voices":[{"sound":"Rain","level":"loud"}]})")
                                          << "mix 2 (\"A\"): voice 1 is not";
        QTest::newRow("a voice that is a name") << oneMix(R"({"name":"A","voices":["Rain"]})") << "voice 1 is not";
        QTest::newRow("an unknown sound")
            << oneMix(R"({"name":"A","voices":[{"sound":"Rain","level":1},{"sound":"Rian","level":1}]})")
            << "mix 2 (\"A\"): no sound is named \"Rian\"; the sounds are: Rain, Fire, Train, Waves, Sound 1, Sound 2";
        QTest::newRow("a level above 1") << oneMix(R"({"name":"A","voices":[{"sound":"Rain","level":1.5}]})")
                                         << "mix 2 (\"A\"): the level of \"Rain\" is 1.5, not within 0 to 1";
        QTest::newRow("a level out of 100") << oneMix(R"({"name":"A","voices":[{"sound":"Rain","level":80}]})")
                                            << "the level of \"Rain\" is 80, not within 0 to 1";
        QTest::newRow("a level below 0") << oneMix(R"({"name":"A","voices":[{"sound":"Rain","level":-1}]})")
                                         << "the level of \"Rain\" is -1, not within 0 to 1";
        QTest::newRow("a sound twice")
            << oneMix(R"({"name":"A","voices":[{"sound":"Rain","level":1},{"sound":"Rain","level":0.5}]})")
            << "mix 2 (\"A\"): \"Rain\" is in the mix twice";
        // The other voices make no difference; the name alone decides. The message gives both
        // positions, so the two can be found in a long file.
        QTest::newRow("a name twice") << oneMix(R"({"name":"Good","voices":[{"sound":"Fire","level":1}]})")
                                      << "mix 2 has the same name as mix 1: \"Good\"";
        QTest::newRow("a name twice, once with spaces")
            << oneMix(R"({"name":" Good  ","voices":[{"sound":"Fire","level":1}]})")
            << "mix 2 has the same name as mix 1: \"Good\"";
        QTest::newRow("501 mixes") << manyMixes(Mix::MaxMixes + 1) << "501 mixes; at most 500 are kept";
        QTest::newRow("10 000 mixes") << manyMixes(10000) << "10000 mixes; at most 500 are kept";
        // One byte over the limit, and all of it spaces. This is not JSON either, so the expected
        // message shows that the size is checked before the contents.
        QTest::newRow("larger than the limit") << QByteArray(MixExport::MaxFileBytes + 1, ' ')
                                               << "larger than 1024 KiB; a file of mixes is far smaller";
    }

    void badFilesAreRefused()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, says);
        QString error;
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!MixExport::parse(file, knownSounds(), error));
        // Only the files of 10 000 mixes and over the size limit are this large. The time is
        // printed for whoever reads the log; no limit is set on it, as that would depend on the
        // machine.
        if (file.size() > 100000)
            qInfo("%lld bytes refused in %lld ms", qint64(file.size()), timer.elapsed());
        QVERIFY2(error.contains(says), qPrintable(error));
        // The error has to fit on one line, even where it quotes names from the file.
        QVERIFY(!error.contains(u'\n'));

        // From a file, the message begins with its name.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("mixes.json"));
        {
            // The block closes the file, and with that writes out what is still buffered, before
            // it is read back below.
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(file);
        }
        QVERIFY(!MixExport::read(path, knownSounds(), error));
        // Two forms are allowed, because the file's name is the subject of the sentence when the
        // size is at fault, and a prefix before a colon in the other cases. The rest of the
        // message must be the same as from parse(), as the next check has it.
        QVERIFY2(error.startsWith(path + QStringLiteral(": ")) || error.startsWith(path + QStringLiteral(" is larger")),
                 qPrintable(error));
        QVERIFY2(error.contains(says), qPrintable(error));
    }

    // The counted mixes are refused before any is looked at; a file of
    // 10 000 fits under the size limit, so it is the count that stops it.
    void tenThousandMixesFitTheSizeLimit()
    {
        // With 10 000 mixes the file has about 549 000 bytes, roughly half of the 1 048 576 in
        // 1024 KiB. If the mixes were written longer or the limit lowered, the row "10 000 mixes"
        // would be refused for its size and no longer test the count.
        QVERIFY(manyMixes(10000).size() < MixExport::MaxFileBytes);
        QString error;
        QVERIFY(MixExport::parse(manyMixes(Mix::MaxMixes), knownSounds(), error));
    }

    void whatCannotBeReadIsSaid_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("says");
        // %1 stands for the full path, which is known only once the test has made its folder. What
        // follows the colon is left open, since the reason is worded by the system.
        QTest::newRow("a missing file") << "missing.json" << "cannot read %1: ";
        QTest::newRow("a folder") << "" << "%1 is a folder";
        // A device that never ends, so reading has to stop by itself once it is past the limit;
        // waiting for the end of the file would never return.
        QTest::newRow("an endless device") << "/dev/zero" << "%1 is larger than 1024 KiB";
    }

    void whatCannotBeReadIsSaid()
    {
        QFETCH(QString, where);
        QFETCH(QString, says);
        QTemporaryDir dir;
        // An empty entry means the temporary folder itself, one that starts with a slash is taken
        // as it is, and anything else is a name inside the folder, where nothing has been created.
        const QString path = where.isEmpty() ? dir.path() : where.startsWith(u'/') ? where : dir.filePath(where);
        QString error;
        QVERIFY(!MixExport::read(path, knownSounds(), error));
        QVERIFY2(error.startsWith(says.arg(path)), qPrintable(error));
    }
};

// The class is declared in a .cpp file, so the code that moc makes for its Q_OBJECT has to be
// included here, after the class, or the test would not link.
QTEST_MAIN(TestSavedMixes)
#include "test_savedmixes.moc"
