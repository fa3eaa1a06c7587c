// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/catalogue.h"

#include <QAbstractItemModel>
#include <QAbstractListModel>
#include <QSortFilterProxyModel>
#include <QtQml/qqmlregistration.h>

// The roles every catalogue model gives its cards: name, image, subtitle.
enum CatalogueRole {
    NameRole = Qt::UserRole + 1,
    ImageRole,
    SubTitleRole,
};

// A flat list of catalogue entries (Home's suggestions).
class SoundListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by a screen")

public:
    explicit SoundListModel(const QList<SoundsInfo> &entries, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<SoundsInfo> m_entries;
};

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
