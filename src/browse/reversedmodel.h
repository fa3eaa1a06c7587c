// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSortFilterProxyModel>

// Any list model upside down, following it row by row (Home shows the
// history listing, oldest first, newest first).
class ReversedModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit ReversedModel(QAbstractItemModel *source, QObject *parent = nullptr);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};
