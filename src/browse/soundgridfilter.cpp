// SPDX-License-Identifier: GPL-3.0-or-later
#include "soundgridfilter.h"

#include "cataloguerole.h"

#include <QCoreApplication>

namespace {

// Lower-cased, then composed, so that a precomposed accented letter and the
// same letter followed by its combining mark become one and the same.
QString searchKey(const QString &text)
{
    return text.toLower().normalized(QString::NormalizationForm_C);
}

} // namespace

bool nameMatchesQuery(const QString &name, const QString &query)
{
    return query.isEmpty() || searchKey(name).contains(searchKey(query));
}

SoundGridFilter::SoundGridFilter(QAbstractItemModel *grid, QObject *parent)
    : QSortFilterProxyModel(parent)
{
    setSourceModel(grid);
}

void SoundGridFilter::setQuery(const QString &query)
{
    if (m_query == query)
        return;
    m_query = query;
    // Cards come and go one by one; rows are never touched.
    invalidateFilter();
}

bool SoundGridFilter::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (!sourceParent.isValid())
        return true; // a row of the grid
    const QModelIndex card = sourceModel()->index(sourceRow, 0, sourceParent);
    // A sound is found by its name as shown, in the user's language, and by
    // its English one.
    const QString name = card.data(NameRole).toString();
    return nameMatchesQuery(name, m_query)
        || nameMatchesQuery(QCoreApplication::translate("Sounds", name.toUtf8().constData()), m_query);
}
