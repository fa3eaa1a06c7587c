// SPDX-License-Identifier: GPL-3.0-or-later
// The app's command line, run as people run it: the real program, without
// a display, over a store of its own in a private data folder. --export-focus
// writes every focus period as CSV; --export-mixes and --import-mixes write
// and read the saved mixes as JSON, and a file with any fault changes
// nothing; a file that cannot be written or read is one line and status 2;
// --help and --version answer and exit.

#include "history/focusexport.h"
#include "history/focuslog.h"
#include "history/mixexport.h"
#include "history/persistencecontroller.h"
#include "history/savedmixes.h"
#include "sound/catalogue.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Runs the built program as a child process and compares its exit status, output and files with
// what the app's own classes give. Run holds one outcome, the free functions build periods, mixes
// and JSON text, and the helpers of TestCommandLine seed and read the store directly, so the
// program's effect is seen from outside it. The cases share one temporary home; init() deletes its
// data folder before each, while files written beside that folder remain.
struct Run
{
    // Stays -1 when the program did not start, crashed or ran out of time, so it never passes for
    // an expected status of 0, 1 or 2.
    int status = -1;
    QString out;
    QStringList errorLines;
};

FocusPeriod period(const QDateTime &start, int counted, FocusPeriod::Kind kind, bool completed, const QString &sound)
{
    FocusPeriod p;
    p.start = start;
    // The planned length is the same for every period, whatever its kind, so a break of 300
    // counted seconds is also planned as 1500.
    p.plannedSeconds = 1500;
    p.countedSeconds = counted;
    p.kind = kind;
    p.completed = completed;
    p.sound = sound;
    return p;
}

QList<Mix> someMixes()
{
    // Three mixes, a number and an order that the import tests rely on. 1.0 / 3.0 has no finite
    // decimal form and the last name has letters outside ASCII, so both numbers and text encoding
    // are put to use.
    return {
        Mix{QStringLiteral("Rainy study"), {{QStringLiteral("Rain"), 1.0}, {QStringLiteral("Fire"), 0.35}}},
        Mix{QStringLiteral("Night train"), {{QStringLiteral("Train"), 0.5}, {QStringLiteral("Nightingale"), 0.125}}},
        Mix{QStringLiteral("Café, ünïcödé"), {{QStringLiteral("Coffee shop"), 1.0 / 3.0}}},
    };
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty array, the same as an empty file; tests that
    // need the difference also ask QFileInfo::exists().
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray mixFile(const QByteArray &mixes)
{
    // The text goes in as it is, so a caller can build a well-formed file whose "mixes" is not a
    // list by passing a single entry.
    return R"({"format": "hushvale-mixes", "version": 1, "mixes": )" + mixes + "}";
}

// One mix as JSON text, its name as given (spaces and all).
QByteArray mixEntry(const QByteArray &name, const QList<std::pair<QByteArray, double>> &voices)
{
    // Names and sounds are not escaped, so they must hold no quotes or backslashes.
    // QByteArray::number() writes up to six significant digits, enough for levels such as 0.75.
    QByteArrayList parts;
    for (const auto &[sound, level] : voices)
        parts.append(R"({"sound": ")" + sound + R"(", "level": )" + QByteArray::number(level) + "}");
    return R"({"name": ")" + name + R"(", "voices": [)" + parts.join(", ") + "]}";
}

QByteArray mixList(const QByteArrayList &entries)
{
    // An empty list gives [], which is still valid JSON.
    return '[' + entries.join(", ") + ']';
}

} // namespace

// Qt Test runs the private slots as tests and takes the rows for a slot from the one with the same
// name and _data added. The helpers stand above "private slots" so that they are not run as tests.
class TestCommandLine : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;

    // Has to agree with the place where the program looks under the XDG_DATA_HOME that run() sets.
    // If only one of them changed, the tests would seed one store and the program read another.
    QString storePath() const { return m_home.filePath(QStringLiteral("data/hushvale/Model.sqlite")); }

    // Saves the mixes in the test's store, as the app would.
    bool seedMixes(const QList<Mix> &mixes)
    {
        StoreError error;
        auto store = PersistenceController::open(storePath(), error);
        if (!store) {
            qWarning("%s", qPrintable(error.description()));
            return false;
        }
        MixError mixError;
        // init() has removed any earlier store, so no name should be taken. If saving fails all
        // the same, the test stops at its QVERIFY with the reason in the log.
        if (!store->savedMixes()->saveAll(mixes, catalogueNames(), SavedMixes::IfNameTaken::Refuse, mixError)) {
            qWarning("%s", qPrintable(mixError.description()));
            return false;
        }
        return true;
    }

    std::optional<QList<Mix>> storedMixes()
    {
        // No value means that the store could not be opened. Callers compare with
        // std::optional(list), so a failed open cannot pass for a store without mixes.
        StoreError error;
        auto store = PersistenceController::open(storePath(), error);
        if (!store)
            return std::nullopt;
        return store->savedMixes()->mixes(error);
    }

    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_home.filePath(name);
        // WriteOnly truncates, so a name used by an earlier row, such as bad.json, ends up with
        // the new bytes alone.
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }

    Run run(const QStringList &arguments)
    {
        QProcess app;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // No display at all: the options must be answered before one is looked for.
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        // All three lead into the temporary folder, so the program's data and settings are looked
        // up there and not in the home of whoever runs the tests.
        environment.insert(QStringLiteral("HOME"), m_home.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        app.setProcessEnvironment(environment);
        // HV_APP is a macro set by the build and has to be a string literal, as QStringLiteral
        // accepts nothing else.
        app.start(QStringLiteral(HV_APP), arguments);
        Run result;
        // Also false when the program could not be started, so a wrong path shows as status -1 and
        // not as a wait of 30 seconds. After kill() the second wait lets the process end before
        // its QProcess is destroyed.
        if (!app.waitForFinished(30000)) {
            app.kill();
            app.waitForFinished();
            return result;
        }
        // exitCode() means something only after a normal exit, so a crash is told apart as -1.
        result.status = app.exitStatus() == QProcess::NormalExit ? app.exitCode() : -1;
        result.out = QString::fromUtf8(app.readAllStandardOutput());
        // Without the empty parts, the newline that ends a message adds no entry: one line of text
        // gives a list of size 1, which the tests count on.
        result.errorLines = QString::fromUtf8(app.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
        return result;
    }

private slots:
    void init()
    {
        // Called before each data row as well, so the second row of mixesOutAndIn() also begins
        // without a store. A folder not there yet, as on the first call, is no failure.
        QDir(m_home.filePath(QStringLiteral("data"))).removeRecursively();
    }

    // Without a store nothing is made: the file has the header alone.
    void anExportWithoutAStore()
    {
        const QString csv = m_home.filePath(QStringLiteral("none.csv"));
        const Run result = run({QStringLiteral("--export-focus"), csv});
        QCOMPARE(result.status, 0);
        QVERIFY2(result.errorLines.isEmpty(), qPrintable(result.errorLines.join(u'\n')));
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The expected header comes from the exporter itself, so new columns need no change here.
        QCOMPARE(file.readAll(), FocusExport::csv({}));
        QVERIFY(!QFileInfo::exists(storePath()));
    }

    // The store's periods, one row each, as the statistics view's button
    // writes them too.
    void anExportOfAKnownWeek_data()
    {
        QTest::addColumn<QString>("option");
        QTest::newRow("option and value") << "--export-focus";
        QTest::newRow("option=value") << "--export-focus=";
    }

    void anExportOfAKnownWeek()
    {
        QFETCH(QString, option);
        // The starts lie at one hour ahead of UTC, five hours behind it and in UTC itself, so the
        // export has to convert them. Each kind of period appears, and the last one was given up.
        const QList<FocusPeriod> week{
            period(QDateTime(QDate(2026, 3, 9), QTime(9, 0), Qt::OffsetFromUTC, 3600), 1500, FocusPeriod::Kind::Work, true, "Rain"),
            period(QDateTime(QDate(2026, 3, 9), QTime(9, 25), Qt::OffsetFromUTC, 3600), 300, FocusPeriod::Kind::Break, true, "Rain"),
            period(QDateTime(QDate(2026, 3, 12), QTime(14, 0), Qt::OffsetFromUTC, -18000), 900, FocusPeriod::Kind::LongBreak, true, "Waves"),
            period(QDateTime(QDate(2026, 3, 15), QTime(7, 45), Qt::UTC), 240, FocusPeriod::Kind::Work, false, "Fire"),
        };
        {
            // The block ends the use of the store here before the program opens the same file.
            StoreError error;
            auto store = PersistenceController::open(storePath(), error);
            QVERIFY2(store, qPrintable(error.description()));
            for (const FocusPeriod &p : week)
                store->focusLog()->record(p);
        }
        const QString csv = m_home.filePath(QStringLiteral("week.csv"));
        // An option ending in = is joined with the path into one argument; otherwise the path is
        // an argument of its own.
        const Run result = run(option.endsWith(u'=') ? QStringList{option + csv} : QStringList{option, csv});
        QCOMPARE(result.status, 0);
        QVERIFY2(result.errorLines.isEmpty(), qPrintable(result.errorLines.join(u'\n')));
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        QCOMPARE(written, FocusExport::csv(week));
        // 14:00 at an offset of -18000 seconds is 19:00 UTC. The row is spelled out because the
        // comparison above takes both sides from the same exporter and would miss a mistake in it.
        QVERIFY(written.contains("2026-03-12T19:00:00Z,900,long break,yes,Waves\r\n"));
        // The header and four periods make five line ends.
        QCOMPARE(written.count('\n'), 5);
    }

    void whatCannotBeDoneIsOneLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("line");
        // These rows need a machine on which /nonexistent-folder does not exist and /tmp is a
        // folder.
        QTest::newRow("a missing folder") << QStringList{"--export-focus", "/nonexistent-folder/week.csv"} << 2
                                          << "hushvale: not exported: cannot write /nonexistent-folder/week.csv";
        QTest::newRow("a folder") << QStringList{"--export-focus", "/tmp"} << 2 << "hushvale: not exported: /tmp is a folder";
        QTest::newRow("no file name") << QStringList{"--export-focus"} << 2 << "hushvale: Missing value after";
        QTest::newRow("an empty file name") << QStringList{"--export-focus="} << 2
                                            << "hushvale: --export-focus needs a file name";
        QTest::newRow("an unknown option beside it") << QStringList{"--export-focus", "x.csv", "--everything"} << 2
                                                     << "hushvale: Unknown option 'everything'";
        QTest::newRow("mixes to a missing folder") << QStringList{"--export-mixes", "/nonexistent-folder/mixes.json"} << 2
                                                   << "hushvale: not exported: cannot write /nonexistent-folder/mixes.json";
        QTest::newRow("mixes from a missing file") << QStringList{"--import-mixes", "/nonexistent-folder/mixes.json"} << 2
                                                   << "hushvale: not imported: cannot read /nonexistent-folder/mixes.json";
        QTest::newRow("mixes from a folder") << QStringList{"--import-mixes", "/tmp"} << 2
                                             << "hushvale: not imported: /tmp is a folder";
        QTest::newRow("an empty file name for mixes") << QStringList{"--import-mixes="} << 2
                                                      << "hushvale: --import-mixes needs a file name";
        QTest::newRow("two at once") << QStringList{"--export-mixes", "a.json", "--import-mixes", "b.json"} << 2
                                     << "hushvale: --export-focus, --export-mixes and --import-mixes are done one at a time";
    }

    void whatCannotBeDoneIsOneLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, line);
        const Run result = run(arguments);
        QCOMPARE(result.status, status);
        // Exactly one line: usage text or a second warning after the message would fail here.
        QCOMPARE(result.errorLines.size(), 1);
        // Only the beginning is compared, so a row may leave out the end of a message, as "Missing
        // value after" does.
        QVERIFY2(result.errorLines.first().startsWith(line), qPrintable(result.errorLines.first()));
        QVERIFY(result.out.isEmpty());
    }

    // A store this release cannot read is said, and left alone.
    void anUnusableStoreIsSaid_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("line");
        QTest::newRow("focus periods") << "--export-focus" << "hushvale: cannot read the focus periods: ";
        QTest::newRow("mixes out") << "--export-mixes" << "hushvale: cannot read the saved mixes: ";
        QTest::newRow("mixes in") << "--import-mixes" << "hushvale: cannot read the saved mixes: ";
    }

    void anUnusableStoreIsSaid()
    {
        QFETCH(QString, option);
        QFETCH(QString, line);
        // QFile makes no folders, and init() has removed this one.
        QVERIFY(QDir().mkpath(QFileInfo(storePath()).absolutePath()));
        // 2700 bytes of text, well beyond SQLite's 100-byte file header, so the file is refused
        // for what it holds and not for its length. An empty file would not do, as SQLite takes it
        // for a new database.
        const QByteArray garbage = QByteArray("not a database, just words\n").repeated(100);
        {
            QFile file(storePath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(garbage);
        }
        // The import gets a valid file, so that the store is the only thing at fault; the exports
        // get a path where nothing may appear.
        const QString path = option == u"--import-mixes" ? writeFile(QStringLiteral("in.json"), MixExport::json(someMixes()))
                                                         : m_home.filePath(QStringLiteral("out.file"));
        const Run result = run({option, path});
        // Status 1 tells an unusable store from the faults in arguments and files, which give 2.
        QCOMPARE(result.status, 1);
        QCOMPARE(result.errorLines.size(), 1);
        QVERIFY2(result.errorLines.first().startsWith(line), qPrintable(result.errorLines.first()));
        // Matters for the two exports, which must not leave a file behind; the import is never
        // given this name.
        QVERIFY(!QFileInfo::exists(m_home.filePath(QStringLiteral("out.file"))));
        QCOMPARE(contents(storePath()), garbage);
    }

    // Without a store nothing is made: the file lists no mixes.
    void anExportOfMixesWithoutAStore()
    {
        const QString json = m_home.filePath(QStringLiteral("none.json"));
        const Run result = run({QStringLiteral("--export-mixes"), json});
        QCOMPARE(result.status, 0);
        QVERIFY2(result.errorLines.isEmpty(), qPrintable(result.errorLines.join(u'\n')));
        // The count and the path go to standard output, while standard error stays empty.
        QCOMPARE(result.out, QStringLiteral("0 saved mixes exported to %1\n").arg(json));
        QCOMPARE(contents(json), MixExport::json({}));
        QVERIFY(!QFileInfo::exists(storePath()));
    }

    // Out of one store and into another: the same mixes in the same order;
    // the same file again replaces each and adds none.
    void mixesOutAndIn_data()
    {
        QTest::addColumn<QString>("option");
        QTest::newRow("option and value") << "";
        QTest::newRow("option=value") << "=";
    }

    void mixesOutAndIn()
    {
        QFETCH(QString, option);
        // An empty option gives two arguments, "=" gives one, such as --export-mixes=mixes.json
        // with the full path.
        const auto arguments = [&](const QString &name, const QString &path) {
            return option.isEmpty() ? QStringList{name, path} : QStringList{name + option + path};
        };
        QVERIFY(seedMixes(someMixes()));
        const QString json = m_home.filePath(QStringLiteral("mixes.json"));
        Run result = run(arguments(QStringLiteral("--export-mixes"), json));
        QCOMPARE(result.status, 0);
        QVERIFY2(result.errorLines.isEmpty(), qPrintable(result.errorLines.join(u'\n')));
        QCOMPARE(result.out, QStringLiteral("3 saved mixes exported to %1\n").arg(json));
        // Taken from the mixes in memory and not from the store, so an error in saving or reading
        // them would show here too.
        QCOMPARE(contents(json), MixExport::json(someMixes()));

        // mixes.json lies beside the data folder and survives this, so the import below starts
        // with the file but without a store.
        QDir(m_home.filePath(QStringLiteral("data"))).removeRecursively();
        result = run(arguments(QStringLiteral("--import-mixes"), json));
        QCOMPARE(result.status, 0);
        QVERIFY2(result.errorLines.isEmpty(), qPrintable(result.errorLines.join(u'\n')));
        QCOMPARE(result.out, QStringLiteral("3 mixes imported from %1: 3 added, 0 replaced\n").arg(json));
        QCOMPARE(storedMixes(), std::optional(someMixes()));

        result = run(arguments(QStringLiteral("--import-mixes"), json));
        QCOMPARE(result.status, 0);
        QCOMPARE(result.out, QStringLiteral("3 mixes imported from %1: 0 added, 3 replaced\n").arg(json));
        QCOMPARE(storedMixes(), std::optional(someMixes()));
    }

    // A mix of a name already saved takes the file's voices and keeps its
    // place; the others come after the saved ones, in the file's order.
    void anImportReplacesByName()
    {
        QVERIFY(seedMixes(someMixes()));
        // "  Night train " has to match the saved "Night train", so spaces around a name must not
        // count. The levels 0 and 1 are the ends of the allowed range and are written as whole
        // numbers.
        const QString json = writeFile(QStringLiteral("in.json"),
                                       mixFile(mixList({mixEntry("Brand new", {{"Airport", 0.75}}),
                                                        mixEntry("  Night train ", {{"Train", 0}, {"Rain", 1}})})));
        const Run result = run({QStringLiteral("--import-mixes"), json});
        QCOMPARE(result.status, 0);
        QCOMPARE(result.out, QStringLiteral("2 mixes imported from %1: 1 added, 1 replaced\n").arg(json));
        // The file's order is not the result's: "Night train" comes second in the file and stays
        // at index 1, while "Brand new" comes first in the file and goes to the end, after the
        // three saved mixes.
        QList<Mix> expected = someMixes();
        expected[1].voices = {{QStringLiteral("Train"), 0.0}, {QStringLiteral("Rain"), 1.0}};
        expected.append(Mix{QStringLiteral("Brand new"), {{QStringLiteral("Airport"), 0.75}}});
        QCOMPARE(storedMixes(), std::optional(expected));
    }

    // A file with any fault: one line naming it, status 2, and the store
    // not touched (not even made when there was none).
    void aBadFileChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("saved");  // mixes in the store beforehand; -1: no store
        QTest::addColumn<QString>("says");

        // Built from the catalogue, so a sound added there does not break the expected message.
        const QString catalogue = catalogueNames().join(QStringLiteral(", "));
        QByteArrayList many;
        // The names m0 to m9999 all differ, so the number of mixes is the only fault. At about 62
        // bytes each they make some 605 KiB, below the 1024 KiB allowed; a larger file would be
        // refused for its size before the mixes were counted.
        for (int i = 0; i < 10000; ++i)
            many.append(mixEntry("m" + QByteArray::number(i), {{"Rain", 1}}));
        const QByteArray good = mixEntry("Good", {{"Rain", 1}});

        QTest::newRow("garbage") << QByteArray("PK\x03\x04 not json at all") << 3 << "not JSON (";
        QTest::newRow("garbage, and no store yet") << QByteArray("{{{{") << -1 << "not JSON (";
        QTest::newRow("a wrong structure") << QByteArray("{\"mixes\": []}") << 3
                                           << "not a file of saved mixes: it has no \"format\": \"hushvale-mixes\"";
        QTest::newRow("mixes that are not a list") << mixFile(good) << 3 << "\"mixes\" is not a list";
        // The fault comes after a good mix, so an import that saved mixes as it read them would
        // leave "Good" in the store and fail the comparison.
        QTest::newRow("an unknown sound, after a good mix")
            << mixFile(mixList({good, mixEntry("B", {{"Rian", 1}})})) << 3
            << "mix 2 (\"B\"): no sound is named \"Rian\"; the sounds are: " + catalogue;
        QTest::newRow("a level out of range") << mixFile(mixList({mixEntry("B", {{"Rain", 0.5}, {"Fire", 50}})})) << 3
                                              << "mix 1 (\"B\"): the level of \"Fire\" is 50, not within 0 to 1";
        // The name is a single space, yet the message shows it as empty: it is trimmed before it
        // is checked.
        QTest::newRow("an empty name") << mixFile(mixList({mixEntry(" ", {{"Rain", 1}})})) << 3
                                       << "mix 1 (\"\"): a mix needs a name";
        QTest::newRow("a name twice") << mixFile(mixList({good, good})) << 3
                                      << "mix 2 has the same name as mix 1: \"Good\"";
        QTest::newRow("10 000 mixes") << mixFile(mixList(many)) << 3 << "10000 mixes; at most 500 are kept";
        // Spaces alone are not JSON either, so the message about size shows that the limit is
        // checked before the file is parsed.
        QTest::newRow("too large") << QByteArray(MixExport::MaxFileBytes + 10, ' ') << 3
                                   << "is larger than 1024 KiB; a file of mixes is far smaller";
        // 499 saved and 2 new would make 501, one more than the 500 kept. Neither A nor B is a
        // saved name, so both count as added and not as replaced.
        QTest::newRow("more than the store keeps")
            << mixFile(mixList({mixEntry("A", {{"Rain", 1}}), mixEntry("B", {{"Rain", 1}})})) << Mix::MaxMixes - 1
            << "499 mixes are saved and 2 would be added; at most 500 are kept";
    }

    void aBadFileChangesNothing()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, saved);
        QFETCH(QString, says);
        if (saved >= 0) {
            // Takes at most the three sample mixes and fills up the rest: for 499 it adds "Saved
            // 3" to "Saved 498", each with a name of its own.
            QList<Mix> mixes = someMixes().mid(0, saved);
            for (qsizetype i = mixes.size(); i < saved; ++i)
                mixes.append(Mix{QStringLiteral("Saved %1").arg(i), {{QStringLiteral("Fire"), 0.5}}});
            QVERIFY(seedMixes(mixes));
        }
        // Read after the store is closed by seedMixes() and before the program runs; without a
        // store it is empty and not used.
        const QByteArray before = contents(storePath());
        const QString json = writeFile(QStringLiteral("bad.json"), file);
        const Run result = run({QStringLiteral("--import-mixes"), json});
        QCOMPARE(result.status, 2);
        QVERIFY(result.out.isEmpty());
        QCOMPARE(result.errorLines.size(), 1);
        const QString line = result.errorLines.first();
        QVERIFY2(line.startsWith(QStringLiteral("hushvale: not imported: ")), qPrintable(line));
        QVERIFY2(line.contains(says), qPrintable(line));
        if (saved < 0) {
            QVERIFY(!QFileInfo::exists(storePath()));
        } else {
            // The bytes are compared before storedMixes() opens the store, so that only the
            // program's run lies between the two readings.
            QCOMPARE(contents(storePath()), before);
            QCOMPARE(storedMixes()->size(), saved);
        }
    }

    void helpAndVersion()
    {
        const Run help = run({QStringLiteral("--help")});
        QCOMPARE(help.status, 0);
        QVERIFY2(help.out.startsWith(QStringLiteral("Usage: hushvale [options]")), qPrintable(help.out));
        QVERIFY(help.out.contains(QStringLiteral("--export-focus <FILE>")));
        QVERIFY(help.out.contains(QStringLiteral("--export-mixes <FILE>")));
        QVERIFY(help.out.contains(QStringLiteral("--import-mixes <FILE>")));
        const Run version = run({QStringLiteral("--version")});
        QCOMPARE(version.status, 0);
        // The pattern is anchored at both ends, so no other text may be printed, but the numbers
        // are left open and a new release needs no change here.
        QVERIFY2(QRegularExpression(QStringLiteral("^hushvale \\d+\\.\\d+\\.\\d+\n$")).match(version.out).hasMatch(),
                 qPrintable(version.out));
    }
};

// The class with Q_OBJECT is defined in this .cpp file, so its moc output has to be included after
// it; without that the test would not link.
QTEST_MAIN(TestCommandLine)
#include "test_commandline.moc"
