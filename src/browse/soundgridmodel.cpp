// SPDX-License-Identifier: GPL-3.0-or-later
#include "soundgridmodel.h"

namespace {

// Internal ids of the grid: 0 for a row, row + 1 for an entry of that row.
constexpr quintptr RowId = 0;

} // namespace

SoundGridModel::SoundGridModel(const QList<SoundsRow> &rows, QObject *parent)
    : QAbstractItemModel(parent)
    , m_rows(rows)
{
}

QModelIndex SoundGridModel::index(int row, int column, const QModelIndex &parent) const
{
    // hasIndex() checks against rowCount() and columnCount(), so a position out of range, or
    // anything below an entry, gives an invalid index.
    if (!hasIndex(row, column, parent))
        return {};
    if (!parent.isValid())
        return createIndex(row, column, RowId);
    // The id is the row's number plus one, because plain 0 would make entries of row 0 look like
    // rows. The second entry of row 3 has row 1 and id 4.
    return createIndex(row, column, quintptr(parent.row()) + 1);
}

QModelIndex SoundGridModel::parent(const QModelIndex &child) const
{
    if (!child.isValid() || child.internalId() == RowId)
        return {};
    // Undoes the numbering of index(): id 4 leads back to row 3. Column 0 and RowId must match
    // what index() gives for that row, or the two would not compare equal.
    return createIndex(int(child.internalId() - 1), 0, RowId);
}

int SoundGridModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return int(m_rows.size());
    if (parent.internalId() == RowId && parent.column() == 0)
        return int(m_rows.at(parent.row()).size());
    // Entries are leaves.
    return 0;
}

int SoundGridModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant SoundGridModel::data(const QModelIndex &index, int role) const
{
    // at() must not be given a bad position, so the index is checked first. Rows themselves hold
    // no data.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || index.internalId() == RowId)
        return {};
    return catalogueEntryData(m_rows.at(int(index.internalId() - 1)).at(index.row()), role);
}

QHash<int, QByteArray> SoundGridModel::roleNames() const
{
    return catalogueRoleNames();
}
