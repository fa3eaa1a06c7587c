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

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <iterator>
#include <csignal>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace NotificationBus;

namespace {

// The answer to a permission request may never come from a hung server.
constexpr int AuthorizationTimeoutMs = 5000;
// A process ended with SIGKILL is gone at once; only a kernel in trouble
// keeps it longer, and then it is no longer waited for.
constexpr int ExitWaitMs = 1000;
// How often a lock held by another process is tried again.
constexpr std::chrono::milliseconds RetryInterval(100);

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
    settings.runtimeFolder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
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
    , m_helper(QFileInfo(settings.helperProgram).canonicalFilePath())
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
    {
        std::unique_lock lock(m_mutex);
        // Another process holds the folder only for a moment (a helper just
        // started looks for its record): what waits for it is made first.
        m_wake.wait_for(lock, QuitWait, [this] { return m_waiting.empty() && !m_making; });
        m_stopping = true;
        if (!m_waiting.empty())
            qCWarning(lcNotifications).nospace() << "the notification folder " << RecordFolder::folderIn(m_settings.runtimeFolder)
                                                 << " stayed in use by another process; " << m_waiting.size()
                                                 << " change(s) to the pending notifications were not made";
    }
    m_wake.notify_all();
    if (m_retry.joinable())
        m_retry.join();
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
    apply({Change::Kind::Add, request});
}

void FreedesktopNotificationService::removeAllPendingNotificationRequests()
{
    apply({Change::Kind::RemoveAll, {}});
}

bool FreedesktopNotificationService::changesWaiting() const
{
    const std::lock_guard lock(m_mutex);
    return !m_waiting.empty() || m_making;
}

QList<NotificationRequest> FreedesktopNotificationService::pendingNotificationRequests() const
{
    // Records are replaced whole, so they can be read while another process
    // holds the lock; a change still waiting for it shows once it is made.
    const RecordFolder folder(m_settings.runtimeFolder, RecordFolder::Locking::Try);
    QList<NotificationRequest> requests;
    for (const NotificationRecord &record : folder.all()) {
        // A record whose process has gone (killed by someone else) will never post.
        if (isOurWaitingProcess(record))
            requests.append({record.identifier, record.title, record.subtitle, record.body, record.delay});
    }
    return requests;
}

void FreedesktopNotificationService::apply(const Change &change)
{
    bool behindOthers;
    {
        const std::lock_guard lock(m_mutex);
        behindOthers = !m_waiting.empty() || m_making;
    }
    if (!behindOthers) {
        const RecordFolder folder(m_settings.runtimeFolder, RecordFolder::Locking::Try);
        if (folder.isLocked()) {
            make(folder, change);
            return;
        }
        if (!folder.isBusy()) {
            qCWarning(lcNotifications).noquote() << "cannot use the notification folder:" << folder.problem();
            return;
        }
    }
    waitForFolder(change);
}

void FreedesktopNotificationService::waitForFolder(const Change &change)
{
    const QString what = change.kind == Change::Kind::Add
                             ? QStringLiteral("the notification \"%1\" is scheduled").arg(change.request.title)
                             : QStringLiteral("pending notifications are removed");
    qCWarning(lcNotifications).noquote() << QStringLiteral("the notification folder %1 is in use by another process; "
                                                           "%2 as soon as it is free")
                                                .arg(RecordFolder::folderIn(m_settings.runtimeFolder), what);
    const std::lock_guard lock(m_mutex);
    m_waiting.push_back(change);
    if (!m_retry.joinable())
        m_retry = std::thread(&FreedesktopNotificationService::retryWhileBusy, this);
    m_wake.notify_all();
}

void FreedesktopNotificationService::retryWhileBusy()
{
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        if (m_waiting.empty()) {
            m_wake.wait(lock);
            continue;
        }
        lock.unlock();
        const RecordFolder folder(m_settings.runtimeFolder, RecordFolder::Locking::Try);
        lock.lock();
        if (m_stopping)
            break;
        if (folder.isBusy()) {
            m_wake.wait_for(lock, RetryInterval, [this] { return m_stopping; });
            continue;
        }
        std::deque<Change> changes;
        changes.swap(m_waiting);
        // A removal of all takes back whatever waited before it: no process
        // is started only to be ended at once (Play, then Pause, while busy).
        const auto lastRemoval = std::find_if(changes.rbegin(), changes.rend(), [](const Change &change) {
            return change.kind == Change::Kind::RemoveAll;
        });
        if (lastRemoval != changes.rend())
            changes.erase(changes.begin(), std::prev(lastRemoval.base()));
        m_making = true;
        lock.unlock();
        if (folder.isLocked()) {
            for (const Change &change : changes)
                make(folder, change);
            qCDebug(lcNotifications) << "the notification folder is free again;" << changes.size() << "change(s) made";
        } else {
            qCWarning(lcNotifications).noquote() << "cannot use the notification folder:" << folder.problem();
        }
        lock.lock();
        m_making = false;
        m_wake.notify_all(); // a service that is going waits for this
    }
}

void FreedesktopNotificationService::make(const RecordFolder &folder, const Change &change) const
{
    if (change.kind == Change::Kind::Add) {
        schedule(folder, change.request);
        return;
    }
    for (const NotificationRecord &record : folder.all())
        cancel(folder, record);
}

void FreedesktopNotificationService::schedule(const RecordFolder &folder, const NotificationRequest &request) const
{
    if (const auto pending = folder.read(request.identifier))
        cancel(folder, *pending);

    NotificationRecord record;
    record.identifier = request.identifier;
    record.title = request.title;
    record.subtitle = request.subtitle;
    record.body = request.body;
    record.delay = request.delay;
    record.deadline = bootTimeNow() + qint64(std::llround(request.delay * 1e9));
    record.token = newToken();
    record.appName = m_settings.appName;
    record.iconName = m_settings.iconName;
    record.desktopEntry = m_settings.desktopEntry;
    record.soundName = m_settings.soundName;
    record.busAddress = m_settings.busAddress;
    record.responderName = m_settings.responderName;
    record.launchCommand = m_settings.launchCommand;

    // The waiting process first takes the lock, which we hold until the
    // record is written, and ends unless the record names it: if this
    // process dies in between, none is left that nothing could cancel.
    QProcess process;
    process.setProgram(m_settings.helperProgram);
    process.setArguments({QStringLiteral("--runtime-folder"), m_settings.runtimeFolder,
                          QStringLiteral("--identifier"), record.identifier,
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
    if (!folder.write(record)) {
        qCWarning(lcNotifications) << "cannot record the notification in" << folder.path();
        cancel(folder, record);
        return;
    }
    qCDebug(lcNotifications) << "scheduled" << request.identifier << "in" << request.delay << "s, process"
                             << record.pid;
}

bool FreedesktopNotificationService::isOurWaitingProcess(const NotificationRecord &record) const
{
    // The record's own say is no proof: the executable must be this app's
    // helper program, and the token must follow --token in its arguments.
    const QString proc = QStringLiteral("/proc/%1/").arg(record.pid);
    QString exe = QFile::symLinkTarget(proc + QStringLiteral("exe"));
    // A helper rebuilt or upgraded since it started still counts.
    exe.remove(QStringLiteral(" (deleted)"));
    if (exe.isEmpty() || exe != m_helper)
        return false;
    QFile cmdline(proc + QStringLiteral("cmdline"));
    if (!cmdline.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> arguments = cmdline.readAll().split('\0');
    const qsizetype at = arguments.indexOf(QByteArrayLiteral("--token"));
    return at >= 0 && at + 1 < arguments.size() && arguments.at(at + 1) == record.token.toUtf8();
}

void FreedesktopNotificationService::cancel(const RecordFolder &folder, const NotificationRecord &record) const
{
    // Held from here on, the process cannot be swapped for another that gets
    // the same number.
    const int pidfd = pidfdOpen(record.pid);
    if (pidfd >= 0) {
        if (isOurWaitingProcess(record)) {
            // It has nothing to tidy up, and a stopped process takes this
            // one too.
            pidfdSignal(pidfd, SIGKILL);
            waitForExit(pidfd, ExitWaitMs);
            qCDebug(lcNotifications) << "cancelled" << record.identifier << "process" << record.pid;
        } else {
            qCDebug(lcNotifications) << "process" << record.pid << "is not the one that waited for"
                                     << record.identifier << "- left alone";
        }
        ::close(pidfd);
    }
    folder.remove(record.identifier);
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
