// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace hv {

// Writes one line to standard output and flushes it at once: these are the
// app's diagnostic lines, and tests and users read them as they happen.
void consoleLine(const QString &line);

// Doubles printed the way the console lines expect ("12.5", "0.0").
QString consoleDouble(double value);

// Booleans as "true"/"false".
inline QString consoleBool(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

} // namespace hv
