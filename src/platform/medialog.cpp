/*
 * Defines the hushvale.media category, whose debug messages stay off until a logging rule enables
 * them.
 */
#include "medialog.h"

Q_LOGGING_CATEGORY(lcMedia, "hushvale.media", QtInfoMsg)
