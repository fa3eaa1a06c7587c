// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QThreadPool>

// The device's output volume, 0 to 1: the default PulseAudio/PipeWire sink's
// volume, which is what the shell's own volume slider moves. Without a sound
// server it falls back to the app's own output volume (said once on the
// console, the first time the volume is set). Every conversation with the server runs on a thread of its own,
// one after the other, so a server that does not answer never holds the
// caller: reads give the last value known at once and the server's answer
// follows as outputVolumeChanged.
class SystemVolume : public QObject
{
    Q_OBJECT

public:
    explicit SystemVolume(QObject *parent = nullptr);
    ~SystemVolume() override;

    // The last value known (read or set), and a fresh read in the background.
    float outputVolume();
    // Taken as the value known at once; written to the server in the background.
    void setOutputVolume(float volume);

    // True when the last answer came from a sound server.
    bool usesServer() const { return m_usesServer; }
    // The app's own volume, used while there is no server.
    float appVolume() const { return m_appVolume; }

signals:
    void appVolumeChanged(float volume);
    // The server told a volume other than the one known.
    void outputVolumeChanged(float volume);

private:
    void readDone(int generation, bool reached, float volume);
    void writeDone(bool reached, float volume);
    void noServer();

    QThreadPool m_server; // one thread: the conversations keep their order
    float m_known = 1.0f;
    int m_generation = 0; // a read answered after a later set is stale
    float m_appVolume = 1.0f;
    bool m_usesServer = false;
    bool m_saidNoServer = false;
};
