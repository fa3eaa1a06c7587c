// SPDX-License-Identifier: GPL-3.0-or-later
#include "console.h"

#include <cstdio>

namespace hv {

// Writes a line as UTF-8 bytes with an explicit length, and formats doubles so they stay
// recognisable as such.
void consoleLine(const QString &line)
{
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QString consoleDouble(double value)
{
    QString text = QString::number(value, 'g', 15);
    // 12 comes out as "12" and becomes "12.0"; "1e+20" stays as it is.
    if (!text.contains(u'.') && !text.contains(u'e') && !text.contains(u"inf") && !text.contains(u"nan"))
        text += QStringLiteral(".0");
    return text;
}

} // namespace hv
