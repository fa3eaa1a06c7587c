// SPDX-License-Identifier: GPL-3.0-or-later
#include "decodestream.h"

#include "mp3stream.h"
#include "soundlog.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <thread>

namespace {

// The worker decodes this much at a time.
constexpr qint64 PieceMs = 250;
// The worker is woken once this much room is free (a third of a shorter
// ring), so it runs once per request of a sound server's stream, not at
// every read; what is left ahead then (AheadMs less this) still covers the
// largest such request.
constexpr qint64 WakeMs = 750;

// A decoder that fell behind is told of again only after this long played
// without falling behind.
constexpr int QuietMs = 60000;

std::atomic<qint64> s_slowdownUs{0};
std::atomic<bool> s_readersWait{false};
std::atomic<int> s_running{0};

} // namespace

DecodeStream::DecodeStream(QByteArray encoded, const PcmFormat &format, qint64 length, qint64 startFrame,
                           int loopsLeft, const BedShuffle &shuffle, qint64 shuffledFrom, int aheadMs)
    : m_format(format)
    , m_channels(format.channelCount())
    , m_length(qMax<qint64>(length, 1))
    , m_start(std::clamp<qint64>(startFrame, 0, qMax<qint64>(length, 0)))
    , m_ring(format.framesIn(aheadMs), format.channelCount())
    , m_wakeFrames(qMin(format.framesIn(WakeMs), qMax<qint64>(1, m_ring.frames() / 3)))
    , m_encoded(std::move(encoded))
    , m_shuffle(shuffle)
    , m_shuffledFrom(shuffledFrom)
{
    setLoopsLeft(loopsLeft);
    QString error;
    m_decoder = Mp3Stream::open(m_encoded, &error);
    if (!m_decoder || m_decoder->format() != format) {
        qCWarning(lcSound) << "the sound cannot be decoded again:" << error;
        m_decoder.reset();
        m_end.store(0); // nothing to play
        return;
    }
    s_running.fetch_add(1);
    m_registered = true;
    DecodeWorker::instance().startWorkingOn(this);
}

int DecodeStream::running()
{
    return s_running.load();
}

DecodeStream::~DecodeStream()
{
    if (m_registered) {
        DecodeWorker::instance().stopWorkingOn(this);
        s_running.fetch_sub(1);
    }
}

void DecodeStream::slowDownForTests(std::chrono::microseconds perPiece)
{
    s_slowdownUs.store(perPiece.count());
}

void DecodeStream::letReadersWait(bool wait)
{
    s_readersWait.store(wait);
}

bool DecodeStream::readersWait()
{
    return s_readersWait.load(std::memory_order_relaxed);
}

void DecodeStream::wakeWorker()
{
    DecodeWorker::instance().wake();
}

void DecodeStream::setLoopsLeft(int loopsLeft)
{
    if (loopsLeft < 0) {
        m_end.store(-1, std::memory_order_release);
    } else {
        // The pass being read ends at the next multiple of the length.
        const qint64 inSound = m_start + m_read.load(std::memory_order_acquire);
        const qint64 passes = (inSound > 0 ? (inSound - 1) / m_length : 0) + 1 + loopsLeft;
        m_end.store(passes * m_length - m_start, std::memory_order_release);
    }
    wakeWorker();
}

int DecodeStream::wraps() const
{
    const qint64 read = m_read.load(std::memory_order_acquire);
    return read > 0 ? int((m_start + read - 1) / m_length) : 0;
}

bool DecodeStream::atEnd() const
{
    const qint64 end = endFrame();
    return end >= 0 && m_read.load(std::memory_order_relaxed) >= end;
}

qint64 DecodeStream::ready() const
{
    // A rewind the worker has not taken up yet: what the ring holds is what
    // lay ahead before it.
    if (m_rewoundTo.load(std::memory_order_acquire) >= 0)
        return 0;
    return qMax<qint64>(0, m_written.load(std::memory_order_acquire) - m_read.load(std::memory_order_relaxed));
}

qint64 DecodeStream::read(char *destination, qint64 frames)
{
    const qint64 from = m_read.load(std::memory_order_relaxed);
    const qint64 end = endFrame();
    qint64 count = qMax<qint64>(0, end >= 0 ? qMin(frames, end - from) : frames);
    if (destination) {
        // The worker itself (mixing ahead) never waits: it would wait for itself.
        if (s_readersWait.load(std::memory_order_relaxed) && !DecodeWorker::onWorker()) {
            // The worker decodes ahead up to a ring's room past `from`, so
            // this wait always ends.
            for (qint64 written = m_written.load(std::memory_order_acquire); ready() < qMin(count, m_ring.frames());
                 written = m_written.load(std::memory_order_acquire)) {
                wakeWorker();
                m_written.wait(written, std::memory_order_acquire);
            }
        }
        const qint64 decoded = ready();
        // Short while the worker fills the ring, at the start or after going
        // back, is not a fall behind.
        if (decoded < count) {
            if (m_filledFor.load(std::memory_order_acquire) == m_rewinds.load(std::memory_order_relaxed))
                m_shortAt.store(from + decoded, std::memory_order_relaxed);
            wakeWorker(); // whatever it is doing, this run wants more now
        }
        count = qMin(decoded, count);
        m_ring.copyOut(from, count, reinterpret_cast<qint16 *>(destination));
    }
    const qint64 to = from + count;
    m_read.store(to, std::memory_order_release);
    // Woken only once there is room worth filling, or when skipping past it.
    if (to - m_notifiedAt >= m_wakeFrames || !destination) {
        m_notifiedAt = to;
        wakeWorker();
    }
    return count;
}

void DecodeStream::rewindTo(qint64 runFrame)
{
    if (runFrame < 0 || runFrame >= m_read.load(std::memory_order_relaxed))
        return;
    // The ring holds nothing behind the reader: decoded again from there.
    // The count is published last: a worker that sees it sees the rest.
    m_read.store(runFrame, std::memory_order_relaxed);
    m_notifiedAt = runFrame;
    m_rewoundTo.store(runFrame, std::memory_order_relaxed);
    m_rewinds.fetch_add(1, std::memory_order_release);
    wakeWorker();
}

bool DecodeStream::workPiece()
{
    const quint32 rewinds = m_rewinds.load(std::memory_order_acquire);
    // Going back first: the piece decoded meanwhile (if any) lay ahead.
    for (qint64 back = m_rewoundTo.load(std::memory_order_acquire); back >= 0;) {
        m_decoded = back;
        m_written.store(back, std::memory_order_release);
        if (m_rewoundTo.compare_exchange_strong(back, -1, std::memory_order_acq_rel)) {
            m_written.notify_all();
            break;
        }
        // The reader went back again meanwhile: `back` is where to now.
    }
    const qint64 read = m_read.load(std::memory_order_acquire);
    if (read > m_decoded) {
        // The reader skipped ahead: go on from there.
        m_decoded = read;
        m_written.store(m_decoded, std::memory_order_release);
        m_written.notify_all();
    }
    // Said once; said again only after a good while without falling behind.
    const qint64 shortAt = m_shortAt.load(std::memory_order_relaxed);
    if (!m_reported && shortAt >= 0) {
        m_reported = true;
        qCWarning(lcSound) << "the decoder fell behind the output: that sound is silent until it catches up";
    } else if (m_reported && read - shortAt >= m_format.framesIn(QuietMs)) {
        m_reported = false;
    }
    const qint64 end = endFrame();
    const qint64 room = read + m_ring.frames() - m_decoded;
    // Decoded straight into the ring, up to its end at most (the next piece
    // goes on from its start).
    const qint64 piece = qMin(m_format.framesIn(PieceMs), m_ring.toEnd(m_decoded));
    const qint64 wanted = qMin(qMin(room, piece), end >= 0 ? end - m_decoded : piece);
    if (wanted <= 0) {
        // Full (or at the end) from where the reader last went back, unless
        // it has gone back again since this piece began.
        if (m_rewinds.load(std::memory_order_acquire) == rewinds)
            m_filledFor.store(rewinds, std::memory_order_release);
        return false;
    }
    // The reader is never in these slots: they hold frames a ring behind
    // the ones it may read, until they are published below.
    const qint64 got = decodeNext(m_ring.at(m_decoded), m_decoded, wanted);
    if (const qint64 slow = s_slowdownUs.load(std::memory_order_relaxed))
        std::this_thread::sleep_for(std::chrono::microseconds(slow));
    // A reader that skipped past these meanwhile finds them behind it; one
    // that went back meanwhile finds m_rewoundTo set and reads none of them.
    m_decoded += got;
    if (m_read.load(std::memory_order_acquire) <= m_decoded) {
        m_written.store(m_decoded, std::memory_order_release);
        m_written.notify_all(); // a reader that waits (letReadersWait)
    }
    return true;
}

void DecodeStream::decodeSound(qint16 *out, qint64 from, qint64 frames)
{
    while (frames > 0) {
        const qint64 inSound = from % m_length;
        if (m_decoder->position() != inSound)
            m_decoder->seek(inSound);
        const qint64 count = qMin(frames, m_length - inSound);
        const qint64 got = m_decoder->read(out, count);
        // A sound shorter than its announced length: silence to the end,
        // so every pass lasts the same.
        if (got < count)
            std::fill(out + got * m_channels, out + count * m_channels, qint16(0));
        if (inSound + count == m_length)
            m_decoder->seek(0);
        out += count * m_channels;
        from += count;
        frames -= count;
    }
}

qint64 DecodeStream::decodeNext(qint16 *out, qint64 written, qint64 wanted)
{
    if (m_shuffle.isNone()) {
        // A run goes past the end of the sound only by wrapping.
        const qint64 inSound = (m_start + written) % m_length;
        const qint64 count = qMin(wanted, m_length - inSound);
        decodeSound(out, inSound, count);
        return count;
    }
    const qint64 at = m_shuffledFrom + written;
    if (at < m_stretch.start || at >= m_stretch.start + m_stretch.frames || m_stretch.index < 0) {
        if (m_stretch.index >= 0 && at == m_stretch.start + m_stretch.frames) {
            m_before = m_stretch;
            m_stretch = m_shuffle.next(m_stretch);
        } else {
            m_stretch = m_shuffle.at(at, &m_before); // the first piece, or after a skip
        }
    }
    const qint64 into = at - m_stretch.start;
    const qint64 fade = m_shuffle.crossfadeFrames();
    if (m_stretch.index == 0 || into >= fade) {
        if (m_fadingOutOf >= 0) { // a skip out of a fade before its end
            std::vector<qint16>().swap(m_fadingOut);
            m_fadingOutOf = -1;
        }
        const qint64 count = qMin(wanted, m_stretch.frames - into);
        decodeSound(out, m_stretch.from + into, count);
        return count;
    }
    // The stretch before goes on under this one's start, each at equal
    // power, so the level holds through the join.
    const qint64 count = qMin(wanted, fade - into);
    const qint64 held = qint64(m_fadingOut.size()) / m_channels;
    if (m_fadingOutOf != m_before.index || into < m_fadingOutAt || into + count > m_fadingOutAt + held) {
        m_fadingOut.resize(size_t((fade - into) * m_channels));
        decodeSound(m_fadingOut.data(), m_before.from + m_before.frames + into, fade - into);
        m_fadingOutOf = m_before.index;
        m_fadingOutAt = into;
    }
    const qint16 *fadingOut = m_fadingOut.data() + (into - m_fadingOutAt) * m_channels;
    decodeSound(out, m_stretch.from + into, count);
    // The gains turn a quarter circle over the fade: each frame's pair is
    // the last one rotated by one step, not a sine and a cosine of its own.
    const double step = (M_PI / 2) / double(fade);
    const double stepSin = std::sin(step);
    const double stepCos = std::cos(step);
    const double first = (double(into) + 0.5) * step;
    double in = std::sin(first);
    double outGain = std::cos(first);
    for (qint64 f = 0; f < count; ++f) {
        for (int c = 0; c < m_channels; ++c) {
            const size_t i = size_t(f * m_channels + c);
            out[i] = toSample(out[i] * in + fadingOut[i] * outGain);
        }
        const double nextIn = in * stepCos + outGain * stepSin;
        outGain = outGain * stepCos - in * stepSin;
        in = nextIn;
    }
    if (into + count == fade) {
        std::vector<qint16>().swap(m_fadingOut);
        m_fadingOutOf = -1;
    }
    return count;
}
