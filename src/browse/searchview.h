// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cardbrowser.h"

#include <QAbstractItemModel>

class SoundGridFilter;
class SoundGridModel;

// State of the Search tab: the whole catalogue, two to a row, narrowed to
// the cards whose name matches the query as it is typed. Its cards open the
// player with the search flag set.
class SearchView : public CardBrowser
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the root view")

    // The whole catalogue, unfiltered.
    Q_PROPERTY(QAbstractItemModel *ArrayOfSoundsInfoq READ arrayOfSoundsInfoq CONSTANT)
    // The same rows, each holding only its cards that match SearchTF.
    Q_PROPERTY(QAbstractItemModel *matching READ matching CONSTANT)
    Q_PROPERTY(QString SearchTF READ searchTF WRITE setSearchTF NOTIFY searchTFChanged)
    Q_PROPERTY(bool fromSearch READ fromSearch WRITE setFromSearch NOTIFY fromSearchChanged)

public:
    explicit SearchView(AppServices *services, QObject *parent = nullptr);
    ~SearchView() override;

    QAbstractItemModel *arrayOfSoundsInfoq() const;
    QAbstractItemModel *matching() const;
    QString searchTF() const;
    void setSearchTF(const QString &query);
    bool fromSearch() const;
    void setFromSearch(bool value);

signals:
    void searchTFChanged();
    void fromSearchChanged();

protected:
    void beforePresenting() override;

private:
    SoundGridModel *m_grid;
    SoundGridFilter *m_matching;
};
