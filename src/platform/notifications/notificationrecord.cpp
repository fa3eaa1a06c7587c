// SPDX-License-Identifier: GPL-3.0-or-later
#include "notificationrecord.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// all() takes only names with this ending, which keeps the lock file and the ".new" partials of
// write() out of the list.
const QString Suffix = QStringLiteral(".json");
// Ours to make, below the system's runtime folder.
const char *const OwnFolders[] = {"hushvale", "notifications"};
constexpr char LockName[] = "lock";

// Takes the number rather than reading errno, so a caller can save it before another system call
// overwrites it.
QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A link is refused too when the status comes from a call that does not follow links. The size
// limit itself is still allowed.
bool isRecordFile(const struct stat &status)
{
    return S_ISREG(status.st_mode) && status.st_size <= RecordFolder::MaxRecordBytes;
}

// One write may take only part of the data: if 200 of 300 bytes go first, the next call starts at
// byte 200 and asks for 100.
bool writeAll(int fd, const QByteArray &data)
{
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t wrote = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (wrote < 0 && errno == EINTR)
            continue;
        // Zero counts as failure as well, or the loop could spin without progress.
        if (wrote <= 0)
            return false;
        done += wrote;
    }
    return true;
}

} // namespace

// The keys must match those in fromJson, which turns an absent or renamed one into an empty value
// or rejects the record.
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

// Unknown keys are ignored and missing texts become empty; only the fields needed to find and
// identify the waiting process are required.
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
    // toString() gives an empty text for a JSON number, so a deadline or pid not stored as text
    // fails the conversion and the record is refused.
    record.deadline = o.value(QStringLiteral("deadline")).toString().toLongLong(&deadlineOk);
    record.pid = o.value(QStringLiteral("pid")).toString().toLongLong(&pidOk);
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

// Ends in one of three states: locked, busy (another process has the lock), or with a problem
// text. Records can still be read while busy, because the folder is already open by then.
RecordFolder::RecordFolder(const QString &runtimeFolder, Locking locking)
    : m_path(folderIn(runtimeFolder))
{
    if (openFolders(runtimeFolder))
        takeLock(locking);
}

RecordFolder::~RecordFolder()
{
    if (m_lock >= 0)
        ::close(m_lock); // also releases the lock
    if (m_dir >= 0)
        ::close(m_dir);
}

// Builds the text only and touches no disk: "/run/user/1000" gives
// "/run/user/1000/hushvale/notifications".
QString RecordFolder::folderIn(const QString &runtimeFolder)
{
    QString path = runtimeFolder;
    for (const char *name : OwnFolders)
        path += u'/' + QLatin1String(name);
    return path;
}

// "ab" becomes "6162.json". Hex doubles the length, so where names are limited to 255 bytes, an
// identifier may have 122 bytes of UTF-8: write() needs 244 + 10 for its partial name.
QString RecordFolder::fileName(const QString &identifier)
{
    // Hex keeps any identifier a plain file name.
    return QString::fromLatin1(identifier.toUtf8().toHex()) + Suffix;
}

// Walks down one folder at a time, each opened relative to the descriptor of the one above, so a
// path changed meanwhile cannot lead elsewhere. The runtime folder itself must exist; only the two
// below it are made. m_dir is set only on full success.
bool RecordFolder::openFolders(const QString &runtimeFolder)
{
    int parent = ::open(QFile::encodeName(runtimeFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0) {
        m_problem = QStringLiteral("%1: %2").arg(runtimeFolder, errorText(errno));
        return false;
    }
    QString path = runtimeFolder;
    for (const char *name : OwnFolders) {
        path += u'/' + QLatin1String(name);
        // An existing entry is the usual case; the open below decides whether it is really a
        // folder.
        if (::mkdirat(parent, name, 0700) < 0 && errno != EEXIST) {
            m_problem = QStringLiteral("%1 cannot be made: %2").arg(path, errorText(errno));
            ::close(parent);
            return false;
        }
        const int dir = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (dir < 0) {
            // Saved because fstatat may change errno. The link test comes first, since opening a
            // link this way may also report ENOTDIR.
            const int error = errno;
            struct stat entry{};
            if (::fstatat(parent, name, &entry, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(entry.st_mode))
                m_problem = QStringLiteral("%1 is a link, not a folder of the app's own").arg(path);
            else if (error == ENOTDIR)
                m_problem = QStringLiteral("%1 is not a folder").arg(path);
            else
                m_problem = QStringLiteral("%1: %2").arg(path, errorText(error));
            ::close(parent);
            return false;
        }
        ::close(parent);
        // The next name is made inside this folder; one descriptor is held from here on, and the
        // last one passes to m_dir.
        parent = dir;
        struct stat status{};
        if (::fstat(dir, &status) < 0 || status.st_uid != ::geteuid()) {
            m_problem = QStringLiteral("%1 belongs to another user").arg(path);
            ::close(dir);
            return false;
        }
        // Only the user reads what is scheduled. The descriptor is of the
        // folder itself, so nothing a link points at is changed.
        if ((status.st_mode & 07777) != 0700 && ::fchmod(dir, 0700) < 0) {
            m_problem = QStringLiteral("%1 cannot be made private: %2").arg(path, errorText(errno));
            ::close(dir);
            return false;
        }
    }
    m_dir = parent;
    return true;
}

// Sets exactly one of m_lock, m_busy and m_problem. Callers rely on the difference: the retry
// thread tries again while busy but drops its changes on a problem.
void RecordFolder::takeLock(Locking locking)
{
    // O_CLOEXEC matters here: a flock belongs to the open file, so a helper that inherited the
    // descriptor would keep the folder locked after this object closed it. The lock file is never
    // deleted, or two processes could each lock a different file.
    const int fd = ::openat(m_dir, LockName, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        m_problem = QStringLiteral("%1/%2: %3").arg(m_path, QLatin1String(LockName), errorText(errno));
        return;
    }
    struct stat status{};
    if (::fstat(fd, &status) < 0 || !S_ISREG(status.st_mode)) {
        m_problem = QStringLiteral("%1/%2 is not a regular file").arg(m_path, QLatin1String(LockName));
        ::close(fd);
        return;
    }
    int result;
    do
        result = ::flock(fd, LOCK_EX | (locking == Locking::Try ? LOCK_NB : 0));
    while (result < 0 && errno == EINTR);
    if (result < 0) {
        const int error = errno;
        ::close(fd);
        // Comes only with Locking::Try; otherwise flock waits until the lock is free.
        if (error == EWOULDBLOCK)
            m_busy = true;
        else
            m_problem = QStringLiteral("%1/%2 cannot be locked: %3").arg(m_path, QLatin1String(LockName), errorText(error));
        return;
    }
    m_lock = fd;
}

// Needs no lock, because write() puts a record in place by renaming a finished file.
std::optional<NotificationRecord> RecordFolder::readEntry(const QByteArray &name) const
{
    // Looked at first, so that a FIFO or a device is never opened at all;
    // then what was opened is judged, in case the entry changed meanwhile.
    struct stat status{};
    if (m_dir < 0 || ::fstatat(m_dir, name.constData(), &status, AT_SYMLINK_NOFOLLOW) < 0 || !isRecordFile(status))
        return std::nullopt;
    // O_NONBLOCK keeps the open from hanging if a FIFO has taken the entry's place since the
    // check.
    const int fd = ::openat(m_dir, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    if (::fstat(fd, &status) < 0 || !isRecordFile(status)) {
        ::close(fd);
        return std::nullopt;
    }
    // The extra byte reveals growth: a file of exactly MaxRecordBytes leaves it unused, while a
    // longer one fills it and is refused below.
    QByteArray data(MaxRecordBytes + 1, Qt::Uninitialized);
    qsizetype size = 0;
    while (size < data.size()) {
        const ssize_t got = ::read(fd, data.data() + size, size_t(data.size() - size));
        if (got < 0 && errno == EINTR)
            continue;
        // An error ends the loop like the end of the file; JSON cut short then fails to parse.
        if (got <= 0)
            break;
        size += got;
    }
    ::close(fd);
    if (size > MaxRecordBytes)
        return std::nullopt; // grew while it was read
    data.truncate(size);
    return NotificationRecord::fromJson(data);
}

// An absent, unreadable or malformed record all give nullopt, so schedule() then finds nothing to
// cancel.
std::optional<NotificationRecord> RecordFolder::read(const QString &identifier) const
{
    return readEntry(QFile::encodeName(fileName(identifier)));
}

// Works without the lock, and skips entries that cannot be read or parsed instead of failing as a
// whole.
QList<NotificationRecord> RecordFolder::all() const
{
    QList<NotificationRecord> records;
    if (m_dir < 0)
        return records;
    // A descriptor of its own: listing moves its position.
    const int fd = ::openat(m_dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // On success the listing owns fd and closedir closes it; only on failure is it closed by hand.
    DIR *listing = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!listing) {
        if (fd >= 0)
            ::close(fd);
        return records;
    }
    while (const dirent *entry = ::readdir(listing)) {
        const QByteArray name(entry->d_name);
        if (name.startsWith('.') || !name.endsWith(Suffix.toLatin1()))
            continue;
        // A record under another identifier's name is not that request's.
        if (auto record = readEntry(name); record && QFile::encodeName(fileName(record->identifier)) == name)
            records.append(*record);
    }
    ::closedir(listing);
    // readdir gives no fixed order; sorting makes the result repeatable.
    std::sort(records.begin(), records.end(),
              [](const NotificationRecord &a, const NotificationRecord &b) { return a.identifier < b.identifier; });
    return records;
}

// Needs the lock because the partial name is the same for every writer of this identifier.
bool RecordFolder::write(const NotificationRecord &record) const
{
    const QByteArray json = record.toJson();
    // The readers' limit applies here too, or a record could be written that nobody can read back.
    if (!isLocked() || json.size() > MaxRecordBytes)
        return false;
    // Written in full under a name of its own, then renamed over the
    // record's name: whatever was there (a link, a FIFO, an older record)
    // is replaced, never written through.
    const QByteArray name = QFile::encodeName(fileName(record.identifier));
    const QByteArray partial = '.' + name + ".new";
    ::unlinkat(m_dir, partial.constData(), 0);
    // With O_EXCL the file is certain to be new, after the unlink has cleared what an interrupted
    // write left.
    const int fd = ::openat(m_dir, partial.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool written = writeAll(fd, json);
    ::close(fd);
    // Readers see either the old record or the new one, since a rename within a folder replaces
    // the name in one step.
    if (!written || ::renameat(m_dir, partial.constData(), m_dir, name.constData()) < 0) {
        ::unlinkat(m_dir, partial.constData(), 0);
        return false;
    }
    return true;
}

// Does nothing without the lock; an entry already gone is no error.
void RecordFolder::remove(const QString &identifier) const
{
    // The entry itself goes, link or not; a folder under the name stays.
    if (isLocked())
        ::unlinkat(m_dir, QFile::encodeName(fileName(identifier)).constData(), 0);
}

// Nanoseconds since boot, time suspended included: 12 s and 500000000 ns give 12500000000.
// Deadlines are this plus the delay, so they mean nothing after a restart.
qint64 bootTimeNow()
{
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return qint64(now.tv_sec) * 1000000000LL + now.tv_nsec;
}
