// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheetflag.h"

void SheetFlag::setShown(bool value)
{
    // Setting the same value again emits nothing, so bindings stay quiet.
    if (m_shown == value)
        return;
    m_shown = value;
    emit shownChanged();
}
