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
class Mixer;
class Clock;
class NowPlayingInfoCenter;
class RemoteCommandCenter;
class SceneLayers;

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
    // Where the scenes' events fall: 0 draws a new seed for every load;
    // another value gives the same events every time (tests, renders).
    quint64 sceneSeed = 0;
};

// The one playback object the screens share: loads a catalogue sound into
// its player, answers the remote play and pause commands and publishes what
// is playing. Its player is the main voice; other voices play beside it,
// each at its own level, all mixed into one stream (Mixer). Play,
// pause and the level act on every voice. Everything runs on the thread
// that owns it (the UI thread).
class Sound : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the application")

    Q_PROPERTY(AudioPlayer *player READ player NOTIFY playerChanged)
    Q_PROPERTY(double CurrentTime READ currentTime WRITE setCurrentTime NOTIFY currentTimeChanged)
    Q_PROPERTY(bool IsPlay READ isPlay WRITE setIsPlay NOTIFY isPlayChanged)
    Q_PROPERTY(QString nameOfImage READ nameOfImage WRITE setNameOfImage NOTIFY nameOfImageChanged)
    Q_PROPERTY(QStringList voices READ voices NOTIFY voicesChanged)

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
    // The name of the saved mix that plays, which the lock screen shows as
    // the title instead of the sound's (as the user typed it, untranslated);
    // empty when none does. A change republishes what was set up last.
    void setMixTitle(const QString &name);
    QString mixTitle() const { return m_mixTitle; }
    Q_INVOKABLE void play();
    Q_INVOKABLE void pause();
    // The pause of the now-playing panel: the place heard is saved in
    // CurrentTime, the player pauses and IsPlay is cleared.
    void pauseKeepingPlace();

    // The level of the app's own stream, 0..1, for this player and every
    // one loaded after it; the device's volume is left alone.
    double level() const { return m_level; }
    void setLevel(double level);

    // Another catalogue sound beside the main voice, looping, at its own
    // level 0..1; it plays at once when the main voice plays (fading in over
    // a second). False when there is no such sound or it cannot be played.
    Q_INVOKABLE bool addVoice(const QString &name, double level = 1.0);
    // Fades the voice out and lets it go.
    Q_INVOKABLE void removeVoice(const QString &name);
    // Moves the voice's level there without a step; the main sound's name
    // sets the main voice's own level (back to 1 when another sound is
    // loaded; the same one loaded again keeps it).
    Q_INVOKABLE void setVoiceLevel(const QString &name, double level);
    // A voice's level, the main voice's included; 0 for a sound not playing.
    Q_INVOKABLE double voiceLevel(const QString &name) const;
    // Lets every other voice go, faded.
    Q_INVOKABLE void clearVoices();
    // The other voices' names, in the order they were added.
    QStringList voices() const;
    // The catalogue name of the main voice; empty before the first load.
    QString mainSound() const { return m_mainName; }
    Mixer *mixer() const { return m_mixer; }
    // The main voice's scene beyond its first bed; null for a scene of one bed.
    SceneLayers *mainLayers() const { return m_mainLayers; }

signals:
    void playerChanged();
    void currentTimeChanged();
    void isPlayChanged();
    void nameOfImageChanged();
    // The current player started or stopped, or another took its place.
    void playingChanged();
    // A voice came or went, or a level changed; a load changes the main voice.
    void voicesChanged();

private:
    struct Voice
    {
        QString name;
        AudioPlayer *player = nullptr; // a child
        SceneLayers *layers = nullptr; // a child; null for a scene of one bed
        double level = 1.0;
        double bedLevel = 1.0;
    };
    // A voice for the sound: a player for the first bed of its scene, and
    // the scene's other beds and events beside it. No player (with what
    // went wrong in error) when the sound cannot play.
    Voice openSound(const QString &name, QString *error);
    // A player or a scene's layers that are no longer wanted: paused now,
    // gone once their ramp to silence has played.
    template <typename Playing>
    void letGo(Playing *playing);
    // The other voices and the scenes' layers play while the main voice
    // plays, whatever started or stopped it.
    void followMainVoice();
    void applyLevels();
    void replacePlayer(AudioPlayer *player);
    void publishPlaybackState();
    void publishNowPlaying();

    SoundServices m_services;
    Mixer *m_mixer; // a child, made before any player: every voice's stream
    AudioPlayer *m_player = nullptr; // a child, never null
    SceneLayers *m_mainLayers = nullptr; // a child: the main voice's scene beyond its first bed
    QList<Voice> m_voices;
    double m_currentTime = 0.0;
    bool m_isPlay = false;
    double m_level = 1.0;
    double m_bedLevel = 1.0; // the level of the main voice's bed in its scene
    double m_mainLevel = 1.0; // the main voice's own level in the mix
    QString m_mainName;
    QString m_nameOfImage;
    QString m_title; // the sound's title set up last, before translation
    QString m_mixTitle;
    QString m_artworkName; // the picture of the artwork published last
    std::optional<MediaItemArtwork> m_artwork;
};
