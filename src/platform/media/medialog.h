// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

// Debug log of the media stand-ins: audio session, remote commands,
// now-playing information and their MPRIS bridge.
Q_DECLARE_LOGGING_CATEGORY(lcMedia)
