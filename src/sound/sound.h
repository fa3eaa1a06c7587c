// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "audiooutput.h"
#include "platform/media/mediaitemartwork.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class AudioPlayer;
class AudioSession;
class Clock;
class NowPlayingInfoCenter;
class RemoteCommandCenter;

// The services a Sound works with, built once by the app (or by a test) and
// handed in; every pointer is required. An empty output factory means the
// sound server, or the clock when there is none.
struct SoundServices
{
    AudioSession *session = nullptr;
    RemoteCommandCenter *remoteCommands = nullptr;
    NowPlayingInfoCenter *nowPlaying = nullptr;
    AudioOutputFactory outputs = {}; // empty: the sound server, else the clock
    Clock *clock = nullptr; // what the players wait on, and play against without a server
};

// The one playback object the screens share: loads a catalogue sound into
// its player, answers the remote play and pause commands and publishes what
// is playing. Everything runs on the thread that owns it (the UI thread).
class Sound : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the application")

    Q_PROPERTY(AudioPlayer *player READ player NOTIFY playerChanged)
    Q_PROPERTY(double CurrentTime READ currentTime WRITE setCurrentTime NOTIFY currentTimeChanged)
    Q_PROPERTY(bool IsPlay READ isPlay WRITE setIsPlay NOTIFY isPlayChanged)
    Q_PROPERTY(QString nameOfImage READ nameOfImage WRITE setNameOfImage NOTIFY nameOfImageChanged)

public:
    explicit Sound(const SoundServices &services, QObject *parent = nullptr);

    AudioPlayer *player() const { return m_player; }
    double currentTime() const { return m_currentTime; }
    void setCurrentTime(double value);
    bool isPlay() const { return m_isPlay; }
    void setIsPlay(bool value);
    QString nameOfImage() const { return m_nameOfImage; }
    void setNameOfImage(const QString &value);
    // Whether the current player is playing now.
    bool isPlaying() const;

    // Loads the catalogue sound of that name into a new player, without
    // starting it; on failure prints why and keeps the current player.
    Q_INVOKABLE void loadSound(const QString &name);
    // Adds one more play handler and one more pause handler.
    Q_INVOKABLE void setupRemoteCommands();
    // Replaces the now-playing information with this title and, when the
    // picture exists, its artwork.
    Q_INVOKABLE void setupNowPlaying(const QString &title, const QString &imageName);
    Q_INVOKABLE void play();
    Q_INVOKABLE void pause();
    // The pause of the now-playing panel: the place heard is saved in
    // CurrentTime, the player pauses and IsPlay is cleared.
    void pauseKeepingPlace();

    // The level of the app's own stream, 0..1, for this player and every
    // one loaded after it; the device's volume is left alone.
    double level() const { return m_level; }
    void setLevel(double level);

signals:
    void playerChanged();
    void currentTimeChanged();
    void isPlayChanged();
    void nameOfImageChanged();
    // The current player started or stopped, or another took its place.
    void playingChanged();

private:
    void replacePlayer(AudioPlayer *player);
    void publishPlaybackState();

    SoundServices m_services;
    AudioPlayer *m_player = nullptr; // a child, never null
    double m_currentTime = 0.0;
    bool m_isPlay = false;
    double m_level = 1.0;
    double m_bedLevel = 1.0; // the level of the main voice's bed in its scene
    QString m_nameOfImage;
    QString m_artworkName; // the picture of the artwork published last
    std::optional<MediaItemArtwork> m_artwork;
};
