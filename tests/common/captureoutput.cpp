// SPDX-License-Identifier: GPL-3.0-or-later
#include "captureoutput.h"

#include "sound/mp3stream.h"
#include "sound/playbackcursor.h"

#include <QFile>

#include <QTest>

#include <algorithm>
#include <vector>

// A file that cannot be opened and one that is not accepted as MP3 both give an empty array, and
// `format` is then left untouched.
QByteArray decodeWhole(const QString &path, PcmFormat *format)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString error;
    const auto stream = Mp3Stream::open(file.readAll(), &error);
    if (!stream)
        return {};
    if (format)
        *format = stream->format();
    return stream->decodeAll();
}

AudioOutputFactory CaptureDevice::factory()
{
    // The function keeps a pointer to this device, so the device must outlive its use. The caller
    // owns each output; the newest is also the one fail() acts on.
    return [this](const PcmFormat &format) {
        ++m_outputsMade;
        m_bytesPerFrame = format.bytesPerFrame();
        auto output = std::make_unique<CaptureOutput>(format);
        m_current = output.get();
        m_outputs.append(output.get());
        return output;
    };
}

qint64 CaptureDevice::play(qint64 frames)
{
    m_outputs.removeIf([](const QPointer<CaptureOutput> &output) { return !output || !output->running(); });
    std::vector<int> mix;
    for (const QPointer<CaptureOutput> &output : std::as_const(m_outputs)) {
        const QByteArray chunk = output->play(frames);
        const auto *samples = reinterpret_cast<const qint16 *>(chunk.constData());
        const qsizetype count = chunk.size() / qsizetype(sizeof(qint16));
        // The mix grows to the longest chunk, so an output that gives fewer samples counts as
        // silence for the rest.
        if (qsizetype(mix.size()) < count)
            mix.resize(count, 0);
        for (qsizetype i = 0; i < count; ++i)
            mix[i] += samples[i];
    }
    // Zero means that no output gave any samples. Nothing is captured then, and the loops below
    // use it to stop.
    if (mix.empty())
        return 0;
    QByteArray mixed(qsizetype(mix.size() * sizeof(qint16)), Qt::Uninitialized);
    auto *out = reinterpret_cast<qint16 *>(mixed.data());
    // The sums are kept as int and limited only here: 30000 and 10000 add up to 40000 and are
    // stored as 32767, where 16-bit arithmetic would wrap to a negative sample.
    for (size_t i = 0; i < mix.size(); ++i)
        out[i] = qint16(qBound(-32768, mix[i], 32767));
    m_captured.append(mixed);
    return qint64(mixed.size()) / m_bytesPerFrame;
}

bool CaptureDevice::playFrames(qint64 frames)
{
    // Kept outside the lambda because qWaitFor() may call it several times, handling events in
    // between; each attempt continues from the frames already played.
    qint64 played = 0;
    return QTest::qWaitFor([&] {
        // Odd-sized pieces, so that a wrap falls in the middle of a read.
        qint64 got = 0;
        // For 2000 frames the requests are 997, 997 and 6 when each is met in full, so the total
        // never passes `frames`.
        while (played < frames && (got = play(qMin<qint64>(frames - played, 997))) > 0)
            played += got;
        return played == frames;
    });
}

bool CaptureDevice::playToTheEnd()
{
    // Having no samples is not enough: an output may still be running, so events are handled and
    // playing is tried again. The source must come to an end, since an endless one would hold the
    // inner loop.
    return QTest::qWaitFor([&] {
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
    return std::any_of(m_outputs.begin(), m_outputs.end(),
                       [](const QPointer<CaptureOutput> &output) { return output && output->running(); });
}

CaptureOutput::CaptureOutput(const PcmFormat &format)
    : m_format(format)
{
}

bool CaptureOutput::start(AudioSource *cursor)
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

QByteArray CaptureOutput::play(qint64 frames)
{
    if (!m_cursor)
        return {};
    QByteArray chunk(frames * m_format.bytesPerFrame(), Qt::Uninitialized);
    const qint64 got = m_cursor->read(chunk.data(), frames);
    // The buffer starts uninitialised and a read may fall short, so only the frames actually read
    // are kept.
    chunk.truncate(got * m_format.bytesPerFrame());
    m_played += got;
    // Stopped before the signal, so that a directly connected handler finds no cursor set and a
    // start() made from it is not undone here.
    if (m_cursor->atEnd()) {
        stop();
        emit drained();
    }
    return chunk;
}

void CaptureOutput::fail()
{
    stop();
    emit failed();
}
