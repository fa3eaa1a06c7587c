// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardselection.h"

// Stores the shared state and announces its changes. The three flags signal only when the value
// differs, so a binding that writes the same value back ends there; setEntry() does not compare,
// and signals even when the same card is tapped again.
CardSelection::CardSelection(QObject *parent)
    : QObject(parent)
{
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
