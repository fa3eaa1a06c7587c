// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Writes `bytes` to `filePath` whole or not at all: an existing file is
// replaced only once the new one is complete. False with `error` saying
// why (naming the file) when it cannot.
bool writeExportFile(const QString &filePath, const QByteArray &bytes, QString &error);
