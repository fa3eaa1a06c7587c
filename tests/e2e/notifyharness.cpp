// SPDX-License-Identifier: GPL-3.0-or-later
// Schedules one local notification the way the timer does, through the
// app's service on the session bus, prints "scheduled <wall-clock seconds>"
// and then waits to be killed. For the end-to-end notification test.
#include "platform/notifications/freedesktopnotifications.h"
#include "timer/localnotification.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <ctime>

Q_IMPORT_QML_PLUGIN(HushvalePlugin)

int main(int argc, char *argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("hushvale"));
    QCoreApplication application(argc, argv);

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("helper"), QStringLiteral("The hushvale-notifier program."), QStringLiteral("path")});
    parser.addOption({QStringLiteral("delay"), QStringLiteral("Seconds until it is shown."), QStringLiteral("seconds")});
    parser.addOption({QStringLiteral("title"), QStringLiteral("Title."), QStringLiteral("text")});
    parser.addOption({QStringLiteral("subtitle"), QStringLiteral("Subtitle."), QStringLiteral("text")});
    parser.addOption({QStringLiteral("body"), QStringLiteral("Body."), QStringLiteral("text")});
    parser.process(application);

    auto settings = FreedesktopNotificationService::Settings::forApplication(QStringLiteral("Hushvale"),
                                                                             QStringLiteral("org.hushvale.Hushvale"));
    if (parser.isSet(QStringLiteral("helper")))
        settings.helperProgram = parser.value(QStringLiteral("helper"));
    // A click after this harness has gone starts nothing: it is not the app.
    settings.launchCommand.clear();
    FreedesktopNotificationService service(QDBusConnection::sessionBus(), settings);
    LocalNotification notification(&service);
    notification.sendNotification(parser.value(QStringLiteral("title")), parser.value(QStringLiteral("subtitle")),
                                  parser.value(QStringLiteral("body")),
                                  parser.value(QStringLiteral("delay")).toDouble());

    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::printf("scheduled %lld.%09ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec);
    std::fflush(stdout);
    return application.exec();
}
