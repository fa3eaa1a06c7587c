// SPDX-License-Identifier: GPL-3.0-or-later
#include "datalock.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

DataLock::DataLock(const QString &path)
{
    // Not through a link, and never waiting on what is not a file.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                          0600);
    if (fd < 0) {
        m_problem = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    struct stat status{};
    if (::fstat(fd, &status) < 0 || !S_ISREG(status.st_mode)) {
        m_problem = QStringLiteral("%1 is not a regular file").arg(path);
        ::close(fd);
        return;
    }
    int result;
    do
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    while (result < 0 && errno == EINTR);
    if (result < 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            m_state = State::HeldByAnother;
        else
            m_problem = QStringLiteral("%1 cannot be locked: %2").arg(path, QString::fromLocal8Bit(std::strerror(error)));
        return;
    }
    m_fd = fd;
    m_state = State::Held;
    const QByteArray note = QByteArray::number(qint64(::getpid())) + '\n';
    if (::ftruncate(fd, 0) == 0)
        (void)!::pwrite(fd, note.constData(), size_t(note.size()), 0);
}

DataLock::~DataLock()
{
    // The file stays: removing it would let a third copy lock a new file
    // while a second still holds this one.
    if (m_fd >= 0)
        ::close(m_fd);
}
