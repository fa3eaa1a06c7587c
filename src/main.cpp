#include "app/hushvaleapp.h"
#include "platform/instanceservice.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

Q_IMPORT_QML_PLUGIN(HushvalePlugin)

static bool isSet(const char *name)
{
    const char *value = std::getenv(name);
    return value && *value;
}

static bool hasDisplay()
{
    if (isSet("QT_QPA_PLATFORM"))
        return true; // the user chose a platform (offscreen, wayland, xcb...)
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
}

// Whether the X display the app is about to use answers. Qt aborts with a
// core dump when it does not; we would rather say so and stop.
static bool x11DisplayAnswers()
{
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    const bool x11 = isSet("QT_QPA_PLATFORM") ? std::strncmp(platform, "xcb", 3) == 0 : !isSet("WAYLAND_DISPLAY");
    if (!x11)
        return true;
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

int main(int argc, char *argv[])
{
    if (!hasDisplay()) {
        std::fputs("hushvale: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                   "start it from a graphical session.\n", stderr);
        return 2;
    }
    if (!x11DisplayAnswers()) {
        const char *display = std::getenv("DISPLAY");
        std::fprintf(stderr, "hushvale: cannot open the display \"%s\"; start it from a graphical session.\n",
                     display ? display : "");
        return 2;
    }
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Hushvale"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.hushvale.Hushvale"));
    QGuiApplication application(argc, argv);

    // One copy per session: a second launch brings the first to the front
    // and stops before it opens the history.
    InstanceService instance;
    switch (instance.claim(QDBusConnection::sessionBus())) {
    case InstanceService::Claim::HandedOver:
        std::puts("Hushvale is already running; its window was brought to the front.");
        return 0;
    case InstanceService::Claim::Failed:
        std::fputs("hushvale: another copy is running but does not answer; not starting a second one.\n", stderr);
        return 1;
    case InstanceService::Claim::First:
    case InstanceService::Claim::Alone:
        break;
    }

    HushvaleApp app;
    if (!app.launch())
        return 1;
    QObject::connect(&instance, &InstanceService::activationRequested, &app, &HushvaleApp::bringToFront);
    return application.exec();
}
