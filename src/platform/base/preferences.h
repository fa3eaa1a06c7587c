// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <algorithm>
#include <memory>

// A whole number a person may set, with the values it may take: `lowest` to
// `highest`, and 0 when that means off (long breaks: 0 = none).
struct PreferenceRange
{
    int lowest;
    int highest;
    int fallback;
    bool zeroIsOff = false;
    constexpr bool allows(int value) const
    {
        return (value >= lowest && value <= highest) || (zeroIsOff && value == 0);
    }
};

// The persisted preferences: the five the app has always kept, the sleep
// timer's last duration, and the focus timer's own lengths and choices. A key that is absent reads as its default;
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
    Q_PROPERTY(int workMinutes READ workMinutes WRITE setWorkMinutes NOTIFY focusTimerChanged)
    Q_PROPERTY(int breakMinutes READ breakMinutes WRITE setBreakMinutes NOTIFY focusTimerChanged)
    Q_PROPERTY(int longBreakMinutes READ longBreakMinutes WRITE setLongBreakMinutes NOTIFY focusTimerChanged)
    Q_PROPERTY(int longBreakEvery READ longBreakEvery WRITE setLongBreakEvery NOTIFY focusTimerChanged)
    Q_PROPERTY(bool autoStartNext READ autoStartNext WRITE setAutoStartNext NOTIFY focusTimerChanged)
    Q_PROPERTY(int completedWorkPeriods READ completedWorkPeriods NOTIFY completedWorkPeriodsChanged)
    Q_PROPERTY(bool resumeLastMix READ resumeLastMix WRITE setResumeLastMix NOTIFY resumeLastMixChanged)

public:
    static inline const QString KeyUserName = QStringLiteral("UserName");
    static inline const QString KeyIsSkipName = QStringLiteral("isSkipName");
    static inline const QString KeyIsBreakTime = QStringLiteral("isBreakTime");
    static inline const QString KeyWelcomeScreenShown = QStringLiteral("welcomeScreenShown");
    static inline const QString KeySaveTime = QStringLiteral("saveTime");
    static inline const QString KeySleepTimerMinutes = QStringLiteral("sleepTimerMinutes");
    static inline const QString KeyWorkMinutes = QStringLiteral("workMinutes");
    static inline const QString KeyBreakMinutes = QStringLiteral("breakMinutes");
    static inline const QString KeyLongBreakMinutes = QStringLiteral("longBreakMinutes");
    static inline const QString KeyLongBreakEvery = QStringLiteral("longBreakEvery");
    static inline const QString KeyAutoStartNext = QStringLiteral("autoStartNext");
    static inline const QString KeyCompletedWorkPeriods = QStringLiteral("completedWorkPeriods");
    static inline const QString KeyResumeLastMix = QStringLiteral("resumeLastMix");
    static inline const QString KeyLastMix = QStringLiteral("lastMix");

    using Range = PreferenceRange;
    // The focus timer's settings. The defaults are the timer the app has
    // always had: 25 minutes of work, 5 of break, no long break.
    static constexpr Range WorkMinutesRange{1, 90, 25};
    static constexpr Range BreakMinutesRange{1, 30, 5};
    static constexpr Range LongBreakMinutesRange{5, 60, 15};
    static constexpr Range LongBreakEveryRange{2, 8, 0, true};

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

    // A number of the range's: what the file holds when it is one, else the
    // fallback. A value out of range or not a number (a hand-edited file) is
    // said once per key and value.
    int readNumber(const QString &key, const Range &range) const;
    // Writes a number of the range; anything else is said and not stored.
    void writeNumber(const QString &key, const Range &range, int value);

    int workMinutes() const { return readNumber(KeyWorkMinutes, WorkMinutesRange); }
    void setWorkMinutes(int minutes) { writeNumber(KeyWorkMinutes, WorkMinutesRange, minutes); }
    int breakMinutes() const { return readNumber(KeyBreakMinutes, BreakMinutesRange); }
    void setBreakMinutes(int minutes) { writeNumber(KeyBreakMinutes, BreakMinutesRange, minutes); }
    int longBreakMinutes() const { return readNumber(KeyLongBreakMinutes, LongBreakMinutesRange); }
    void setLongBreakMinutes(int minutes) { writeNumber(KeyLongBreakMinutes, LongBreakMinutesRange, minutes); }
    // Work periods completed before a long break; 0 for no long breaks.
    int longBreakEvery() const { return readNumber(KeyLongBreakEvery, LongBreakEveryRange); }
    void setLongBreakEvery(int periods) { writeNumber(KeyLongBreakEvery, LongBreakEveryRange, periods); }
    // Whether the next period starts by itself when one ends (off: the user
    // starts each period).
    bool autoStartNext() const { return readBool(KeyAutoStartNext); }
    void setAutoStartNext(bool value) { write(KeyAutoStartNext, value); }
    // Work periods completed since the last long break (or ever, without
    // long breaks); kept by the timer.
    int completedWorkPeriods() const;
    void setCompletedWorkPeriods(int count) { write(KeyCompletedWorkPeriods, std::max(count, 0)); }

    // Whether the app opens with the saved mix that played last loaded and
    // paused (off: it opens silent, as it always has).
    bool resumeLastMix() const { return readBool(KeyResumeLastMix); }
    void setResumeLastMix(bool value) { write(KeyResumeLastMix, value); }
    // The name of the saved mix that played last; empty before the first.
    QString lastMix() const { return readString(KeyLastMix); }
    void setLastMix(const QString &name) { write(KeyLastMix, name); }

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
    // Any of the focus timer's settings.
    void focusTimerChanged();
    void completedWorkPeriodsChanged();
    void resumeLastMixChanged();

private:
    void announce(const QString &key);
    void sync();

    QString m_filePath;
    std::unique_ptr<QSettings> m_settings;
    bool m_writable = true;
    bool m_firstRun = false;
    // Key=value texts already said to be out of range.
    mutable QSet<QString> m_saidOutOfRange;
};
