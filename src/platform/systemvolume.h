#pragma once

#include <QObject>
#include <QString>

// The device's output volume, 0 to 1: the default PulseAudio/PipeWire sink's
// volume, which is what the shell's own volume slider moves. Without a sound
// server it falls back to the app's own output volume (said once on the console).
class SystemVolume : public QObject
{
    Q_OBJECT

public:
    explicit SystemVolume(QObject *parent = nullptr);

    float outputVolume();
    void setOutputVolume(float volume);

    // True when the last read or write reached a sound server.
    bool usesServer() const { return m_usesServer; }
    // The app's own volume, used while there is no server.
    float appVolume() const { return m_appVolume; }

signals:
    void appVolumeChanged(float volume);

private:
    void noServer();

    float m_appVolume = 1.0f;
    bool m_usesServer = false;
    bool m_saidNoServer = false;
};
