// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardselection.h"

#include "soundchoice.h"

CardSelection::CardSelection(QObject *parent)
    : QObject(parent)
{
}

void CardSelection::setChoice(SoundChoice *choice)
{
    if (m_choice == choice)
        return;
    if (m_choice)
        disconnect(m_choice, nullptr, this, nullptr);
    m_choice = choice;
    if (m_choice)
        connect(m_choice, &SoundChoice::imageNameChanged, this, &CardSelection::imageNameChanged);
    emit imageNameChanged();
}

void CardSelection::setEntry(const SoundsInfo &entry)
{
    m_entry = entry;
    emit entryChanged();
}

void CardSelection::setIsCoreData(bool value)
{
    if (m_isCoreData == value)
        return;
    m_isCoreData = value;
    emit isCoreDataChanged();
}

void CardSelection::setFromSearch(bool value)
{
    if (m_fromSearch == value)
        return;
    m_fromSearch = value;
    emit fromSearchChanged();
}

void CardSelection::setPresented(bool value)
{
    if (m_presented == value)
        return;
    m_presented = value;
    emit presentedChanged();
}

QString CardSelection::imageName() const
{
    return m_choice ? m_choice->imageName() : QString();
}

void CardSelection::setImageName(const QString &value)
{
    if (m_choice)
        m_choice->setImageName(value);
}
