// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "audiooutput.h"
#include "eventscheduler.h"
#include "scene.h"

#include <QList>
#include <QObject>

class AudioPlayer;
class Clock;
class ClockTimer;

// What a scene plays beside its first bed (which its voice's own player
// plays): the other beds, looping, and its events, placed by the scheduler
// in the scene's own time, which runs only while the voice plays. Each
// event is a short player of one variant at its level, pan and low-pass,
// made when it is due and let go when it ends; everything goes to the
// outputs given (the mix's stream): the beds to outputs that fade them in
// like any voice, the events to outputs that keep their attack (a crackle
// or a crack lasts a few milliseconds; its file fades in itself). A timer
// wakes for the next event only.
class SceneLayers : public QObject
{
    Q_OBJECT

public:
    // Events beyond this many at once are skipped: a burst never piles up.
    static constexpr int MaxEventsAtOnce = 6;

    SceneLayers(const Scene &scene, Clock *clock, AudioOutputFactory bedOutputs, AudioOutputFactory eventOutputs,
                quint64 seed, QObject *parent = nullptr);
    ~SceneLayers() override;

    // Whether the scene has anything beyond its first bed.
    static bool hasMore(const Scene &scene);

    void play();
    void pause();
    bool isPlaying() const { return m_playing; }
    // The voice's level 0..1; beds and events keep their own below it.
    void setLevel(double level);
    // Seconds of the scene played so far.
    double sceneSeconds() const;
    // Events started since the first play, and those sounding now.
    int eventsStarted() const { return m_started; }
    int eventsSounding() const { return int(m_events.size()); }

private:
    struct Layer
    {
        AudioPlayer *player = nullptr; // a child
        double gain = 1.0;             // its own level in the scene
    };

    void scheduleNext();
    void startDue();
    void startEvent(const PlacedEvent &event);

    Clock *m_clock;
    AudioOutputFactory m_eventOutputs;
    QList<SceneEventType> m_types;
    EventScheduler m_scheduler;
    PlacedEvent m_next;
    QList<Layer> m_beds;
    QList<Layer> m_events;
    ClockTimer *m_timer;
    double m_level = 1.0;
    bool m_playing = false;
    double m_playedMs = 0;      // scene time before the current play
    qint64 m_playStartedAt = 0; // the clock's awake time of the current play
    int m_started = 0;
};
