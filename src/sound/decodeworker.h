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

// Samples in pages mapped for their owner alone: only the pages written
// count, and all of them go back to the system with it, never left free in
// the heap.
class MappedSamples
{
public:
    explicit MappedSamples(size_t samples);
    ~MappedSamples();
    MappedSamples(const MappedSamples &) = delete;
    MappedSamples &operator=(const MappedSamples &) = delete;

    qint16 *data() const { return m_samples; }

private:
    size_t m_bytes;
    qint16 *m_samples;
};
