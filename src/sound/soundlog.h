#pragma once

#include <QLoggingCategory>

// Debug log of the playback engine: decoding, outputs, player state.
Q_DECLARE_LOGGING_CATEGORY(lcSound)
