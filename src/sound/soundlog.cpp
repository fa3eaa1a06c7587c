#include "soundlog.h"

Q_LOGGING_CATEGORY(lcSound, "hushvale.sound", QtInfoMsg)
