// SPDX-License-Identifier: GPL-3.0-or-later
#include "focusexport.h"

#include "exportfile.h"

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
    return writeExportFile(filePath, csv(periods), error);
}

} // namespace FocusExport
