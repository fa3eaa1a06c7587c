// SPDX-License-Identifier: GPL-3.0-or-later
#include "freedesktopnotifications.h"

#include "notificationlog.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace NotificationBus;

namespace {

// The answer to a permission request may never come from a hung server.
constexpr int AuthorizationTimeoutMs = 5000;
constexpr int ExitWaitMs = 2000;

// Receives the responses that waiting processes pass back.
class NotificationResponder : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.hushvale.Hushvale.Notifications")

public:
    explicit NotificationResponder(FreedesktopNotificationService *service)
        : QObject(service)
        , m_service(service)
    {
    }

public slots:
    void Respond(const QString &identifier, const QString &action) { m_service->respond(identifier, action); }

private:
    FreedesktopNotificationService *m_service;
};

int pidfdOpen(qint64 pid)
{
    return int(::syscall(SYS_pidfd_open, pid_t(pid), 0));
}

bool pidfdSignal(int pidfd, int signal)
{
    return ::syscall(SYS_pidfd_send_signal, pidfd, signal, nullptr, 0) == 0;
}

// True once the process has ended.
bool waitForExit(int pidfd, int timeoutMs)
{
    pollfd watched{pidfd, POLLIN, 0};
    int result;
    do
        result = ::poll(&watched, 1, timeoutMs);
    while (result < 0 && errno == EINTR);
    return result > 0;
}

QString canonical(const QString &path)
{
    const QString resolved = QFileInfo(path).canonicalFilePath();
    return resolved.isEmpty() ? path : resolved;
}

// The process runs the recorded helper with the recorded token: it is the one
// we started, not a process that got its number later.
bool isOurWaitingProcess(const NotificationRecord &record)
{
    const QString proc = QStringLiteral("/proc/%1/").arg(record.pid);
    QString exe = QFile::symLinkTarget(proc + QStringLiteral("exe"));
    // A helper rebuilt or upgraded since it started still counts.
    exe.remove(QStringLiteral(" (deleted)"));
    if (exe.isEmpty() || exe != canonical(record.helper))
        return false;
    QFile cmdline(proc + QStringLiteral("cmdline"));
    if (!cmdline.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> arguments = cmdline.readAll().split('\0');
    const qsizetype at = arguments.indexOf(QByteArrayLiteral("--token"));
    return at >= 0 && at + 1 < arguments.size() && arguments.at(at + 1) == record.token.toUtf8();
}

QString newToken()
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex());
}

} // namespace

FreedesktopNotificationService::Settings
FreedesktopNotificationService::Settings::forApplication(const QString &appName, const QString &desktopEntry)
{
    Settings settings;
    const QString dir = QCoreApplication::applicationDirPath();
    settings.helperProgram = dir + QStringLiteral("/hushvale-notifier");
    if (!QFileInfo::exists(settings.helperProgram))
        settings.helperProgram = QDir::cleanPath(dir + QStringLiteral("/" HV_NOTIFIER_FROM_BINDIR));
    settings.recordFolder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
                            + QStringLiteral("/hushvale/notifications");
    settings.busAddress = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    settings.launchCommand = {QCoreApplication::applicationFilePath()};
    settings.appName = appName;
    settings.iconName = desktopEntry; // the icon is installed under the entry's name
    settings.desktopEntry = desktopEntry;
    return settings;
}

FreedesktopNotificationService::FreedesktopNotificationService(const QDBusConnection &bus, const Settings &settings,
                                                               QObject *parent)
    : NotificationService(parent)
    , m_bus(bus)
    , m_settings(settings)
    , m_records(settings.recordFolder)
{
    if (!m_bus.isConnected()) {
        qCDebug(lcNotifications) << "no session bus: notifications are off";
        return;
    }
    auto *responder = new NotificationResponder(this);
    if (!m_bus.registerObject(ResponderPath, responder, QDBusConnection::ExportAllSlots)) {
        qCDebug(lcNotifications) << "cannot register the response object:" << m_bus.lastError().message();
        return;
    }
    m_responderRegistered = true;
    // Another copy of the app may hold the name; responses then go to it.
    if (!m_bus.registerService(m_settings.responderName))
        qCDebug(lcNotifications) << "responses go to the other copy holding" << m_settings.responderName;
}

FreedesktopNotificationService::~FreedesktopNotificationService()
{
    // Pending requests stay: they belong to the session, not to this process.
    if (m_responderRegistered) {
        m_bus.unregisterService(m_settings.responderName);
        m_bus.unregisterObject(ResponderPath);
    }
}

void FreedesktopNotificationService::requestAuthorization(QObject *context, std::function<void(bool)> answer)
{
    if (!m_bus.isConnected()) {
        QMetaObject::invokeMethod(context, [answer] { answer(false); }, Qt::QueuedConnection);
        return;
    }
    // A desktop has no prompt: a server that answers may show notifications.
    const QDBusMessage call = QDBusMessage::createMethodCall(ServerName, ServerPath, ServerName,
                                                             QStringLiteral("GetServerInformation"));
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, AuthorizationTimeoutMs), context);
    connect(watcher, &QDBusPendingCallWatcher::finished, context, [watcher, answer] {
        watcher->deleteLater();
        if (watcher->isError())
            qCDebug(lcNotifications) << "notification server:" << watcher->error().message();
        answer(!watcher->isError());
    });
}

bool FreedesktopNotificationService::serverReachable() const
{
    if (!m_bus.isConnected())
        return false;
    QDBusConnectionInterface *bus = m_bus.interface();
    return bus->isServiceRegistered(ServerName).value()
           || bus->activatableServiceNames().value().contains(ServerName);
}

void FreedesktopNotificationService::add(const NotificationRequest &request)
{
    if (!(request.delay > 0) || !std::isfinite(request.delay)) {
        qCWarning(lcNotifications) << "a notification needs a delay of more than 0 s; got" << request.delay;
        return;
    }
    if (!serverReachable()) {
        qCDebug(lcNotifications) << "no notification server: request" << request.identifier << "dropped";
        return;
    }

    const NotificationRecords::Lock lock(m_records.folder());
    if (!lock.locked()) {
        qCWarning(lcNotifications) << "cannot use the notification folder" << m_records.folder();
        return;
    }
    if (const auto pending = m_records.read(m_records.pathFor(request.identifier)))
        cancel(*pending);

    NotificationRecord record;
    record.identifier = request.identifier;
    record.title = request.title;
    record.subtitle = request.subtitle;
    record.body = request.body;
    record.delay = request.delay;
    record.deadline = bootTimeNow() + qint64(std::llround(request.delay * 1e9));
    record.helper = m_settings.helperProgram;
    record.token = newToken();
    record.appName = m_settings.appName;
    record.iconName = m_settings.iconName;
    record.desktopEntry = m_settings.desktopEntry;
    record.soundName = m_settings.soundName;
    record.busAddress = m_settings.busAddress;
    record.responderName = m_settings.responderName;
    record.launchCommand = m_settings.launchCommand;

    // The waiting process reads its record only once it holds the lock, which
    // we keep until the record is written.
    QProcess process;
    process.setProgram(m_settings.helperProgram);
    process.setArguments({QStringLiteral("--record"), m_records.pathFor(request.identifier),
                          QStringLiteral("--token"), record.token,
                          QStringLiteral("--deadline"), QString::number(record.deadline)});
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.setWorkingDirectory(QDir::rootPath());
    if (!process.startDetached(&record.pid)) {
        qCWarning(lcNotifications) << "cannot start" << m_settings.helperProgram << process.errorString();
        return;
    }
    if (!m_records.write(record)) {
        qCWarning(lcNotifications) << "cannot record the notification in" << m_records.folder();
        cancel(record);
        return;
    }
    qCDebug(lcNotifications) << "scheduled" << request.identifier << "in" << request.delay << "s, process"
                             << record.pid;
}

void FreedesktopNotificationService::removeAllPendingNotificationRequests()
{
    const NotificationRecords::Lock lock(m_records.folder());
    if (!lock.locked())
        return;
    for (const NotificationRecord &record : m_records.all())
        cancel(record);
}

QList<NotificationRequest> FreedesktopNotificationService::pendingNotificationRequests() const
{
    const NotificationRecords::Lock lock(m_records.folder());
    QList<NotificationRequest> requests;
    if (!lock.locked())
        return requests;
    for (const NotificationRecord &record : m_records.all()) {
        // A record whose process has gone (killed by someone else) will never post.
        if (isOurWaitingProcess(record))
            requests.append({record.identifier, record.title, record.subtitle, record.body, record.delay});
    }
    return requests;
}

void FreedesktopNotificationService::cancel(const NotificationRecord &record) const
{
    // Held from here on, the process cannot be swapped for another that gets
    // the same number.
    const int pidfd = pidfdOpen(record.pid);
    if (pidfd >= 0) {
        if (isOurWaitingProcess(record)) {
            pidfdSignal(pidfd, SIGTERM);
            if (!waitForExit(pidfd, ExitWaitMs)) {
                pidfdSignal(pidfd, SIGKILL);
                waitForExit(pidfd, ExitWaitMs);
            }
            qCDebug(lcNotifications) << "cancelled" << record.identifier << "process" << record.pid;
        } else {
            qCDebug(lcNotifications) << "process" << record.pid << "is not the one that waited for"
                                     << record.identifier << "- left alone";
        }
        ::close(pidfd);
    }
    m_records.remove(record.identifier);
}

void FreedesktopNotificationService::respond(const QString &identifier, const QString &action)
{
    if (action != DefaultAction && action != DismissAction)
        return;
    qCDebug(lcNotifications) << "response" << action << "to" << identifier;
    emit responseReceived({identifier, action});
    if (action == DefaultAction)
        emit activationRequested();
}

#include "freedesktopnotifications.moc"
