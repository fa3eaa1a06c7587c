// SPDX-License-Identifier: GPL-3.0-or-later
#include "decodeworker.h"

#include <cstring>
#include <new>

#include <linux/futex.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The worker sleeps in the kernel at once: std::atomic's wait first spins
// and yields, a handful of extra wake-ups each time, for a worker that is
// woken about once a second anyway. Waking never blocks the reader.
static_assert(sizeof(std::atomic<quint32>) == sizeof(quint32) && std::atomic<quint32>::is_always_lock_free);

void sleepWhile(std::atomic<quint32> &word, quint32 value)
{
    if (word.load(std::memory_order_acquire) == value)
        syscall(SYS_futex, reinterpret_cast<quint32 *>(&word), FUTEX_WAIT_PRIVATE, value, nullptr, nullptr, 0);
}

void wakeSleeper(std::atomic<quint32> &word)
{
    syscall(SYS_futex, reinterpret_cast<quint32 *>(&word), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
}

thread_local bool t_onWorker = false;

} // namespace

DecodeWorker &DecodeWorker::instance()
{
    static DecodeWorker worker;
    return worker;
}

DecodeWorker::~DecodeWorker()
{
    if (m_thread.joinable()) {
        m_thread.request_stop();
        wake();
        m_thread.join();
    }
}

void DecodeWorker::startWorkingOn(WorkerJob *job)
{
    std::lock_guard lock(m_mutex);
    m_jobs.push_back(job);
    ++m_changes;
    if (!m_thread.joinable())
        m_thread = std::jthread([this](std::stop_token stop) { runRounds(stop); });
    wake();
}

void DecodeWorker::stopWorkingOn(WorkerJob *job)
{
    std::unique_lock lock(m_mutex);
    std::erase(m_jobs, job);
    ++m_changes;
    m_done.wait(lock, [&] { return m_busy != job; });
}

void DecodeWorker::wake()
{
    m_wake.fetch_add(1, std::memory_order_release);
    wakeSleeper(m_wake);
}

bool DecodeWorker::onWorker()
{
    return t_onWorker;
}

void DecodeWorker::runRounds(std::stop_token stop)
{
    t_onWorker = true;
    while (!stop.stop_requested()) {
        const quint32 wake = m_wake.load(std::memory_order_acquire);
        bool worked = false;
        // A piece of each in turn: a run that needs much (one just started)
        // holds none of the others back. The list is held only to take the
        // next job, never while working, so a run made or let go on the
        // application's thread waits for nothing (held throughout, every
        // event that joined a mix blocked that thread piece after piece). A
        // job that leaves meanwhile moves the ones after it down and one may
        // be passed over: a list that changed during the round is gone
        // through again before the worker sleeps.
        quint64 changes = 0;
        for (size_t next = 0;; ++next) {
            WorkerJob *job = nullptr;
            {
                std::lock_guard lock(m_mutex);
                if (next == 0)
                    changes = m_changes;
                if (next < m_jobs.size())
                    job = m_jobs[next];
                else
                    worked |= m_changes != changes;
                m_busy = job;
            }
            m_done.notify_all(); // a stopWorkingOn() waiting for the job before
            if (!job)
                break;
            worked |= job->workPiece();
        }
        if (!worked)
            sleepWhile(m_wake, wake);
    }
}

FrameRing::FrameRing(qint64 frames, int channels)
    : m_frames(qMax<qint64>(frames, 1))
    , m_channels(channels)
    , m_bytes(size_t(m_frames) * size_t(qMax(channels, 1)) * sizeof(qint16))
{
    void *pages = mmap(nullptr, m_bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED)
        throw std::bad_alloc();
    m_samples = static_cast<qint16 *>(pages);
}

FrameRing::~FrameRing()
{
    munmap(m_samples, m_bytes);
}

void FrameRing::copyOut(qint64 frame, qint64 count, qint16 *destination) const
{
    // At most two pieces: up to the end of the ring, then from its start.
    const qint64 first = qMin(count, toEnd(frame));
    std::memcpy(destination, at(frame), size_t(first * m_channels) * sizeof(qint16));
    if (count > first)
        std::memcpy(destination + first * m_channels, m_samples, size_t((count - first) * m_channels) * sizeof(qint16));
}
