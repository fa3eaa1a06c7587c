// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QPointer>

class QWindow;

// Whether the app is in front of the user. It resigns active when its window
// is hidden or minimised, the session is locked or the machine is about to
// suspend, and enters the foreground again when all of that is undone. A
// window that merely loses the keyboard focus stays active.
class ApplicationState : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    bool isActive() const { return m_active; }

signals:
    void willResignActive();
    void willEnterForeground();

protected:
    // Announces a change; the same state twice announces nothing.
    void setActive(bool active);

private:
    bool m_active = true;
};

// The desktop session's view of the app: the window's visibility, the
// session's lock (logind's Lock and Unlock, the screen saver's
// ActiveChanged) and logind's PrepareForSleep, on buses the caller chooses.
class SessionApplicationState : public ApplicationState
{
    Q_OBJECT

public:
    SessionApplicationState(const QDBusConnection &systemBus, const QDBusConnection &sessionBus,
                            QObject *parent = nullptr);
    ~SessionApplicationState() override;

    // Follows this window from now on (the app has one).
    void watch(QWindow *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void prepareForSleep(bool sleeping);
    void sessionLocked();
    void sessionUnlocked();
    void screenSaverActiveChanged(bool active);

private:
    void followSession(const QString &sessionPath);
    void windowChanged();
    void update();

    QDBusConnection m_systemBus;
    QDBusConnection m_sessionBus;
    QPointer<QWindow> m_window;
    bool m_windowShown = true;
    bool m_everExposed = false;
    bool m_locked = false;
    bool m_screenSaver = false;
    bool m_sleeping = false;
};
