// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AudioPlayer;
class Clock;
class ClockTimer;
class Preferences;
class Sound;

// The one sleep timer of the app, for the one Sound. It counts on the
// clock's monotonic time, which goes on while the machine sleeps; when it
// runs out the stream fades to silence, then pauses the way the panel's
// button does, and the level is full again for the next play. A pause by
// hand cancels it; another sound starting keeps it.
class SleepTimer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the application")

    // Minutes chosen, 0 while off.
    Q_PROPERTY(int minutes READ minutes NOTIFY stateChanged)
    Q_PROPERTY(bool active READ isActive NOTIFY stateChanged)
    // "Stops in 29 min" while set, empty while off.
    Q_PROPERTY(QString remainingText READ remainingText NOTIFY remainingTextChanged)
    // The choices in the order offered: the last duration chosen first,
    // then Off and the others.
    Q_PROPERTY(QList<int> choices READ choices NOTIFY choicesChanged)

public:
    static constexpr qint64 FadeMs = 30000;
    static inline const QList<int> Durations = {0, 15, 30, 45, 60, 90};

    SleepTimer(Sound *sound, Clock *clock, Preferences *preferences, QObject *parent = nullptr);

    int minutes() const { return m_minutes; }
    bool isActive() const { return m_minutes > 0; }
    QString remainingText() const;
    QList<int> choices() const;
    // Milliseconds until the fade begins; negative once it has.
    qint64 remainingMs() const;

    // Sets the timer to run for that many minutes from now; 0 turns it off.
    // Anything not among the durations is refused.
    Q_INVOKABLE bool choose(int minutes);

signals:
    void stateChanged();
    void remainingTextChanged();
    void choicesChanged();

private:
    void tick();
    void cancel();
    void followPlayback();
    void scheduleTick();

    QPointer<Sound> m_sound;
    Clock *m_clock;
    Preferences *m_preferences;
    ClockTimer *m_timer;
    int m_minutes = 0;
    qint64 m_endsAtMs = 0;
    QString m_remainingText;
    bool m_pausing = false; // the timer's own pause, not a hand's
    QPointer<AudioPlayer> m_player; // the player last seen, and whether it played
    bool m_wasPlaying = false;
};
