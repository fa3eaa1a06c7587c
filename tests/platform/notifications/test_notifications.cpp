// SPDX-License-Identifier: GPL-3.0-or-later
// Local notifications through the real service and its real waiting
// processes, on a private D-Bus daemon, shown by a notification server of the
// test's own that records what it is asked to show and answers as a user.
#include "privatebus.h"
#include "platform/notifications/freedesktopnotifications.h"
#include "platform/notifications/notificationbus.h"
#include "timer/localnotification.h"
#include "timer/notificationcenter1.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

#include <cmath>
#include <csignal>
#include <memory>

namespace {

// org.freedesktop.Notifications as a test double of the desktop's server.
class RecordingServer : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Shown
    {
        uint id;
        QString sender;
        QString appName;
        QString icon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        qint64 atMs;
    };

    QList<Shown> shown;
    QStringList capabilities{QStringLiteral("body"), QStringLiteral("actions")};
    bool failing = false;
    QElapsedTimer clock;

    RecordingServer() { clock.start(); }

    // Sends one of the server's signals to the client that posted `shown`.
    void tell(const QDBusConnection &bus, const Shown &to, const QString &signal, const QVariantList &arguments)
    {
        QDBusMessage message = QDBusMessage::createTargetedSignal(to.sender, NotificationBus::ServerPath,
                                                                  NotificationBus::ServerName, signal);
        message.setArguments(arguments);
        QVERIFY(QDBusConnection(bus).send(message));
    }

public slots:
    QStringList GetCapabilities() { return refuse() ? QStringList() : capabilities; }

    QString GetServerInformation(QString &vendor, QString &version, QString &specVersion)
    {
        if (refuse())
            return {};
        vendor = QStringLiteral("test");
        version = QStringLiteral("1");
        specVersion = QStringLiteral("1.2");
        return QStringLiteral("recording-server");
    }

    uint Notify(const QString &appName, uint, const QString &icon, const QString &summary, const QString &body,
                const QStringList &actions, const QVariantMap &hints, int)
    {
        if (refuse())
            return 0;
        const uint id = uint(shown.size() + 1);
        shown.append({id, message().service(), appName, icon, summary, body, actions, hints, clock.elapsed()});
        return id;
    }

    void CloseNotification(uint) {}

private:
    bool refuse()
    {
        if (failing)
            sendErrorReply(QDBusError::Failed, QStringLiteral("the server is broken"));
        return failing;
    }
};

// Log lines of the notifications category, and any warning at all.
struct LogCapture
{
    static inline QStringList debugLines;
    static inline QStringList warnings;
    static inline QtMessageHandler previous = nullptr;

    LogCapture()
    {
        debugLines.clear();
        warnings.clear();
        previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture() { qInstallMessageHandler(previous); }

    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type == QtDebugMsg && qstrcmp(context.category, "hushvale.notifications") == 0)
            debugLines.append(message);
        else if (type == QtWarningMsg)
            warnings.append(message);
        previous(type, context, message);
    }
};

// Waiting processes of this test's folder that are alive (not zombies left
// for a parent that does not reap): found by executable and command line,
// independently of the records.
QList<qint64> waitingProcesses(const QString &folder)
{
    const QString helper = QFileInfo(QStringLiteral(HV_NOTIFIER)).canonicalFilePath();
    QList<qint64> found;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number || QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid)) != helper)
            continue;
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!cmdline.open(QIODevice::ReadOnly) || !stat.open(QIODevice::ReadOnly))
            continue;
        const bool ours = cmdline.readAll().contains(folder.toUtf8());
        const QByteArray state = stat.readAll();
        const bool zombie = state.mid(state.lastIndexOf(')') + 2, 1) == "Z";
        if (ours && !zombie)
            found.append(pid);
    }
    return found;
}

} // namespace

class TestNotifications : public QObject
{
    Q_OBJECT

private:
    PrivateBus m_bus;

    // Per test.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<RecordingServer> m_server;
    QDBusConnection m_serverBus{QString()};
    std::unique_ptr<FreedesktopNotificationService> m_service;

    QDBusConnection connectBus(const char *role) { return m_bus.connect(QLatin1String(role)); }

    QString folder() const { return m_dir->filePath(QStringLiteral("notifications")); }

    FreedesktopNotificationService::Settings settings() const
    {
        FreedesktopNotificationService::Settings settings;
        settings.helperProgram = QStringLiteral(HV_NOTIFIER);
        settings.recordFolder = folder();
        settings.busAddress = m_bus.address();
        settings.launchCommand = {QStandardPaths::findExecutable(QStringLiteral("touch")),
                                  m_dir->filePath(QStringLiteral("app-started"))};
        settings.appName = QStringLiteral("Hushvale");
        settings.iconName = QStringLiteral("org.hushvale.Hushvale");
        settings.desktopEntry = QStringLiteral("org.hushvale.Hushvale");
        return settings;
    }

    // The recording server takes the well-known name.
    void startServer()
    {
        m_serverBus = connectBus("server");
        QVERIFY(m_serverBus.registerObject(NotificationBus::ServerPath, m_server.get(),
                                           QDBusConnection::ExportAllSlots));
        QVERIFY(m_serverBus.registerService(NotificationBus::ServerName));
    }

    void makeService() { m_service = std::make_unique<FreedesktopNotificationService>(connectBus("app"), settings()); }

private slots:
    // The private bus has no activatable services, so "no server" means none.
    void initTestCase()
    {
        QVERIFY2(!m_bus.address().isEmpty(), "dbus-daemon could not start");
        QLoggingCategory::setFilterRules(QStringLiteral("hushvale.*.debug=false\nhushvale.notifications.debug=true"));
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_server = std::make_unique<RecordingServer>();
    }

    // Nothing a test scheduled outlives it; a shown notification's process
    // ends when the server goes.
    void cleanup()
    {
        if (m_service)
            m_service->removeAllPendingNotificationRequests();
        m_service.reset();
        if (m_serverBus.isConnected()) {
            m_serverBus.unregisterService(NotificationBus::ServerName);
            m_serverBus.unregisterObject(NotificationBus::ServerPath);
        }
        QTRY_VERIFY(waitingProcesses(folder()).isEmpty());
        m_server.reset();
        m_dir.reset();
    }

    void permission_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("logged");
        QTest::newRow("a server answers") << "answers" << "Allowed";
        QTest::newRow("no server") << "none" << "Error";
        QTest::newRow("the server fails") << "fails" << "Error";
        QTest::newRow("no bus") << "no bus" << "Error";
    }

    void permission()
    {
        QFETCH(QString, server);
        QFETCH(QString, logged);
        if (server != QLatin1String("none") && server != QLatin1String("no bus"))
            startServer();
        m_server->failing = server == QLatin1String("fails");
        const QDBusConnection bus = server == QLatin1String("no bus") ? QDBusConnection(QString()) : connectBus("app");
        m_service = std::make_unique<FreedesktopNotificationService>(bus, settings());

        LogCapture log;
        LocalNotification first(m_service.get());
        QTRY_COMPARE(log.debugLines.filter(QRegularExpression(QStringLiteral("^(Allowed|Error)$"))),
                     QStringList{logged});
        // Every new one asks again.
        LocalNotification second(m_service.get());
        QTRY_COMPARE(log.debugLines.filter(QRegularExpression(QStringLiteral("^(Allowed|Error)$"))),
                     QStringList({logged, logged}));
        QCOMPARE(log.warnings, QStringList());
    }

    void delivery_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("capabilities");
        QTest::addColumn<QString>("shownBody");
        const QStringList plain{QStringLiteral("body"), QStringLiteral("actions")};
        QTest::newRow("end of work") << "finshed work time!!" << "" << "Press here to start Break time!!" << plain
                                     << "Press here to start Break time!!";
        QTest::newRow("end of a break") << "finshed Break time!!" << "" << "" << plain << "";
        QTest::newRow("subtitle leads the body") << "T" << "Sub" << "Body" << plain << "Sub\nBody";
        QTest::newRow("subtitle alone") << "T" << "Sub" << "" << plain << "Sub";
        QTest::newRow("markup server gets plain text")
            << "T" << "" << "<b>Tom & Jerry</b>" << (plain + QStringList{QStringLiteral("body-markup")})
            << "&lt;b&gt;Tom &amp; Jerry&lt;/b&gt;";
    }

    void delivery()
    {
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(QString, body);
        QFETCH(QStringList, capabilities);
        QFETCH(QString, shownBody);
        startServer();
        m_server->capabilities = capabilities;
        makeService();

        LocalNotification notification(m_service.get());
        const qint64 scheduledAt = m_server->clock.elapsed();
        notification.sendNotification(title, subtitle, body, 0.3);
        QTRY_COMPARE(m_server->shown.size(), 1);

        const RecordingServer::Shown &shown = m_server->shown.first();
        QVERIFY2(shown.atMs - scheduledAt >= 300, qPrintable(QString::number(shown.atMs - scheduledAt)));
        QCOMPARE(shown.summary, title);
        QCOMPARE(shown.body, shownBody);
        QCOMPARE(shown.appName, QStringLiteral("Hushvale"));
        QCOMPARE(shown.icon, QStringLiteral("org.hushvale.Hushvale"));
        QCOMPARE(shown.hints.value(QStringLiteral("desktop-entry")).toString(), QStringLiteral("org.hushvale.Hushvale"));
        QCOMPARE(shown.hints.value(QStringLiteral("sound-name")).toString(), QStringLiteral("alarm-clock-elapsed"));
        QVERIFY(shown.actions.contains(NotificationBus::DefaultAction));
        // Shown means no longer pending.
        QCOMPARE(m_service->pendingNotificationRequests().size(), 0);
    }

    // What the timer does on Play, Pause, Play.
    void playPausePlayLeavesOneRequest()
    {
        startServer();
        makeService();
        LocalNotification notification(m_service.get());

        notification.sendNotification(QStringLiteral("finshed work time!!"), QString(),
                                      QStringLiteral("Press here to start Break time!!"), 1500);
        QCOMPARE(m_service->pendingNotificationRequests().size(), 1);
        const QList<qint64> first = waitingProcesses(folder());
        QCOMPARE(first.size(), 1);

        m_service->removeAllPendingNotificationRequests();
        QCOMPARE(m_service->pendingNotificationRequests().size(), 0);
        QCOMPARE(waitingProcesses(folder()), QList<qint64>());

        notification.sendNotification(QStringLiteral("finshed work time!!"), QString(),
                                      QStringLiteral("Press here to start Break time!!"), 1400);
        const QList<NotificationRequest> pending = m_service->pendingNotificationRequests();
        QCOMPARE(pending.size(), 1);
        QCOMPARE(pending.first().identifier, QStringLiteral("localNotificatoin"));
        QCOMPARE(pending.first().delay, 1400.0);
        QCOMPARE(pending.first().title, QStringLiteral("finshed work time!!"));
        const QList<qint64> second = waitingProcesses(folder());
        QCOMPARE(second.size(), 1);
        QVERIFY(second != first);
        QCOMPARE(m_server->shown.size(), 0);
    }

    void replacingStopsTheEarlierRequest()
    {
        startServer();
        makeService();
        LocalNotification notification(m_service.get());

        notification.sendNotification(QStringLiteral("first"), QString(), QString(), 30);
        const QList<qint64> first = waitingProcesses(folder());
        QCOMPARE(first.size(), 1);
        notification.sendNotification(QStringLiteral("second"), QString(), QString(), 0.3);
        // The earlier process has gone before the call returns: it can post nothing.
        const QList<qint64> now = waitingProcesses(folder());
        QCOMPARE(now.size(), 1);
        QVERIFY(!now.contains(first.first()));

        QTRY_COMPARE(m_server->shown.size(), 1);
        QCOMPARE(m_server->shown.first().summary, QStringLiteral("second"));
        QCOMPARE(m_service->pendingNotificationRequests().size(), 0);
    }

    // The app's process going away leaves the request with the session.
    void requestOutlivesTheService()
    {
        startServer();
        makeService();
        {
            LocalNotification notification(m_service.get());
            notification.sendNotification(QStringLiteral("later"), QString(), QString(), 0.5);
        }
        m_service.reset();
        QTRY_COMPARE(m_server->shown.size(), 1);
        QCOMPARE(m_server->shown.first().summary, QStringLiteral("later"));
    }

    void withoutAServerNothingIsScheduled()
    {
        makeService();
        LocalNotification notification(m_service.get());
        LogCapture log;
        notification.sendNotification(QStringLiteral("nobody shows this"), QString(), QString(), 60);
        QCOMPARE(m_service->pendingNotificationRequests().size(), 0);
        QCOMPARE(waitingProcesses(folder()), QList<qint64>());
        QCOMPARE(log.warnings, QStringList());
    }

    void delayMustBePositive_data()
    {
        QTest::addColumn<double>("delay");
        QTest::newRow("zero") << 0.0;
        QTest::newRow("negative") << -5.0;
        QTest::newRow("not a number") << std::nan("");
        QTest::newRow("infinite") << HUGE_VAL;
    }

    void delayMustBePositive()
    {
        QFETCH(double, delay);
        startServer();
        makeService();
        LocalNotification notification(m_service.get());
        LogCapture log;
        notification.sendNotification(QStringLiteral("T"), QString(), QString(), delay);
        QCOMPARE(log.warnings.size(), 1);
        QCOMPARE(m_service->pendingNotificationRequests().size(), 0);
        QCOMPARE(waitingProcesses(folder()), QList<qint64>());
    }

    // A waiting process killed by someone else posts nothing and is no longer
    // pending; the next request takes its place.
    void aKilledRequestIsNoLongerPending()
    {
        startServer();
        makeService();
        LocalNotification notification(m_service.get());
        notification.sendNotification(QStringLiteral("killed"), QString(), QString(), 60);
        const QList<qint64> waiting = waitingProcesses(folder());
        QCOMPARE(waiting.size(), 1);
        QCOMPARE(::kill(pid_t(waiting.first()), SIGKILL), 0);
        QTRY_COMPARE(m_service->pendingNotificationRequests().size(), 0);

        notification.sendNotification(QStringLiteral("next"), QString(), QString(), 0.2);
        QTRY_COMPARE(m_server->shown.size(), 1);
        QCOMPARE(m_server->shown.first().summary, QStringLiteral("next"));
    }

    // A recorded process number that now belongs to another program is never
    // signalled; the stale record goes.
    void aProcessThatIsNotOursIsLeftAlone()
    {
        QProcess stranger;
        stranger.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        QVERIFY(stranger.waitForStarted());

        NotificationRecord record;
        record.identifier = QStringLiteral("localNotificatoin");
        record.pid = stranger.processId();
        record.helper = QStringLiteral(HV_NOTIFIER);
        record.token = QStringLiteral("0123456789abcdef");
        record.deadline = bootTimeNow() + 30LL * 1000000000LL;
        record.delay = 30;
        QVERIFY(NotificationRecords(folder()).write(record));

        makeService();
        // Not ours, so nothing is pending.
        QCOMPARE(m_service->pendingNotificationRequests().size(), 0);
        m_service->removeAllPendingNotificationRequests();
        QVERIFY(!QFile::exists(NotificationRecords(folder()).pathFor(record.identifier)));
        QVERIFY(!stranger.waitForFinished(300));
        QCOMPARE(stranger.state(), QProcess::Running);
        stranger.kill();
        stranger.waitForFinished();
    }

    void responses_data()
    {
        QTest::addColumn<QString>("signal");
        QTest::addColumn<QVariant>("detail");
        QTest::addColumn<QString>("recorded");
        QTest::addColumn<int>("raised");
        QTest::newRow("click") << "ActionInvoked" << QVariant(QStringLiteral("default")) << "default" << 1;
        QTest::newRow("dismissed by the user") << "NotificationClosed" << QVariant(2u) << "dismiss" << 0;
        QTest::newRow("expired") << "NotificationClosed" << QVariant(1u) << "" << 0;
        QTest::newRow("closed by a call") << "NotificationClosed" << QVariant(3u) << "" << 0;
    }

    void responses()
    {
        QFETCH(QString, signal);
        QFETCH(QVariant, detail);
        QFETCH(QString, recorded);
        QFETCH(int, raised);
        startServer();
        makeService();
        NotificationCenter1 older(m_service.get());
        NotificationCenter1 newer(m_service.get());
        QSignalSpy raise(m_service.get(), &NotificationService::activationRequested);
        QSignalSpy newerChanged(&newer, &NotificationCenter1::dumbDataChanged);

        LocalNotification(m_service.get()).sendNotification(QStringLiteral("T"), QString(), QString(), 0.2);
        QTRY_COMPARE(m_server->shown.size(), 1);
        const RecordingServer::Shown shown = m_server->shown.first();
        m_server->tell(m_serverBus, shown, signal, {shown.id, detail});

        if (recorded.isEmpty()) {
            // The process ends without passing anything on.
            QTRY_VERIFY(waitingProcesses(folder()).isEmpty());
            QCoreApplication::processEvents();
            QVERIFY(!newer.dumbData());
        } else {
            QTRY_COMPARE(newerChanged.size(), 1);
            QCOMPARE(newer.dumbData()->identifier, QStringLiteral("localNotificatoin"));
            QCOMPARE(newer.dumbData()->actionIdentifier, recorded);
            QCOMPARE(newer.dumbDataValue().value<NotificationResponse>().actionIdentifier, recorded);
            // A click closes the notification too; only one answer is passed on.
            m_server->tell(m_serverBus, shown, QStringLiteral("NotificationClosed"), {shown.id, 2u});
            QTRY_VERIFY(waitingProcesses(folder()).isEmpty());
            QCOMPARE(newerChanged.size(), 1);
        }
        QVERIFY(!older.dumbData());
        QVERIFY(older.dumbDataValue().isNull());
        QCOMPARE(raise.size(), raised);
    }

    // When the newest delegate has gone, an older one does not take over.
    void noDelegateNoRecord()
    {
        startServer();
        makeService();
        NotificationCenter1 older(m_service.get());
        auto newer = std::make_unique<NotificationCenter1>(m_service.get());
        newer.reset();
        QSignalSpy responses(m_service.get(), &NotificationService::responseReceived);

        LocalNotification(m_service.get()).sendNotification(QStringLiteral("T"), QString(), QString(), 0.2);
        QTRY_COMPARE(m_server->shown.size(), 1);
        m_server->tell(m_serverBus, m_server->shown.first(), QStringLiteral("ActionInvoked"),
                       {m_server->shown.first().id, QStringLiteral("default")});
        QTRY_COMPARE(responses.size(), 1);
        QVERIFY(!older.dumbData());
    }

    // A click on a notification whose app has gone starts the app.
    void clickAfterTheAppQuitStartsIt()
    {
        startServer();
        makeService();
        LocalNotification(m_service.get()).sendNotification(QStringLiteral("T"), QString(), QString(), 0.2);
        QTRY_COMPARE(m_server->shown.size(), 1);
        m_service.reset();
        const QString started = m_dir->filePath(QStringLiteral("app-started"));
        QVERIFY(!QFile::exists(started));
        m_server->tell(m_serverBus, m_server->shown.first(), QStringLiteral("ActionInvoked"),
                       {m_server->shown.first().id, QStringLiteral("default")});
        QTRY_VERIFY(QFile::exists(started));
    }

    void qmlReadsTheResponse()
    {
        startServer();
        makeService();
        NotificationCenter1 center(m_service.get());
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQml
            QtObject {
                required property var center
                readonly property string action: center.dumbData ? center.dumbData.actionIdentifier : "none"
            })", QUrl());
        std::unique_ptr<QObject> view(component.createWithInitialProperties(
            {{QStringLiteral("center"), QVariant::fromValue(&center)}}));
        QVERIFY2(view, qPrintable(component.errorString()));
        QCOMPARE(view->property("action").toString(), QStringLiteral("none"));

        m_service->respond(QStringLiteral("localNotificatoin"), NotificationBus::DefaultAction);
        QCOMPARE(view->property("action").toString(), QStringLiteral("default"));
    }
};

QTEST_MAIN(TestNotifications)
#include "test_notifications.moc"
