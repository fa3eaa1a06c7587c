#include "soundchoice.h"

void SoundChoice::setImageName(const QString &value)
{
    if (m_imageName == value)
        return;
    m_imageName = value;
    emit imageNameChanged();
}
