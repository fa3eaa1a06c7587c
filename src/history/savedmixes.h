// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "mix.h"
#include "storeerror.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class HistoryDatabase;

// The saved mixes in the history store. Names are kept without white space
// at either end and compared exactly; the shown order is the order mixes
// were first saved, and a rename or a replacement keeps a mix's place.
// Every change is one transaction: a process killed in the middle leaves
// the mixes as they were before it or as they are after it.
//
// The store knows no catalogue: whoever saves says which sound names are
// known, and a voice with another name is refused.
class SavedMixes : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the history store")

public:
    // What a save does when a saved mix already has the name.
    enum class IfNameTaken {
        Refuse,  // MixError::Kind::NameTaken, nothing saved: ask, then save again with Replace
        Replace, // the saved mix takes the new voices and keeps its place
    };
    // How many of the mixes in a save were new, and how many replaced
    // saved ones.
    struct Saved
    {
        int added = 0;
        int replaced = 0;
    };

    // `database` must outlive this.
    explicit SavedMixes(HistoryDatabase *database, QObject *parent = nullptr);

    // Every saved mix, in the shown order. Null with `error` set when the
    // store cannot be read.
    std::optional<QList<Mix>> mixes(StoreError &error) const;
    // Whether a saved mix has the name (white space at either end aside).
    // False with `error` set when the store cannot be read.
    bool contains(const QString &name, StoreError &error) const;

    // Saves one mix, new ones after the others. False with `error` saying
    // why: the name or voices (Mix::check), NameTaken, TooManyMixes or
    // Store.
    bool save(const Mix &mix, const QStringList &knownSounds, IfNameTaken ifTaken, MixError &error);
    // Saves all of `mixes`, in their order, or none of them: one that
    // cannot be saved, two with the same name (NameTwice), a name taken
    // when refusing, or more than Mix::MaxMixes in the end, and nothing
    // changes. Null with `error` set then.
    std::optional<Saved> saveAll(const QList<Mix> &mixes, const QStringList &knownSounds, IfNameTaken ifTaken,
                                 MixError &error);
    // False with `error` set: EmptyName, NameTooLong or NameHasControl for
    // the new name, NoSuchMix, NameTaken, or Store. A new name that is the
    // old one is no change.
    bool rename(const QString &name, const QString &newName, MixError &error);
    // False with `error` set: NoSuchMix or Store.
    bool remove(const QString &name, MixError &error);

signals:
    // After every save, rename or removal that changed the store.
    void changed();

private:
    HistoryDatabase *m_database;
};
