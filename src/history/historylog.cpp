// SPDX-License-Identifier: GPL-3.0-or-later
#include "historylog.h"

// Debug lines are off unless QT_LOGGING_RULES="hushvale.history.debug=true".
Q_LOGGING_CATEGORY(lcHistory, "hushvale.history", QtInfoMsg)
