// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QObject>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>

// The persisted preferences: the five the app has always kept, and the
// sleep timer's last duration. A key that is absent reads as its default;
// every write is on disk when it returns, and each key announces its change.
// Only a regular text file of at most 1 MiB is read, looked at without
// blocking; anything else at the path (junk, a larger file, a broken or
// looping link, a pipe, a device) is set aside as <file>.corrupt and a fresh
// file is written. A value over 16,384 characters is not stored.
class Preferences : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by the application")

    Q_PROPERTY(QString UserName READ userName WRITE setUserName NOTIFY userNameChanged)
    Q_PROPERTY(bool isSkipName READ isSkipName WRITE setIsSkipName NOTIFY isSkipNameChanged)
    Q_PROPERTY(bool isBreakTime READ isBreakTime WRITE setIsBreakTime NOTIFY isBreakTimeChanged)
    Q_PROPERTY(bool welcomeScreenShown READ welcomeScreenShown WRITE setWelcomeScreenShown NOTIFY welcomeScreenShownChanged)
    Q_PROPERTY(QDateTime saveTime READ saveTime WRITE setSaveTime RESET removeSaveTime NOTIFY saveTimeChanged)

public:
    static inline const QString KeyUserName = QStringLiteral("UserName");
    static inline const QString KeyIsSkipName = QStringLiteral("isSkipName");
    static inline const QString KeyIsBreakTime = QStringLiteral("isBreakTime");
    static inline const QString KeyWelcomeScreenShown = QStringLiteral("welcomeScreenShown");
    static inline const QString KeySaveTime = QStringLiteral("saveTime");
    static inline const QString KeySleepTimerMinutes = QStringLiteral("sleepTimerMinutes");

    // The standard location: preferences.ini in the app's config folder.
    static QString defaultFilePath();

    explicit Preferences(const QString &filePath = defaultFilePath(), QObject *parent = nullptr);
    ~Preferences() override;

    QString filePath() const;

    // Typed access by key; an absent key (or, for dates, a value that is not
    // a date) gives the default: false, "" or an invalid date. A switch reads
    // as a person writes it: true, yes, on or a number other than 0 is true;
    // false, no, off and 0 are false; anything else is the default.
    bool readBool(const QString &key) const;
    QString readString(const QString &key) const;
    QDateTime readDate(const QString &key) const;
    bool contains(const QString &key) const;
    void write(const QString &key, const QVariant &value);
    void remove(const QString &key);

    QString userName() const { return readString(KeyUserName); }
    void setUserName(const QString &value) { write(KeyUserName, value); }
    bool isSkipName() const { return readBool(KeyIsSkipName); }
    void setIsSkipName(bool value) { write(KeyIsSkipName, value); }
    bool isBreakTime() const { return readBool(KeyIsBreakTime); }
    void setIsBreakTime(bool value) { write(KeyIsBreakTime, value); }
    bool welcomeScreenShown() const { return readBool(KeyWelcomeScreenShown); }
    void setWelcomeScreenShown(bool value) { write(KeyWelcomeScreenShown, value); }
    QDateTime saveTime() const { return readDate(KeySaveTime); }
    void setSaveTime(const QDateTime &value) { write(KeySaveTime, value); }
    void removeSaveTime() { remove(KeySaveTime); }
    // The sleep timer's last duration in minutes; 0 when none was chosen or
    // the value is not a number.
    int sleepTimerMinutes() const { return readString(KeySleepTimerMinutes).toInt(); }
    void setSleepTimerMinutes(int minutes) { write(KeySleepTimerMinutes, minutes); }

    // True when nothing at all was at the path when this object was made,
    // not even a broken link: the app's real first run. A file that was
    // damaged and set aside, or could not be read, is preferences lost, not
    // a first run.
    bool isFirstRun() const { return m_firstRun; }
    // Whether Home's first-run clean-up of the history is still to be done:
    // only on a real first run, before Home has ever appeared. Lost
    // preferences never empty a history.
    bool historyCleanUpDue() const { return m_firstRun && !welcomeScreenShown(); }

signals:
    void userNameChanged();
    void isSkipNameChanged();
    void isBreakTimeChanged();
    void welcomeScreenShownChanged();
    void saveTimeChanged();

private:
    void announce(const QString &key);
    void sync();

    QString m_filePath;
    std::unique_ptr<QSettings> m_settings;
    bool m_writable = true;
    bool m_firstRun = false;
};
