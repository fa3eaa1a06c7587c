// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Keeps a second copy of the app away from the same data while there is no
// session bus to meet on: a lock (flock) on a file beside the data, which the
// kernel lets go of when the holder ends, however it ends. Only a live
// process holding the lock keeps another copy out; what the file holds (an
// older copy's notes, another host's, nothing, garbage) does not matter. The
// holder writes its process number there, for people.
class DataLock
{
public:
    enum class State {
        Held,          // this process holds the lock while the object lives
        HeldByAnother, // a live process holds it
        Unusable,      // the file cannot be a lock (a folder, a link, unwritable): nothing guards the data
    };

    explicit DataLock(const QString &path);
    ~DataLock();
    DataLock(const DataLock &) = delete;
    DataLock &operator=(const DataLock &) = delete;

    State state() const { return m_state; }
    // Why the lock is unusable, for people.
    QString problem() const { return m_problem; }

private:
    int m_fd = -1;
    State m_state = State::Unusable;
    QString m_problem;
};
