// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <memory>
#include <optional>

class ObjectContext;

// One listening-history entry. Every attribute may be absent (std::nullopt),
// which is distinct from an empty text. Entries belong to the ObjectContext
// that created or fetched them; setting an attribute is a pending change of
// that context until it is saved or rolled back.
class Sounddd
{
public:
    struct Values
    {
        std::optional<QDateTime> date;
        std::optional<QUuid> id;
        std::optional<QString> imageName;
        std::optional<QString> name;
        std::optional<QString> subtitle;
        std::optional<QString> url;

        friend bool operator==(const Values &, const Values &) = default;
    };

    // Stored attribute names, which are also the keys a listing can sort by.
    static const QStringList &attributeNames();

    const std::optional<QDateTime> &date() const { return m_values.date; }
    void setDate(const std::optional<QDateTime> &value) { m_values.date = value; }
    const std::optional<QUuid> &id() const { return m_values.id; }
    void setId(const std::optional<QUuid> &value) { m_values.id = value; }
    const std::optional<QString> &imageName() const { return m_values.imageName; }
    void setImageName(const std::optional<QString> &value) { m_values.imageName = value; }
    const std::optional<QString> &name() const { return m_values.name; }
    void setName(const std::optional<QString> &value) { m_values.name = value; }
    const std::optional<QString> &subtitle() const { return m_values.subtitle; }
    void setSubtitle(const std::optional<QString> &value) { m_values.subtitle = value; }
    const std::optional<QString> &url() const { return m_values.url; }
    void setUrl(const std::optional<QString> &value) { m_values.url = value; }

    const Values &values() const { return m_values; }

    // The context this entry belongs to; null once the entry has been
    // discarded (its insertion rolled back, its deletion saved, or its
    // context destroyed). Changes to a discarded entry are never stored.
    ObjectContext *context() const { return m_context; }
    // Created in the context and not saved yet.
    bool isInserted() const { return m_context && !m_key; }
    // Marked for deletion at the next save.
    bool isDeleted() const { return m_deleted; }
    // Has anything to write at the next save.
    bool hasChanges() const { return m_context && (!m_key || m_deleted || m_values != m_saved); }

private:
    friend class ObjectContext;
    class Key
    {
        friend class ObjectContext;
        Key() = default;
    };

public:
    // Only an ObjectContext makes entries (the tag type is private to it).
    Sounddd(Key, ObjectContext *context, std::optional<qint64> key, const Values &saved)
        : m_context(context), m_key(key), m_values(saved), m_saved(saved) {}

private:
    ObjectContext *m_context;
    std::optional<qint64> m_key; // row in the store, once saved
    Values m_values;             // as the app sees them now
    Values m_saved;              // as of the last successful save
    bool m_deleted = false;
};
