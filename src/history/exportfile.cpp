// SPDX-License-Identifier: GPL-3.0-or-later
#include "exportfile.h"

#include <QFileInfo>
#include <QSaveFile>

bool writeExportFile(const QString &filePath, const QByteArray &bytes, QString &error)
{
    if (QFileInfo(filePath).isDir()) {
        error = QStringLiteral("%1 is a folder").arg(filePath);
        return false;
    }
    // Writes to a temporary file that commit() renames over the target.
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("cannot write %1: %2").arg(filePath, file.errorString());
        return false;
    }
    // A short write fails before commit() is reached, so the old file stays. The message is built
    // before cancelWriting() discards the new one.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        error = QStringLiteral("cannot write %1: %2").arg(filePath, file.errorString());
        file.cancelWriting();
        return false;
    }
    return true;
}
