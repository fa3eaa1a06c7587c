// SPDX-License-Identifier: GPL-3.0-or-later
#include "soundlistmodel.h"

// Serves a list of catalogue entries as flat rows, leaving role names and values to the functions
// it shares with SoundGridModel.
SoundListModel::SoundListModel(const QList<SoundsInfo> &entries, QObject *parent)
    : QAbstractListModel(parent)
    , m_entries(entries)
{
}

int SoundListModel::rowCount(const QModelIndex &parent) const
{
    // Nothing lies below an entry, so a valid parent has 0 rows.
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant SoundListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return catalogueEntryData(m_entries.at(index.row()), role);
}

QHash<int, QByteArray> SoundListModel::roleNames() const
{
    return catalogueRoleNames();
}
