// SPDX-License-Identifier: GPL-3.0-or-later
#include "applicationstate.h"

#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QEvent>
#include <QWindow>

#include <unistd.h>

namespace {

// Folds window visibility, session lock, screen saver and suspend into one active state. The
// constructor subscribes to the D-Bus signals, and lock signals follow once the bus has answered
// which session is ours; watch() adds the window. Each slot stores its own flag and calls
// update(), which recombines all the flags, so signals may arrive in any order. setActive() then
// announces real changes only.
const QString Login1 = QStringLiteral("org.freedesktop.login1");
const QString Login1Path = QStringLiteral("/org/freedesktop/login1");
const QString Login1Manager = QStringLiteral("org.freedesktop.login1.Manager");
const QString Login1Session = QStringLiteral("org.freedesktop.login1.Session");
const QString ScreenSaver = QStringLiteral("org.freedesktop.ScreenSaver");
const QString GnomeScreenSaver = QStringLiteral("org.gnome.ScreenSaver");

} // namespace

void ApplicationState::setActive(bool active)
{
    // Several causes often overlap: a lock followed by the screen saver computes false twice, and
    // only the first emits willResignActive.
    if (m_active == active)
        return;
    // Stored before the signal goes out, so a slot that calls isActive() already reads the new
    // state.
    m_active = active;
    if (active)
        emit willEnterForeground();
    else
        emit willResignActive();
}

SessionApplicationState::SessionApplicationState(const QDBusConnection &systemBus, const QDBusConnection &sessionBus,
                                                 QObject *parent)
    : ApplicationState(parent)
    , m_systemBus(systemBus)
    , m_sessionBus(sessionBus)
{
    if (m_systemBus.isConnected()) {
        m_systemBus.connect(Login1, Login1Path, Login1Manager, QStringLiteral("PrepareForSleep"), this,
                            SLOT(prepareForSleep(bool)));
        // Our own session, found without waiting; outside a session there is no lock to follow.
        QDBusMessage call = QDBusMessage::createMethodCall(Login1, Login1Path, Login1Manager,
                                                           QStringLiteral("GetSessionByPID"));
        // The D-Bus method takes an unsigned 32-bit number; a plain int would be sent under
        // another type and not match.
        call << uint(getpid());
        auto *watcher = new QDBusPendingCallWatcher(m_systemBus.asyncCall(call), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *finished) {
            const QDBusPendingReply<QDBusObjectPath> reply = *finished;
            // On an error reply m_locked simply stays false; the screen saver and sleep signals
            // still count.
            if (reply.isValid())
                followSession(reply.value().path());
            finished->deleteLater();
        });
    }
    // An empty service and path match any sender and object. Both interfaces feed the one
    // m_screenSaver flag.
    if (m_sessionBus.isConnected()) {
        // Any path: desktops publish the screen saver under more than one.
        for (const QString &interface : {ScreenSaver, GnomeScreenSaver})
            m_sessionBus.connect(QString(), QString(), interface, QStringLiteral("ActiveChanged"), this,
                                 SLOT(screenSaverActiveChanged(bool)));
    }
}

SessionApplicationState::~SessionApplicationState()
{
    // The QPointer is null if the window was destroyed first.
    if (m_window)
        m_window->removeEventFilter(this);
}

void SessionApplicationState::followSession(const QString &sessionPath)
{
    m_systemBus.connect(Login1, sessionPath, Login1Session, QStringLiteral("Lock"), this, SLOT(sessionLocked()));
    m_systemBus.connect(Login1, sessionPath, Login1Session, QStringLiteral("Unlock"), this, SLOT(sessionUnlocked()));
}

void SessionApplicationState::watch(QWindow *window)
{
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (!window)
        return;
    connect(window, &QWindow::visibilityChanged, this, &SessionApplicationState::windowChanged);
    window->installEventFilter(this);
    // Evaluated at once, since a window already on screen may send no further event.
    windowChanged();
}

bool SessionApplicationState::eventFilter(QObject *watched, QEvent *event)
{
    // An unmapped window (minimised, another workspace) is no longer exposed.
    if (watched == m_window && event->type() == QEvent::Expose)
        windowChanged();
    // The base returns false, so the window still receives its event.
    return ApplicationState::eventFilter(watched, event);
}

void SessionApplicationState::windowChanged()
{
    if (!m_window)
        return;
    // Not yet exposed is a window on its way to the screen; no longer
    // exposed is one the window system took away (unmapped).
    if (m_window->isExposed())
        m_everExposed = true;
    const QWindow::Visibility visibility = m_window->visibility();
    // A window that is Windowed but not yet exposed counts as shown while m_everExposed is false.
    // After its first exposure the same reading, Windowed and not exposed, counts as gone.
    m_windowShown = visibility != QWindow::Hidden && visibility != QWindow::Minimized
        && (m_window->isExposed() || !m_everExposed);
    update();
}

void SessionApplicationState::prepareForSleep(bool sleeping)
{
    m_sleeping = sleeping;
    update();
}

void SessionApplicationState::sessionLocked()
{
    m_locked = true;
    update();
}

void SessionApplicationState::sessionUnlocked()
{
    m_locked = false;
    update();
}

void SessionApplicationState::screenSaverActiveChanged(bool active)
{
    m_screenSaver = active;
    update();
}

void SessionApplicationState::update()
{
    // Every cause must be undone. With lock and screen saver both on, sessionUnlocked() alone
    // leaves this false until ActiveChanged(false) arrives as well.
    setActive(m_windowShown && !m_locked && !m_screenSaver && !m_sleeping);
}
