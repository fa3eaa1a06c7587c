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
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

#include <cmath>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// org.freedesktop.Notifications as a test double of the desktop's server.
class RecordingServer : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    // One Notify call as it reached the server, with the caller's bus name and the arrival time
    // added.
    struct Shown
    {
        uint id;
        // The caller's unique bus name. tell() sends its signals there, so they reach the very
        // process that posted the notification.
        QString sender;
        QString appName;
        QString icon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        // Milliseconds since the server object was made, on the same clock the tests read before
        // scheduling.
        qint64 atMs;
    };

    // Only ever grows: closing a notification removes nothing, so a test can count everything
    // posted since init().
    QList<Shown> shown;
    QStringList capabilities{QStringLiteral("body"), QStringLiteral("actions")};
    // While set, the capabilities, server information and Notify calls are answered with a D-Bus
    // error; CloseNotification is not affected.
    bool failing = false;
    QElapsedTimer clock;

    RecordingServer() { clock.start(); }

    // Sends one of the server's signals to the client that posted `shown`.
    void tell(const QDBusConnection &bus, const Shown &to, const QString &signal, const QVariantList &arguments)
    {
        // A targeted signal goes to one connection and not to everyone who listens, so other
        // clients on the bus don't see the answer.
        QDBusMessage message = QDBusMessage::createTargetedSignal(to.sender, NotificationBus::ServerPath,
                                                                  NotificationBus::ServerName, signal);
        // The arguments must have the exact D-Bus types of the real signal: a notification id is a
        // uint, and so is the reason of NotificationClosed.
        message.setArguments(arguments);
        QVERIFY(QDBusConnection(bus).send(message));
    }

public slots:
    // ExportAllSlots puts slots on the bus under their C++ names, so these are spelled as the
    // protocol spells them. After refuse() has sent an error, the returned value is not sent as a
    // second reply.
    QStringList GetCapabilities() { return refuse() ? QStringList() : capabilities; }

    // Qt D-Bus sends the return value first and then the non-const reference parameters in order,
    // which gives the name, vendor, version and specification version the protocol expects.
    QString GetServerInformation(QString &vendor, QString &version, QString &specVersion)
    {
        if (refuse())
            return {};
        vendor = QStringLiteral("test");
        version = QStringLiteral("1");
        specVersion = QStringLiteral("1.2");
        return QStringLiteral("recording-server");
    }

    // The unnamed arguments are the id to replace and the timeout. Both are ignored, so a call
    // that asks for a replacement still becomes an entry of its own.
    uint Notify(const QString &appName, uint, const QString &icon, const QString &summary, const QString &body,
                const QStringList &actions, const QVariantMap &hints, int)
    {
        if (refuse())
            return 0;
        // Ids start at 1, since 0 is not a valid notification id: with two entries already shown
        // the next one is 3.
        const uint id = uint(shown.size() + 1);
        // message() can be used only while a D-Bus call is being handled, so the sender has to be
        // copied here.
        shown.append({id, message().service(), appName, icon, summary, body, actions, hints, clock.elapsed()});
        return id;
    }

    // Accepts the call so that a client gets a reply, but sends no NotificationClosed; a test that
    // needs that signal sends it with tell().
    void CloseNotification(uint) {}

private:
    // Sends the error reply itself and tells the caller to stop: on true, a slot must return
    // without recording anything.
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
    // Static because a message handler is a plain function without an object. Only one capture may
    // therefore live at a time: a second would clear the lists and save this same handler as
    // `previous`.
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
        // Debug lines count only from the notifications category, but warnings count from all of
        // them, so an empty warning list also rules out complaints from Qt itself.
        if (type == QtDebugMsg && qstrcmp(context.category, "hushvale.notifications") == 0)
            debugLines.append(message);
        else if (type == QtWarningMsg)
            warnings.append(message);
        // Messages are passed on, so they still reach the test log and whatever Qt Test does with
        // them.
        previous(type, context, message);
    }
};

// Waiting processes of this test's folder that are alive (not zombies left
// for a parent that does not reap): found by executable and command line,
// independently of the records.
QList<qint64> waitingProcesses(const QString &folder)
{
    // The kernel reports a process's executable with links resolved, so the helper's path has to
    // be resolved too or the two would never match through a linked build folder.
    const QString helper = QFileInfo(QStringLiteral(HV_NOTIFIER)).canonicalFilePath();
    QList<qint64> found;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        // /proc also holds entries such as "self" and "sys"; only those that read as a number are
        // processes.
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number || QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid)) != helper)
            continue;
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        // A process can end between the listing and this point. Its files then fail to open, and
        // it counts as gone.
        if (!cmdline.open(QIODevice::ReadOnly) || !stat.open(QIODevice::ReadOnly))
            continue;
        // Other runs of the tests may have helpers of the same program alive; the temporary folder
        // in the arguments tells this test's own from theirs.
        const bool ours = cmdline.readAll().contains(folder.toUtf8());
        const QByteArray state = stat.readAll();
        // The state letter follows the program name, which stands in brackets and may itself hold
        // spaces or brackets, so the search is for the last one. In "123 (a b) Z 1" that bracket
        // is at 8 and the state at 10.
        const bool zombie = state.mid(state.lastIndexOf(')') + 2, 1) == "Z";
        if (ours && !zombie)
            found.append(pid);
    }
    return found;
}

// The most this process has had resident since the last reset, in KiB.
qint64 peakResidentKib()
{
    // The kernel keeps the high-water mark as a line like "VmHWM:   12345 kB". Cutting the six
    // characters of the label and the blanks leaves "12345 kB", whose first word is the number.
    // The result is -1 if the file or the line can't be read.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').constFirst().toLongLong();
    }
    return -1;
}

// Writing 5 to clear_refs makes the kernel set the high-water mark back to the present resident
// size, so that a later peak covers only what happened in between.
void resetPeakResident()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    QVERIFY(clear.open(QIODevice::WriteOnly));
    QCOMPARE(clear.write("5"), 1);
}

// Whether another process holds the lock on `path` (this one takes it for a
// moment when nobody does).
bool lockedByAnother(const QString &path)
{
    // Without O_CREAT a lock file that isn't there stays absent and counts as not locked.
    // O_CLOEXEC keeps the descriptor out of processes started meanwhile.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of waiting; other errors
    // don't count as busy. The answer is stored before close(), which may change errno and which
    // also gives back a lock taken here.
    const bool busy = ::flock(fd, LOCK_EX | LOCK_NB) < 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return busy;
}

int modeOf(const QString &path)
{
    // lstat looks at the entry itself, so a link is not followed. The mask keeps the permission
    // bits with setuid, setgid and sticky, and -1 stands for an entry that can't be examined.
    struct stat status{};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
}

// Hidden and System bring in dot files, broken links and special files, so a stray lock or
// temporary file can't go unseen. Sorting by name makes two listings comparable, and a folder that
// doesn't exist gives an empty list.
QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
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
    // Not connected until the first startServer(). cleanup() takes the name and the object off the
    // connection again, so the next test starts without a server.
    QDBusConnection m_serverBus{QString()};
    std::unique_ptr<FreedesktopNotificationService> m_service;

    QDBusConnection connectBus(const char *role) { return m_bus.connect(QLatin1String(role)); }

    QString folder() const { return m_dir->filePath(QStringLiteral("hushvale/notifications")); }
    QString folderLock() const { return folder() + QStringLiteral("/lock"); }

    // Another process takes the folder's lock for that many seconds: one
    // that holds it itself, so that killing it frees the lock.
    void holdFolder(QProcess &holder, const QString &seconds) const
    {
        holder.start(QStringLiteral("sh"),
                     {QStringLiteral("-c"), QStringLiteral("exec 9>>\"$0\"; flock 9; exec sleep \"$1\""), folderLock(), seconds});
        QVERIFY(holder.waitForStarted());
        QTRY_VERIFY(lockedByAnother(folderLock()));
    }
    // Where the request `identifier` is recorded: its name in hex.
    QString recordPath(const QString &identifier = LocalNotification::Identifier) const
    {
        return folder() + u'/' + QString::fromLatin1(identifier.toUtf8().toHex()) + QStringLiteral(".json");
    }
    // This test's waiting processes: their command line names its folder.
    QList<qint64> helpers() const { return waitingProcesses(m_dir->path()); }
    // The helpers once `count` of them run: one just started runs its own
    // program only a moment after the call that started it returns.
    QList<qint64> startedHelpers(qsizetype count) const
    {
        // The callers compare what comes back: a wait that ran out shows there.
        static_cast<void>(QTest::qWaitFor([&] { return helpers().size() == count; }));
        return helpers();
    }

    // A change that finds a helper just started holding the folder's lock
    // (its first act is to look for its record) is made by the service's
    // retry a moment later: what a change did is checked once it is made.
    void settle() const { QTRY_VERIFY(!m_service->changesWaiting()); }

    FreedesktopNotificationService::Settings settings() const
    {
        FreedesktopNotificationService::Settings settings;
        settings.helperProgram = QStringLiteral(HV_NOTIFIER);
        settings.runtimeFolder = m_dir->path();
        // The helper is a process of its own and can't use this process's connection, so it needs
        // the address of the private bus to reach the test's server.
        settings.busAddress = m_bus.address();
        // Starting the app is replaced by `touch`, which leaves a file behind: its existence shows
        // that the launch command ran.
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
        // The object is exported before the name is taken, so a client that finds the name can
        // call it at once.
        m_serverBus = connectBus("server");
        QVERIFY(m_serverBus.registerObject(NotificationBus::ServerPath, m_server.get(),
                                           QDBusConnection::ExportAllSlots));
        QVERIFY(m_serverBus.registerService(NotificationBus::ServerName));
    }

    // The service gets a connection apart from the server's, so its calls travel over the bus as
    // they would between two programs.
    void makeService() { m_service = std::make_unique<FreedesktopNotificationService>(connectBus("app"), settings()); }

    // A record as another process would write it, straight into the folder:
    // a request due in 30 s, with `fields` over it.
    void plantRecord(const QString &identifier, const QJsonObject &fields)
    {
        QVERIFY(QDir().mkpath(folder()));
        // Large integers such as the deadline go in as text, because QJsonValue turns to doubles
        // for numbers in general and JSON readers may lose digits beyond 2^53. 30 * 1000000000 is
        // thirty seconds in nanoseconds, the unit of bootTimeNow().
        QJsonObject record{{QStringLiteral("identifier"), identifier},
                           {QStringLiteral("title"), QStringLiteral("planted")},
                           {QStringLiteral("delay"), 30},
                           {QStringLiteral("deadline"), QString::number(bootTimeNow() + 30LL * 1000000000LL)}};
        // insert() replaces a value already there, so a test can override a default field as well
        // as add new ones such as the pid.
        for (auto field = fields.begin(); field != fields.end(); ++field)
            record.insert(field.key(), field.value());
        QFile file(recordPath(identifier));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(record).toJson(QJsonDocument::Compact));
    }

private slots:
    // The private bus has no activatable services, so "no server" means none.
    void initTestCase()
    {
        QVERIFY2(!m_bus.address().isEmpty(), "dbus-daemon could not start");
        // The later rule wins, so debug output is off for the rest of the app but on for
        // notifications, where the "Allowed" and "Error" lines that permission() looks for are
        // logged.
        QLoggingCategory::setFilterRules(QStringLiteral("hushvale.*.debug=false\nhushvale.notifications.debug=true"));
    }

    void init()
    {
        // A fresh folder for each test keeps records, locks and helpers apart, as helpers()
        // recognises its processes by this path.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_server = std::make_unique<RecordingServer>();
    }

    // Nothing a test scheduled outlives it; a shown notification's process
    // ends when the server goes.
    void cleanup()
    {
        // The service goes only once the removal is made: one destroyed with
        // changes waiting says so and leaves the helper waiting.
        if (m_service) {
            m_service->removeAllPendingNotificationRequests();
            settle();
        }
        m_service.reset();
        if (m_serverBus.isConnected()) {
            m_serverBus.unregisterService(NotificationBus::ServerName);
            m_serverBus.unregisterObject(NotificationBus::ServerPath);
        }
        QTRY_VERIFY(helpers().isEmpty());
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
        // The rows "none" and "no bus" leave the name without an owner. The server object exists
        // in all rows, so the next line may set `failing` whether or not it is on the bus.
        if (server != QLatin1String("none") && server != QLatin1String("no bus"))
            startServer();
        m_server->failing = server == QLatin1String("fails");
        // The row without a bus hands over a connection that was never opened, which is what an
        // app started outside a desktop session would have.
        const QDBusConnection bus = server == QLatin1String("no bus") ? QDBusConnection(QString()) : connectBus("app");
        m_service = std::make_unique<FreedesktopNotificationService>(bus, settings());

        // The capture has to begin before the first LocalNotification is made, because making one
        // is what asks for permission.
        LogCapture log;
        LocalNotification first(m_service.get());
        // The anchored pattern picks lines that are exactly one of the two words, and the retry
        // gives the answer time to arrive over the bus.
        QTRY_COMPARE(log.debugLines.filter(QRegularExpression(QStringLiteral("^(Allowed|Error)$"))),
                     QStringList{logged});
        // Every new one asks again.
        LocalNotification second(m_service.get());
        QTRY_COMPARE(log.debugLines.filter(QRegularExpression(QStringLiteral("^(Allowed|Error)$"))),
                     QStringList({logged, logged}));
        // Having no bus or no working server is logged as a debug line; it must not raise a
        // warning.
        QCOMPARE(log.warnings, QStringList());
    }

    void delivery_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("capabilities");
        // The body as the server should receive it, after the subtitle has been joined to it and
        // markup has been escaped.
        QTest::addColumn<QString>("shownBody");
        const QStringList plain{QStringLiteral("body"), QStringLiteral("actions")};
        QTest::newRow("end of work") << "finshed work time!!" << "" << "Press here to start Break time!!" << plain
                                     << "Press here to start Break time!!";
        QTest::newRow("end of a break") << "finshed Break time!!" << "" << "" << plain << "";
        // A line break joins subtitle and body only when both have text: "Sub" and "Body" give
        // "Sub\nBody", while "Sub" alone stays "Sub".
        QTest::newRow("subtitle leads the body") << "T" << "Sub" << "Body" << plain << "Sub\nBody";
        QTest::newRow("subtitle alone") << "T" << "Sub" << "" << plain << "Sub";
        // A server that announces body-markup would read the tags as formatting, so the characters
        // <, > and & have to arrive escaped to show as typed.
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
        // Set before the service exists, so it finds the row's capabilities whenever it asks for
        // them.
        m_server->capabilities = capabilities;
        makeService();

        LocalNotification notification(m_service.get());
        // Taken before the request is made, so the measured span includes the whole delay: 0.3 s
        // must give at least 300 ms, and a slow machine can only make it longer.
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
        // Without the default action a server has nothing to report when the notification itself
        // is clicked.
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
        settle();
        // A helper counts as the app's once it has started its program,
        // a moment after the call returns.
        QTRY_COMPARE(m_service->pendingNotificationRequests().size(), 1);
        const QList<qint64> first = startedHelpers(1);
        QCOMPARE(first.size(), 1);

        m_service->removeAllPendingNotificationRequests();
        settle();
        QCOMPARE(m_service->pendingNotificationRequests().size(), 0);
        QCOMPARE(helpers(), QList<qint64>());

        notification.sendNotification(QStringLiteral("finshed work time!!"), QString(),
                                      QStringLiteral("Press here to start Break time!!"), 1400);
        settle();
        QTRY_COMPARE(m_service->pendingNotificationRequests().size(), 1);
        const QList<NotificationRequest> pending = m_service->pendingNotificationRequests();
        QCOMPARE(pending.size(), 1);
        QCOMPARE(pending.first().identifier, QStringLiteral("localNotificatoin"));
        QCOMPARE(pending.first().delay, 1400.0);
        QCOMPARE(pending.first().title, QStringLiteral("finshed work time!!"));
        const QList<qint64> second = startedHelpers(1);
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
        const QList<qint64> first = startedHelpers(1);
        QCOMPARE(first.size(), 1);
        notification.sendNotification(QStringLiteral("second"), QString(), QString(), 0.3);
        // The earlier process has gone before the call returns: it can post nothing.
        QVERIFY(!helpers().contains(first.first()));
        const QList<qint64> now = startedHelpers(1);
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
            // The inner scope ends the LocalNotification before the service it points to is
            // destroyed.
            LocalNotification notification(m_service.get());
            notification.sendNotification(QStringLiteral("later"), QString(), QString(), 0.5);
        }
        // The half second gives the test time to drop the service first, so the helper has to post
        // the notification entirely on its own.
        m_service.reset();
        QTRY_COMPARE(m_server->shown.size(), 1);
        QCOMPARE(m_server->shown.first().summary, QStringLiteral("later"));
    }

    void withoutAServerNothingIsScheduled()
    {
        // No startServer() here, so nobody owns the notification name on the private bus.
        makeService();
        LocalNotification notification(m_service.get());
        LogCapture log;
        notification.sendNotification(QStringLiteral("nobody shows this"), QString(), QString(), 60);
        QCOMPARE(m_service->pendingNotificationRequests().size(), 0);
        QCOMPARE(helpers(), QList<qint64>());
        // Scheduling without a server is given up quietly; a bad delay, by contrast, has to be
        // warned about in delayMustBePositive().
        QCOMPARE(log.warnings, QStringList());
    }

    void delayMustBePositive_data()
    {
        QTest::addColumn<double>("delay");
        QTest::newRow("zero") << 0.0;
        QTest::newRow("negative") << -5.0;
        // Comparisons with NaN are false, so a check such as `delay <= 0` alone would let it
        // through; infinity passes that check too.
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
        // Exactly one warning: the refusal is reported, and nothing else goes wrong on the way.
        QCOMPARE(log.warnings.size(), 1);
        QCOMPARE(m_service->pendingNotificationRequests().size(), 0);
        QCOMPARE(helpers(), QList<qint64>());
    }

    // A waiting process killed by someone else posts nothing and is no longer
    // pending; the next request takes its place.
    void aKilledRequestIsNoLongerPending()
    {
        startServer();
        makeService();
        LocalNotification notification(m_service.get());
        notification.sendNotification(QStringLiteral("killed"), QString(), QString(), 60);
        const QList<qint64> waiting = startedHelpers(1);
        QCOMPARE(waiting.size(), 1);
        QCOMPARE(::kill(pid_t(waiting.first()), SIGKILL), 0);
        QTRY_COMPARE(m_service->pendingNotificationRequests().size(), 0);

        notification.sendNotification(QStringLiteral("next"), QString(), QString(), 0.2);
        QTRY_COMPARE(m_server->shown.size(), 1);
        QCOMPARE(m_server->shown.first().summary, QStringLiteral("next"));
    }

    // A record is only a claim: a process is signalled only when it runs the
    // app's own helper program with the recorded token. Otherwise it is left
    // alone and the stale or forged record goes.
    void processesThatAreNotOursAreLeftAlone_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("recordedHelper");
        // The same token is written into the planted record, so in the decoy's row both the
        // recorded token and the recorded program fit the running process.
        const QString token = QStringLiteral("0123456789abcdef");
        QTest::newRow("the number now belongs to another program")
            << "sleep" << QStringList{QStringLiteral("30")} << QStringLiteral(HV_NOTIFIER);
        // The forger names the decoy's own program as the helper, and the
        // decoy carries the token in its command line.
        QTest::newRow("a decoy named as the helper, with the token")
            << "sh" << QStringList{QStringLiteral("-c"), QStringLiteral("sleep 30; :"), QStringLiteral("--token"), token}
            << QStandardPaths::findExecutable(QStringLiteral("sh"));
    }

    void processesThatAreNotOursAreLeftAlone()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(QString, recordedHelper);
        QProcess stranger;
        // The decoy's shell has a command left after the sleep, so it stays alive as the shell
        // with the token in its arguments and doesn't turn into the sleep.
        stranger.start(program, arguments);
        // processId() is valid only once the process has started, and the record below needs it.
        QVERIFY(stranger.waitForStarted());

        // The record names a live process that this service never started, which is the situation
        // after a process number has been reused.
        plantRecord(LocalNotification::Identifier,
                    {{QStringLiteral("pid"), QString::number(stranger.processId())},
                     {QStringLiteral("helper"), recordedHelper},
                     {QStringLiteral("token"), QStringLiteral("0123456789abcdef")}});

        makeService();
        // Not ours, so nothing is pending.
        QCOMPARE(m_service->pendingNotificationRequests().size(), 0);
        // Cancelling has to drop the record without touching the process it names.
        m_service->removeAllPendingNotificationRequests();
        QVERIFY(!QFile::exists(recordPath()));
        // False means still running after 300 ms. A signal sent by mistake would have ended the
        // process within that time.
        QVERIFY(!stranger.waitForFinished(300));
        QCOMPARE(stranger.state(), QProcess::Running);
        stranger.kill();
        stranger.waitForFinished();
    }

    // Whatever sits at a request's record path, Play and Pause finish at
    // once, read no more than a record's worth, follow no link and leave
    // what a link points at as it was.
    void hostileRecordFiles_data()
    {
        QTest::addColumn<QString>("entry");
        // Whether a new record can take the entry's place. A file, link or FIFO can be replaced by
        // renaming another file over it; a folder can't.
        QTest::addColumn<bool>("replaceable");
        QTest::newRow("a FIFO with a writer waiting") << "fifo" << true;
        QTest::newRow("a link to /dev/zero") << "/dev/zero" << true;
        QTest::newRow("a link to /dev/urandom") << "/dev/urandom" << true;
        QTest::newRow("a 1.5 GB record") << "huge" << true;
        QTest::newRow("a link to another file of the user") << "user file" << true;
        QTest::newRow("garbage") << "garbage" << true;
        QTest::newRow("a folder") << "folder" << false;
    }

    void hostileRecordFiles()
    {
        QFETCH(QString, entry);
        QFETCH(bool, replaceable);
        QVERIFY(QDir().mkpath(folder()));
        const QByteArray path = QFile::encodeName(recordPath());
        const QString userFile = m_dir->filePath(QStringLiteral("diary.txt"));
        const QByteArray diary = "Dear diary, nothing here is a notification.\n";
        QProcess writer;
        if (entry == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(path.constData(), 0600), 0);
            // Blocks in its open until someone opens the FIFO to read.
            writer.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral(": > \"$0\""), recordPath()});
            QVERIFY(writer.waitForStarted());
        } else if (entry.startsWith(u'/')) {
            QVERIFY(QFile::link(entry, recordPath()));
        } else if (entry == QLatin1String("huge")) {
            QFile huge(recordPath());
            QVERIFY(huge.open(QIODevice::WriteOnly));
            QVERIFY(huge.resize(1536LL * 1024 * 1024)); // sparse: costs no disk
        } else if (entry == QLatin1String("user file")) {
            QFile file(userFile);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(diary);
            file.close();
            QVERIFY(QFile::link(userFile, recordPath()));
        } else if (entry == QLatin1String("garbage")) {
            QFile file(recordPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("{\"pid\": [\x01\x02 not a record");
        } else {
            QVERIFY(QDir().mkpath(recordPath()));
        }

        startServer();
        makeService();
        resetPeakResident();
        const qint64 peakBefore = peakResidentKib();
        LocalNotification notification(m_service.get());
        notification.sendNotification(QStringLiteral("finshed work time!!"), QString(), QString(), 60);
        settle();
        // Where no record can be written, the helper was already started: it
        // ends by itself once it finds no record naming it (a cancel cannot
        // tell it from another process until it has started its program),
        // which on an idle machine is just after this call returns.
        QTRY_COMPARE(helpers().size(), replaceable ? 1 : 0);
        QCOMPARE(m_service->pendingNotificationRequests().size(), replaceable ? 1 : 0);
        m_service->removeAllPendingNotificationRequests();
        settle();
        QCOMPARE(helpers(), QList<qint64>());
        QCOMPARE(m_service->pendingNotificationRequests().size(), 0);
        const qint64 grownKib = peakResidentKib() - peakBefore;
        QVERIFY2(grownKib < 64 * 1024, qPrintable(QStringLiteral("peak grew by %1 KiB").arg(grownKib)));

        if (entry == QLatin1String("fifo")) {
            // Nobody opened the FIFO: its writer still waits.
            QVERIFY(!writer.waitForFinished(300));
            writer.kill();
            writer.waitForFinished();
        } else if (entry == QLatin1String("user file")) {
            QFile file(userFile);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), diary);
        } else if (entry == QLatin1String("folder")) {
            QVERIFY(QFileInfo(recordPath()).isDir());
        }
    }

    // The app's own folders are never used through a link nor when they
    // belong to someone else: nothing is scheduled, and what they point at
    // keeps its mode and contents.
    void foldersThatAreNotOurs_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("notifications is a link to another folder") << "link notifications";
        QTest::newRow("hushvale is a link to another folder") << "link hushvale";
        QTest::newRow("notifications belongs to another user") << "other owner";
    }

    void foldersThatAreNotOurs()
    {
        QFETCH(QString, how);
        // For the link rows this is a folder outside the app's path that the link leads to. In the
        // ownership row it is the notification folder itself.
        QString target = m_dir->filePath(QStringLiteral("elsewhere"));
        if (how == QLatin1String("other owner")) {
            if (::geteuid() != 0)
                QSKIP("only root can give a folder to another user");
            target = folder();
        }
        QVERIFY(QDir().mkpath(target));
        // Mode 0755 is deliberately more open than a private folder needs, so tightening the
        // permissions through a link would be noticed.
        QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                                  | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
        QFile kept(target + QStringLiteral("/keep.txt"));
        QVERIFY(kept.open(QIODevice::WriteOnly));
        kept.close();
        if (how == QLatin1String("link notifications")) {
            QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("hushvale"))));
            QVERIFY(QFile::link(target, folder()));
        } else if (how == QLatin1String("link hushvale")) {
            // The inner folder lets the whole path resolve through the link, so only a check for
            // links can stop its use. Its mode, 0705, differs from the outer 0755, so each can be
            // checked separately.
            QVERIFY(QDir().mkpath(target + QStringLiteral("/notifications")));
            QVERIFY(QFile::setPermissions(target + QStringLiteral("/notifications"), QFile::ReadOwner | QFile::WriteOwner
                                          | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
            QVERIFY(QFile::link(target, m_dir->filePath(QStringLiteral("hushvale"))));
        } else {
            // Both ids become 65534, which is not root's 0. The test runs as root in this row and
            // could still write there, so a refusal must come from checking the owner, not from a
            // failed write.
            QCOMPARE(::chown(QFile::encodeName(target).constData(), 65534, 65534), 0);
        }
        // Listed after the setup and before the service is made, so a record, a lock or a folder
        // created later shows up as a difference.
        const QStringList entriesBefore = entriesOf(target);
        // Where no inner folder exists this list is empty, and the comparison at the end then also
        // catches files put into a newly made one.
        const QStringList innerBefore = entriesOf(target + QStringLiteral("/notifications"));

        startServer();
        makeService();
        LogCapture log;
        LocalNotification notification(m_service.get());
        notification.sendNotification(QStringLiteral("finshed work time!!"), QString(), QString(), 60);
        QCOMPARE(helpers(), QList<qint64>());
        QCOMPARE(m_service->pendingNotificationRequests().size(), 0);
        m_service->removeAllPendingNotificationRequests();
        // Said, for Play and for Pause.
        QCOMPARE(log.warnings.filter(QStringLiteral("cannot use the notification folder")).size(), 2);

        // Mode and listing together show that the target was neither adjusted nor written to.
        QCOMPARE(modeOf(target), 0755);
        QCOMPARE(entriesOf(target), entriesBefore);
        QCOMPARE(entriesOf(target + QStringLiteral("/notifications")), innerBefore);
        if (how == QLatin1String("link hushvale"))
            QCOMPARE(modeOf(target + QStringLiteral("/notifications")), 0705);
    }

    // Another process holding the folder's lock never holds the caller: the
    // change is said to wait, is made as soon as the lock is free, and
    // changes made meanwhile keep their order.
    void aBusyFolderDelaysButNeverBlocks_data()
    {
        // Steps to take while the lock is held: "pause" cancels, and "play:second" schedules a
        // request titled "second".
        QTest::addColumn<QStringList>("whileBusy");
        QTest::addColumn<QString>("pendingTitle");
        QTest::newRow("Play") << QStringList{QStringLiteral("play:second")} << "second";
        QTest::newRow("Pause") << QStringList{QStringLiteral("pause")} << "";
        QTest::newRow("Pause, then Play") << QStringList{QStringLiteral("pause"), QStringLiteral("play:second")}
                                          << "second";
        QTest::newRow("Play, then Pause") << QStringList{QStringLiteral("play:second"), QStringLiteral("pause")} << "";
    }

    void aBusyFolderDelaysButNeverBlocks()
    {
        QFETCH(QStringList, whileBusy);
        QFETCH(QString, pendingTitle);
        startServer();
        makeService();
        LocalNotification notification(m_service.get());
        notification.sendNotification(QStringLiteral("first"), QString(), QString(), 60);
        QCOMPARE(startedHelpers(1).size(), 1);

        const QString lock = folderLock();
        QProcess holder;
        holdFolder(holder, QStringLiteral("10"));
        if (QTest::currentTestFailed())
            return;

        LogCapture log;
        for (const QString &step : whileBusy) {
            if (step == QLatin1String("pause"))
                m_service->removeAllPendingNotificationRequests();
            else
                notification.sendNotification(step.section(u':', 1), QString(), QString(), 60);
        }
        // Nothing waited for the holder, and the delay was said.
        QVERIFY(lockedByAnother(lock));
        QVERIFY2(!log.warnings.filter(QStringLiteral("in use")).isEmpty(), qPrintable(log.warnings.join(u'\n')));

        holder.kill();
        holder.waitForFinished();
        const auto pendingTitles = [this] {
            QStringList titles;
            for (const NotificationRequest &request : m_service->pendingNotificationRequests())
                titles.append(request.title);
            return titles;
        };
        const QStringList expected = pendingTitle.isEmpty() ? QStringList() : QStringList{pendingTitle};
        // The retry and the helpers it starts are real processes: a loaded
        // machine can take more than the default five seconds.
        QTRY_COMPARE_WITH_TIMEOUT(pendingTitles(), expected, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(helpers().size(), expected.size(), 20000);
    }

    // A service that goes while a change waits for the folder makes it
    // first when the folder is free soon after (a helper just started looks
    // for its record): the notification paused just before quitting does
    // not fire. One held longer than the service waits is said and left.
    void changesWaitingAtQuit_data()
    {
        QTest::addColumn<QString>("holdFor");
        QTest::addColumn<bool>("made");
        QTest::newRow("freed soon") << "0.6" << true;
        QTest::newRow("held on") << "10" << false;
    }

    void changesWaitingAtQuit()
    {
        QFETCH(QString, holdFor);
        QFETCH(bool, made);
        startServer();
        makeService();
        LocalNotification notification(m_service.get());
        notification.sendNotification(QStringLiteral("first"), QString(), QString(), 60);
        settle();
        QCOMPARE(startedHelpers(1).size(), 1);

        QProcess holder;
        holdFolder(holder, holdFor);
        if (QTest::currentTestFailed())
            return;
        m_service->removeAllPendingNotificationRequests();
        QVERIFY(m_service->changesWaiting());

        LogCapture log;
        QElapsedTimer quitting;
        quitting.start();
        m_service.reset();
        // Bounded: a folder held on never holds the quit for long.
        QVERIFY2(quitting.elapsed() < FreedesktopNotificationService::QuitWait.count() + 1000,
                 qPrintable(QString::number(quitting.elapsed())));
        const QStringList notMade = log.warnings.filter(QStringLiteral("were not made"));
        if (made) {
            // Gone as soon as the change was made, not at the end of the wait.
            QVERIFY2(quitting.elapsed() < FreedesktopNotificationService::QuitWait.count() / 2 + 600,
                     qPrintable(QString::number(quitting.elapsed())));
            QVERIFY2(notMade.isEmpty(), qPrintable(notMade.join(u'\n')));
            QTRY_VERIFY(helpers().isEmpty());
        } else {
            QCOMPARE(notMade.size(), 1);
            QCOMPARE(helpers().size(), 1);
        }
        holder.kill();
        holder.waitForFinished();
        makeService(); // the cleanup removes what is left
    }

    // A stopped helper is ended at once: nothing waits for it to act on a
    // signal. One stopped by a debugger (traced) never acts on SIGTERM by
    // itself; SIGKILL ends it all the same.
    void aStoppedHelperIsCancelledAtOnce_data()
    {
        QTest::addColumn<QString>("stop");
        QTest::addColumn<bool>("pause");
        // `pause` chooses how the helper is got rid of: by cancelling, or by a new request that
        // replaces it.
        QTest::newRow("SIGSTOP, Pause") << "signal" << true;
        QTest::newRow("SIGSTOP, Play again") << "signal" << false;
        QTest::newRow("traced, Pause") << "traced" << true;
        QTest::newRow("traced, Play again") << "traced" << false;
    }

    void aStoppedHelperIsCancelledAtOnce()
    {
        QFETCH(QString, stop);
        QFETCH(bool, pause);
        startServer();
        makeService();
        LocalNotification notification(m_service.get());
        notification.sendNotification(QStringLiteral("first"), QString(), QString(), 60);
        const QList<qint64> helper = startedHelpers(1);
        QCOMPARE(helper.size(), 1);
        const pid_t stopped = pid_t(helper.first());
        const bool traced = stop == QLatin1String("traced");
        if (traced) {
            // This test is the debugger: it holds the helper stopped and
            // never lets a signal through.
            QCOMPARE(::ptrace(PTRACE_SEIZE, stopped, nullptr, nullptr), 0L);
            QCOMPARE(::ptrace(PTRACE_INTERRUPT, stopped, nullptr, nullptr), 0L);
            int status = 0;
            QCOMPARE(::waitpid(stopped, &status, __WALL), stopped);
            QVERIFY(WIFSTOPPED(status));
        } else {
            QCOMPARE(::kill(stopped, SIGSTOP), 0);
        }

        QElapsedTimer took;
        took.start();
        if (pause)
            m_service->removeAllPendingNotificationRequests();
        else
            notification.sendNotification(QStringLiteral("second"), QString(), QString(), 60);
        const qint64 ms = took.elapsed();
        qInfo().noquote() << QStringLiteral("cancelling a stopped helper took %1 ms").arg(ms);
        if (traced) {
            // Its end is told to its debugger first (after any signal it
            // was sent and held back).
            int status = 0;
            do
                QCOMPARE(::waitpid(stopped, &status, __WALL), stopped);
            while (WIFSTOPPED(status));
            QVERIFY(WIFSIGNALED(status));
        }
        QTRY_VERIFY(!helpers().contains(stopped));
        QCOMPARE(helpers().size(), pause ? 0 : 1);
        // Well under the grace a helper that can take a signal would get.
        QVERIFY2(ms < 1000, qPrintable(QString::number(ms)));
    }

    // A helper whose app died between starting it and recording it (a
    // SIGKILL at the wrong moment) finds no record of its own and ends, so
    // nothing is left that nobody can cancel. Its copy here is started the
    // way the app starts one: with the app's arguments, under the lock.
    void aHelperWithoutItsRecordEnds_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<double>("delay");
        // Sixty seconds is beyond the test's waits, so a helper that ends early did so for lack of
        // its record and not because it had posted.
        QTest::newRow("no record") << "none" << 60.0;
        QTest::newRow("the record of another request") << "another" << 60.0;
        // Short enough to see the notification, yet long enough to stop the first helper and put
        // the copy's record in place before it is due.
        QTest::newRow("its own record") << "own" << 1.5;
    }

    void aHelperWithoutItsRecordEnds()
    {
        QFETCH(QString, record);
        QFETCH(double, delay);
        startServer();
        makeService();
        LocalNotification(m_service.get()).sendNotification(QStringLiteral("orphan"), QString(), QString(), delay);
        const QList<qint64> original = startedHelpers(1);
        QCOMPARE(original.size(), 1);
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(original.first()));
        QVERIFY(cmdline.open(QIODevice::ReadOnly));
        QStringList arguments;
        for (const QByteArray &argument : cmdline.readAll().split('\0'))
            arguments.append(QFile::decodeName(argument));
        arguments = arguments.mid(1, arguments.size() - 2); // no program, no empty last one
        QCOMPARE(::kill(pid_t(original.first()), SIGKILL), 0);
        QTRY_VERIFY(helpers().isEmpty());

        const int lock = ::open(QFile::encodeName(folderLock()).constData(), O_RDWR | O_CLOEXEC);
        QVERIFY(lock >= 0);
        QCOMPARE(::flock(lock, LOCK_EX), 0);
        qint64 copy = 0;
        QVERIFY(QProcess::startDetached(QStringLiteral(HV_NOTIFIER), arguments, QDir::rootPath(), &copy));
        QFile file(recordPath());
        if (record == QLatin1String("none")) {
            QVERIFY(file.remove());
        } else {
            QVERIFY(file.open(QIODevice::ReadOnly));
            QJsonObject fields = QJsonDocument::fromJson(file.readAll()).object();
            file.close();
            if (record == QLatin1String("own"))
                fields.insert(QStringLiteral("pid"), QString::number(copy));
            else
                fields.insert(QStringLiteral("token"), QStringLiteral("fedcba9876543210"));
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(QJsonDocument(fields).toJson(QJsonDocument::Compact));
            file.close();
        }
        ::close(lock);

        if (record == QLatin1String("own")) {
            QTRY_COMPARE(m_server->shown.size(), 1);
            QCOMPARE(m_server->shown.first().summary, QStringLiteral("orphan"));
        } else {
            QTRY_VERIFY(!helpers().contains(copy));
            QCOMPARE(m_server->shown.size(), 0);
        }
    }

    void responses_data()
    {
        QTest::addColumn<QString>("signal");
        // A QVariant, because the signals differ in their second argument: ActionInvoked carries a
        // string and NotificationClosed a uint, hence the `u` on the reasons.
        QTest::addColumn<QVariant>("detail");
        QTest::addColumn<QString>("recorded");
        QTest::addColumn<int>("raised");
        // Only a click asks for the app to be brought forward; dismissing is recorded but raises
        // nothing. The reasons 1, 2 and 3 are the protocol's expired, dismissed and closed by a
        // call.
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
        // Two delegates on one service, made in this order: the later one has to receive the
        // response and the earlier one must stay empty.
        NotificationCenter1 older(m_service.get());
        NotificationCenter1 newer(m_service.get());
        // Both spies are in place before anything is scheduled, so the counts at the end cover the
        // whole exchange.
        QSignalSpy raise(m_service.get(), &NotificationService::activationRequested);
        QSignalSpy newerChanged(&newer, &NotificationCenter1::dumbDataChanged);

        LocalNotification(m_service.get()).sendNotification(QStringLiteral("T"), QString(), QString(), 0.2);
        QTRY_COMPARE(m_server->shown.size(), 1);
        // Copied, so the id and the sender remain at hand for the second signal without depending
        // on the server's list.
        const RecordingServer::Shown shown = m_server->shown.first();
        m_server->tell(m_serverBus, shown, signal, {shown.id, detail});

        if (recorded.isEmpty()) {
            // The process ends without passing anything on.
            QTRY_VERIFY(helpers().isEmpty());
            // The helper may have ended with a message still queued for the service; delivering it
            // now makes sure that a wrongly passed answer would be seen.
            QCoreApplication::processEvents();
            QVERIFY(!newer.dumbData());
        } else {
            QTRY_COMPARE(newerChanged.size(), 1);
            QCOMPARE(newer.dumbData()->identifier, QStringLiteral("localNotificatoin"));
            // For a click this is the action's own key, "default"; for reason 2 it is "dismiss",
            // which no server sends as an action.
            QCOMPARE(newer.dumbData()->actionIdentifier, recorded);
            // The same response can be had as a pointer and as a value, and both have to agree.
            QCOMPARE(newer.dumbDataValue().value<NotificationResponse>().actionIdentifier, recorded);
            // A click closes the notification too; only one answer is passed on.
            m_server->tell(m_serverBus, shown, QStringLiteral("NotificationClosed"), {shown.id, 2u});
            // Once the helper has gone it can send nothing more, so the count that follows is
            // final.
            QTRY_VERIFY(helpers().isEmpty());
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
        // Destroys the newer delegate while the older one lives on, which leaves the service
        // without one.
        newer.reset();
        QSignalSpy responses(m_service.get(), &NotificationService::responseReceived);

        LocalNotification(m_service.get()).sendNotification(QStringLiteral("T"), QString(), QString(), 0.2);
        QTRY_COMPARE(m_server->shown.size(), 1);
        m_server->tell(m_serverBus, m_server->shown.first(), QStringLiteral("ActionInvoked"),
                       {m_server->shown.first().id, QStringLiteral("default")});
        // The service does announce the response, so the older centre's empty data means it was
        // not given the response, not that none arrived.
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
        // Dropped only once the notification is up: the helper then waits for the user's answer
        // with no app left to pass it to.
        m_service.reset();
        const QString started = m_dir->filePath(QStringLiteral("app-started"));
        // Not there before the click, so the file found afterwards must come from it.
        QVERIFY(!QFile::exists(started));
        m_server->tell(m_serverBus, m_server->shown.first(), QStringLiteral("ActionInvoked"),
                       {m_server->shown.first().id, QStringLiteral("default")});
        QTRY_VERIFY(QFile::exists(started));
    }

    void qmlReadsTheResponse()
    {
        startServer();
        makeService();
        // Declared before the engine and the view, so the object the QML binding reads is
        // destroyed after them.
        NotificationCenter1 center(m_service.get());
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQml
            QtObject {
                required property var center
                readonly property string action: center.dumbData ? center.dumbData.actionIdentifier : "none"
            })", QUrl());
        // A required property has to be set while the object is being made; setting it afterwards
        // would make the creation fail.
        std::unique_ptr<QObject> view(component.createWithInitialProperties(
            {{QStringLiteral("center"), QVariant::fromValue(&center)}}));
        QVERIFY2(view, qPrintable(component.errorString()));
        // No response has come yet, so dumbData is null and the binding takes its other branch.
        QCOMPARE(view->property("action").toString(), QStringLiteral("none"));

        // Handed straight to the service, without server or helper, so the test covers only the
        // way from the service through the centre to QML. The binding must have followed by the
        // time the call returns.
        m_service->respond(QStringLiteral("localNotificatoin"), NotificationBus::DefaultAction);
        QCOMPARE(view->property("action").toString(), QStringLiteral("default"));
    }
};

// Provides main() with the application object whose event loop carries the D-Bus traffic and the
// retries of the QTRY macros.
QTEST_MAIN(TestNotifications)
#include "test_notifications.moc"
