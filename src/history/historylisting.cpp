// SPDX-License-Identifier: GPL-3.0-or-later
#include "historylisting.h"

#include "historylog.h"
#include "objectcontext.h"

#include <QSet>

namespace {

// Keeps a list model in step with the entries a context stores. A change of context, sort key or
// filter, and the context's own change signal, all lead to refresh(), which fetches the sorted
// entries, filters them and passes them to replaceEntries(). That turns the difference into single
// row removals, moves and insertions. Entries are matched by pointer, so a row counts as staying
// only when the fetch returns the same object again.
QVariant optionalText(const std::optional<QString> &value)
{
    return value ? QVariant(*value) : QVariant();
}

} // namespace

HistoryListing::HistoryListing(QObject *parent)
    : QAbstractListModel(parent)
{
}

HistoryListing::HistoryListing(ObjectContext *context, const QString &sortKey, QObject *parent)
    : QAbstractListModel(parent)
{
    // Assigned directly rather than through setSortKey(), so that setContext() below makes the
    // only fetch, with the key already in place.
    m_sortKey = sortKey;
    setContext(context);
}

void HistoryListing::setContext(ObjectContext *context)
{
    if (m_context == context)
        return;
    // Also drops the destroyed handler; otherwise the old context's end would empty a listing that
    // already shows another one.
    if (m_context)
        disconnect(m_context, nullptr, this, nullptr);
    m_context = context;
    if (m_context) {
        connect(m_context, &ObjectContext::objectsDidChange, this, &HistoryListing::refresh);
        // The pointer is already null when this arrives.
        connect(m_context, &QObject::destroyed, this, [this] {
            replaceEntries({});
            emit contextChanged();
        });
    }
    refresh();
    emit contextChanged();
}

void HistoryListing::setSortKey(const QString &sortKey)
{
    if (m_sortKey == sortKey)
        return;
    m_sortKey = sortKey;
    // Refreshed before the signal, so handlers of sortKeyChanged find the rows already in the new
    // order.
    refresh();
    emit sortKeyChanged();
}

void HistoryListing::setFilter(const Filter &accept)
{
    // Functions cannot be compared, so every call fetches again, even with the same filter.
    m_accept = accept;
    refresh();
}

std::shared_ptr<Sounddd> HistoryListing::at(int index) const
{
    if (index < 0 || index >= m_entries.size())
        return nullptr;
    return m_entries.at(index);
}

QVariantMap HistoryListing::get(int index) const
{
    QVariantMap map;
    if (index < 0 || index >= m_entries.size())
        return map;
    const QHash<int, QByteArray> roles = roleNames();
    for (auto it = roles.cbegin(); it != roles.cend(); ++it)
        map.insert(QString::fromLatin1(it.value()), data(this->index(index), it.key()));
    return map;
}

int HistoryListing::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant HistoryListing::data(const QModelIndex &index, int role) const
{
    // Turns away stale, foreign and out-of-range indexes before at(), which requires a valid row.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Sounddd &entry = *m_entries.at(index.row());
    switch (role) {
    case NameRole:
        return optionalText(entry.name());
    case ImageNameRole:
        return optionalText(entry.imageName());
    case SubtitleRole:
        return optionalText(entry.subtitle());
    case IdRole:
        return entry.id() ? QVariant(entry.id()->toString(QUuid::WithoutBraces)) : QVariant();
    case DateRole:
        return entry.date() ? QVariant(*entry.date()) : QVariant();
    case UrlRole:
        return optionalText(entry.url());
    default:
        return {};
    }
}

QHash<int, QByteArray> HistoryListing::roleNames() const
{
    return {
        {NameRole, "name"},
        {ImageNameRole, "imageName"},
        {SubtitleRole, "subtitle"},
        {IdRole, "id"},
        {DateRole, "date"},
        {UrlRole, "url"},
    };
}

void HistoryListing::classBegin()
{
    // The flag starts out true, so listings made in C++ fetch at once; only those made by QML wait
    // for their properties.
    m_complete = false;
}

void HistoryListing::componentComplete()
{
    m_complete = true;
    refresh();
}

void HistoryListing::refresh()
{
    if (!m_complete)
        return;
    // Without a context the listing empties quietly; the warning is for a context paired with an
    // unusable key.
    if (!m_context || !Sounddd::attributeNames().contains(m_sortKey)) {
        if (m_context)
            qCWarning(lcHistory) << "a listing needs an attribute to sort by, not" << m_sortKey;
        replaceEntries({});
        return;
    }
    // A failed read keeps what is shown rather than blanking it.
    auto fetched = m_context->fetchSounddd(m_sortKey);
    if (!fetched)
        return;
    if (m_accept)
        fetched->removeIf([this](const std::shared_ptr<Sounddd> &entry) { return !m_accept(*entry); });
    replaceEntries(*fetched);
}

// Removes, then moves, then inserts, with `m_entries` matching the reported rows after each step.
// From A B C D to D A E C: B goes (A C D), D moves from 2 to 0 (D A C), E enters at 2. `next` must
// not hold an entry twice.
void HistoryListing::replaceEntries(const QList<std::shared_ptr<Sounddd>> &next)
{
    const int before = count();

    // Rows that left, last first so the indexes stay valid.
    QSet<const Sounddd *> staying;
    for (const auto &entry : next)
        staying.insert(entry.get());
    for (int row = count() - 1; row >= 0; --row) {
        if (!staying.contains(m_entries.at(row).get())) {
            beginRemoveRows({}, row, row);
            m_entries.removeAt(row);
            endRemoveRows();
        }
    }

    // Rows that stayed but changed place (a sort key changed) move one by one.
    QSet<const Sounddd *> present;
    for (const auto &entry : std::as_const(m_entries))
        present.insert(entry.get());
    QList<std::shared_ptr<Sounddd>> stayedInNewOrder;
    for (const auto &entry : next) {
        if (present.contains(entry.get()))
            stayedInNewOrder.append(entry);
    }
    for (int row = 0; row < stayedInNewOrder.size(); ++row) {
        if (m_entries.at(row) == stayedInNewOrder.at(row))
            continue;
        // Rows before `row` are settled and `row` itself differs, so the entry lies further down
        // and the move always goes upwards.
        const int from = int(m_entries.indexOf(stayedInNewOrder.at(row), row + 1));
        beginMoveRows({}, from, from, {}, row);
        m_entries.move(from, row);
        endMoveRows();
    }

    for (int row = 0; row < next.size(); ++row) {
        // What is left is `next` without its new entries, in the same order, so a mismatch here
        // means a new entry.
        if (row < m_entries.size() && m_entries.at(row) == next.at(row))
            continue;
        beginInsertRows({}, row, row);
        m_entries.insert(row, next.at(row));
        endInsertRows();
    }
    // Attributes of rows that stayed may have changed.
    if (!m_entries.isEmpty())
        emit dataChanged(index(0), index(count() - 1));
    // One entry replaced by another leaves the count as it was, and no signal is sent.
    if (count() != before)
        emit countChanged();
}
