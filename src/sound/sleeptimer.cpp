// SPDX-License-Identifier: GPL-3.0-or-later
#include "sleeptimer.h"

#include "platform/base/clock.h"
#include "platform/base/preferences.h"
#include "audioplayer.h"
#include "sound.h"

#include <cmath>

namespace {
// Before the fade the line of text needs a look each second; during it the
// level moves in small steps (the stream slopes between them).
constexpr qint64 CountdownTickMs = 1000;
constexpr qint64 FadeTickMs = 100;
} // namespace

SleepTimer::SleepTimer(Sound *sound, Clock *clock, Preferences *preferences, QObject *parent)
    : QObject(parent)
    , m_sound(sound)
    , m_clock(clock)
    , m_preferences(preferences)
    , m_timer(clock->createTimer(this))
{
    connect(m_timer, &ClockTimer::timeout, this, &SleepTimer::tick);
    connect(sound, &Sound::playingChanged, this, &SleepTimer::followPlayback);
    m_player = sound->player();
    m_wasPlaying = sound->isPlaying();
}

QString SleepTimer::remainingText() const
{
    return m_remainingText;
}

QList<int> SleepTimer::choices() const
{
    const int last = m_preferences->sleepTimerMinutes();
    if (last <= 0 || !Durations.contains(last))
        return Durations;
    QList<int> ordered{last};
    for (int minutes : Durations) {
        if (minutes != last)
            ordered.append(minutes);
    }
    return ordered;
}

qint64 SleepTimer::remainingMs() const
{
    return m_endsAtMs - m_clock->elapsedMs();
}

bool SleepTimer::choose(int minutes)
{
    if (!Durations.contains(minutes))
        return false;
    if (minutes == 0) {
        cancel();
        return true;
    }
    m_preferences->setSleepTimerMinutes(minutes);
    emit choicesChanged();
    m_minutes = minutes;
    m_endsAtMs = m_clock->elapsedMs() + qint64(minutes) * 60000;
    m_sound->setLevel(1.0); // a new choice during a fade starts over at full level
    emit stateChanged();
    tick();
    return true;
}

void SleepTimer::cancel()
{
    m_timer->stop();
    if (m_sound)
        m_sound->setLevel(1.0);
    const bool was = isActive();
    m_minutes = 0;
    if (!m_remainingText.isEmpty()) {
        m_remainingText.clear();
        emit remainingTextChanged();
    }
    if (was)
        emit stateChanged();
}

void SleepTimer::tick()
{
    if (!isActive() || !m_sound)
        return;
    const qint64 left = remainingMs();
    if (left > 0) {
        const QString text = tr("Stops in %n min", nullptr, int((left + 59999) / 60000));
        if (text != m_remainingText) {
            m_remainingText = text;
            emit remainingTextChanged();
        }
        scheduleTick();
        return;
    }
    const qint64 intoFade = -left;
    // Silence is reached at the end of the fade; the pause comes after it.
    if (intoFade <= FadeMs && m_sound->isPlaying()) {
        m_sound->setLevel(1.0 - double(intoFade) / FadeMs);
        scheduleTick();
        return;
    }
    // Run out (or slept through the end): stop as the panel's button does.
    if (m_sound->isPlaying()) {
        m_pausing = true;
        m_sound->pauseKeepingPlace();
        m_pausing = false;
    }
    cancel();
}

void SleepTimer::scheduleTick()
{
    const qint64 left = remainingMs();
    qint64 next = left > 0 ? qMin(CountdownTickMs, left) : FadeTickMs;
    if (left > 0 && left % 60000 != 0)
        next = qMin(next, left % 60000); // the line changes right on the minute
    m_timer->start(next, false);
}

void SleepTimer::followPlayback()
{
    const bool playing = m_sound->isPlaying();
    // The same player going from playing to paused is a pause; a new player
    // (another sound loading) is not.
    const bool paused = m_player == m_sound->player() && m_wasPlaying && !playing;
    m_player = m_sound->player();
    m_wasPlaying = playing;
    if (paused && !m_pausing && isActive())
        cancel();
}
