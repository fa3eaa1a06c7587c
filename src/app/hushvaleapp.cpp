#include "hushvaleapp.h"

#include "appdelegate.h"
#include "contentview.h"
#include "history/persistencecontroller.h"
#include "platform/freedesktopnotifications.h"
#include "preferences.h"
#include "timer/notificationcenter1.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <QQuickStyle>
#include <QQuickWindow>

namespace {

// Names the app before anything looks up its folders.
QObject *named(QObject *parent)
{
    QCoreApplication::setApplicationName(QStringLiteral("hushvale"));
    QCoreApplication::setOrganizationName(QString());
    return parent;
}

} // namespace

HushvaleApp::HushvaleApp(QObject *parent)
    : QObject(named(parent))
    , m_appDelegate(std::make_unique<AppDelegate>())
    // The history store opens before any screen; without it the app stops.
    , m_persistenceController(PersistenceController::openOrStop())
    , m_preferences(std::make_unique<Preferences>())
    , m_notificationService(std::make_unique<FreedesktopNotificationService>(
          QDBusConnection::sessionBus(),
          FreedesktopNotificationService::Settings::forApplication(QStringLiteral("Hushvale"),
                                                                   QGuiApplication::desktopFileName())))
    , m_notificationCenter(std::make_unique<NotificationCenter1>(m_notificationService.get()))
{
    // A click on a notification brings the window forward.
    connect(m_notificationService.get(), &NotificationService::activationRequested, this, [this] {
        if (QQuickWindow *shown = window()) {
            shown->setWindowStates(shown->windowStates() & ~Qt::WindowMinimized);
            shown->show();
            shown->raise();
            shown->requestActivate();
        }
    });
}

NotificationService *HushvaleApp::notificationService() const
{
    return m_notificationService.get();
}

HushvaleApp::~HushvaleApp()
{
    // The window goes before the state it shows.
    const auto roots = m_engine.rootObjects();
    for (QObject *root : roots)
        delete root;
}

bool HushvaleApp::launch()
{
    m_appDelegate->didFinishLaunchingWithOptions();

    // The root view's state (and with it the shared sound) comes with the window.
    if (!m_contentView)
        m_contentView = std::make_unique<ContentView>(m_preferences.get(), m_persistenceController->viewContext());

    // Our own look is drawn on the plain style, never the desktop's.
    if (QQuickStyle::name() != u"Basic")
        QQuickStyle::setStyle(QStringLiteral("Basic"));
    m_engine.addImportPath(QStringLiteral("qrc:/"));
    m_engine.setInitialProperties({
        {QStringLiteral("contentView"), QVariant::fromValue(m_contentView.get())},
    });
    m_engine.load(QUrl(QStringLiteral("qrc:/Hushvale/Main.qml")));
    return window() != nullptr;
}

QQuickWindow *HushvaleApp::window() const
{
    const auto roots = m_engine.rootObjects();
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.first());
}
