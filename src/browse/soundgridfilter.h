// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSortFilterProxyModel>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Whether a sound's name matches what is typed into Search. An empty query
// matches every name. Otherwise both are lower-cased with the full Unicode
// mapping (one letter may become several) and brought to the same normal
// form, so canonically equivalent spellings compare equal; the name must
// then contain the query as typed, spaces included.
bool nameMatchesQuery(const QString &name, const QString &query);

// A catalogue grid narrowed to the cards whose name matches a query. Every
// row stays where it is, empty when none of its cards match.
class SoundGridFilter : public QSortFilterProxyModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by a screen")

public:
    explicit SoundGridFilter(QAbstractItemModel *grid, QObject *parent = nullptr);

    QString query() const { return m_query; }
    void setQuery(const QString &query);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QString m_query;
};
