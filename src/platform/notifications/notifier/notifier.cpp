// SPDX-License-Identifier: GPL-3.0-or-later
// hushvale-notifier: one pending local notification of Hushvale. Started
// detached by the app with the runtime folder that holds its record, the
// request's identifier, a token and a deadline on CLOCK_BOOTTIME. It first
// checks that the app recorded it (and ends if not: the app died before it
// could, and nothing could cancel this process). It sleeps until the
// deadline (time spent suspended counts; a deadline passed during suspend
// fires at resume), takes its record if it is still its own, posts the
// notification to org.freedesktop.Notifications and passes a click or a
// dismissal back to the app. A click that finds the app gone starts it.
#include "platform/notifications/notificationbus.h"
#include "platform/notifications/notificationlog.h"
#include "platform/notifications/notificationrecord.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <unistd.h>

using namespace NotificationBus;

namespace {

// A shown notification that nobody answers stops being watched after this.
constexpr int ResponseWaitMs = 12 * 3600 * 1000;
constexpr int CallTimeoutMs = 10000;

struct Arguments
{
    QString runtimeFolder;
    QString identifier;
    QString token;
    qint64 deadline = 0;
};

bool parse(int argc, char **argv, Arguments *out)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        const char *name = argv[i];
        const char *value = argv[i + 1];
        if (std::strcmp(name, "--runtime-folder") == 0)
            out->runtimeFolder = QFile::decodeName(value);
        else if (std::strcmp(name, "--identifier") == 0)
            out->identifier = QString::fromUtf8(value);
        else if (std::strcmp(name, "--token") == 0)
            out->token = QString::fromUtf8(value);
        else if (std::strcmp(name, "--deadline") == 0)
            out->deadline = std::strtoll(value, nullptr, 10);
        else
            return false;
    }
    return !out->runtimeFolder.isEmpty() && !out->identifier.isEmpty() && !out->token.isEmpty() && out->deadline > 0;
}

void sleepUntil(qint64 deadline)
{
    timespec until{time_t(deadline / 1000000000LL), long(deadline % 1000000000LL)};
    while (clock_nanosleep(CLOCK_BOOTTIME, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

// The record that names this process, if the app has neither replaced nor
// removed it. Call with the folder locked.
std::optional<NotificationRecord> ownRecord(const RecordFolder &folder, const Arguments &arguments)
{
    auto record = folder.read(arguments.identifier);
    if (!record || record->token != arguments.token || record->pid != qint64(::getpid()))
        return std::nullopt;
    return record;
}

// Whether the app recorded this process. It holds the lock from before it
// starts the process until the record is written, or until it dies.
bool recorded(const Arguments &arguments)
{
    const RecordFolder folder(arguments.runtimeFolder, RecordFolder::Locking::Wait);
    return folder.isLocked() && ownRecord(folder, arguments);
}

// Takes the record if it is still ours. Once taken, the app no longer sees
// the request as pending.
std::optional<NotificationRecord> takeRecord(const Arguments &arguments)
{
    const RecordFolder folder(arguments.runtimeFolder, RecordFolder::Locking::Wait);
    if (!folder.isLocked())
        return std::nullopt;
    auto record = ownRecord(folder, arguments);
    if (record)
        folder.remove(record->identifier);
    return record;
}

// Posts the notification and answers the user's response to it.
class Delivery : public QObject
{
    Q_OBJECT

public:
    Delivery(const QDBusConnection &bus, NotificationRecord record)
        : m_bus(bus)
        , m_record(std::move(record))
    {
    }

    bool post()
    {
        // A server that goes takes its notifications with it: no answer can
        // come. Watched before posting, like the answers, so that a server
        // gone right after showing it is not missed.
        auto *watcher = new QDBusServiceWatcher(ServerName, m_bus,
                                                QDBusServiceWatcher::WatchForUnregistration
                                                    | QDBusServiceWatcher::WatchForOwnerChange,
                                                this);
        connect(watcher, &QDBusServiceWatcher::serviceUnregistered, qApp, &QCoreApplication::quit);
        connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, qApp, &QCoreApplication::quit);
        // Watched before posting, so an answer that comes at once is not missed.
        m_bus.connect(ServerName, ServerPath, ServerName, QStringLiteral("ActionInvoked"), this,
                      SLOT(actionInvoked(uint, QString)));
        m_bus.connect(ServerName, ServerPath, ServerName, QStringLiteral("NotificationClosed"), this,
                      SLOT(notificationClosed(uint, uint)));

        QDBusMessage capabilities = QDBusMessage::createMethodCall(ServerName, ServerPath, ServerName,
                                                                   QStringLiteral("GetCapabilities"));
        const QDBusReply<QStringList> offered = m_bus.call(capabilities, QDBus::Block, CallTimeoutMs);
        if (!offered.isValid()) {
            qCDebug(lcNotifications) << "no notification server:" << offered.error().message();
            return false;
        }

        // The call has no subtitle: it leads the body.
        QString body = m_record.body;
        if (!m_record.subtitle.isEmpty())
            body = body.isEmpty() ? m_record.subtitle : m_record.subtitle + u'\n' + body;
        // A server that reads markup would take our text for tags.
        if (offered.value().contains(QStringLiteral("body-markup")))
            body = body.toHtmlEscaped();

        QVariantMap hints;
        if (!m_record.desktopEntry.isEmpty())
            hints.insert(QStringLiteral("desktop-entry"), m_record.desktopEntry);
        if (!m_record.soundName.isEmpty())
            hints.insert(QStringLiteral("sound-name"), m_record.soundName);

        QDBusMessage notify = QDBusMessage::createMethodCall(ServerName, ServerPath, ServerName,
                                                             QStringLiteral("Notify"));
        notify << m_record.appName << uint(0) << m_record.iconName << m_record.title << body
               << QStringList{DefaultAction, QStringLiteral("Open")} << hints << int(-1);
        const QDBusReply<uint> id = m_bus.call(notify, QDBus::Block, CallTimeoutMs);
        if (!id.isValid()) {
            qCDebug(lcNotifications) << "the notification server refused the notification:" << id.error().message();
            return false;
        }
        m_id = id.value();
        m_posted = true;
        return true;
    }

private slots:
    void actionInvoked(uint id, const QString &action)
    {
        if (m_posted && id == m_id && action == DefaultAction)
            answer(DefaultAction);
    }

    void notificationClosed(uint id, uint reason)
    {
        if (!m_posted || id != m_id)
            return;
        if (reason == ClosedByUser)
            answer(DismissAction);
        else
            QCoreApplication::quit();
    }

private:
    void answer(const QString &action)
    {
        m_posted = false; // one answer per notification
        if (m_bus.interface()->isServiceRegistered(m_record.responderName).value()) {
            QDBusMessage respond = QDBusMessage::createMethodCall(m_record.responderName, ResponderPath,
                                                                  ResponderInterface, QStringLiteral("Respond"));
            respond << m_record.identifier << action;
            m_bus.call(respond, QDBus::Block, CallTimeoutMs);
        } else if (action == DefaultAction && !m_record.launchCommand.isEmpty()) {
            // The app has gone: a click opens it.
            QProcess app;
            app.setProgram(m_record.launchCommand.first());
            app.setArguments(m_record.launchCommand.mid(1));
            app.setStandardInputFile(QProcess::nullDevice());
            app.setStandardOutputFile(QProcess::nullDevice());
            app.setStandardErrorFile(QProcess::nullDevice());
            app.startDetached();
        }
        QCoreApplication::quit();
    }

    QDBusConnection m_bus;
    NotificationRecord m_record;
    uint m_id = 0;
    bool m_posted = false;
};

} // namespace

int main(int argc, char *argv[])
{
    Arguments arguments;
    if (!parse(argc, argv, &arguments)) {
        std::fputs("usage: hushvale-notifier --runtime-folder FOLDER --identifier ID --token TOKEN --deadline BOOTTIME_NS\n"
                   "(started by Hushvale for each scheduled notification)\n",
                   stderr);
        return 2;
    }
    // Its own session: a signal to the app's process group leaves it waiting.
    ::setsid();
    if (!recorded(arguments))
        return 0;

    sleepUntil(arguments.deadline);
    const auto record = takeRecord(arguments);
    if (!record)
        return 0; // replaced or removed meanwhile

    QCoreApplication application(argc, argv);
    const QDBusConnection bus = record->busAddress.isEmpty()
                                    ? QDBusConnection::sessionBus()
                                    : QDBusConnection::connectToBus(record->busAddress, QStringLiteral("notifier"));
    if (!bus.isConnected())
        return 0;
    Delivery delivery(bus, *record);
    if (!delivery.post())
        return 0;
    QTimer::singleShot(ResponseWaitMs, &application, &QCoreApplication::quit);
    return application.exec();
}

#include "notifier.moc"
