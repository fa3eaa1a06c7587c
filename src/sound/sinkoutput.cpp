#include "sinkoutput.h"

#include "playbackcursor.h"
#include "soundlog.h"

#include <QAudioSink>
#include <QIODevice>

#include <cstring>
#include <utility>

namespace {
// A long server-side buffer means few wake-ups while a loop plays; pausing
// and seeking drop it, so it costs no responsiveness.
constexpr int BufferMs = 1000;
constexpr int StarvedRetryMs = 10;
constexpr int DrainCheckMs = 50;
} // namespace

// What the sink pulls from: the cursor's frames, then at the end enough
// silence to fill the server's prebuffer, so that a sound shorter than the
// buffer still starts.
class SinkOutput::Feed : public QIODevice
{
public:
    Feed(PlaybackCursor *cursor, qint64 paddingBytes, std::function<void()> reachedEnd)
        : m_cursor(cursor)
        , m_paddingLeft(paddingBytes)
        , m_reachedEnd(std::move(reachedEnd))
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return true; }
    bool atEnd() const override { return m_cursor->atEnd() && m_paddingLeft == 0; }
    qint64 framesRead() const { return m_framesRead; }
    bool cursorAtEnd() const { return m_cursor->atEnd(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const int frameBytes = m_cursor->bytesPerFrame();
        const qint64 frames = m_cursor->read(data, maxSize / frameBytes);
        m_framesRead += frames;
        qint64 bytes = frames * frameBytes;
        if (m_cursor->atEnd() && m_reachedEnd)
            std::exchange(m_reachedEnd, nullptr)();
        if (bytes == 0 && m_cursor->atEnd()) {
            bytes = qMin(maxSize / frameBytes * frameBytes, m_paddingLeft);
            std::memset(data, 0, static_cast<size_t>(bytes));
            m_paddingLeft -= bytes;
        } else if (bytes == 0) {
            // The decoder is behind: the sink stops asking until readyRead.
            QTimer::singleShot(StarvedRetryMs, this, [this] { emit readyRead(); });
        }
        return bytes;
    }

    qint64 writeData(const char *, qint64) override { return -1; }

private:
    PlaybackCursor *m_cursor;
    qint64 m_paddingLeft;
    std::function<void()> m_reachedEnd;
    qint64 m_framesRead = 0;
};

SinkOutput::SinkOutput(const QAudioDevice &device, const QAudioFormat &format, QObject *parent)
    : AudioOutput(parent)
    , m_device(device)
    , m_format(format)
{
    m_drainCheck.setInterval(DrainCheckMs);
    connect(&m_drainCheck, &QTimer::timeout, this, &SinkOutput::checkDrained);
}

SinkOutput::~SinkOutput()
{
    stop();
}

bool SinkOutput::start(PlaybackCursor *cursor)
{
    stop();
    const qint64 bufferBytes = qint64(m_format.bytesForDuration(BufferMs * 1000));
    m_sink = new QAudioSink(m_device, m_format);
    m_sink->setBufferSize(bufferBytes);
    // Until the cursor ends, nothing needs watching.
    m_feed = new Feed(cursor, bufferBytes, [this] { m_drainCheck.start(); });
    m_feed->setParent(m_sink);
    connect(m_sink, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
        if (state == QAudio::StoppedState && m_sink->error() != QAudio::NoError)
            lost();
    });
    m_playedWhenStopped = 0;
    m_clock.start();
    m_sink->start(m_feed);
    if (m_sink->state() == QAudio::StoppedState) {
        qCDebug(lcSound) << "audio output could not start, error" << m_sink->error();
        stop();
        return false;
    }
    return true;
}

void SinkOutput::stop()
{
    m_drainCheck.stop();
    if (!m_sink)
        return;
    m_playedWhenStopped = playedFrames();
    m_sink->disconnect(this);
    m_sink->stop();
    // Qt's sink runs the event loop in its destructor: let that happen later,
    // outside whatever called stop().
    m_sink->deleteLater();
    m_sink = nullptr;
    m_feed = nullptr;
}

qint64 SinkOutput::playedFrames() const
{
    if (!m_sink)
        return m_playedWhenStopped;
    const qint64 heard = m_sink->processedUSecs() * m_format.sampleRate() / 1000000;
    // The padding after the end is not part of the sound.
    return qMin(heard, m_feed->framesRead());
}

void SinkOutput::checkDrained()
{
    if (m_feed && m_feed->cursorAtEnd() && playedFrames() >= m_feed->framesRead()) {
        stop();
        emit drained();
    }
}

void SinkOutput::lost()
{
    // The server's own count is gone with the stream: the clock since start
    // is the best measure of what was heard.
    const qint64 byClock = m_clock.nsecsElapsed() * m_format.sampleRate() / 1000000000;
    const qint64 heard = qMin(byClock, m_feed->framesRead());
    qCWarning(lcSound) << "the sound server went away; error" << m_sink->error();
    stop();
    m_playedWhenStopped = heard;
    emit failed();
}
