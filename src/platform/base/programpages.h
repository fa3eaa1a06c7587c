// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// Files compiled into the program (the sounds) are read where the program's
// file is mapped. The pages read stay counted in the program's memory for as
// long as they are mapped, though the kernel can read them again from the
// file at any time; a player reading through a file it opened the usual way
// has them in the page cache instead. This gives back the pages of
// [data, data + size) and those the kernel maps along with them when one is
// read (its fault-around, 64 kB, which reaches into the neighbouring files
// and behind the place read), when they lie in the program's read-only
// image: read again from the file if touched once more. Anything else (the
// heap, a file read into memory) is left alone. Safe from any thread.
void releaseProgramPages(const void *data, qint64 size);
