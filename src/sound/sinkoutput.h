#pragma once

#include "audiooutput.h"

#include <QAudioDevice>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

class QAudioSink;

// The output to the sound server through QAudioSink, which pulls from the
// cursor. A new SinkOutput (and sink) is made for every run of playback, so
// a server that went away and came back is used again at the next play.
class SinkOutput : public AudioOutput
{
    Q_OBJECT

public:
    SinkOutput(const QAudioDevice &device, const QAudioFormat &format, QObject *parent = nullptr);
    ~SinkOutput() override;

    bool start(PlaybackCursor *cursor) override;
    void stop() override;
    qint64 playedFrames() const override;

private:
    class Feed;

    void checkDrained();
    void lost();

    QAudioDevice m_device;
    QAudioFormat m_format;
    QPointer<QAudioSink> m_sink;
    Feed *m_feed = nullptr; // owned by the sink
    QElapsedTimer m_clock;
    qint64 m_playedWhenStopped = 0;
    QTimer m_drainCheck;
};
