// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

// Debug and warning lines of the listening history ("hushvale.history").
Q_DECLARE_LOGGING_CATEGORY(lcHistory)
