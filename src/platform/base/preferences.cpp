// SPDX-License-Identifier: GPL-3.0-or-later
#include "preferences.h"

#include "platform/base/console.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A preferences file is a few short lines. Anything much larger is not ours,
// and taking it in whole would cost memory in proportion (a 20 MB value cost
// some 800 MB once parsed).
constexpr qint64 MaxFileBytes = 1024 * 1024;
// The longest value kept, so that a file the app writes always reads back
// within MaxFileBytes: a character is written as at most six bytes, and only
// the name holds free text (the other keys hold a number, a switch or a date).
constexpr qsizetype MaxValueChars = 16 * 1024;

// The INI reader accepts almost anything, so binary junk would come back as
// odd keys. A preferences file is UTF-8 text without NUL bytes.
bool looksLikeText(const QByteArray &bytes)
{
    if (bytes.contains('\0'))
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    return !decoder.hasError();
}

enum class FileState {
    Absent,  // nothing at all at the path, not even a broken link
    Usable,  // a text file of ours, or something the settings reader reports itself (a folder, no permission)
    Damaged, // anything else: junk, too large, a broken or looping link, a pipe, a device
};

// Looks at what is at the path without blocking and without reading more
// than MaxFileBytes. Where a link leads is looked at before anything is
// opened, so a device or a pipe is never opened, and what is opened must be
// the regular file that was looked at.
FileState inspect(const QString &filePath)
{
    const QByteArray path = QFile::encodeName(filePath);
    struct stat entry {};
    if (::lstat(path.constData(), &entry) != 0)
        return errno == ENOENT ? FileState::Absent : FileState::Usable;
    if (S_ISDIR(entry.st_mode))
        return FileState::Usable;
    struct stat target {};
    if (::stat(path.constData(), &target) != 0)
        return errno == EACCES ? FileState::Usable : FileState::Damaged;
    if (!S_ISREG(target.st_mode) || target.st_size > MaxFileBytes)
        return FileState::Damaged;
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return errno == EACCES ? FileState::Usable : FileState::Damaged;
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return FileState::Damaged;
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_dev != target.st_dev
        || opened.st_ino != target.st_ino)
        return FileState::Damaged;
    // As much as the file holds and one byte more; only a file that grew
    // meanwhile is read on up to the limit: read(MaxFileBytes + 1) would set
    // aside that much for a file of a few hundred bytes at every write.
    QByteArray bytes = file.read(qMin<qint64>(opened.st_size, MaxFileBytes) + 1);
    if (bytes.size() > opened.st_size && bytes.size() <= MaxFileBytes)
        bytes += file.read(MaxFileBytes + 1 - bytes.size());
    if (bytes.size() > MaxFileBytes || !looksLikeText(bytes))
        return FileState::Damaged;
    return FileState::Usable;
}

// Keeps a damaged file (or link, pipe...) for inspection beside the path and
// puts an empty file in its place at once, so that the next start, whatever
// becomes of this one, finds preferences lost rather than a first run. The
// entry itself is moved, never what a link points to. False when it could
// not be moved.
bool setAside(const QString &filePath)
{
    const QByteArray aside = QFile::encodeName(filePath + QStringLiteral(".corrupt"));
    if (::rename(QFile::encodeName(filePath).constData(), aside.constData()) != 0)
        return false;
    QFile fresh(filePath);
    fresh.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    return true;
}

} // namespace

Preferences::Preferences(const QString &filePath, QObject *parent)
    : QObject(parent)
    , m_filePath(filePath)
{
    // A folder that cannot be made means something is in the way: not a
    // first run either.
    const bool folderReady = QDir().mkpath(QFileInfo(filePath).absolutePath());
    const FileState state = inspect(filePath);
    m_firstRun = folderReady && state == FileState::Absent;
    if (state == FileState::Damaged) {
        hv::consoleLine(QStringLiteral("Preferences file %1 is not readable as preferences; using defaults").arg(filePath));
        if (!setAside(filePath)) {
            // Neither read nor replaced: the settings reader never sees it.
            hv::consoleLine(QStringLiteral("Preferences file %1 cannot be read; using defaults").arg(filePath));
            m_settings = std::make_unique<QSettings>(QString(), QSettings::IniFormat);
            m_writable = false;
            return;
        }
    }
    m_settings = std::make_unique<QSettings>(filePath, QSettings::IniFormat);
    if (m_settings->status() == QSettings::FormatError) {
        hv::consoleLine(QStringLiteral("Preferences file %1 is not readable as preferences; using defaults").arg(filePath));
        m_settings->clear();
    }
    if (m_settings->status() == QSettings::AccessError) {
        hv::consoleLine(QStringLiteral("Preferences file %1 cannot be read; using defaults").arg(filePath));
        m_settings->clear();
        // Writing back would replace a file we could not read; keep it as it is.
        m_writable = false;
    }
}

Preferences::~Preferences() = default;

QString Preferences::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/preferences.ini");
}

QString Preferences::filePath() const
{
    return m_filePath;
}

bool Preferences::readBool(const QString &key) const
{
    const QVariant value = m_settings->value(key);
    if (!value.isValid())
        return false;
    const QString text = value.toString().trimmed().toLower();
    if (text == u"true" || text == u"yes" || text == u"on")
        return true;
    if (text == u"false" || text == u"no" || text == u"off")
        return false;
    bool isNumber = false;
    const double number = text.toDouble(&isNumber);
    return isNumber && number != 0 && !qIsNaN(number);
}

QString Preferences::readString(const QString &key) const
{
    return m_settings->value(key).toString();
}

QDateTime Preferences::readDate(const QString &key) const
{
    const QVariant value = m_settings->value(key);
    if (!value.isValid())
        return {};
    const QDateTime date = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    return date.isValid() ? date : QDateTime();
}

bool Preferences::contains(const QString &key) const
{
    return m_settings->contains(key);
}

void Preferences::write(const QString &key, const QVariant &value)
{
    // Stored as plain text so the file stays readable and dates keep milliseconds.
    QString text;
    if (value.typeId() == QMetaType::QDateTime) {
        // With its offset from UTC, so the moment reads back the same after
        // a change of time zone.
        const QDateTime date = value.toDateTime();
        text = date.toOffsetFromUtc(date.offsetFromUtc()).toString(Qt::ISODateWithMs);
    }
    else if (value.typeId() == QMetaType::Bool)
        text = value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    else
        text = value.toString();
    if (text.size() > MaxValueChars) {
        hv::consoleLine(QStringLiteral("Preference %1 is too long to keep (%2 characters); not stored").arg(key).arg(text.size()));
        return;
    }
    const bool changed = !m_settings->contains(key) || m_settings->value(key).toString() != text;
    m_settings->setValue(key, text);
    sync();
    if (changed)
        announce(key);
}

void Preferences::remove(const QString &key)
{
    if (!m_settings->contains(key))
        return;
    m_settings->remove(key);
    sync();
    announce(key);
}

void Preferences::sync()
{
    if (!m_writable)
        return;
    // The settings reader reads the file again when it changed on disk; what
    // was put there meanwhile gets the same look as at start.
    if (inspect(m_filePath) == FileState::Damaged) {
        hv::consoleLine(QStringLiteral("Preferences file %1 is not readable as preferences; writing a new one").arg(m_filePath));
        if (!setAside(m_filePath)) {
            hv::consoleLine(QStringLiteral("Preferences could not be written to %1").arg(m_filePath));
            return;
        }
        // The reader takes the file as the truth and writes only what changed
        // since; everything this run knows is written again.
        const QStringList keys = m_settings->allKeys();
        for (const QString &key : keys)
            m_settings->setValue(key, m_settings->value(key));
    }
    m_settings->sync();
    if (m_settings->status() == QSettings::AccessError)
        hv::consoleLine(QStringLiteral("Preferences could not be written to %1").arg(m_filePath));
}

int Preferences::readNumber(const QString &key, const Range &range) const
{
    const QVariant value = m_settings->value(key);
    if (!value.isValid())
        return range.fallback;
    const QString text = value.toString().trimmed();
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    if (isNumber && range.allows(number))
        return number;
    const QString said = key + u'=' + text;
    if (!m_saidOutOfRange.contains(said)) {
        m_saidOutOfRange.insert(said);
        const QString allowed = range.zeroIsOff ? QStringLiteral("0 or %1 to %2").arg(range.lowest).arg(range.highest)
                                                : QStringLiteral("%1 to %2").arg(range.lowest).arg(range.highest);
        hv::consoleLine(QStringLiteral("Preference %1 is \"%2\", not %3; using %4")
                            .arg(key, text.left(40), allowed).arg(range.fallback));
    }
    return range.fallback;
}

void Preferences::writeNumber(const QString &key, const Range &range, int value)
{
    if (!range.allows(value)) {
        hv::consoleLine(QStringLiteral("Preference %1 cannot be %2; not stored").arg(key).arg(value));
        return;
    }
    write(key, value);
}

int Preferences::completedWorkPeriods() const
{
    bool isNumber = false;
    const int count = readString(KeyCompletedWorkPeriods).trimmed().toInt(&isNumber);
    return isNumber ? std::max(count, 0) : 0;
}

void Preferences::announce(const QString &key)
{
    if (key == KeyUserName)
        emit userNameChanged();
    else if (key == KeyIsSkipName)
        emit isSkipNameChanged();
    else if (key == KeyIsBreakTime)
        emit isBreakTimeChanged();
    else if (key == KeyWelcomeScreenShown)
        emit welcomeScreenShownChanged();
    else if (key == KeySaveTime)
        emit saveTimeChanged();
    else if (key == KeyWorkMinutes || key == KeyBreakMinutes || key == KeyLongBreakMinutes || key == KeyLongBreakEvery
             || key == KeyAutoStartNext)
        emit focusTimerChanged();
    else if (key == KeyCompletedWorkPeriods)
        emit completedWorkPeriodsChanged();
    else if (key == KeyResumeLastMix)
        emit resumeLastMixChanged();
}
