// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

// Debug log of local notifications: the permission answer, scheduling,
// replacement and delivery.
Q_DECLARE_LOGGING_CATEGORY(lcNotifications)
