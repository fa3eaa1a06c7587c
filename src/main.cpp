// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/commandline.h"
#include "app/hushvaleapp.h"
#include "common/language.h"
#include "platform/desktop/datalock.h"
#include "platform/desktop/instanceservice.h"
#include "sound/catalogue.h"

#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QtGui/qguiapplication_platform.h>
#include <QtQml/qqmlextensionplugin.h>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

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

struct XcbDisconnect
{
    void operator()(xcb_connection_t *connection) const { xcb_disconnect(connection); }
};
using XcbConnection = std::unique_ptr<xcb_connection_t, XcbDisconnect>;

static bool waylandDisplayAnswers()
{
    const QByteArray name = qgetenv("WAYLAND_DISPLAY");
    const QByteArray path = name.startsWith('/') ? name : qgetenv("XDG_RUNTIME_DIR") + '/' + name;
    sockaddr_un address{};
    if (name.isEmpty() || size_t(path.size()) >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool answers = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return answers;
}

// The display Qt is about to use, as named to people, and whether it
// answers: Qt aborts with a core dump when none does; we would rather say so
// and stop. Without a choice of the user's, Qt tries Wayland first where
// WAYLAND_DISPLAY is set, then X. No name: a platform without a display.
struct DisplayCheck
{
    QString name;
    bool answers = true;
    XcbConnection x11; // held until Qt has connected
};

// The checking connection stays open until Qt has its own: an X server that
// resets when its last client leaves (a bare Xvfb, a kiosk session) would
// otherwise be resetting just as Qt connects, and refuse it.
static DisplayCheck checkX11Display()
{
    XcbConnection connection(xcb_connect(nullptr, nullptr));
    if (xcb_connection_has_error(connection.get()) != 0)
        connection.reset();
    const bool answers = connection != nullptr;
    return {QStringLiteral("the display \"%1\"").arg(qEnvironmentVariable("DISPLAY")), answers, std::move(connection)};
}

static DisplayCheck checkDisplay()
{
    const auto waylandName = [] {
        return QStringLiteral("the Wayland display \"%1\"").arg(qEnvironmentVariable("WAYLAND_DISPLAY"));
    };
    if (isSet("QT_QPA_PLATFORM")) {
        const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
        if (platform.startsWith("xcb"))
            return checkX11Display();
        if (platform.startsWith("wayland"))
            return {waylandName(), waylandDisplayAnswers(), {}};
        return {};
    }
    if (isSet("WAYLAND_DISPLAY") && waylandDisplayAnswers())
        return {waylandName(), true, {}};
    if (isSet("DISPLAY"))
        return checkX11Display();
    return {waylandName(), false, {}};
}

static void cannotOpen(const QString &display)
{
    std::fprintf(stderr, "hushvale: cannot open %s; start it from a graphical session.\n", qPrintable(display));
}

// A display that answered our check may still refuse Qt's own connection a
// moment later (an X server under load takes one client and refuses the
// next), and Qt then ends with a fatal message and a core dump. While Qt
// connects, its messages are held back; if it cannot set up any platform,
// the program ends as the check would have: one line, status 2.
namespace {
struct HeldMessage
{
    QtMsgType type;
    QByteArray category;
    QString text;
};
QString g_connectingTo;
QList<HeldMessage> g_heldMessages;
QtMessageHandler g_previousHandler = nullptr;
} // namespace

static void whileConnecting(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg && message.contains(QLatin1String("platform plugin"))) {
        cannotOpen(g_connectingTo);
        std::fflush(stderr);
        std::_Exit(2);
    }
    if (type == QtFatalMsg) {
        g_previousHandler(type, context, message);
        return; // Qt aborts as it would have
    }
    g_heldMessages.append({type, QByteArray(context.category ? context.category : ""), message});
}

static void connected()
{
    qInstallMessageHandler(g_previousHandler);
    for (const HeldMessage &held : std::as_const(g_heldMessages))
        g_previousHandler(held.type, QMessageLogContext(nullptr, 0, nullptr, held.category.constData()), held.text);
    g_heldMessages.clear();
}

static bool hasXExtension(xcb_connection_t *connection, const char *name)
{
    const xcb_query_extension_cookie_t cookie = xcb_query_extension(connection, uint16_t(std::strlen(name)), name);
    xcb_query_extension_reply_t *reply = xcb_query_extension_reply(connection, cookie, nullptr);
    const bool present = reply && reply->present;
    std::free(reply);
    return present;
}

// Whether OpenGL would run on a graphics processor. Without one (no render
// node, an X server without direct rendering such as Xvfb, or software asked
// for) Mesa rasterises on the CPU, which costs far more per frame, tens of
// megabytes of LLVM and a slow first frame; the scene graph's own software
// renderer then draws the same window and repaints only what changed.
static bool gpuAvailable()
{
    const QByteArray software = qgetenv("LIBGL_ALWAYS_SOFTWARE");
    if (!software.isEmpty() && software != "0" && software.toLower() != "false")
        return false;
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
        if (connection && !hasXExtension(connection, "DRI3") && !hasXExtension(connection, "DRI2"))
            return false;
    }
    const QStringList nodes = QDir(QStringLiteral("/dev/dri")).entryList({QStringLiteral("renderD*")}, QDir::System);
    for (const QString &node : nodes) {
        if (::access(QFile::encodeName(QStringLiteral("/dev/dri/") + node).constData(), R_OK | W_OK) == 0)
            return true;
    }
    return false;
}

// Leaves the choice to Qt when the user made one.
static void chooseSceneRenderer()
{
    if (isSet("QT_QUICK_BACKEND") || isSet("QSG_RHI_BACKEND"))
        return;
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("xcb") && !platform.startsWith(QLatin1String("wayland")))
        return;
    if (!gpuAvailable())
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

int main(int argc, char *argv[])
{
    // --help, --version and the file options are answered without a
    // display; --play is checked here, before anything starts.
    QList<MixVoice> play;
    {
        QStringList arguments;
        for (int i = 0; i < argc; ++i)
            arguments.append(QString::fromLocal8Bit(argv[i]));
        if (const std::optional<int> status = answerCommandLine(arguments, &play))
            return *status;
    }
    if (!hasDisplay()) {
        std::fputs("hushvale: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                   "start it from a graphical session.\n", stderr);
        return 2;
    }
    DisplayCheck display = checkDisplay();
    if (!display.answers) {
        cannotOpen(display.name);
        return 2;
    }
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Hushvale"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.hushvale.Hushvale"));
    g_connectingTo = display.name;
    const bool holdMessages = !display.name.isEmpty();
    if (holdMessages)
        g_previousHandler = qInstallMessageHandler(whileConnecting);
    QGuiApplication application(argc, argv);
    if (holdMessages)
        connected();
    display.x11.reset();
    useDesktopLanguage(application);

    // One copy per session: a second launch brings the first to the front
    // and stops before it opens the history.
    InstanceService instance;
    const InstanceService::Claim claim = instance.claim(QDBusConnection::sessionBus(), InstanceService::ServiceName,
                                                       playValues(play));
    switch (claim) {
    case InstanceService::Claim::HandedOver:
        if (play.isEmpty())
            std::puts("Hushvale is already running; its window was brought to the front.");
        else
            std::puts("Hushvale is already running; it plays the sounds asked for.");
        return 0;
    case InstanceService::Claim::Failed:
        std::fputs("hushvale: another copy is running but does not answer; not starting a second one.\n", stderr);
        return 1;
    case InstanceService::Claim::First:
    case InstanceService::Claim::Alone:
        break;
    }
    // Without a bus to meet on, a lock beside the history store still keeps a
    // second copy from writing it. Only a live copy's lock counts; one that
    // cannot be a lock at all is said, and the app starts unguarded.
    std::unique_ptr<DataLock> storeLock;
    if (claim == InstanceService::Claim::Alone) {
        HushvaleApp::nameApplication();
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QDir().mkpath(folder);
        storeLock = std::make_unique<DataLock>(QDir(folder).filePath(QStringLiteral("running.lock")));
        switch (storeLock->state()) {
        case DataLock::State::HeldByAnother:
            std::fputs("hushvale: another copy is already running; not starting a second one.\n", stderr);
            return 1;
        case DataLock::State::Unusable:
            std::fprintf(stderr, "hushvale: %s; nothing keeps a second copy from using the same data.\n",
                         qPrintable(storeLock->problem()));
            break;
        case DataLock::State::Held:
            break;
        }
    }

    chooseSceneRenderer();
    HushvaleApp app;
    if (!app.launch())
        return 1;
    QObject::connect(&instance, &InstanceService::activationRequested, &app, &HushvaleApp::bringToFront);
    QObject::connect(&instance, &InstanceService::playRequested, &app, [&app](const QStringList &values) {
        // Checked again: anything on the bus may ask.
        QString error;
        if (const auto voices = parsePlayValues(values, catalogueNames(), &error))
            app.playVoices(*voices);
        else
            qWarning("hushvale: not playing what was asked: %s", qPrintable(error));
    });
    if (!play.isEmpty())
        app.playVoices(play);
    return application.exec();
}
