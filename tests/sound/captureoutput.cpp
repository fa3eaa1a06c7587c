/*
 * Plays sound for tests only on demand: an output made by the factory pulls frames from its cursor
 * and appends them to the device's one buffer, which so spans all outputs. The device forwards
 * play and failure to the newest output, through a pointer that clears itself when that output is
 * destroyed. Outputs hold the bare device, so it must outlive them.
 */
#include "captureoutput.h"

#include "sound/playbackcursor.h"

#include <QTest>

AudioOutputFactory CaptureDevice::factory()
{
    return [this](const PcmFormat &format) {
        ++m_outputsMade;
        auto output = std::make_unique<CaptureOutput>(this, format);
        m_current = output.get();
        return output;
    };
}

qint64 CaptureDevice::play(qint64 frames)
{
    return m_current ? m_current->play(frames) : 0;
}

bool CaptureDevice::playFrames(qint64 frames)
{
    // Kept outside the lambda so that progress survives a retry: 4410 frames go as four reads of
    // 997 and one of 422.
    qint64 played = 0;
    return QTest::qWaitFor([&] {
        // Odd-sized pieces, so that a wrap falls in the middle of a read.
        qint64 got = 0;
        while (played < frames && (got = play(qMin<qint64>(frames - played, 997))) > 0)
            played += got;
        return played == frames;
    });
}

bool CaptureDevice::playToTheEnd()
{
    return QTest::qWaitFor([&] {
        // A read of 0 may only mean that the decoder is behind, so the end is judged by the output
        // having stopped.
        while (play(997) > 0) {
        }
        return !hasRunningOutput();
    });
}

void CaptureDevice::fail()
{
    if (m_current)
        m_current->fail();
}

bool CaptureDevice::hasRunningOutput() const
{
    return m_current && m_current->running();
}

CaptureOutput::CaptureOutput(CaptureDevice *device, const PcmFormat &format)
    : m_device(device)
    , m_format(format)
{
}

bool CaptureOutput::start(PlaybackCursor *cursor)
{
    m_cursor = cursor;
    m_played = 0;
    return true;
}

void CaptureOutput::stop()
{
    m_cursor = nullptr;
}

void CaptureOutput::fadeOut()
{
    // Reads exactly what is played: the next frame read is the next heard.
    if (m_cursor)
        m_cursor->fadeOut();
}

qint64 CaptureOutput::play(qint64 frames)
{
    if (!m_cursor)
        return 0;
    QByteArray chunk(frames * m_format.bytesPerFrame(), Qt::Uninitialized);
    const qint64 got = m_cursor->read(chunk.data(), frames);
    m_device->m_captured.append(chunk.constData(), got * m_format.bytesPerFrame());
    m_played += got;
    // Stopped before the signal, so directly connected slots already see running() false.
    if (m_cursor->atEnd()) {
        stop();
        emit drained();
    }
    return got;
}

void CaptureOutput::fail()
{
    stop();
    emit failed();
}
