// SPDX-License-Identifier: GPL-3.0-or-later
#include "mprisrootadaptor.h"

#include <QGuiApplication>

// Reads the player's identity and desktop entry from QGuiApplication at each call, with a fixed
// name when the display name is empty.
MprisRootAdaptor::MprisRootAdaptor(QObject *parent)
    : QDBusAbstractAdaptor(parent)
{
}

QString MprisRootAdaptor::identity() const
{
    const QString name = QGuiApplication::applicationDisplayName();
    return name.isEmpty() ? QStringLiteral("Hushvale") : name;
}

QString MprisRootAdaptor::desktopEntry() const
{
    return QGuiApplication::desktopFileName();
}
