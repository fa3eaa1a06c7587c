// SPDX-License-Identifier: GPL-3.0-or-later
#include "notificationlog.h"

// Starts at info level, so qCDebug lines need a logging rule to appear.
Q_LOGGING_CATEGORY(lcNotifications, "hushvale.notifications", QtInfoMsg)
