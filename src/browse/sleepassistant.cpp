// SPDX-License-Identifier: GPL-3.0-or-later
#include "sleepassistant.h"

#include "soundgridmodel.h"

// Wraps the sleep catalogue in a grid model that is made once, owned by the tab and handed out
// unfiltered.
sleepassistant::sleepassistant(AppServices *services, QObject *parent)
    : CardBrowser(services, parent)
    , m_grid(new SoundGridModel(sleepCatalogue(), this))
{
}

sleepassistant::~sleepassistant() = default;

QAbstractItemModel *sleepassistant::soundArray() const
{
    return m_grid;
}
