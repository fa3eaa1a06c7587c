// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cataloguerole.h"

#include <QAbstractItemModel>
#include <QtQml/qqmlregistration.h>

// A grid of catalogue entries as a two-level tree: the rows at the top,
// each row's one or two entries below it. Views lay out a row by setting
// their root index to it.
class SoundGridModel : public QAbstractItemModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by a screen")

public:
    explicit SoundGridModel(const QList<SoundsRow> &rows, QObject *parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<SoundsRow> m_rows;
};
