// SPDX-License-Identifier: GPL-3.0-or-later
#include "soundchoice.h"

void SoundChoice::setImageName(const QString &value)
{
    // Null and empty names compare equal, so swapping them emits nothing.
    if (m_imageName == value)
        return;
    m_imageName = value;
    emit imageNameChanged();
}
