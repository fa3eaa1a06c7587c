// SPDX-License-Identifier: GPL-3.0-or-later
#include "reversedmodel.h"

// Turns a model upside down by an ascending sort whose row comparison is reversed, so source rows
// 0, 1, 2 come out as 2, 1, 0.
ReversedModel::ReversedModel(QAbstractItemModel *source, QObject *parent)
    : QSortFilterProxyModel(parent)
{
    setSourceModel(source);
    setDynamicSortFilter(true);
    sort(0, Qt::AscendingOrder);
}

bool ReversedModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    return left.row() > right.row();
}
