// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline.h"

#include "hushvaleapp.h"

#include "history/focusexport.h"
#include "history/focuslog.h"
#include "history/persistencecontroller.h"
#include "history/storeopener.h"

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

// The options answered here, written as people write them.
bool isOurs(const QString &argument)
{
    static const QStringList ours{QStringLiteral("-h"), QStringLiteral("--help"), QStringLiteral("-v"),
                                  QStringLiteral("--version"), QStringLiteral("--export-focus")};
    return ours.contains(argument) || argument.startsWith(QStringLiteral("--export-focus="));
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
    const QCommandLineOption exportFocus(QStringLiteral("export-focus"),
                                         QStringLiteral("Write every focus-timer period to FILE as CSV and exit."),
                                         QStringLiteral("FILE"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(exportFocus);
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
    if (parser.isSet(exportFocus)) {
        const QString path = parser.value(exportFocus);
        if (path.isEmpty()) {
            errorLine(QStringLiteral("--export-focus needs a file name"));
            return 2;
        }
        // The store's driver and folders need an application object; a
        // plain one, no window.
        std::unique_ptr<QCoreApplication> core;
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "hushvale";
            static char *argv[] = {name, nullptr};
            core = std::make_unique<QCoreApplication>(argc, argv);
        }
        HushvaleApp::nameApplication();
        return exportFocusPeriods(PersistenceController::defaultStorePath(), path);
    }
    return std::nullopt;
}

int exportFocusPeriods(const QString &storePath, const QString &csvPath)
{
    QList<FocusPeriod> periods;
    if (QFileInfo::exists(storePath)) {
        StoreError error;
        // A running app may hold the lock for a moment; wait as its start does.
        const auto store = PersistenceController::open(storePath, error, int(StoreOpener::BusyWaitMs));
        if (!store) {
            errorLine(QStringLiteral("cannot read the focus periods: %1").arg(error.description()));
            return 1;
        }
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
