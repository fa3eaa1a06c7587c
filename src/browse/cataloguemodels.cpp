// SPDX-License-Identifier: GPL-3.0-or-later
#include "cataloguemodels.h"

namespace {

// Presents catalogue entries as Qt item models and reshapes them for the screens. The list and the
// grid both answer role lookups through entryData, and the grid stores an entry's row in the
// internal id of its index, so parent() can work without pointers. Two proxies sit on top of a
// source model: one hides cards by comparing their NameRole with the query, the other sorts by
// descending source row. The list and grid keep the entries given at construction and never change
// them, so they emit no change signals.
QVariant entryData(const SoundsInfo &entry, int role)
{
    switch (role) {
    case NameRole:
    case Qt::DisplayRole:
        return entry.name;
    case ImageRole:
        return entry.Image;
    case SubTitleRole:
        return entry.SubTitle;
    default:
        return {};
    }
}

QHash<int, QByteArray> entryRoles()
{
    return {{NameRole, "name"}, {ImageRole, "image"}, {SubTitleRole, "subtitle"}};
}

// Internal ids of the grid: 0 for a row, row + 1 for an entry of that row.
constexpr quintptr RowId = 0;

} // namespace

SoundListModel::SoundListModel(const QList<SoundsInfo> &entries, QObject *parent)
    : QAbstractListModel(parent)
    , m_entries(entries)
{
}

int SoundListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant SoundListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return entryData(m_entries.at(index.row()), role);
}

QHash<int, QByteArray> SoundListModel::roleNames() const
{
    return entryRoles();
}

SoundGridModel::SoundGridModel(const QList<SoundsRow> &rows, QObject *parent)
    : QAbstractItemModel(parent)
    , m_rows(rows)
{
}

QModelIndex SoundGridModel::index(int row, int column, const QModelIndex &parent) const
{
    // hasIndex() checks against rowCount(parent), which is 0 for an entry, so no third level can
    // be made and a valid parent below is a top-level row.
    if (!hasIndex(row, column, parent))
        return {};
    if (!parent.isValid())
        return createIndex(row, column, RowId);
    // Adding one keeps the entries of row 0 apart from RowId: they carry 1, those of row 2 carry
    // 3, and parent() subtracts the one again.
    return createIndex(row, column, quintptr(parent.row()) + 1);
}

QModelIndex SoundGridModel::parent(const QModelIndex &child) const
{
    if (!child.isValid() || child.internalId() == RowId)
        return {};
    return createIndex(int(child.internalId() - 1), 0, RowId);
}

int SoundGridModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return int(m_rows.size());
    if (parent.internalId() == RowId && parent.column() == 0)
        return int(m_rows.at(parent.row()).size());
    return 0;
}

int SoundGridModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant SoundGridModel::data(const QModelIndex &index, int role) const
{
    // A row has no data of its own. Let through, its id of 0 would become row -1 in the lookup
    // below.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || index.internalId() == RowId)
        return {};
    return entryData(m_rows.at(int(index.internalId() - 1)).at(index.row()), role);
}

QHash<int, QByteArray> SoundGridModel::roleNames() const
{
    return entryRoles();
}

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
    return nameMatchesQuery(card.data(NameRole).toString(), m_query);
}

ReversedModel::ReversedModel(QAbstractItemModel *source, QObject *parent)
    : QSortFilterProxyModel(parent)
{
    setSourceModel(source);
    setDynamicSortFilter(true);
    // The proxy keeps the source order until sort() names a column. Ascending leaves lessThan's
    // order as it is, and dynamic sorting places later rows by the same rule.
    sort(0, Qt::AscendingOrder);
}

bool ReversedModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    // The higher source row counts as the lesser, so three rows come out as 2, 1, 0.
    return left.row() > right.row();
}
