// SPDX-License-Identifier: GPL-3.0-or-later
#include "sleepassistant.h"

#include "soundgridmodel.h"
#include "common/appservices.h"

sleepassistant::sleepassistant(QObject *parent)
    : CardBrowser(parent)
    , m_grid(new SoundGridModel(sleepCatalogue(), this))
{
}

sleepassistant::~sleepassistant() = default;

QAbstractItemModel *sleepassistant::soundArray() const
{
    return m_grid;
}
