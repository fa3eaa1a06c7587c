// SPDX-License-Identifier: GPL-3.0-or-later
#include "medialog.h"

// Defines the media log category; its debug messages are off by default.
Q_LOGGING_CATEGORY(lcMedia, "hushvale.media", QtInfoMsg)
