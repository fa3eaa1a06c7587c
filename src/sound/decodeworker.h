// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

// Work the decoding thread does a piece at a time: a run decoding ahead of
// its reader, or a mix summing its runs ahead of its output.
class WorkerJob
{
public:
    virtual ~WorkerJob() = default;
    // One piece, if there is one to do; false when there was none.
    virtual bool workPiece() = 0;
};

// The one thread that works for every job in the program, a piece of each
// in turn: the runs of a mix are read together, so it wakes once for all
// of them. Jobs join and leave on the threads that make and destroy them,
// never a reader's; a job that leaves while the worker works on it waits
// for that piece, so none goes from under it.
class DecodeWorker
{
public:
    static DecodeWorker &instance();
    ~DecodeWorker();

    void startWorkingOn(WorkerJob *job);
    // Returns once the worker is done with the job, if it was working on it.
    void stopWorkingOn(WorkerJob *job);
    // Never blocks: a reader may call it.
    void wake();
    // Whether the caller is the worker's own thread.
    static bool onWorker();

private:
    DecodeWorker() = default;
    void runRounds(std::stop_token stop);

    std::mutex m_mutex;
    std::condition_variable m_done; // the worker let go of m_busy
    std::vector<WorkerJob *> m_jobs;
    WorkerJob *m_busy = nullptr; // the job being worked on
    quint64 m_changes = 0;       // jobs that joined or left
    std::atomic<quint32> m_wake{0};
    std::jthread m_thread;
};

// A ring of interleaved frames that one side writes ahead and the other
// reads, frame N of a stream in slot N modulo the ring's size. Its pages
// are mapped for their owner alone: only the pages written count, and all
// of them go back to the system with it, never left free in the heap.
class FrameRing
{
public:
    FrameRing(qint64 frames, int channels);
    ~FrameRing();
    FrameRing(const FrameRing &) = delete;
    FrameRing &operator=(const FrameRing &) = delete;

    qint64 frames() const { return m_frames; }
    // Where frame `frame` of the stream lies, and how many slots follow it
    // up to the ring's end.
    qint16 *at(qint64 frame) const { return m_samples + (frame % m_frames) * m_channels; }
    qint64 toEnd(qint64 frame) const { return m_frames - frame % m_frames; }
    // Copies `count` frames (a ring's worth at most) from frame `frame` on.
    void copyOut(qint64 frame, qint64 count, qint16 *destination) const;

private:
    const qint64 m_frames;
    const int m_channels;
    size_t m_bytes;
    qint16 *m_samples;
};
