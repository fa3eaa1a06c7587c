// SPDX-License-Identifier: GPL-3.0-or-later
#include "appservices.h"

// Copies the pointers it is given and, in builds with assertions, stops at once if one of those
// tested is null.
AppServices::AppServices(const Parts &parts, QObject *parent)
    : QObject(parent)
    , m_parts(parts)
{
    Q_ASSERT(parts.preferences && parts.sound && parts.choice && parts.systemVolume && parts.deviceModel && parts.clock
             && parts.sleepTimer && parts.addressOpener && parts.applicationState && parts.mixes);
}
