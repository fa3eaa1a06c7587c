// SPDX-License-Identifier: GPL-3.0-or-later
#include "objectcontext.h"

#include "historydatabase.h"
#include "historylog.h"

// Keeps one shared object for each row it has met and turns edits of those objects into a single
// set of changes for the database. A new entry waits in m_inserted without a key; when save()
// succeeds it moves to m_registered under the key of its row. Pending work is found by comparing
// an entry's values with its saved ones and by its deletion mark, so both are settled only after
// the database has accepted the changes. When a joint operation is undone, reloadFromStore()
// brings memory back in line with the file.
ObjectContext::ObjectContext(HistoryDatabase *database, QObject *parent)
    : QObject(parent), m_database(database)
{
}

ObjectContext::~ObjectContext()
{
    // Entries held elsewhere outlive the context; they must not point at it.
    for (const auto &object : std::as_const(m_inserted))
        detach(*object);
    for (const auto &object : std::as_const(m_registered))
        detach(*object);
}

QString ObjectContext::storePath() const
{
    return m_database->filePath();
}

bool ObjectContext::storeIsBusy() const
{
    return m_database->isBusy();
}

// Leaves the values alone, so whoever still holds the entry can read them. The caller must also
// take the entry out of its container, because save() reads the key of registered entries without
// testing it.
void ObjectContext::detach(Sounddd &object)
{
    object.m_context = nullptr;
    object.m_key.reset();
    object.m_deleted = false;
}

std::shared_ptr<Sounddd> ObjectContext::insertSounddd()
{
    auto object = std::make_shared<Sounddd>(Sounddd::Key{}, this, std::nullopt, Sounddd::Values{});
    m_inserted.append(object);
    return object;
}

void ObjectContext::deleteObject(const std::shared_ptr<Sounddd> &object)
{
    if (!object)
        return;
    if (object->m_context != this) {
        qCWarning(lcHistory) << "ignoring the deletion of an entry that is not in this context";
        return;
    }
    if (!object->m_key) {
        m_inserted.removeOne(object);
        detach(*object);
        return;
    }
    // The entry stays registered with its key until a save succeeds, so a rollback can lift the
    // mark and a failed save can be tried again.
    object->m_deleted = true;
}

bool ObjectContext::hasChanges() const
{
    if (!m_inserted.isEmpty())
        return true;
    return std::any_of(m_registered.cbegin(), m_registered.cend(), [](const auto &object) { return object->hasChanges(); });
}

bool ObjectContext::save(StoreError *error)
{
    HistoryDatabase::Changes changes;
    QList<std::shared_ptr<Sounddd>> deleted;
    QList<std::shared_ptr<Sounddd>> updated;
    for (const auto &object : std::as_const(m_registered)) {
        // Deletion comes first: an entry both changed and deleted sends a delete and no update.
        if (object->m_deleted) {
            changes.deletes.append(*object->m_key);
            deleted.append(object);
        } else if (object->m_values != object->m_saved) {
            changes.updates.append({*object->m_key, object->m_values});
            updated.append(object);
        }
    }
    for (const auto &object : std::as_const(m_inserted))
        changes.inserts.append(object->m_values);
    if (changes.deletes.isEmpty() && changes.updates.isEmpty() && changes.inserts.isEmpty())
        return true;

    StoreError failure;
    // Noted before apply(), because a failure there can end the batch; afterwards the two cases
    // could not be told apart.
    const bool batched = m_database->inBatch();
    const auto keys = m_database->apply(changes, failure);
    if (!keys) {
        qCDebug(lcHistory) << "save failed:" << failure.description();
        if (error)
            *error = failure;
        // SQLite undid the batch, and with it saves this context counts as
        // done: take the file's content again.
        if (batched && !m_database->inBatch())
            reloadFromStore();
        return false;
    }
    for (const auto &object : std::as_const(deleted)) {
        // The key must be read before detach() clears it. The list `deleted` keeps the entry alive
        // once the hash has let go of it.
        m_registered.remove(*object->m_key);
        detach(*object);
    }
    for (const auto &object : std::as_const(updated))
        object->m_saved = object->m_values;
    // Keys are matched by position: keys->at(i) belongs to m_inserted.at(i), since the inserts
    // were gathered in that same order.
    for (qsizetype i = 0; i < m_inserted.size(); ++i) {
        const auto &object = m_inserted.at(i);
        object->m_key = keys->at(i);
        object->m_saved = object->m_values;
        m_registered.insert(keys->at(i), object);
    }
    m_inserted.clear();
    // Sent last, when keys, saved values and containers agree, because a directly connected
    // listing may fetch during the signal.
    emit objectsDidChange();
    return true;
}

void ObjectContext::rollback()
{
    bool discarded = !m_inserted.isEmpty();
    for (const auto &object : std::as_const(m_inserted))
        detach(*object);
    m_inserted.clear();
    for (const auto &object : std::as_const(m_registered)) {
        if (object->hasChanges()) {
            object->m_values = object->m_saved;
            object->m_deleted = false;
            discarded = true;
        }
    }
    if (discarded)
        emit objectsDidChange();
}

// Rows come from the file, so entries not yet saved are absent and those marked for deletion are
// still listed. The order follows the stored values too: an entry with an unsaved new date stays
// where its old date puts it.
std::optional<QList<std::shared_ptr<Sounddd>>> ObjectContext::fetchSounddd(const QString &sortKey, StoreError *error)
{
    StoreError failure;
    const auto rows = m_database->fetchAll(sortKey, failure);
    if (!rows) {
        qCWarning(lcHistory) << "cannot list the history:" << failure.description();
        if (error)
            *error = failure;
        return std::nullopt;
    }
    QList<std::shared_ptr<Sounddd>> objects;
    objects.reserve(rows->size());
    for (const HistoryDatabase::Row &row : *rows) {
        // Creates an empty slot for a row not met before, filled just below. A known row keeps its
        // object, so holders of the entry see the fresh values, unless it has pending changes,
        // which are not overwritten.
        auto &object = m_registered[row.key];
        if (!object)
            object = std::make_shared<Sounddd>(Sounddd::Key{}, this, row.key, row.values);
        else if (!object->hasChanges())
            object->m_values = object->m_saved = row.values;
        objects.append(object);
    }
    return objects;
}

// True does not mean that the saves inside `work` succeeded. Without a batch it is returned
// whatever they did, so `work` has to keep track of its own failures.
bool ObjectContext::performAtomically(const std::function<void()> &work, StoreError *error)
{
    StoreError failure;
    const bool batched = m_database->beginBatch(failure);
    if (!batched)
        qCDebug(lcHistory) << "saving step by step:" << failure.description();
    work();
    if (batched && !m_database->endBatch(failure)) {
        qCWarning(lcHistory) << "the operation could not be stored:" << failure.description();
        if (error)
            *error = failure;
        reloadFromStore();
        return false;
    }
    return true;
}

void ObjectContext::reloadFromStore()
{
    for (const auto &object : std::as_const(m_inserted))
        detach(*object);
    m_inserted.clear();
    StoreError error;
    const auto rows = m_database->fetchAll(QStringLiteral("date"), error);
    // If the file cannot be read, the unsaved entries are already gone while the registered ones
    // keep what they had; listings are told all the same.
    if (!rows) {
        qCWarning(lcHistory) << "cannot read the history back:" << error.description();
        emit objectsDidChange();
        return;
    }
    QHash<qint64, Sounddd::Values> stored;
    for (const HistoryDatabase::Row &row : *rows)
        stored.insert(row.key, row.values);
    // An entry saved under key 12 inside an undone batch finds no row 12 and leaves the context.
    // One deleted in that batch is no longer registered, so the next fetch makes a new object for
    // its row.
    for (auto it = m_registered.begin(); it != m_registered.end();) {
        Sounddd &object = **it;
        const auto found = stored.constFind(it.key());
        if (found == stored.cend()) {
            // Detached before the erase, which may drop the last reference and destroy the entry.
            detach(object);
            it = m_registered.erase(it);
        } else {
            object.m_values = object.m_saved = *found;
            object.m_deleted = false;
            ++it;
        }
    }
    emit objectsDidChange();
}
