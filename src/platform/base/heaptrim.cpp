// SPDX-License-Identifier: GPL-3.0-or-later
#include "heaptrim.h"

#include <QCoreApplication>
#include <QTimer>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Long enough for deferred deletions and the JavaScript objects' release.
constexpr int TrimDelayMs = 1000;

bool pending = false;

} // namespace

void trimHeapSoon()
{
#ifdef __GLIBC__
    if (pending || !QCoreApplication::instance())
        return;
    pending = true;
    QTimer::singleShot(TrimDelayMs, QCoreApplication::instance(), [] {
        pending = false;
        malloc_trim(0);
    });
#endif
}
