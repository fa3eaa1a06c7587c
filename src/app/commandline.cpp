// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline.h"

#include "hushvaleapp.h"

#include "history/focusexport.h"
#include "history/focuslog.h"
#include "history/mixexport.h"
#include "history/persistencecontroller.h"
#include "history/savedmixes.h"
#include "history/storeopener.h"
#include "sound/catalogue.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// Answers the program's own command-line options before there is a window. answerCommandLine()
// first looks for one of them, then parses, and gives back either an exit status or nothing, which
// lets the app start. A file option ends in one of the export or import functions, which move data
// between the store and a file and open the store through openStore(). Status 1 stands for a store
// that failed, 2 for a bad command line, a bad file or refused content. Results go to standard
// output, faults to standard error as one line. parsePlayValues() and playValues() turn --play
// values into voices and back.
void errorLine(const QString &line)
{
    // The local 8-bit text from qPrintable() lives until the end of this statement, long enough
    // for the call.
    std::fprintf(stderr, "hushvale: %s\n", qPrintable(line));
    std::fflush(stderr);
}

// The options that take a file, each done alone.
const QStringList FileOptions{QStringLiteral("export-focus"), QStringLiteral("export-mixes"),
                              QStringLiteral("import-mixes")};

// The options answered here, written as people write them.
bool isOurs(const QString &argument)
{
    // Short and long forms are matched whole, so a bundle such as "-hv" does not count as ours and
    // is left to Qt.
    static const QStringList ours{QStringLiteral("-h"), QStringLiteral("--help"), QStringLiteral("-v"),
                                  QStringLiteral("--version"), QStringLiteral("--play")};
    // The '=' belongs to the prefix: "--play=Rain=40" is ours, "--player" is not.
    if (ours.contains(argument) || argument.startsWith(QStringLiteral("--play=")))
        return true;
    // Both ways of giving a file count, "--import-mixes FILE" and "--import-mixes=FILE".
    return std::any_of(FileOptions.cbegin(), FileOptions.cend(), [&](const QString &option) {
        return argument == QStringLiteral("--") + option || argument.startsWith(QStringLiteral("--%1=").arg(option));
    });
}

// The store's driver and folders need an application object; a plain one,
// no window, when there is none yet.
std::unique_ptr<QCoreApplication> applicationForTheStore()
{
    // Stays null when an application object exists already. Otherwise the caller owns the new one
    // and must hold it for as long as the store is in use.
    std::unique_ptr<QCoreApplication> core;
    if (!QCoreApplication::instance()) {
        // QCoreApplication keeps a reference to argc and the argv pointers for its whole life, so
        // these are static: locals would be gone once this function returns.
        static int argc = 1;
        static char name[] = "hushvale";
        static char *argv[] = {name, nullptr};
        core = std::make_unique<QCoreApplication>(argc, argv);
    }
    // Done in both cases, and before the caller asks for the store's default path, since the
    // folders depend on the application's name.
    HushvaleApp::nameApplication();
    return core;
}

// Opens the store as the app would, waiting as its start does for a
// running app that holds the lock for a moment. Null with a line said when
// it cannot.
std::unique_ptr<PersistenceController> openStore(const QString &storePath, const QString &what)
{
    StoreError error;
    auto store = PersistenceController::open(storePath, error, int(StoreOpener::BusyWaitMs));
    if (!store)
        errorLine(QStringLiteral("cannot read the %1: %2").arg(what, error.description()));
    return store;
}

} // namespace

// The count is checked first, then each value in turn for its name, its level and a repeat; the
// first fault ends the work and drops the voices gathered so far. With "Rain" in the catalogue,
// "rain=35" becomes the voice Rain at 0.35. No values give an empty list, which is not the same as
// null.
std::optional<QList<MixVoice>> parsePlayValues(const QStringList &values, const QStringList &knownSounds,
                                               QString *error)
{
    // Writes through `error` without a null check, so the caller must pass a string. It is touched
    // only on failure.
    const auto fail = [&](const QString &why) {
        *error = why + QStringLiteral("; the sounds are: ") + knownSounds.join(QStringLiteral(", "));
        return std::nullopt;
    };
    // Exactly Mix::MaxVoices values still pass.
    if (values.size() > Mix::MaxVoices)
        return fail(QStringLiteral("--play takes at most %1 sounds").arg(Mix::MaxVoices));
    QList<MixVoice> voices;
    for (const QString &value : values) {
        // Names have no '=': the last one starts the level.
        const qsizetype split = value.lastIndexOf(u'=');
        // Without an '=' the whole value is the name. Spaces around either part are dropped, so
        // "rain = 40" reads as "rain" and "40".
        const QString name = (split < 0 ? value : value.left(split)).trimmed();
        // From here on the catalogue's spelling is used in place of the typed one, in the voice as
        // well as in the messages.
        const auto known = std::find_if(knownSounds.cbegin(), knownSounds.cend(), [&](const QString &sound) {
            return sound.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (known == knownSounds.cend())
            return fail(QStringLiteral("no sound is named \"%1\"").arg(name));
        double percent = 100;
        if (split >= 0) {
            bool ok = false;
            percent = value.mid(split + 1).trimmed().toDouble(&ok);
            if (!ok || !(percent >= 0 && percent <= 100))
                return fail(QStringLiteral("the level of %1 must be a number from 0 to 100, not \"%2\"")
                                .arg(*known, value.mid(split + 1)));
        }
        // Compares catalogue spellings, so "rain" and "RAIN" in one call are a repeat.
        if (std::any_of(voices.cbegin(), voices.cend(), [&](const MixVoice &voice) { return voice.sound == *known; }))
            return fail(QStringLiteral("%1 is asked for twice").arg(*known));
        // Percent on the command line, 0 to 1 in the voice: 35 is stored as 0.35.
        voices.append(MixVoice{*known, percent / 100.0});
    }
    return voices;
}

// The reverse of parsePlayValues(): Rain at 0.35 gives "Rain=35". The level is written with six
// significant digits, so one third goes out as 33.3333 and comes back very slightly changed. The
// order is kept, which keeps the main sound first.
QStringList playValues(const QList<MixVoice> &voices)
{
    QStringList values;
    for (const MixVoice &voice : voices)
        values.append(voice.sound + u'=' + QString::number(voice.level * 100.0));
    return values;
}

// When several options are given, help wins over version, version over --play, and --play is
// refused beside a file option. `play` is written only when the voices are good; on each other
// path the caller's list stays as it was.
std::optional<int> answerCommandLine(const QStringList &arguments, QList<MixVoice> *play)
{
    // Anything else on the line is left to Qt (-platform, -style ...), as
    // it always was.
    const bool asksUs = std::any_of(arguments.cbegin() + std::min<qsizetype>(1, arguments.size()), arguments.cend(),
                                    [](const QString &argument) { return isOurs(argument); });
    // Leaving before the parser runs matters: it would refuse Qt's own options as unknown. The
    // lower bound in the search above skips the program name and stays valid for an empty list.
    if (!asksUs)
        return std::nullopt;
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Ambient sounds and a focus timer."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    const QCommandLineOption exportFocusOption(QStringLiteral("export-focus"),
                                               QStringLiteral("Write every focus-timer period to FILE as CSV and exit."),
                                               QStringLiteral("FILE"));
    const QCommandLineOption exportMixesOption(QStringLiteral("export-mixes"),
                                               QStringLiteral("Write every saved mix to FILE as JSON and exit."),
                                               QStringLiteral("FILE"));
    const QCommandLineOption importMixesOption(QStringLiteral("import-mixes"),
                                               QStringLiteral("Save the mixes of the JSON FILE, replacing saved mixes of "
                                                              "the same name, and exit; a file with any fault saves none."),
                                               QStringLiteral("FILE"));
    const QCommandLineOption playOption(
        QStringLiteral("play"),
        QStringLiteral("Open the app and play NAME, at LEVEL percent (0-100, default 100); repeat it to play "
                       "several sounds mixed, the first one the main sound. A running copy plays them instead."),
        QStringLiteral("NAME[=LEVEL]"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(playOption);
    parser.addOption(exportFocusOption);
    parser.addOption(exportMixesOption);
    parser.addOption(importMixesOption);
    // With --play the app starts: what else is on the line is Qt's
    // (-platform, -style ...), and only our own options are read here.
    QStringList ourArguments = arguments;
    if (std::any_of(arguments.cbegin(), arguments.cend(), [](const QString &argument) {
            return argument == u"--play" || argument.startsWith(QStringLiteral("--play="));
        })) {
        // The program name goes first because parse() skips the first entry.
        ourArguments = arguments.mid(0, 1);
        // Keeps our options with their values and drops the rest: "hushvale -platform xcb --play
        // Rain=40" is parsed as "hushvale --play Rain=40".
        for (qsizetype i = 1; i < arguments.size(); ++i) {
            if (!isOurs(arguments[i]))
                continue;
            ourArguments.append(arguments[i]);
            // Only the form without '=' has its value in the next argument; "--play=Rain" carries
            // its own.
            const bool takesValue = arguments[i] == u"--play"
                || std::any_of(FileOptions.cbegin(), FileOptions.cend(),
                               [&](const QString &option) { return arguments[i] == QStringLiteral("--") + option; });
            // The next argument is taken whatever it looks like, and the index moves past it so
            // that it isn't read again as an option. If there is none, the parser reports the
            // missing value.
            if (takesValue && i + 1 < arguments.size())
                ourArguments.append(arguments[++i]);
        }
    }
    // parse() only reports a fault, where process() would print and end the program by itself.
    if (!parser.parse(ourArguments)) {
        errorLine(parser.errorText() + QStringLiteral("; see hushvale --help"));
        return 2;
    }
    // Comes before help and version, so "hushvale --version extra" is status 2. With --play such
    // stray words were already left out above.
    if (!parser.positionalArguments().isEmpty()) {
        errorLine(QStringLiteral("unexpected argument \"%1\"; see hushvale --help").arg(parser.positionalArguments().first()));
        return 2;
    }
    if (parser.isSet(help)) {
        // The first line names the program as people start it (without an
        // application object Qt has no name for it).
        QString text = parser.helpText();
        text.replace(0, text.indexOf(u'\n'), QStringLiteral("Usage: hushvale [options]"));
        std::fputs(qPrintable(text), stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("hushvale %s\n", HV_VERSION);
        return 0;
    }
    if (parser.isSet(playOption)) {
        const bool fileAsked = std::any_of(FileOptions.cbegin(), FileOptions.cend(),
                                           [&](const QString &option) { return parser.isSet(option); });
        if (fileAsked) {
            errorLine(QStringLiteral("--play opens the app; it does not go with a file option"));
            return 2;
        }
        QString error;
        // Parsed into a local first, so a bad value cannot leave a half-filled list with the
        // caller.
        const auto voices = parsePlayValues(parser.values(playOption), catalogueNames(), &error);
        if (!voices) {
            errorLine(error);
            return 2;
        }
        // Without a list to fill, the values are still checked and a bad one still gives status 2.
        if (play)
            *play = *voices;
        return std::nullopt;
    }
    const auto given = std::count_if(FileOptions.cbegin(), FileOptions.cend(),
                                     [&](const QString &option) { return parser.isSet(option); });
    // Counts different options. The same one given twice counts once, and value() then takes the
    // last file named.
    if (given > 1) {
        errorLine(QStringLiteral("--export-focus, --export-mixes and --import-mixes are done one at a time"));
        return 2;
    }
    // At most one is set by now, so the order of the list decides nothing.
    for (const QString &option : FileOptions) {
        if (!parser.isSet(option))
            continue;
        const QString path = parser.value(option);
        // Reached by "--export-focus=" or an empty quoted argument, which the parser accepts as a
        // value.
        if (path.isEmpty()) {
            errorLine(QStringLiteral("--%1 needs a file name").arg(option));
            return 2;
        }
        // Must come before the path is asked for, as it also names the application. It lives until
        // this function returns, after the store opened by the called function is closed.
        const auto core = applicationForTheStore();
        const QString storePath = PersistenceController::defaultStorePath();
        if (option == u"export-focus")
            return exportFocusPeriods(storePath, path);
        if (option == u"export-mixes")
            return exportMixes(storePath, path);
        return importMixes(storePath, path, catalogueNames());
    }
    return std::nullopt;
}

int exportFocusPeriods(const QString &storePath, const QString &csvPath)
{
    QList<FocusPeriod> periods;
    // With no store the list stays empty and the file is still written, reporting 0 periods with
    // status 0.
    if (QFileInfo::exists(storePath)) {
        const auto store = openStore(storePath, QStringLiteral("focus periods"));
        if (!store)
            return 1;
        StoreError error;
        const auto stored = store->focusLog()->periods(QDateTime(), error);
        if (!stored) {
            errorLine(QStringLiteral("cannot read the focus periods: %1").arg(error.description()));
            return 1;
        }
        // Taken out of the block because the store closes at its end; the file is then written
        // with the store no longer held.
        periods = *stored;
    }
    QString error;
    if (!FocusExport::write(csvPath, periods, error)) {
        errorLine(QStringLiteral("not exported: %1").arg(error));
        return 2;
    }
    // The cast matches %lld on platforms where the list's size type is narrower.
    std::printf("%lld focus periods exported to %s\n", static_cast<long long>(periods.size()), qPrintable(csvPath));
    return 0;
}

// Takes the same steps as exportFocusPeriods(): no store means an empty list, and the store is
// closed before the file is written.
int exportMixes(const QString &storePath, const QString &jsonPath)
{
    QList<Mix> mixes;
    if (QFileInfo::exists(storePath)) {
        const auto store = openStore(storePath, QStringLiteral("saved mixes"));
        if (!store)
            return 1;
        StoreError error;
        const auto stored = store->savedMixes()->mixes(error);
        if (!stored) {
            errorLine(QStringLiteral("cannot read the saved mixes: %1").arg(error.description()));
            return 1;
        }
        mixes = *stored;
    }
    QString error;
    if (!MixExport::write(jsonPath, mixes, error)) {
        errorLine(QStringLiteral("not exported: %1").arg(error));
        return 2;
    }
    std::printf("%lld saved mixes exported to %s\n", static_cast<long long>(mixes.size()), qPrintable(jsonPath));
    return 0;
}

int importMixes(const QString &storePath, const QString &jsonPath, const QStringList &knownSounds)
{
    // The whole file is read and checked before the store is opened: a bad
    // one changes nothing, and makes no store where there was none.
    QString fileError;
    const std::optional<QList<Mix>> mixes = MixExport::read(jsonPath, knownSounds, fileError);
    if (!mixes) {
        errorLine(QStringLiteral("not imported: %1").arg(fileError));
        return 2;
    }
    // Unlike the exports there is no check that the store exists, since an import may be the first
    // thing to make it.
    const auto store = openStore(storePath, QStringLiteral("saved mixes"));
    if (!store)
        return 1;
    MixError error;
    const auto saved = store->savedMixes()->saveAll(*mixes, knownSounds, SavedMixes::IfNameTaken::Replace, error);
    if (!saved) {
        errorLine(QStringLiteral("not imported: %1").arg(error.description()));
        // Splits the failure by its cause: the store itself gives 1, while content it cannot take,
        // such as too many mixes, gives 2.
        return error.kind() == MixError::Kind::Store ? 1 : 2;
    }
    std::printf("%lld mixes imported from %s: %d added, %d replaced\n", static_cast<long long>(mixes->size()),
                qPrintable(jsonPath), saved->added, saved->replaced);
    return 0;
}
