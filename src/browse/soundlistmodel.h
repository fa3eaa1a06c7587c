// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cataloguerole.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

// A flat list of catalogue entries (Home's suggestions).
class SoundListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by a screen")

public:
    // The model keeps its own list, so the one passed in need not outlive it.
    explicit SoundListModel(const QList<SoundsInfo> &entries, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    // Set by the constructor and changed by no method, which is why the model emits no insert,
    // remove or dataChanged signals.
    QList<SoundsInfo> m_entries;
};
