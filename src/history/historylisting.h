// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "objectcontext.h"
#include "sounddd.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

// A live listing of every saved history entry of a context, ascending by one
// attribute (`sortKey`), ties in insertion order. It follows the context:
// after each successful save (or rollback) it fetches again and reports the
// rows that came, went or changed.
//
//   HistoryListing { context: persistence.viewContext; sortKey: "date" }
class HistoryListing : public QAbstractListModel, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)

    Q_PROPERTY(ObjectContext *context READ context WRITE setContext NOTIFY contextChanged)
    Q_PROPERTY(QString sortKey READ sortKey WRITE setSortKey NOTIFY sortKeyChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        ImageNameRole,
        SubtitleRole,
        IdRole,
        DateRole,
        UrlRole,
    };

    explicit HistoryListing(QObject *parent = nullptr);
    HistoryListing(ObjectContext *context, const QString &sortKey, QObject *parent = nullptr);

    ObjectContext *context() const { return m_context; }
    void setContext(ObjectContext *context);
    QString sortKey() const { return m_sortKey; }
    void setSortKey(const QString &sortKey);
    // Lists only the entries `accept` takes (null: all); entries change
    // their place in the listing as they come to be taken or not, row by row.
    using Filter = std::function<bool(const Sounddd &)>;
    void setFilter(const Filter &accept);

    int count() const { return int(m_entries.size()); }
    // The entry at `index`, or null outside 0..count-1.
    std::shared_ptr<Sounddd> at(int index) const;
    // A copy of the listing as it is now.
    QList<std::shared_ptr<Sounddd>> entries() const { return m_entries; }
    // The entry at `index` as {name, imageName, subtitle, id, date, url};
    // an absent attribute is undefined. Empty outside 0..count-1.
    Q_INVOKABLE QVariantMap get(int index) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void classBegin() override;
    void componentComplete() override;

signals:
    void contextChanged();
    void sortKeyChanged();
    void countChanged();

private:
    void refresh();
    void replaceEntries(const QList<std::shared_ptr<Sounddd>> &next);

    QPointer<ObjectContext> m_context;
    QString m_sortKey;
    Filter m_accept;
    QList<std::shared_ptr<Sounddd>> m_entries;
    bool m_complete = true;
};
