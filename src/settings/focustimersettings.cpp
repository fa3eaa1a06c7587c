// SPDX-License-Identifier: GPL-3.0-or-later
#include "focustimersettings.h"

#include "platform/base/preferences.h"

#include <algorithm>

// Passes the timer settings between the screen and the preferences, keeping no copy of the
// lengths: getters read the preferences, setters write to them, and their one signal is passed on
// as changed(). Long breaks differ: the preferences hold a single number, 0 for off, which is
// split here into a switch and a count. m_lastAfter holds the count while the switch is off, and
// is lost with this object.
FocusTimerSettings::FocusTimerSettings(Preferences *preferences, QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
{
    connect(preferences, &Preferences::focusTimerChanged, this, &FocusTimerSettings::changed);
}

int FocusTimerSettings::workMinutes() const { return m_preferences->workMinutes(); }
void FocusTimerSettings::setWorkMinutes(int minutes) { m_preferences->setWorkMinutes(minutes); }
int FocusTimerSettings::breakMinutes() const { return m_preferences->breakMinutes(); }
void FocusTimerSettings::setBreakMinutes(int minutes) { m_preferences->setBreakMinutes(minutes); }
int FocusTimerSettings::longBreakMinutes() const { return m_preferences->longBreakMinutes(); }
void FocusTimerSettings::setLongBreakMinutes(int minutes) { m_preferences->setLongBreakMinutes(minutes); }
bool FocusTimerSettings::autoStartNext() const { return m_preferences->autoStartNext(); }
void FocusTimerSettings::setAutoStartNext(bool on) { m_preferences->setAutoStartNext(on); }

bool FocusTimerSettings::longBreaks() const
{
    return m_preferences->longBreakEvery() > 0;
}

void FocusTimerSettings::setLongBreaks(bool on)
{
    // More than a shortcut: with 6 stored at the start, m_lastAfter is still 4, and a repeated
    // "on" would overwrite the 6 with 4.
    if (on == longBreaks())
        return;
    // The count is saved before 0 replaces it. With 6 stored, off leaves 6 in m_lastAfter and 0 in
    // the preferences, and on writes the 6 back.
    if (!on)
        m_lastAfter = longBreakAfter();
    m_preferences->setLongBreakEvery(on ? m_lastAfter : 0);
}

int FocusTimerSettings::longBreakAfter() const
{
    const int every = m_preferences->longBreakEvery();
    return every > 0 ? every : m_lastAfter;
}

void FocusTimerSettings::setLongBreakAfter(int periods)
{
    // A number out of range is ignored, not clamped. 0 is refused by name because in the
    // preferences it means off, so the count would turn the switch.
    if (!Preferences::LongBreakEveryRange.allows(periods) || periods == 0)
        return;
    m_lastAfter = periods;
    // While long breaks are off the count is only remembered, as storing it would turn them on.
    // The preferences then have nothing to signal, so changed() is emitted here.
    if (longBreaks())
        m_preferences->setLongBreakEvery(periods);
    else
        emit changed();
}

int FocusTimerSettings::workLowest() const { return Preferences::WorkMinutesRange.lowest; }
int FocusTimerSettings::workHighest() const { return Preferences::WorkMinutesRange.highest; }
int FocusTimerSettings::breakLowest() const { return Preferences::BreakMinutesRange.lowest; }
int FocusTimerSettings::breakHighest() const { return Preferences::BreakMinutesRange.highest; }
int FocusTimerSettings::longBreakLowest() const { return Preferences::LongBreakMinutesRange.lowest; }
int FocusTimerSettings::longBreakHighest() const { return Preferences::LongBreakMinutesRange.highest; }
// The same range that setLongBreakAfter() checks against, though that method refuses 0 whatever
// the range says.
int FocusTimerSettings::afterLowest() const { return Preferences::LongBreakEveryRange.lowest; }
int FocusTimerSettings::afterHighest() const { return Preferences::LongBreakEveryRange.highest; }
