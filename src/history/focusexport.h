// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "focusperiod.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The focus periods as CSV: a header, then one row per period with its
// start in UTC, the seconds counted, its kind (work, break, long break),
// whether it was completed (yes/no) and the sound last chosen.
namespace FocusExport {

QByteArray csv(const QList<FocusPeriod> &periods);

// Writes the CSV to `filePath` whole or not at all (an existing file is
// replaced only once the new one is complete). False with `error` saying
// why when it cannot.
bool write(const QString &filePath, const QList<FocusPeriod> &periods, QString &error);

} // namespace FocusExport
