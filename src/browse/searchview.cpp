// SPDX-License-Identifier: GPL-3.0-or-later
#include "searchview.h"

#include "soundgridfilter.h"
#include "soundgridmodel.h"
#include "common/cardselection.h"

// Holds the search catalogue as a grid with a filter over it, and keeps the query in the filter
// alone, so there is no second copy to fall out of step. The search flag likewise lives in the
// CardSelection shared with the player screen, whose change signal is passed on;
// beforePresenting() raises it for cards opened here.
SearchView::SearchView(AppServices *services, QObject *parent)
    : CardBrowser(services, parent)
    , m_grid(new SoundGridModel(searchCatalogue(), this))
    , m_matching(new SoundGridFilter(m_grid, this))
{
    connect(selection(), &CardSelection::fromSearchChanged, this, &SearchView::fromSearchChanged);
}

SearchView::~SearchView() = default;

QAbstractItemModel *SearchView::arrayOfSoundsInfoq() const
{
    return m_grid;
}

QAbstractItemModel *SearchView::matching() const
{
    return m_matching;
}

QString SearchView::searchTF() const
{
    return m_matching->query();
}

void SearchView::setSearchTF(const QString &query)
{
    // The filter ignores an unchanged text by itself; this test keeps searchTFChanged from being
    // emitted for it.
    if (query == m_matching->query())
        return;
    m_matching->setQuery(query);
    emit searchTFChanged();
}

bool SearchView::fromSearch() const
{
    return selection()->fromSearch();
}

void SearchView::setFromSearch(bool value)
{
    selection()->setFromSearch(value);
}

void SearchView::beforePresenting()
{
    // The player opened from here says so; its panel clears it on play.
    selection()->setFromSearch(true);
}
