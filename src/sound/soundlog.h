// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

// Debug log of the playback engine: decoding, outputs, player state.
Q_DECLARE_LOGGING_CATEGORY(lcSound)
