// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "addressopener.h"

// The desktop's handlers as found by xdg-utils: `xdg-mime query default
// x-scheme-handler/<scheme>` (run with an argument list, off the UI thread's
// way) names the registered application, whose launcher entry must exist in
// the XDG data folders; QDesktopServices then starts it through xdg-open.
// QDesktopServices alone cannot tell: it reports success as soon as
// xdg-open starts, handler or not. Without xdg-mime, xdg-open is run
// directly and its status is the answer. Every program along the way gets
// the address as one argument, which Linux caps at 32 pages: a longer
// address is refused up front, as too long, not blamed on the handler.
class DesktopAddressOpener : public AddressOpener
{
    Q_OBJECT

public:
    using AddressOpener::AddressOpener;

    void open(const QUrl &address, QObject *context, Done done) override;

private:
    // Where the launcher entry `desktopId` lies in the XDG data folders;
    // empty when it is not installed.
    static QString installedEntry(const QString &desktopId);
    static AddressOutcome handOver(const QUrl &address, const QString &desktopId);
    // Without xdg-mime to ask: xdg-open's own status says whether it found
    // a handler.
    void openWithoutRegistry(const QUrl &address, const Done &finish);
};
