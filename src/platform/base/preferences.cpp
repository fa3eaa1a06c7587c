// SPDX-License-Identifier: GPL-3.0-or-later
#include "preferences.h"

#include "platform/base/console.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>

namespace {

// The INI reader accepts almost anything, so binary junk would come back as
// odd keys. A preferences file is UTF-8 text without NUL bytes.
bool looksLikeText(const QString &filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return true; // missing or unreadable: QSettings reports that itself
    const QByteArray bytes = file.readAll();
    if (bytes.contains('\0'))
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    return !decoder.hasError();
}

} // namespace

Preferences::Preferences(const QString &filePath, QObject *parent)
    : QObject(parent)
{
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    m_firstRun = !QFileInfo::exists(filePath);
    bool garbage = !looksLikeText(filePath);
    if (garbage) {
        // Keep the damaged file for inspection; start afresh beside it.
        const QString aside = filePath + QStringLiteral(".corrupt");
        QFile::remove(aside);
        QFile::rename(filePath, aside);
    }
    m_settings = std::make_unique<QSettings>(filePath, QSettings::IniFormat);
    if (m_settings->status() == QSettings::FormatError)
        garbage = true;
    if (garbage) {
        hv::consoleLine(QStringLiteral("Preferences file %1 is not readable as preferences; using defaults").arg(filePath));
        m_settings->clear();
    }
    switch (m_settings->status()) {
    case QSettings::NoError:
    case QSettings::FormatError:
        break;
    case QSettings::AccessError:
        hv::consoleLine(QStringLiteral("Preferences file %1 cannot be read; using defaults").arg(filePath));
        m_settings->clear();
        // Writing back would replace a file we could not read; keep it as it is.
        m_writable = false;
        break;
    }
}

Preferences::~Preferences() = default;

QString Preferences::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/preferences.ini");
}

QString Preferences::filePath() const
{
    return m_settings->fileName();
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
    m_settings->sync();
    if (m_settings->status() == QSettings::AccessError)
        hv::consoleLine(QStringLiteral("Preferences could not be written to %1").arg(m_settings->fileName()));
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
}
