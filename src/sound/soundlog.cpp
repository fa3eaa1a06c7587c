// SPDX-License-Identifier: GPL-3.0-or-later
#include "soundlog.h"

// Debug messages of this category stay off unless logging rules enable them.
Q_LOGGING_CATEGORY(lcSound, "hushvale.sound", QtInfoMsg)
