#pragma once

#include "sound/audiooutput.h"

#include <QByteArray>
#include <QPointer>

class CaptureOutput;

// Stands in for the sound card in tests: keeps every frame the player's
// outputs deliver, across pauses and seeks, and plays only when the test
// says how many frames to play.
class CaptureDevice : public QObject
{
    Q_OBJECT

public:
    AudioOutputFactory factory();

    // Plays up to the given number of frames through the current output;
    // returns how many there were.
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
    friend class CaptureOutput;
    QByteArray m_captured;
    QPointer<CaptureOutput> m_current;
    int m_outputsMade = 0;
};

class CaptureOutput : public AudioOutput
{
    Q_OBJECT

public:
    CaptureOutput(CaptureDevice *device, const PcmFormat &format);

    bool start(PlaybackCursor *cursor) override;
    void stop() override;
    void fadeOut() override;
    qint64 playedFrames() const override { return m_played; }

    qint64 play(qint64 frames);
    bool running() const { return m_cursor != nullptr; }
    void fail();

private:
    CaptureDevice *m_device;
    PcmFormat m_format;
    PlaybackCursor *m_cursor = nullptr;
    qint64 m_played = 0;
};
