// SPDX-License-Identifier: GPL-3.0-or-later
#include "hushvaleapp.h"

#include "appdelegate.h"
#include "common/appservices.h"
#include "common/mixsession.h"
#include "sound/sleeptimer.h"
#include "common/soundchoice.h"
#include "contentview.h"
#include "history/listeninghistory.h"
#include "history/persistencecontroller.h"
#include "platform/desktop/applicationstate.h"
#include "platform/base/clock.h"
#include "platform/desktop/desktopaddressopener.h"
#include "platform/desktop/devicemodel.h"
#include "platform/notifications/freedesktopnotifications.h"
#include "platform/desktop/impactfeedback.h"
#include "platform/media/audiosession.h"
#include "platform/media/mprisservice.h"
#include "platform/media/nowplayinginfocenter.h"
#include "common/pictureeffects.h"
#include "platform/base/preferences.h"
#include "platform/media/remotecommandcenter.h"
#include "platform/desktop/systemvolume.h"
#include "sound/sound.h"
#include "timer/notificationcenter1.h"
#include "unusablestore.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QGuiApplication>
#include <QQuickStyle>
#include <QQuickWindow>

namespace {

// Names the app before anything looks up its folders.
QObject *named(QObject *parent)
{
    // Runs while the base class is being built, which comes before every member, so the store's
    // path and the preferences are looked up under the right name.
    HushvaleApp::nameApplication();
    return parent;
}

} // namespace

void HushvaleApp::nameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("hushvale"));
    // Qt puts the organisation's name into the data folders' path; left empty, the application's
    // name stands there alone.
    QCoreApplication::setOrganizationName(QString());
}

// The ordinary start, on the system clock. The other constructor takes whatever clock the caller
// hands over, and owns it.
HushvaleApp::HushvaleApp(QObject *parent)
    : HushvaleApp(std::make_unique<SystemClock>(), parent)
{
}

// Many members hold raw pointers to others: the sound to the session and the clock, the MPRIS
// service to the remote commands. C++ builds members in the order the class declares them,
// whatever the order of this list, and destroys them in reverse. A member must therefore be
// declared after those it is given.
HushvaleApp::HushvaleApp(std::unique_ptr<Clock> clock, QObject *parent)
    : QObject(named(parent))
    , m_appDelegate(std::make_unique<AppDelegate>())
    // The history store opens before any screen; without it the app says so
    // and launch() refuses.
    , m_persistenceController(openStoreOrExplain(PersistenceController::defaultStorePath()))
    , m_preferences(std::make_unique<Preferences>())
    , m_clock(std::move(clock))
    , m_history(std::make_unique<ListeningHistory>(m_clock.get()))
    , m_systemVolume(std::make_unique<SystemVolume>())
    , m_deviceModel(std::make_unique<DeviceModel>())
    , m_choice(std::make_unique<SoundChoice>())
    , m_audioSession(std::make_unique<AudioSession>())
    , m_remoteCommands(std::make_unique<RemoteCommandCenter>())
    , m_nowPlaying(std::make_unique<NowPlayingInfoCenter>())
    , m_sound(std::make_unique<Sound>(SoundServices{.session = m_audioSession.get(),
                                                    .remoteCommands = m_remoteCommands.get(),
                                                    .nowPlaying = m_nowPlaying.get(),
                                                    .clock = m_clock.get()}))
    , m_mpris(std::make_unique<MprisService>(m_remoteCommands.get(), m_nowPlaying.get()))
    , m_addressOpener(std::make_unique<DesktopAddressOpener>())
    , m_applicationState(std::make_unique<SessionApplicationState>(QDBusConnection::systemBus(),
                                                                   QDBusConnection::sessionBus()))
    , m_haptics(std::make_unique<ImpactFeedback>(QDBusConnection::sessionBus(), QGuiApplication::desktopFileName()))
    , m_notificationService(std::make_unique<FreedesktopNotificationService>(
          QDBusConnection::sessionBus(),
          FreedesktopNotificationService::Settings::forApplication(QStringLiteral("Hushvale"),
                                                                   QGuiApplication::desktopFileName())))
    , m_notificationCenter(std::make_unique<NotificationCenter1>(m_notificationService.get()))
{
    // From here on the services, the sleep timer and the mix session stay null. launch() and
    // playVoices() check for this case.
    if (!m_persistenceController)
        return;
    // A click on a notification brings the window forward.
    connect(m_notificationService.get(), &NotificationService::activationRequested, this, &HushvaleApp::bringToFront);
    m_mpris->publishAsApp(QDBusConnection::sessionBus());
    // Only plain pointers are gathered here; the members of this class remain the owners.
    AppServices::Parts parts;
    parts.preferences = m_preferences.get();
    parts.viewContext = m_persistenceController->viewContext();
    parts.focusLog = m_persistenceController->focusLog();
    parts.history = m_history.get();
    parts.sound = m_sound.get();
    parts.choice = m_choice.get();
    parts.systemVolume = m_systemVolume.get();
    parts.deviceModel = m_deviceModel.get();
    parts.clock = m_clock.get();
    parts.notifications = m_notificationService.get();
    // Built in the body and not in the list above, so it exists only when there is a store.
    m_sleepTimer = std::make_unique<SleepTimer>(m_sound.get(), m_clock.get(), m_preferences.get());
    parts.sleepTimer = m_sleepTimer.get();
    parts.addressOpener = m_addressOpener.get();
    parts.applicationState = m_applicationState.get();
    parts.haptics = m_haptics.get();
    // Needs the store's saved mixes, so it cannot be made before the store is known to be open.
    m_mixSession = std::make_unique<MixSession>(m_sound.get(), m_persistenceController->savedMixes(),
                                                m_remoteCommands.get(), m_preferences.get());
    parts.mixes = m_mixSession.get();
    // Comes last, when each pointer in `parts` has been filled in.
    m_services = std::make_unique<AppServices>(parts);
}

HushvaleApp::~HushvaleApp()
{
    // The window goes before the state it shows.
    const auto roots = m_engine.rootObjects();
    // rootObjects() returns a list of its own, so deleting the objects cannot disturb this loop.
    for (QObject *root : roots)
        delete root;
}

bool HushvaleApp::launch()
{
    if (!m_persistenceController)
        return false;
    m_appDelegate->didFinishLaunchingWithOptions();

    // Guards a second call: the last mix is resumed once, and the view that QML is bound to is not
    // replaced.
    if (!m_contentView) {
        // With the switch on, the last mix waits for the lock screen's play.
        m_mixSession->resumeAtStart();
        m_contentView = std::make_unique<ContentView>(m_services.get());
    }

    // Our own look is drawn on the plain style, never the desktop's.
    if (QQuickStyle::name() != u"Basic")
        QQuickStyle::setStyle(QStringLiteral("Basic"));
    m_engine.addImportPath(QStringLiteral("qrc:/"));
    // The engine takes ownership of the provider and deletes it, hence the plain new.
    m_engine.addImageProvider(PictureEffects::ProviderId, new PictureEffects);
    // Must be set before load(), which hands these properties to the root object as it is created.
    m_engine.setInitialProperties({
        {QStringLiteral("contentView"), QVariant::fromValue(m_contentView.get())},
    });
    // The style, the import path and the image provider have to be in place by now, as the QML
    // uses them while loading.
    m_engine.load(QUrl(QStringLiteral("qrc:/Hushvale/Main.qml")));
    // window() is null when loading failed or the root is no window. watch() is then given that
    // null, and launch() returns false.
    m_applicationState->watch(window());
    return window() != nullptr;
}

QQuickWindow *HushvaleApp::window() const
{
    const auto roots = m_engine.rootObjects();
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.first());
}

void HushvaleApp::bringToFront()
{
    if (QQuickWindow *shown = window()) {
        // Clears only the minimised bit, so a window that was maximised before it was minimised
        // comes back maximised.
        shown->setWindowStates(shown->windowStates() & ~Qt::WindowMinimized);
        shown->show();
        shown->raise();
        shown->requestActivate();
    }
}

void HushvaleApp::playVoices(const QList<MixVoice> &voices)
{
    // The session is missing when the store did not open. If it refuses the voices, the picture
    // and the play state stay as they were.
    if (!m_mixSession || !m_mixSession->play(voices))
        return;
    // The first voice is the main sound, so it names the picture. first() needs at least one voice
    // in the list.
    m_choice->setImageName(voices.first().sound);
    // Sets the play state from what is really sounding after play(), not from the assumption that
    // it started.
    m_sound->setIsPlay(m_sound->isPlaying());
}
