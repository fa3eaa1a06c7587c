#include "app/hushvaleapp.h"

#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <cstdlib>

Q_IMPORT_QML_PLUGIN(HushvalePlugin)

static bool hasDisplay()
{
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform)
        return true; // the user chose a platform (offscreen, wayland, xcb...)
    const char *x11 = std::getenv("DISPLAY");
    const char *wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

int main(int argc, char *argv[])
{
    if (!hasDisplay()) {
        std::fputs("hushvale: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                   "start it from a graphical session.\n", stderr);
        return 2;
    }
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Hushvale"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.hushvale.Hushvale"));
    QGuiApplication application(argc, argv);

    HushvaleApp app;
    if (!app.launch())
        return 1;
    return application.exec();
}
