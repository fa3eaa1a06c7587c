// SPDX-License-Identifier: GPL-3.0-or-later
// What the timer hears from the session and says to it, on a D-Bus daemon
// of the test's own: the application state from the window, logind (lock,
// unlock, PrepareForSleep) and the screen saver; and the haptic, through a
// recording stand-in of feedbackd. Then the timer's Play with them.

#include "appfixture.h"
#include "browse/workview.h"
#include "consolecapture.h"
#include "platform/desktop/applicationstate.h"
#include "platform/desktop/impactfeedback.h"
#include "privatebus.h"
#include "timer/pomodorotimer.h"
#include "timer/timerview.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QSignalSpy>
#include <QWindow>
#include <QtTest>

#include <memory>

namespace {

const QString SessionPath = QStringLiteral("/org/freedesktop/login1/session/_31");

// logind's manager as the app asks it: which session is ours.
class Login1Manager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public slots:
    QDBusObjectPath GetSessionByPID(uint) { return QDBusObjectPath(SessionPath); }
};

// feedbackd as the app calls it, recording each call.
class RecordingFeedback : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.sigxcpu.Feedback")

public:
    QList<QStringList> calls; // app id, event, timeout

public slots:
    uint TriggerFeedback(const QString &appId, const QString &event, const QVariantMap &, int timeout)
    {
        calls.append({appId, event, QString::number(timeout)});
        return uint(calls.size());
    }
};

// Counts signals heard on a connection, to know one has been delivered
// there when nothing else shows it.
class Probe : public QObject
{
    Q_OBJECT

public:
    int heard = 0;

public slots:
    void hear() { ++heard; }
};

// Records the state's announcements as one string: "-" resign, "+" foreground.
struct Announcements
{
    explicit Announcements(ApplicationState *state)
    {
        QObject::connect(state, &ApplicationState::willResignActive, [this] { text += u'-'; });
        QObject::connect(state, &ApplicationState::willEnterForeground, [this] { text += u'+'; });
    }
    QString text;
};

} // namespace

class TestTimerServices : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PrivateBus> m_bus;

    void emitSignal(QDBusConnection &bus, const QString &path, const QString &interface, const QString &name,
                    const QVariantList &arguments = {})
    {
        QDBusMessage message = QDBusMessage::createSignal(path, interface, name);
        message.setArguments(arguments);
        QVERIFY(bus.send(message));
    }

private slots:
    void init()
    {
        m_bus = std::make_unique<PrivateBus>();
        QVERIFY2(!m_bus->address().isEmpty(), "no private bus");
    }
    void cleanup() { m_bus.reset(); }

    void theSessionsWordMovesTheState()
    {
        QDBusConnection login1 = m_bus->connect(QStringLiteral("login1"));
        Login1Manager manager;
        QVERIFY(login1.registerObject(QStringLiteral("/org/freedesktop/login1"), &manager, QDBusConnection::ExportAllSlots));
        QVERIFY(login1.registerService(QStringLiteral("org.freedesktop.login1")));

        // One connection for both buses and one sender for every signal,
        // so the signals arrive in the order they were sent.
        QDBusConnection system = m_bus->connect(QStringLiteral("app"));
        QDBusConnection session = system;
        SessionApplicationState state(system, session);
        Announcements heard(&state);
        Probe probe;
        QVERIFY(session.connect(QString(), QString(), QStringLiteral("org.freedesktop.ScreenSaver"),
                                QStringLiteral("ActiveChanged"), &probe, SLOT(hear())));
        QVERIFY(system.connect(QString(), QStringLiteral("/org/freedesktop/login1/session/_32"),
                               QStringLiteral("org.freedesktop.login1.Session"), QStringLiteral("Lock"), &probe,
                               SLOT(hear())));
        QVERIFY(state.isActive());
        // The session is known once logind has answered; a lock then counts.
        const auto lock = [&](const char *name) {
            emitSignal(login1, SessionPath, QStringLiteral("org.freedesktop.login1.Session"), QString::fromLatin1(name));
        };
        QTRY_VERIFY_WITH_TIMEOUT((lock("Lock"), !state.isActive()), 5000);
        QCOMPARE(heard.text, QStringLiteral("-"));
        lock("Unlock");
        QTRY_COMPARE(heard.text, QStringLiteral("-+"));

        // Suspend: PrepareForSleep(true), then (false) on waking.
        const auto sleep = [&](bool sleeping) {
            emitSignal(login1, QStringLiteral("/org/freedesktop/login1"), QStringLiteral("org.freedesktop.login1.Manager"),
                       QStringLiteral("PrepareForSleep"), {sleeping});
        };
        sleep(true);
        QTRY_COMPARE(heard.text, QStringLiteral("-+-"));
        sleep(false);
        QTRY_COMPARE(heard.text, QStringLiteral("-+-+"));

        // The screen saver locks the screen; a lock under it adds no second resign.
        const auto screenSaver = [&](bool active) {
            emitSignal(login1, QStringLiteral("/org/freedesktop/ScreenSaver"), QStringLiteral("org.freedesktop.ScreenSaver"),
                       QStringLiteral("ActiveChanged"), {active});
        };
        screenSaver(true);
        QTRY_COMPARE(heard.text, QStringLiteral("-+-+-"));
        QCOMPARE(probe.heard, 1);
        lock("Lock");
        screenSaver(false);
        QTRY_COMPARE(probe.heard, 2);
        QCOMPARE(heard.text, QStringLiteral("-+-+-")); // still locked
        lock("Unlock");
        QTRY_COMPARE(heard.text, QStringLiteral("-+-+-+"));

        // Another session's lock is none of ours.
        emitSignal(login1, QStringLiteral("/org/freedesktop/login1/session/_32"),
                   QStringLiteral("org.freedesktop.login1.Session"), QStringLiteral("Lock"));
        QTRY_COMPARE(probe.heard, 3);
        QVERIFY(state.isActive());
        QCOMPARE(heard.text, QStringLiteral("-+-+-+"));
    }

    void theWindowMovesTheState()
    {
        const QDBusConnection noBus{QString()};
        SessionApplicationState state(noBus, noBus);
        Announcements heard(&state);
        QWindow window;
        window.resize(200, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        state.watch(&window);
        QVERIFY(state.isActive());

        // Another window taking the focus is no resign.
        QWindow other;
        other.resize(100, 100);
        other.show();
        other.requestActivate();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QCOMPARE(heard.text, QString());

        window.showMinimized();
        QTRY_COMPARE(heard.text, QStringLiteral("-"));
        window.showNormal();
        QTRY_COMPARE(heard.text, QStringLiteral("-+"));
        window.hide();
        QTRY_COMPARE(heard.text, QStringLiteral("-+-"));
        window.show();
        QTRY_COMPARE(heard.text, QStringLiteral("-+-+"));
    }

    void theHapticGoesToFeedbackd()
    {
        QDBusConnection daemon = m_bus->connect(QStringLiteral("feedbackd"));
        RecordingFeedback feedback;
        QVERIFY(daemon.registerObject(ImpactFeedback::Path, &feedback, QDBusConnection::ExportAllSlots));
        QVERIFY(daemon.registerService(ImpactFeedback::Service));
        ImpactFeedback haptics(m_bus->connect(QStringLiteral("app")), QStringLiteral("org.hushvale.Hushvale"));

        // One impact per tap of Play/Pause, none for Restart.
        AppFixture fixture;
        AppServices::Parts parts = fixture.parts();
        parts.haptics = &haptics;
        AppServices services(parts);
        WorkView work(&services);
        std::unique_ptr<PomodoroTimer> timer(work.makeTimer());
        captureConsole([&] {
            timer->timerView()->playPause();
            timer->timerView()->restart();
            timer->timerView()->playPause();
        });
        const QStringList expected{QStringLiteral("org.hushvale.Hushvale"), QStringLiteral("button-pressed"),
                                   QStringLiteral("-1")};
        QTRY_COMPARE(feedback.calls.size(), 2);
        QCOMPARE(feedback.calls.first(), expected);
        QCOMPARE(feedback.calls.last(), expected);
    }

    // Where feedbackd does not run, a tap goes on as usual and says nothing.
    void withoutFeedbackdNothingHappens()
    {
        QDBusConnection app = m_bus->connect(QStringLiteral("app"));
        ImpactFeedback onBus(app, QStringLiteral("org.hushvale.Hushvale"));
        ImpactFeedback noBus(QDBusConnection{QString()}, QStringLiteral("org.hushvale.Hushvale"));
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        onBus.impactOccurred();
        noBus.impactOccurred();
        // The bus answers in order: once this answer is back, so is the
        // error for the impact, and it has been dropped without a word.
        QVERIFY(!app.interface()->isServiceRegistered(ImpactFeedback::Service).value());
        QCoreApplication::processEvents();
    }
};

QTEST_MAIN(TestTimerServices)
#include "test_timerservices.moc"
