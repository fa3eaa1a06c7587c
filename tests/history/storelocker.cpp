// SPDX-License-Identifier: GPL-3.0-or-later
// Another process holding a history store's lock, for the process and
// end-to-end tests:
//   storelocker <file> writers|everyone
// takes the lock (everyone: readers are kept out too), prints "held", and
// lets go when its standard input ends. Status 1 when the lock cannot be
// taken, 2 for a wrong call.
#include "writelock.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() != 2 || (args.at(1) != u"writers" && args.at(1) != u"everyone")) {
        std::fputs("usage: storelocker <file> writers|everyone\n", stderr);
        return 2;
    }
    WriteLock lock(args.at(0), args.at(1) == u"everyone" ? WriteLock::Reach::Everyone : WriteLock::Reach::Writers);
    if (!lock.isHeld())
        return 1;
    std::puts("held");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}
