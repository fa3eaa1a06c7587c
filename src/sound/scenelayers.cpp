// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenelayers.h"

#include "audioplayer.h"
#include "platform/base/clock.h"
#include "soundlog.h"

#include <cmath>

namespace {
// An event more than this late (a machine that was too busy) is passed
// over rather than started with a pile of others.
constexpr double LateLimitSeconds = 1.0;
} // namespace

// Opens the beds after the first once, here, and keeps them for the object's life; event players
// are opened only as each event falls due. The scheduler and m_types come from the same event
// list, so a placed event's type number indexes m_types directly.
SceneLayers::SceneLayers(const Scene &scene, Clock *clock, AudioOutputFactory bedOutputs,
                         AudioOutputFactory eventOutputs, quint64 seed, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
    , m_eventOutputs(std::move(eventOutputs))
    , m_types(scene.events)
    , m_scheduler(scene.events, seed)
    , m_timer(clock->createTimer(this))
{
    connect(m_timer, &ClockTimer::timeout, this, &SceneLayers::startDue);
    // m_next holds the one event drawn but not yet handled; startDue() replaces it as it goes.
    if (!m_scheduler.isEmpty())
        m_next = m_scheduler.next();
    // Starts at 1: the scene's first bed is not played by this object.
    for (qsizetype i = 1; i < scene.beds.size(); ++i) {
        QString error;
        std::unique_ptr<AudioPlayer> player = AudioPlayer::open(scene.beds[i].file, &error, clock, bedOutputs);
        // A bed that cannot be opened is left out and the others still play.
        if (!player) {
            qCWarning(lcSound) << "a bed of the scene cannot play:" << error;
            continue;
        }
        player->setParent(this);
        player->setNumberOfLoops(-1);
        player->setLevel(scene.beds[i].level);
        // Adding the index gives each bed a different seed.
        player->followBed(scene.beds[i], seed + quint64(i));
        // The bed's own level is kept as its gain, so setLevel() can scale it afresh each time:
        // 0.5 on a bed of 0.8 gives 0.4.
        m_beds.append(Layer{player.release(), scene.beds[i].level});
    }
}

SceneLayers::~SceneLayers() = default;

bool SceneLayers::hasMore(const Scene &scene)
{
    return scene.beds.size() > 1 || !scene.events.isEmpty();
}

// Sums the finished stretches of play and the running one, so time spent paused does not count.
// After 5 s of play, a minute's pause and 2 s more, it is 7, and event times shift with it.
double SceneLayers::sceneSeconds() const
{
    const double running = m_playing ? double(m_clock->awakeMs() - m_playStartedAt) : 0.0;
    return (m_playedMs + running) / 1000.0;
}

void SceneLayers::play()
{
    // A second play() would move m_playStartedAt and lose the time of the running stretch.
    if (m_playing)
        return;
    m_playing = true;
    m_playStartedAt = m_clock->awakeMs();
    for (const Layer &bed : std::as_const(m_beds))
        bed.player->play();
    scheduleNext();
}

void SceneLayers::pause()
{
    if (!m_playing)
        return;
    // Banks the stretch now, as the next play() overwrites its start.
    m_playedMs += double(m_clock->awakeMs() - m_playStartedAt);
    m_playing = false;
    m_timer->stop();
    for (const Layer &bed : std::as_const(m_beds))
        bed.player->pause();
    // Events sounding now fade out and go; the scene's time resumes later
    // with the next one.
    const QList<Layer> sounding = m_events;
    // Walks a copy because a player that stops is taken out of m_events by the handler set in
    // startEvent().
    for (const Layer &event : sounding)
        event.player->pause();
}

void SceneLayers::setLevel(double level)
{
    m_level = qBound(0.0, level, 1.0);
    for (const Layer &layer : std::as_const(m_beds))
        layer.player->setLevel(m_level * layer.gain);
    for (const Layer &layer : std::as_const(m_events))
        layer.player->setLevel(m_level * layer.gain);
}

void SceneLayers::scheduleNext()
{
    if (!m_playing || m_scheduler.isEmpty())
        return;
    // An event already overdue gets a wait of 0. Rounding up, 250.3 ms to 251, keeps the timer
    // from being set short of the start, when startDue() would find nothing to do.
    const double waitMs = std::max(0.0, m_next.startSeconds * 1000.0 - sceneSeconds() * 1000.0);
    m_timer->start(qint64(std::ceil(waitMs)), false);
}

void SceneLayers::startDue()
{
    const double now = sceneSeconds();
    // Several events can be due at one timeout. With now at 12.0, one placed at 11.4 starts and
    // one at 10.5 is dropped, but both are used up, so the scheduler moves on.
    while (m_next.startSeconds <= now) {
        if (now - m_next.startSeconds <= LateLimitSeconds)
            startEvent(m_next);
        m_next = m_scheduler.next();
    }
    scheduleNext();
}

void SceneLayers::startEvent(const PlacedEvent &event)
{
    // At the limit the event is dropped, not put off.
    if (m_events.size() >= MaxEventsAtOnce)
        return;
    const SceneEventType &type = m_types[event.type];
    QString error;
    std::unique_ptr<AudioPlayer> player = AudioPlayer::open(type.variants[event.variant], &error, m_clock, m_eventOutputs);
    if (!player) {
        qCWarning(lcSound) << "an event of the scene cannot play:" << error;
        return;
    }
    AudioPlayer *shown = player.release();
    shown->setParent(this);
    // Decibels to a linear factor: -20 dB gives 0.1, which at a scene level of 0.5 plays at 0.05.
    const double gain = std::pow(10.0, event.levelDb / 20.0);
    shown->setLevel(m_level * gain);
    shown->setPlacement(event.pan, event.lowpassHz);
    // Listed before play(), so that the handler below finds it however soon the player stops.
    m_events.append(Layer{shown, gain});
    ++m_started;
    // Played once; when it ends or is paused it goes, after its ramp.
    connect(shown, &AudioPlayer::playingChanged, this, [this, shown] {
        if (shown->isPlaying())
            return;
        // Frees its place under MaxEventsAtOnce at once, while the player itself lives on for its
        // ramp.
        m_events.removeIf([shown](const Layer &layer) { return layer.player == shown; });
        // Without this, a further change of state would schedule a second deletion.
        shown->disconnect(this);
        m_clock->singleShot(AudioPlayer::FadeOutLimitMs, shown, [shown] { shown->deleteLater(); });
    });
    shown->play();
}
