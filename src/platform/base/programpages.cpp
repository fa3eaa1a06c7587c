// SPDX-License-Identifier: GPL-3.0-or-later
#include "programpages.h"

#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <utility>
#include <vector>

namespace {

using Range = std::pair<quintptr, quintptr>;

// The most the kernel maps around a page it reads in from a file (its
// fault_around_bytes, 64 kB by default), aligned to that size.
constexpr quintptr AroundBytes = 64 * 1024;

// The program's own segments that are mapped from its file and never
// written: a page there given back is read from the file again, unchanged.
const std::vector<Range> &readOnlyImage()
{
    static const std::vector<Range> ranges = [] {
        std::vector<Range> found;
        dl_iterate_phdr(
            [](dl_phdr_info *info, size_t, void *data) {
                auto *out = static_cast<std::vector<Range> *>(data);
                for (int i = 0; i < info->dlpi_phnum; ++i) {
                    const ElfW(Phdr) &header = info->dlpi_phdr[i];
                    if (header.p_type == PT_LOAD && !(header.p_flags & PF_W)) {
                        const quintptr begin = info->dlpi_addr + header.p_vaddr;
                        out->emplace_back(begin, begin + header.p_filesz);
                    }
                }
                return 1; // the first object is the program itself
            },
            &found);
        return found;
    }();
    return ranges;
}

} // namespace

void releaseProgramPages(const void *data, qint64 size)
{
    if (!data || size <= 0)
        return;
    static const quintptr page = quintptr(sysconf(_SC_PAGESIZE));
    const quintptr around = qMax(AroundBytes, page);
    const quintptr from = quintptr(data);
    const quintptr to = from + quintptr(size);
    for (const auto &[begin, end] : readOnlyImage()) {
        if (from < begin || to > end)
            continue;
        // Within the segment's whole pages only: its first and last may
        // share a page with what lies beside it.
        const quintptr first = qMax(from & ~(around - 1), (begin + page - 1) & ~(page - 1));
        const quintptr last = qMin((to + around - 1) & ~(around - 1), end & ~(page - 1));
        if (last > first)
            madvise(reinterpret_cast<void *>(first), last - first, MADV_DONTNEED);
        return;
    }
}
