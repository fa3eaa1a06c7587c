// SPDX-License-Identifier: GPL-3.0-or-later
#include "notificationrecord.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
const QString Suffix = QStringLiteral(".json");
}

QByteArray NotificationRecord::toJson() const
{
    const QJsonObject object{
        {QStringLiteral("identifier"), identifier},
        {QStringLiteral("title"), title},
        {QStringLiteral("subtitle"), subtitle},
        {QStringLiteral("body"), body},
        {QStringLiteral("delay"), delay},
        // As text: a double would round nanoseconds since boot.
        {QStringLiteral("deadline"), QString::number(deadline)},
        {QStringLiteral("pid"), QString::number(pid)},
        {QStringLiteral("helper"), helper},
        {QStringLiteral("token"), token},
        {QStringLiteral("appName"), appName},
        {QStringLiteral("iconName"), iconName},
        {QStringLiteral("desktopEntry"), desktopEntry},
        {QStringLiteral("soundName"), soundName},
        {QStringLiteral("busAddress"), busAddress},
        {QStringLiteral("responderName"), responderName},
        {QStringLiteral("launchCommand"), QJsonArray::fromStringList(launchCommand)},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<NotificationRecord> NotificationRecord::fromJson(const QByteArray &json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject o = document.object();
    NotificationRecord record;
    record.identifier = o.value(QStringLiteral("identifier")).toString();
    record.title = o.value(QStringLiteral("title")).toString();
    record.subtitle = o.value(QStringLiteral("subtitle")).toString();
    record.body = o.value(QStringLiteral("body")).toString();
    record.delay = o.value(QStringLiteral("delay")).toDouble();
    bool deadlineOk = false;
    bool pidOk = false;
    record.deadline = o.value(QStringLiteral("deadline")).toString().toLongLong(&deadlineOk);
    record.pid = o.value(QStringLiteral("pid")).toString().toLongLong(&pidOk);
    record.helper = o.value(QStringLiteral("helper")).toString();
    record.token = o.value(QStringLiteral("token")).toString();
    record.appName = o.value(QStringLiteral("appName")).toString();
    record.iconName = o.value(QStringLiteral("iconName")).toString();
    record.desktopEntry = o.value(QStringLiteral("desktopEntry")).toString();
    record.soundName = o.value(QStringLiteral("soundName")).toString();
    record.busAddress = o.value(QStringLiteral("busAddress")).toString();
    record.responderName = o.value(QStringLiteral("responderName")).toString();
    for (const QJsonValue &part : o.value(QStringLiteral("launchCommand")).toArray())
        record.launchCommand.append(part.toString());
    if (!deadlineOk || !pidOk || record.pid <= 0 || record.token.isEmpty() || record.identifier.isEmpty())
        return std::nullopt;
    return record;
}

NotificationRecords::NotificationRecords(const QString &folder)
    : m_folder(folder)
{
}

QString NotificationRecords::pathFor(const QString &identifier) const
{
    // Hex keeps any identifier a plain file name.
    return m_folder + u'/' + QString::fromLatin1(identifier.toUtf8().toHex()) + Suffix;
}

NotificationRecords::Lock::Lock(const QString &folder)
{
    if (!QDir().mkpath(folder))
        return;
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = QFile::encodeName(folder + QStringLiteral("/lock"));
    m_fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0)
        return;
    int result;
    do
        result = ::flock(m_fd, LOCK_EX);
    while (result < 0 && errno == EINTR);
    if (result < 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

NotificationRecords::Lock::~Lock()
{
    if (m_fd >= 0)
        ::close(m_fd); // also releases the lock
}

std::optional<NotificationRecord> NotificationRecords::read(const QString &path) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return NotificationRecord::fromJson(file.readAll());
}

QList<NotificationRecord> NotificationRecords::all() const
{
    QList<NotificationRecord> records;
    const QDir dir(m_folder);
    for (const QString &name : dir.entryList({QStringLiteral("*") + Suffix}, QDir::Files, QDir::Name)) {
        if (auto record = read(dir.filePath(name)))
            records.append(*record);
    }
    return records;
}

bool NotificationRecords::write(const NotificationRecord &record) const
{
    if (!QDir().mkpath(m_folder))
        return false;
    // Written whole or not at all: a reader never sees half a record.
    QSaveFile file(pathFor(record.identifier));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(record.toJson());
    return file.commit();
}

void NotificationRecords::remove(const QString &identifier) const
{
    QFile::remove(pathFor(identifier));
}

qint64 bootTimeNow()
{
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return qint64(now.tv_sec) * 1000000000LL + now.tv_nsec;
}
