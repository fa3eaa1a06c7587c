// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound.h"

#include "audioplayer.h"
#include "platform/base/assetcatalog.h"
#include "platform/base/console.h"
#include "platform/media/audiosession.h"
#include "platform/media/nowplayinginfocenter.h"
#include "platform/media/remotecommandcenter.h"
#include "scene.h"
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
    QSvgRenderer renderer(AssetCatalog::picturePath(imageName));
    if (!renderer.isValid())
        return std::nullopt;
    QImage picture(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    renderer.render(&painter);
    painter.end();
    // The same picture for every size asked for.
    return MediaItemArtwork(picture.size(), [picture](const QSize &) { return picture; });
}

} // namespace

Sound::Sound(const SoundServices &services, QObject *parent)
    : QObject(parent)
    , m_services(services)
{
    Q_ASSERT(services.session && services.remoteCommands && services.nowPlaying && services.clock);
    replacePlayer(new AudioPlayer(m_services.clock, this));
}

void Sound::setCurrentTime(double value)
{
    if (value == m_currentTime)
        return;
    m_currentTime = value;
    emit currentTimeChanged();
}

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

void Sound::loadSound(const QString &name)
{
    if (!AssetCatalog::hasAudio(name)) {
        // Not a catalogue sound: nothing may go on playing in its place.
        hv::consoleLine(FailedToInit + QStringLiteral("there is no sound named \"%1\"").arg(name));
        replacePlayer(new AudioPlayer(m_services.clock, this));
        return;
    }
    // The main voice is the first bed of the sound's scene; a sound
    // without a scene plays its own file.
    QString path = AssetCatalog::audioPath(name);
    double bedLevel = 1.0;
    if (QFile::exists(AssetCatalog::scenePath(name))) {
        QString why;
        if (const std::optional<Scene> scene = Scene::load(AssetCatalog::scenePath(name), &why)) {
            path = scene->beds.first().file;
            bedLevel = scene->beds.first().level;
        } else {
            qCWarning(lcSound) << "scene" << why << "- playing the sound's own file";
        }
    }
    QString error;
    std::unique_ptr<AudioPlayer> loaded = AudioPlayer::open(path, &error, m_services.clock, m_services.outputs);
    if (!loaded) {
        hv::consoleLine(FailedToInit + error);
        return;
    }
    loaded->setParent(this);
    m_bedLevel = bedLevel;
    replacePlayer(loaded.release());

    if (!m_services.session->setCategory(AudioSession::Category::Playback, &error)
        || !m_services.session->setActive(true, &error)) {
        hv::consoleLine(FailedToInit + error);
        return;
    }
    m_player->prepareToPlay();
}

void Sound::setupRemoteCommands()
{
    m_services.remoteCommands->playCommand()->addTarget(this, [this] {
        hv::consoleLine(QStringLiteral("Play command - is playing: ") + hv::consoleBool(m_player->isPlaying()));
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
    // The same picture again (a card tap, then play) is not drawn again, and
    // stays the same image, which the lock-screen bridge then writes once.
    if (imageName != m_artworkName || !m_artwork) {
        m_artworkName = imageName;
        m_artwork = artworkFor(imageName);
    }
    // The lock screen shows the name in the user's language.
    m_services.nowPlaying->setNowPlayingInfo(
        NowPlayingInfo{QCoreApplication::translate("Sounds", title.toUtf8().constData()), m_artwork});
    setNameOfImage(imageName);
}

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
    setCurrentTime(m_player->currentTime());
    hv::consoleLine(hv::consoleDouble(currentTime()));
    pause();
    setIsPlay(false);
}

void Sound::setLevel(double level)
{
    m_level = qBound(0.0, level, 1.0);
    m_player->setLevel(m_level * m_bedLevel);
}

void Sound::replacePlayer(AudioPlayer *player)
{
    AudioPlayer *old = m_player;
    m_player = player;
    m_player->setLevel(m_level * m_bedLevel);
    connect(m_player, &AudioPlayer::playingChanged, this, &Sound::publishPlaybackState);
    connect(m_player, &AudioPlayer::playingChanged, this, &Sound::playingChanged);
    publishPlaybackState();
    emit playerChanged();
    emit playingChanged();
    if (old) {
        // Releasing the old player silences it; it is deleted once nothing
        // on the stack can still be using it.
        old->disconnect(this);
        old->pause();
        old->deleteLater();
    }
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
