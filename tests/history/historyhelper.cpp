// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for the app's process in the history's process tests:
//   historyhelper open                       open the store at the app's default path
//                                            as the app does (status 1 when it cannot)
//   historyhelper record <file> <count>      record <count> sounds one after another
//   historyhelper record-and-wait <file> <name/image>...
//                                            record those, print "ready", then idle
//   historyhelper save-mixes <file> <count>  replace the mix "Loop" <count> times, each
//                                            time with mixVoices(i), printing i + 1 after it
// Console lines are the history's own; the tests kill this process at will.
#include "app/unusablestore.h"
#include "history/historylisting.h"
#include "history/listeninghistory.h"
#include "history/persistencecontroller.h"
#include "history/savedmixes.h"
#include "mixsteps.h"
#include "platform/base/clock.h"
#include "platform/base/console.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

const QStringList Sounds = {
    QStringLiteral("Rain"), QStringLiteral("Thunderstorm"), QStringLiteral("Waves"), QStringLiteral("Wind"),
    QStringLiteral("Birds"), QStringLiteral("City"), QStringLiteral("Fireplace"), QStringLiteral("Forest"),
    QStringLiteral("Night"), QStringLiteral("Cafe"), QStringLiteral("Train"), QStringLiteral("Fan"),
    QStringLiteral("Stream"),
};

int usage()
{
    std::fputs("usage: historyhelper open | record <file> <count> | record-and-wait <file> <name/image>...\n"
               "       | save-mixes <file> <count>\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("hushvale")); // the app's data folder
    const QStringList args = QCoreApplication::arguments().mid(1);
    const QString mode = args.value(0);

    if (mode == u"open" && args.size() == 1) {
        const auto controller = openStoreOrExplain(PersistenceController::defaultStorePath());
        if (!controller)
            return 1;
        hv::consoleLine(QStringLiteral("opened ") + controller->filePath());
        return 0;
    }
    if (args.size() < 2)
        return usage();

    const auto controller = openStoreOrExplain(args.at(1));
    if (!controller)
        return 1;
    if (mode == u"save-mixes" && args.size() == 3) {
        const int count = args.at(2).toInt();
        for (int i = 0; i < count; ++i) {
            MixError error;
            if (!controller->savedMixes()->save(Mix{QStringLiteral("Loop"), mixVoices(i)}, mixSounds(),
                                                SavedMixes::IfNameTaken::Replace, error)) {
                hv::consoleLine(error.description());
                return 1;
            }
            hv::consoleLine(QString::number(i + 1));
        }
        return 0;
    }
    HistoryListing items(controller->viewContext(), QStringLiteral("imageName"));
    SystemClock clock;
    ListeningHistory history(&clock);
    if (mode == u"record" && args.size() == 3) {
        const int count = args.at(2).toInt();
        for (int i = 0; i < count; ++i) {
            // 7 and 13 share no factor: every sound comes up, in a shuffled order.
            const QString &name = Sounds.at((i * 7) % Sounds.size());
            history.recordListen(controller->viewContext(), &items, name, name + QStringLiteral(" sounds"), name.toLower());
        }
        return 0;
    }
    if (mode == u"record-and-wait") {
        for (const QString &item : args.mid(2)) {
            const QString name = item.section(u'/', 0, 0);
            history.recordListen(controller->viewContext(), &items, name, name, item.section(u'/', 1));
        }
        hv::consoleLine(QStringLiteral("ready"));
        return application.exec();
    }
    return usage();
}
