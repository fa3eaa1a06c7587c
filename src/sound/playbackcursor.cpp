#include "playbackcursor.h"

#include "decodedaudio.h"

PlaybackCursor::PlaybackCursor(std::shared_ptr<const DecodedAudio> audio, qint64 startFrame, int loopsLeft)
    : m_audio(std::move(audio))
    , m_frame(qMax<qint64>(startFrame, 0))
    , m_loopsLeft(loopsLeft < 0 ? -1 : loopsLeft)
{
}

qint64 PlaybackCursor::read(char *destination, qint64 maxFrames)
{
    std::lock_guard lock(m_mutex);
    const int frameBytes = m_audio->bytesPerFrame();
    qint64 total = 0;
    while (total < maxFrames && !m_ended) {
        const qint64 copied = m_audio->copy(m_frame, destination ? destination + total * frameBytes : nullptr,
                                            maxFrames - total);
        m_frame += copied;
        total += copied;
        if (total == maxFrames)
            break;
        if (!m_audio->isComplete() || m_frame < m_audio->frameCount())
            break; // the decoder has not got this far yet
        if (m_loopsLeft == 0 || m_audio->frameCount() == 0) {
            m_ended = true;
            break;
        }
        if (m_loopsLeft > 0)
            --m_loopsLeft;
        ++m_wraps;
        m_frame = 0;
    }
    return total;
}

bool PlaybackCursor::atEnd() const
{
    std::lock_guard lock(m_mutex);
    return m_ended;
}

int PlaybackCursor::wraps() const
{
    std::lock_guard lock(m_mutex);
    return m_wraps;
}

void PlaybackCursor::setLoopsLeft(int loopsLeft)
{
    std::lock_guard lock(m_mutex);
    m_loopsLeft = loopsLeft < 0 ? -1 : loopsLeft;
}

int PlaybackCursor::bytesPerFrame() const
{
    return m_audio->bytesPerFrame();
}

int PlaybackCursor::sampleRate() const
{
    return m_audio->format().sampleRate();
}
