// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class Preferences;

// Settings' "Focus timer:" section: the three lengths in minutes, whether
// long breaks come and after how many work periods, and whether the next
// period starts by itself. Reads and writes the preferences, which keep
// every value within its range; "off" for long breaks is a switch of its
// own, and the number of periods chosen last comes back when it is turned
// on again.
class FocusTimerSettings : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by Settings")

    Q_PROPERTY(int workMinutes READ workMinutes WRITE setWorkMinutes NOTIFY changed)
    Q_PROPERTY(int breakMinutes READ breakMinutes WRITE setBreakMinutes NOTIFY changed)
    Q_PROPERTY(int longBreakMinutes READ longBreakMinutes WRITE setLongBreakMinutes NOTIFY changed)
    Q_PROPERTY(bool longBreaks READ longBreaks WRITE setLongBreaks NOTIFY changed)
    Q_PROPERTY(int longBreakAfter READ longBreakAfter WRITE setLongBreakAfter NOTIFY changed)
    Q_PROPERTY(bool autoStartNext READ autoStartNext WRITE setAutoStartNext NOTIFY changed)
    // The ranges, for the sliders.
    Q_PROPERTY(int workLowest READ workLowest CONSTANT)
    Q_PROPERTY(int workHighest READ workHighest CONSTANT)
    Q_PROPERTY(int breakLowest READ breakLowest CONSTANT)
    Q_PROPERTY(int breakHighest READ breakHighest CONSTANT)
    Q_PROPERTY(int longBreakLowest READ longBreakLowest CONSTANT)
    Q_PROPERTY(int longBreakHighest READ longBreakHighest CONSTANT)
    Q_PROPERTY(int afterLowest READ afterLowest CONSTANT)
    Q_PROPERTY(int afterHighest READ afterHighest CONSTANT)

public:
    // Long breaks come after this many work periods when first turned on.
    static constexpr int DefaultLongBreakAfter = 4;

    explicit FocusTimerSettings(Preferences *preferences, QObject *parent = nullptr);

    int workMinutes() const;
    void setWorkMinutes(int minutes);
    int breakMinutes() const;
    void setBreakMinutes(int minutes);
    int longBreakMinutes() const;
    void setLongBreakMinutes(int minutes);
    bool longBreaks() const;
    void setLongBreaks(bool on);
    int longBreakAfter() const;
    void setLongBreakAfter(int periods);
    bool autoStartNext() const;
    void setAutoStartNext(bool on);

    int workLowest() const;
    int workHighest() const;
    int breakLowest() const;
    int breakHighest() const;
    int longBreakLowest() const;
    int longBreakHighest() const;
    int afterLowest() const;
    int afterHighest() const;

signals:
    void changed();

private:
    Preferences *m_preferences;
    // The number of work periods before a long break while they are off.
    int m_lastAfter = DefaultLongBreakAfter;
};
