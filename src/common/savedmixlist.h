// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/mix.h"

#include <QAbstractListModel>
#include <QList>

// The saved mixes as a list for the screens, in the shown order, one row
// per mix: its `name`, its main `sound` (whose picture stands for it) and
// all its `sounds`, the main one first. Rows come and go one by one when
// the list is read again.
class SavedMixList : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { NameRole = Qt::UserRole + 1, SoundRole, SoundsRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Mix> &mixes() const { return m_mixes; }
    // Takes the list as read: rows no longer there go, new ones come in at
    // their place, and a mix whose voices changed announces it.
    void setMixes(const QList<Mix> &mixes);

private:
    QList<Mix> m_mixes;
};
