// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// How many of the memory pages under [data, data + size) this process has
// in its own page tables (/proc/self/pagemap's "present" bit): what counts
// in its resident memory, unlike the page cache, which is shared. -1 when
// the page map cannot be read.
qint64 presentPages(const void *data, qint64 size);
