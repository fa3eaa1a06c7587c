// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Gives the heap's free pages back to the system a moment from now (once
// whatever is being destroyed now is gone). The C library keeps freed memory
// for reuse: after screens were built and destroyed many times the heap
// holds megabytes of free pages that the process would otherwise keep.
// Calls made before it ran are one.
void trimHeapSoon();
