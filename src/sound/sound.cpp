// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound.h"

#include "audioplayer.h"
#include "mixer.h"
#include "platform/base/clock.h"
#include "platform/base/assetcatalog.h"
#include "platform/base/console.h"
#include "platform/base/heaptrim.h"
#include "platform/media/audiosession.h"
#include "platform/media/nowplayinginfocenter.h"
#include "platform/media/remotecommandcenter.h"
#include "scene.h"
#include "scenelayers.h"
#include "soundlog.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace {

const QString FailedToInit = QStringLiteral("Failed to init audio player: ");

std::optional<MediaItemArtwork> artworkFor(const QString &imageName)
{
    if (!AssetCatalog::hasPicture(imageName))
        return std::nullopt;
    const QString path = AssetCatalog::picturePath(imageName);
    const QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return std::nullopt;
    // The same picture for every size asked for, drawn only when asked: the
    // lock screen's bridge draws it once per sound and keeps a file, so the
    // picture need not stay in memory all night.
    const QSize size = renderer.defaultSize();
    return MediaItemArtwork(
        size,
        [path, size](const QSize &) {
            QImage picture(size, QImage::Format_ARGB32_Premultiplied);
            picture.fill(Qt::transparent);
            QSvgRenderer drawer(path);
            QPainter painter(&picture);
            drawer.render(&painter);
            painter.end();
            return picture;
        },
        path);
}

} // namespace

Sound::Sound(const SoundServices &services, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_mixer(new Mixer(services.outputs, this))
{
    Q_ASSERT(services.session && services.remoteCommands && services.nowPlaying && services.clock);
    // A player with no sound keeps m_player non-null from the start; isPlaying(), applyLevels()
    // and the rest use it unchecked.
    replacePlayer(new AudioPlayer(m_services.clock, this));
}

void Sound::setCurrentTime(double value)
{
    if (value == m_currentTime)
        return;
    m_currentTime = value;
    emit currentTimeChanged();
}

// A flag kept apart from isPlaying(): play() and pause() leave it alone, and in this class only
// pauseKeepingPlace() clears it.
void Sound::setIsPlay(bool value)
{
    if (value == m_isPlay)
        return;
    m_isPlay = value;
    emit isPlayChanged();
}

void Sound::setNameOfImage(const QString &value)
{
    if (value == m_nameOfImage)
        return;
    m_nameOfImage = value;
    emit nameOfImageChanged();
}

bool Sound::isPlaying() const
{
    return m_player->isPlaying();
}

// Serves both AudioPlayer and SceneLayers, which share pause() and QObject's disconnect() and
// deleteLater(). Null is accepted because a scene of one bed has no layers.
template <typename Playing>
void Sound::letGo(Playing *playing)
{
    if (!playing)
        return;
    // Its ramp to silence plays out before it goes.
    playing->disconnect(this);
    // The connections are cut first, so a playingChanged raised by this pause cannot reach
    // followMainVoice() and stop the voices of the player that took over.
    playing->pause();
    m_services.clock->singleShot(AudioPlayer::FadeOutLimitMs, playing, [playing] { playing->deleteLater(); });
}

void Sound::loadSound(const QString &name)
{
    if (!AssetCatalog::hasAudio(name)) {
        // Not a catalogue sound: nothing may go on playing in its place.
        hv::consoleLine(FailedToInit + QStringLiteral("there is no sound named \"%1\"").arg(name));
        replacePlayer(new AudioPlayer(m_services.clock, this));
        return;
    }
    QString error;
    // The sound is opened before any member changes, so when this fails the current player, its
    // levels and the other voices stay as they were.
    const Voice loaded = openSound(name, &error);
    if (!loaded.player) {
        hv::consoleLine(FailedToInit + error);
        return;
    }
    // Set before replacePlayer(), whose applyLevels() multiplies by it; later, the new player
    // would begin at the previous sound's bed level.
    m_bedLevel = loaded.bedLevel;
    // Another sound starts at full level; the same one loaded again (the
    // panel's play loads its sound afresh) keeps its level in the mix.
    if (name != m_mainName)
        m_mainLevel = 1.0;
    m_mainName = name;
    // A sound is one voice of the mix only once: the main voice takes over.
    // The new main voice waits for play, and the others wait with it
    // (replacePlayer has them follow it).
    removeVoice(name);
    // The old layers go before their pointer is overwritten, and the new ones are in place before
    // replacePlayer(), so that its applyLevels() and followMainVoice() reach them.
    letGo(m_mainLayers);
    m_mainLayers = loaded.layers;
    replacePlayer(loaded.player);
    emit voicesChanged();

    // The session is asked only once the new player is in place, so a refusal leaves that sound
    // loaded but not prepared. setActive() is not tried after setCategory() fails, so error tells
    // of the first failure.
    if (!m_services.session->setCategory(AudioSession::Category::Playback, &error)
        || !m_services.session->setActive(true, &error)) {
        hv::consoleLine(FailedToInit + error);
        return;
    }
    m_player->prepareToPlay();
}

Sound::Voice Sound::openSound(const QString &name, QString *error)
{
    // The first bed of the sound's scene; a sound without a scene plays its
    // own file.
    Voice voice{name};
    QString path = AssetCatalog::audioPath(name);
    std::optional<Scene> scene;
    if (QFile::exists(AssetCatalog::scenePath(name))) {
        QString why;
        scene = Scene::load(AssetCatalog::scenePath(name), &why);
        if (scene) {
            // Relies on a loaded scene having at least one bed: first() must not be called on an
            // empty list.
            path = scene->beds.first().file;
            voice.bedLevel = scene->beds.first().level;
        } else {
            qCWarning(lcSound) << "scene" << why << "- playing the sound's own file";
        }
    }
    std::unique_ptr<AudioPlayer> player = AudioPlayer::open(path, error, m_services.clock, m_mixer->factory());
    if (!player)
        return voice;
    // Ownership passes from the unique_ptr to the QObject parent; from here letGo() or the
    // destruction of this Sound deletes the player.
    voice.player = player.release();
    voice.player->setParent(this);
    // The bed and the layers get the same seed, so a fixed sceneSeed repeats the whole scene, not
    // just its events.
    const quint64 seed = m_services.sceneSeed ? m_services.sceneSeed : EventScheduler::randomSeed();
    if (scene)
        voice.player->followBed(scene->beds.first(), seed);
    if (scene && SceneLayers::hasMore(*scene)) {
        voice.layers = new SceneLayers(*scene, m_services.clock, m_mixer->factory(),
                                       m_mixer->factory(Mixer::Entry::Sharp), seed, this);
    }
    return voice;
}

// Names identify voices everywhere here, so a name already in the mix, as main voice or beside it,
// is refused.
bool Sound::addVoice(const QString &name, double level)
{
    if (!AssetCatalog::hasAudio(name) || name == m_mainName || voices().contains(name))
        return false;
    QString error;
    Voice voice = openSound(name, &error);
    if (!voice.player) {
        qCWarning(lcSound) << "cannot add" << name << error;
        return false;
    }
    // Out-of-range levels are clamped, not refused: 1.5 becomes 1.0 and -0.2 becomes 0.0.
    voice.level = qBound(0.0, level, 1.0);
    voice.player->setNumberOfLoops(-1);
    m_voices.append(voice);
    // Levels come before followMainVoice(), which may start the voice at once; it would otherwise
    // start at the player's initial level.
    applyLevels();
    followMainVoice();
    emit voicesChanged();
    return true;
}

void Sound::removeVoice(const QString &name)
{
    for (qsizetype i = 0; i < m_voices.size(); ++i) {
        if (m_voices[i].name == name) {
            // Taken out of the list before the signal, so voices() no longer names it when
            // listeners ask. Returning after the first match is enough, since addVoice() admits no
            // duplicates.
            const Voice gone = m_voices.takeAt(i);
            letGo(gone.player);
            letGo(gone.layers);
            emit voicesChanged();
            return;
        }
    }
}

void Sound::setVoiceLevel(const QString &name, double level)
{
    level = qBound(0.0, level, 1.0);
    // Before the first load m_mainName is empty, so without the second test an empty name would
    // set the main voice's level.
    if (name == m_mainName && !name.isEmpty()) {
        if (m_mainLevel != level) {
            m_mainLevel = level;
            applyLevels();
            emit voicesChanged();
        }
        return;
    }
    for (Voice &voice : m_voices) {
        if (voice.name == name && voice.level != level) {
            voice.level = level;
            applyLevels();
            emit voicesChanged();
        }
    }
}

double Sound::voiceLevel(const QString &name) const
{
    if (name == m_mainName && !name.isEmpty())
        return m_mainLevel;
    for (const Voice &voice : m_voices) {
        if (voice.name == name)
            return voice.level;
    }
    // A voice turned down to 0 gives the same answer; voices() and mainSound() tell the two apart.
    return 0.0;
}

void Sound::clearVoices()
{
    if (m_voices.isEmpty())
        return;
    while (!m_voices.isEmpty()) {
        const Voice gone = m_voices.takeLast();
        letGo(gone.player);
        letGo(gone.layers);
    }
    emit voicesChanged();
}

QStringList Sound::voices() const
{
    QStringList names;
    for (const Voice &voice : m_voices)
        names.append(voice.name);
    return names;
}

// Players are touched only when their state differs, but layers get play() or pause() on every
// call, so SceneLayers must accept repeats of either.
void Sound::followMainVoice()
{
    const bool playing = m_player->isPlaying();
    for (const Voice &voice : std::as_const(m_voices)) {
        if (playing && !voice.player->isPlaying())
            voice.player->play();
        else if (!playing && voice.player->isPlaying())
            voice.player->pause();
        if (voice.layers)
            playing ? voice.layers->play() : voice.layers->pause();
    }
    if (m_mainLayers)
        playing ? m_mainLayers->play() : m_mainLayers->pause();
}

// The layers get no bed level, as they apply their own gains. With m_level 0.5, m_bedLevel 0.8 and
// m_mainLevel 0.5, the main player gets 0.2 and its layers 0.25. Call this after changing any of
// these factors.
void Sound::applyLevels()
{
    m_player->setLevel(m_level * m_bedLevel * m_mainLevel);
    if (m_mainLayers)
        m_mainLayers->setLevel(m_level * m_mainLevel);
    for (const Voice &voice : std::as_const(m_voices)) {
        voice.player->setLevel(m_level * voice.bedLevel * voice.level);
        if (voice.layers)
            voice.layers->setLevel(m_level * voice.level);
    }
}

void Sound::setupRemoteCommands()
{
    m_services.remoteCommands->playCommand()->addTarget(this, [this] {
        hv::consoleLine(QStringLiteral("Play command - is playing: ") + hv::consoleBool(m_player->isPlaying()));
        // A command that would change nothing is reported as failed, and the pause handler below
        // mirrors this.
        if (m_player->isPlaying())
            return RemoteCommand::CommandFailed;
        play();
        return RemoteCommand::Success;
    });
    m_services.remoteCommands->pauseCommand()->addTarget(this, [this] {
        hv::consoleLine(QStringLiteral("Pause command - is playing: ") + hv::consoleBool(m_player->isPlaying()));
        if (!m_player->isPlaying())
            return RemoteCommand::CommandFailed;
        pause();
        return RemoteCommand::Success;
    });
}

void Sound::setupNowPlaying(const QString &title, const QString &imageName)
{
    // The same picture again (a card tap, then play) keeps its artwork,
    // whose key tells the lock-screen bridge its file is still good.
    if (imageName != m_artworkName || !m_artwork) {
        // The name is stored even when no artwork results; the empty m_artwork then makes the next
        // call try the picture again.
        m_artworkName = imageName;
        m_artwork = artworkFor(imageName);
    }
    m_title = title;
    publishNowPlaying();
    setNameOfImage(imageName);
}

void Sound::setMixTitle(const QString &name)
{
    if (name == m_mixTitle)
        return;
    m_mixTitle = name;
    // Nothing is published before the first set-up; after it, the title follows.
    if (m_services.nowPlaying->nowPlayingInfo())
        publishNowPlaying();
}

void Sound::publishNowPlaying()
{
    // The lock screen shows a sound's name in the user's language, a mix's
    // as it was typed.
    const QString title = m_mixTitle.isEmpty() ? QCoreApplication::translate("Sounds", m_title.toUtf8().constData())
                                               : m_mixTitle;
    m_services.nowPlaying->setNowPlayingInfo(NowPlayingInfo{title, m_artwork});
}

// Starts the main player only; the other voices and the layers start through its playingChanged,
// which runs followMainVoice().
void Sound::play()
{
    if (m_player->isPlaying())
        return;
    m_player->play();
    hv::consoleLine(QStringLiteral("Play - current time: ") + hv::consoleDouble(m_player->currentTime())
                    + QStringLiteral(" - is playing: ") + hv::consoleBool(m_player->isPlaying()));
}

void Sound::pause()
{
    if (!m_player->isPlaying())
        return;
    m_player->pause();
    hv::consoleLine(QStringLiteral("Pause - current time: ") + hv::consoleDouble(m_player->currentTime())
                    + QStringLiteral(" - is playing: ") + hv::consoleBool(m_player->isPlaying()));
}

void Sound::pauseKeepingPlace()
{
    // The place is read before the pause. When the player is already paused, the place is still
    // saved and IsPlay still cleared.
    setCurrentTime(m_player->currentTime());
    hv::consoleLine(hv::consoleDouble(currentTime()));
    pause();
    setIsPlay(false);
}

// SleepTimer's fade drives this: 15000 ms into its 30000 ms the level is 0.5, and every voice
// scales with it.
void Sound::setLevel(double level)
{
    m_level = qBound(0.0, level, 1.0);
    applyLevels();
}

void Sound::replacePlayer(AudioPlayer *player)
{
    AudioPlayer *old = m_player;
    m_player = player;
    applyLevels();
    connect(m_player, &AudioPlayer::playingChanged, this, &Sound::followMainVoice);
    connect(m_player, &AudioPlayer::playingChanged, this, &Sound::publishPlaybackState);
    connect(m_player, &AudioPlayer::playingChanged, this, &Sound::playingChanged);
    publishPlaybackState();
    emit playerChanged();
    emit playingChanged();
    if (old) {
        // Releasing the old player silences it, with its ramp; it is deleted
        // once that has played and nothing on the stack can be using it.
        // What a scene made while it played (its layers, their events) goes
        // with it: the heap's free pages are given back after.
        letGo(old);
        trimHeapSoon();
    }
    followMainVoice();
    qCDebug(lcSound) << "player replaced; duration" << m_player->duration();
}

void Sound::publishPlaybackState()
{
    using State = NowPlayingInfoCenter::PlaybackState;
    State state = State::Stopped;
    if (m_player->isPlaying())
        state = State::Playing;
    else if (m_player->duration() > 0)
        state = State::Paused;
    m_services.nowPlaying->setPlaybackState(state);
}
