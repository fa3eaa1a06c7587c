// SPDX-License-Identifier: GPL-3.0-or-later
#include "residentpages.h"

#include <fcntl.h>
#include <unistd.h>

// Counts the pages overlapped by the range that are in RAM, from the kernel's pagemap; -1 if that
// cannot be opened or fully read.
qint64 presentPages(const void *data, qint64 size)
{
    const auto page = quintptr(sysconf(_SC_PAGESIZE));
    const quintptr first = quintptr(data) / page;
    // Inclusive: with 4096-byte pages, 2 bytes at address 4095 touch pages 0 and 1.
    const quintptr last = (quintptr(data) + quintptr(size) - 1) / page;
    const int fd = ::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    qint64 present = 0;
    for (quintptr p = first; p <= last; ++p) {
        quint64 entry = 0;
        if (::pread(fd, &entry, sizeof entry, off_t(p * sizeof entry)) != sizeof entry) {
            present = -1;
            break;
        }
        // Bit 63 marks a page present; a swapped-out one adds 0.
        present += (entry >> 63) & 1;
    }
    ::close(fd);
    return present;
}
