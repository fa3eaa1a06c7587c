// SPDX-License-Identifier: GPL-3.0-or-later
#include "sounddd.h"

// Hands out the six attribute names, in alphabetical order, from one list built on the first call.
const QStringList &Sounddd::attributeNames()
{
    static const QStringList names = {
        QStringLiteral("date"), QStringLiteral("id"), QStringLiteral("imageName"),
        QStringLiteral("name"), QStringLiteral("subtitle"), QStringLiteral("url"),
    };
    return names;
}
