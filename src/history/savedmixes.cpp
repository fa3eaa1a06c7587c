// SPDX-License-Identifier: GPL-3.0-or-later
#include "savedmixes.h"

#include "historydatabase.h"

#include <QSet>

#include <algorithm>

namespace {

// Applies the rules for saved mixes on top of the database. Each change brings the names to their
// kept form, then opens one transaction, reads the stored mixes inside it and decides there
// whether to write. A broken rule returns false from the transaction and leaves its reason in a
// local refusal. If the transaction did not succeed and the refusal is still null, the store
// itself failed and its error is passed on instead. changed() is emitted only once the transaction
// has succeeded.
QSet<QString> namesOf(const QList<Mix> &mixes)
{
    QSet<QString> names;
    for (const Mix &mix : mixes)
        names.insert(mix.name);
    return names;
}

MixError nameTaken(const QString &name)
{
    return MixError(MixError::Kind::NameTaken, QStringLiteral("a mix named \"%1\" is saved already").arg(name));
}

MixError noSuchMix(const QString &name)
{
    return MixError(MixError::Kind::NoSuchMix, QStringLiteral("no mix named \"%1\" is saved").arg(name));
}

} // namespace

SavedMixes::SavedMixes(HistoryDatabase *database, QObject *parent)
    : QObject(parent)
    , m_database(database)
{
}

std::optional<QList<Mix>> SavedMixes::mixes(StoreError &error) const
{
    return m_database->mixes(error);
}

bool SavedMixes::contains(const QString &name, StoreError &error) const
{
    const std::optional<QList<Mix>> stored = m_database->mixes(error);
    if (!stored)
        return false;
    // The comparison below is exact, so the name asked for must first take the form that names are
    // stored in.
    const QString kept = Mix::keptName(name);
    return std::any_of(stored->cbegin(), stored->cend(), [&](const Mix &mix) { return mix.name == kept; });
}

bool SavedMixes::save(const Mix &mix, const QStringList &knownSounds, IfNameTaken ifTaken, MixError &error)
{
    // A list of one goes through the same checks and the same transaction; only the counts are
    // dropped.
    return saveAll({mix}, knownSounds, ifTaken, error).has_value();
}

std::optional<SavedMixes::Saved> SavedMixes::saveAll(const QList<Mix> &mixes, const QStringList &knownSounds,
                                                     IfNameTaken ifTaken, MixError &error)
{
    QList<Mix> kept;
    QSet<QString> names;
    for (const Mix &mix : mixes) {
        // The check runs on the kept form, so the name that passes is the very one compared and
        // written below.
        const Mix candidate{Mix::keptName(mix.name), mix.voices};
        if (MixError refused = candidate.check(knownSounds); !refused.isNull()) {
            error = refused;
            return std::nullopt;
        }
        // Duplicates must be caught here: the stored names are read once, before the writes, so a
        // new name given twice would count as two additions and be added twice.
        if (names.contains(candidate.name)) {
            error = MixError(MixError::Kind::NameTwice, QStringLiteral("two of the mixes are named \"%1\"").arg(candidate.name));
            return std::nullopt;
        }
        names.insert(candidate.name);
        kept.append(candidate);
    }

    // Read and written under one lock, so another process's change cannot
    // come between the checks and the writes.
    Saved saved;
    MixError refusal;
    StoreError storeError;
    const bool written = m_database->transaction([&](StoreError &failure) {
        const std::optional<QList<Mix>> stored = m_database->mixes(failure);
        if (!stored)
            return false;
        const QSet<QString> storedNames = namesOf(*stored);
        for (const Mix &mix : std::as_const(kept)) {
            if (!storedNames.contains(mix.name))
                ++saved.added;
            else if (ifTaken == IfNameTaken::Refuse) {
                refusal = nameTaken(mix.name);
                return false;
            }
        }
        // Past the loop, a mix that is not new has its name in the store: of five mixes with two
        // new ones, three are replacements.
        saved.replaced = int(kept.size()) - saved.added;
        // Replacements take up no further place, so a save made only of them passes even when the
        // store is full.
        if (saved.added > 0 && stored->size() + saved.added > Mix::MaxMixes) {
            refusal = MixError(MixError::Kind::TooManyMixes,
                               QStringLiteral("%1 mixes are saved and %2 would be added; at most %3 are kept")
                                   .arg(stored->size()).arg(saved.added).arg(Mix::MaxMixes));
            return false;
        }
        for (const Mix &mix : std::as_const(kept)) {
            // Looks at the names as they stood before the first write; the names in the list
            // differ from each other, so earlier writes here cannot change the choice.
            const bool done = storedNames.contains(mix.name) ? m_database->setMixVoices(mix.name, mix.voices, failure)
                                                             : m_database->addMix(mix, failure);
            if (!done)
                return false;
        }
        return true;
    }, storeError);
    if (!written) {
        error = refusal.isNull() ? MixError(storeError) : refusal;
        return std::nullopt;
    }
    // An empty list passes through with both counts at zero and changes nothing, so nobody is
    // told.
    if (!kept.isEmpty())
        emit changed();
    return saved;
}

bool SavedMixes::rename(const QString &name, const QString &newName, MixError &error)
{
    if (MixError refused = Mix::checkName(newName); !refused.isNull()) {
        error = refused;
        return false;
    }
    const QString from = Mix::keptName(name);
    const QString to = Mix::keptName(newName);
    bool renamed = false;
    MixError refusal;
    StoreError storeError;
    const bool written = m_database->transaction([&](StoreError &failure) {
        const std::optional<QList<Mix>> stored = m_database->mixes(failure);
        if (!stored)
            return false;
        const QSet<QString> storedNames = namesOf(*stored);
        if (!storedNames.contains(from)) {
            refusal = noSuchMix(from);
            return false;
        }
        // Comes after the lookup, so a missing mix is still refused, and before the next test,
        // which would find the mix's own name and call it taken. renamed stays false, so no signal
        // follows.
        if (from == to)
            return true;
        if (storedNames.contains(to)) {
            refusal = nameTaken(to);
            return false;
        }
        renamed = m_database->renameMix(from, to, failure);
        return renamed;
    }, storeError);
    if (!written) {
        error = refusal.isNull() ? MixError(storeError) : refusal;
        return false;
    }
    if (renamed)
        emit changed();
    return true;
}

bool SavedMixes::remove(const QString &name, MixError &error)
{
    const QString kept = Mix::keptName(name);
    MixError refusal;
    StoreError storeError;
    const bool written = m_database->transaction([&](StoreError &failure) {
        const std::optional<QList<Mix>> stored = m_database->mixes(failure);
        if (!stored)
            return false;
        // Looked up first, so that a name without a mix is reported as NoSuchMix and not as a
        // store error.
        if (!namesOf(*stored).contains(kept)) {
            refusal = noSuchMix(kept);
            return false;
        }
        return m_database->removeMix(kept, failure);
    }, storeError);
    if (!written) {
        error = refusal.isNull() ? MixError(storeError) : refusal;
        return false;
    }
    emit changed();
    return true;
}
