// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bedshuffle.h"
#include "decodeworker.h"
#include "pcmformat.h"

#include <QByteArray>

#include <atomic>
#include <chrono>
#include <limits>
#include <memory>
#include <vector>

class Mp3Stream;

// One run of a sound, decoded while it plays: the decoding thread decodes
// from the compressed bytes into a ring a little ahead of the reader, looping
// back to the first sample at the end of the sound (sample-exact), and the
// reader (an output's thread) takes frames out without ever locking,
// allocating or waiting. Frames are counted from the start of the run: a
// run that starts at frame S of a sound of L frames plays S, S+1, …, L-1,
// 0, 1, … The ring holds only what lies ahead: a reader that goes back (an
// output that drops what it had queued) has the worker decode again from
// there, which gives the same frames, and finds nothing until the first
// piece of them is in. Only the reader reads, rewinds and
// skips; the loops left may be set from any thread.
// One thread decodes for every run in the program (DecodeWorker).
class DecodeStream : private WorkerJob
{
public:
    // How far the worker decodes ahead of a reader that is a sound server's
    // stream, which takes two seconds at a time.
    static constexpr int AheadMs = 2250;

    // `encoded` must open as MP3 audio of `format` and `length` frames
    // (what Mp3Stream found). loopsLeft: how many more times to go back to
    // the start; negative: forever. With a shuffle, the run plays the bed's
    // stretches instead, from frame `shuffledFrom` of the bed's time; its
    // length is counted the same. The worker decodes aheadMs ahead.
    DecodeStream(QByteArray encoded, const PcmFormat &format, qint64 length, qint64 startFrame, int loopsLeft,
                 const BedShuffle &shuffle = {}, qint64 shuffledFrom = 0, int aheadMs = AheadMs);
    ~DecodeStream() override;
    DecodeStream(const DecodeStream &) = delete;
    DecodeStream &operator=(const DecodeStream &) = delete;

    PcmFormat format() const { return m_format; }

    // Reader: copies up to `frames` decoded frames and returns how many;
    // fewer while the worker is behind or at the end. A null destination
    // skips that many frames whether decoded or not (an output that plays
    // nothing); the worker then goes on from there.
    qint64 read(char *destination, qint64 frames);
    // Reader: reading goes on from that frame of the run, behind where it
    // stands: the worker decodes again from there.
    void rewindTo(qint64 runFrame);
    // Reader: frames decoded ahead of it, ready to read (none yet after
    // going back, until the worker has decoded from there).
    qint64 ready() const;
    // Reader: frames read (or skipped) in this run.
    qint64 readFrames() const { return m_read.load(std::memory_order_relaxed); }
    // True once every frame of the run has been read.
    bool atEnd() const;
    // How often reading went back to the start of the sound.
    int wraps() const;
    // How many more times to go back to the start, counted from where
    // reading stands; negative: forever.
    void setLoopsLeft(int loopsLeft);

    // How many runs are decoding now, in the whole program.
    static int running();

    // Makes the worker from now on take this long more per piece it
    // decodes: for tests of a decoder that falls behind.
    static void slowDownForTests(std::chrono::microseconds perPiece);

    // From now on a reader that finds less decoded than it asks for waits
    // for the worker instead of coming up short: for renders made faster
    // than real time, where no device is waiting and every frame must be
    // there. Playback to a device never waits.
    static void letReadersWait(bool wait);
    static bool readersWait();

private:
    // Worker: decodes one piece if there is room; false when there was none
    // (or the run is over).
    bool workPiece() override;
    // Worker: decodes what comes at frame `written` of the run, up to
    // `wanted` frames, into `out`; returns how many (at least one).
    qint64 decodeNext(qint16 *out, qint64 written, qint64 wanted);
    // Worker: `frames` frames of the sound from `from` on, wrapping.
    void decodeSound(qint16 *out, qint64 from, qint64 frames);
    void wakeWorker();
    qint64 endFrame() const { return m_end.load(std::memory_order_acquire); }

    const PcmFormat m_format;
    const int m_channels;
    const qint64 m_length;
    const qint64 m_start;
    // Mapped for the run alone: a short event costs what it decodes, not a
    // whole ring.
    FrameRing m_ring;
    const qint64 m_wakeFrames; // read since the last wake that wakes the worker
    QByteArray m_encoded;
    std::unique_ptr<Mp3Stream> m_decoder; // the worker's
    const BedShuffle m_shuffle;
    const qint64 m_shuffledFrom;
    BedShuffle::Stretch m_stretch{-1};  // worker: the stretch it decodes
    BedShuffle::Stretch m_before;       // worker: the one fading out
    // Worker: what m_before still plays under the fade from frame
    // m_fadingOutAt of it on, decoded in one go as the fade begins (one
    // seek to the new stretch, not two for every piece), let go at its end.
    std::vector<qint16> m_fadingOut;
    qint64 m_fadingOutOf = -1; // the stretch it belongs to
    qint64 m_fadingOutAt = 0;
    qint64 m_decoded = 0;               // worker: frames of the run decoded
    bool m_reported = false;            // worker: the fall behind was said

    std::atomic<qint64> m_written{0};  // worker: frames of the run in the ring
    std::atomic<qint64> m_read{0};     // reader: frames of the run read
    std::atomic<qint64> m_end{-1};     // the run's length; -1: without end
    // Reader: where it went back to, until the worker takes it up (-1:
    // nothing waiting); until then m_written is not the reader's to trust.
    std::atomic<qint64> m_rewoundTo{-1};
    std::atomic<quint32> m_rewinds{0};   // reader: how often it went back
    // Worker: the m_rewinds it filled the ring for; none at first.
    std::atomic<quint32> m_filledFor{std::numeric_limits<quint32>::max()};
    std::atomic<qint64> m_shortAt{-1};   // reader: where it last found less decoded than it wanted
    qint64 m_notifiedAt = 0;             // reader: where it stood at the last wake
    bool m_registered = false;         // the worker decodes for it
};
