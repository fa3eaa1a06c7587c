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

void errorLine(const QString &line)
{
    std::fprintf(stderr, "hushvale: %s\n", qPrintable(line));
    std::fflush(stderr);
}

// The options that take a file, each done alone.
const QStringList FileOptions{QStringLiteral("export-focus"), QStringLiteral("export-mixes"),
                              QStringLiteral("import-mixes")};

// The options answered here, written as people write them.
bool isOurs(const QString &argument)
{
    static const QStringList ours{QStringLiteral("-h"), QStringLiteral("--help"), QStringLiteral("-v"),
                                  QStringLiteral("--version")};
    if (ours.contains(argument))
        return true;
    return std::any_of(FileOptions.cbegin(), FileOptions.cend(), [&](const QString &option) {
        return argument == QStringLiteral("--") + option || argument.startsWith(QStringLiteral("--%1=").arg(option));
    });
}

// The store's driver and folders need an application object; a plain one,
// no window, when there is none yet.
std::unique_ptr<QCoreApplication> applicationForTheStore()
{
    std::unique_ptr<QCoreApplication> core;
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "hushvale";
        static char *argv[] = {name, nullptr};
        core = std::make_unique<QCoreApplication>(argc, argv);
    }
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

std::optional<int> answerCommandLine(const QStringList &arguments)
{
    // Anything else on the line is left to Qt (-platform, -style ...), as
    // it always was.
    const bool asksUs = std::any_of(arguments.cbegin() + std::min<qsizetype>(1, arguments.size()), arguments.cend(),
                                    [](const QString &argument) { return isOurs(argument); });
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
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(exportFocusOption);
    parser.addOption(exportMixesOption);
    parser.addOption(importMixesOption);
    if (!parser.parse(arguments)) {
        errorLine(parser.errorText() + QStringLiteral("; see hushvale --help"));
        return 2;
    }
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
    const auto given = std::count_if(FileOptions.cbegin(), FileOptions.cend(),
                                     [&](const QString &option) { return parser.isSet(option); });
    if (given > 1) {
        errorLine(QStringLiteral("--export-focus, --export-mixes and --import-mixes are done one at a time"));
        return 2;
    }
    for (const QString &option : FileOptions) {
        if (!parser.isSet(option))
            continue;
        const QString path = parser.value(option);
        if (path.isEmpty()) {
            errorLine(QStringLiteral("--%1 needs a file name").arg(option));
            return 2;
        }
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
        periods = *stored;
    }
    QString error;
    if (!FocusExport::write(csvPath, periods, error)) {
        errorLine(QStringLiteral("not exported: %1").arg(error));
        return 2;
    }
    std::printf("%lld focus periods exported to %s\n", static_cast<long long>(periods.size()), qPrintable(csvPath));
    return 0;
}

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
    const auto store = openStore(storePath, QStringLiteral("saved mixes"));
    if (!store)
        return 1;
    MixError error;
    const auto saved = store->savedMixes()->saveAll(*mixes, knownSounds, SavedMixes::IfNameTaken::Replace, error);
    if (!saved) {
        errorLine(QStringLiteral("not imported: %1").arg(error.description()));
        return error.kind() == MixError::Kind::Store ? 1 : 2;
    }
    std::printf("%lld mixes imported from %s: %d added, %d replaced\n", static_cast<long long>(mixes->size()),
                qPrintable(jsonPath), saved->added, saved->replaced);
    return 0;
}
