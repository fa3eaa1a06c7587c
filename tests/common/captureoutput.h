// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/audiooutput.h"

#include <QByteArray>
#include <QList>
#include <QPointer>

class CaptureOutput;

// The whole sound of an MP3 file, decoded independently of any player: what
// a capture is compared with. Empty when the file cannot be decoded.
QByteArray decodeWhole(const QString &path, PcmFormat *format = nullptr);

// Stands in for the sound card in tests: keeps every frame the player's
// outputs deliver, across pauses and seeks, and plays only when the test
// says how many frames to play. Outputs that run at the same time (one
// ramping down while the next ramps up) are mixed, as a sound server does.
class CaptureDevice : public QObject
{
    Q_OBJECT

public:
    AudioOutputFactory factory();

    // Plays up to the given number of frames through every running output;
    // returns how many the longest gave.
    qint64 play(qint64 frames);
    // Plays exactly that many frames, waiting for the decoder thread where
    // it is behind; false when they did not come.
    bool playFrames(qint64 frames);
    // Plays until the output ends; false when it did not.
    bool playToTheEnd();
    // The device goes away under the current output.
    void fail();

    QByteArray captured() const { return m_captured; }
    int outputsMade() const { return m_outputsMade; }
    bool hasRunningOutput() const;

private:
    QByteArray m_captured;
    int m_bytesPerFrame = 4;
    QPointer<CaptureOutput> m_current;
    QList<QPointer<CaptureOutput>> m_outputs;
    int m_outputsMade = 0;
};

class CaptureOutput : public AudioOutput
{
    Q_OBJECT

public:
    explicit CaptureOutput(const PcmFormat &format);

    bool start(AudioSource *cursor) override;
    void stop() override;
    void fadeOut() override;
    qint64 playedFrames() const override { return m_played; }

    // Reads up to that many frames as the device plays them.
    QByteArray play(qint64 frames);
    bool running() const { return m_cursor != nullptr; }
    void fail();

private:
    PcmFormat m_format;
    AudioSource *m_cursor = nullptr;
    qint64 m_played = 0;
};
