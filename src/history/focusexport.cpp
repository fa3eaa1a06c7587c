// SPDX-License-Identifier: GPL-3.0-or-later
#include "focusexport.h"

#include <QFileInfo>
#include <QSaveFile>

namespace {

// A field as CSV (RFC 4180) has it: quoted when it holds a separator, a
// quote or a line break, with its quotes doubled.
QByteArray field(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    if (!bytes.contains(',') && !bytes.contains('"') && !bytes.contains('\n') && !bytes.contains('\r'))
        return bytes;
    bytes.replace('"', "\"\"");
    return '"' + bytes + '"';
}

} // namespace

namespace FocusExport {

QByteArray csv(const QList<FocusPeriod> &periods)
{
    QByteArray out = "start_utc,seconds_counted,kind,completed,sound\r\n";
    for (const FocusPeriod &period : periods) {
        out += period.start.toUTC().toString(Qt::ISODate).toLatin1();
        out += ',' + QByteArray::number(period.countedSeconds);
        out += ',' + FocusPeriod::kindName(period.kind).toLatin1();
        out += period.completed ? ",yes," : ",no,";
        out += field(period.sound);
        out += "\r\n";
    }
    return out;
}

bool write(const QString &filePath, const QList<FocusPeriod> &periods, QString &error)
{
    if (QFileInfo(filePath).isDir()) {
        error = QStringLiteral("%1 is a folder").arg(filePath);
        return false;
    }
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("cannot write %1: %2").arg(filePath, file.errorString());
        return false;
    }
    const QByteArray bytes = csv(periods);
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        error = QStringLiteral("cannot write %1: %2").arg(filePath, file.errorString());
        file.cancelWriting();
        return false;
    }
    return true;
}

} // namespace FocusExport
