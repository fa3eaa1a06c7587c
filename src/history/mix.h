// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storeerror.h"

#include <QList>
#include <QString>
#include <QStringList>

// One sound of a mix at its own level: 0 is silent, 1 as the sound was made.
struct MixVoice
{
    QString sound;
    double level = 1.0;

    bool operator==(const MixVoice &other) const = default;
};

class MixError;

// Several catalogue sounds played together, kept under a name. The first
// voice is the mix's main sound.
struct Mix
{
    QString name;
    QList<MixVoice> voices;

    // Bounds of what is kept: a name a list can show on one line, the
    // voices one mixer is meant to carry, and enough mixes that nobody
    // reaches the limit by hand while an import stays small.
    static constexpr int MaxNameLength = 100;
    static constexpr int MaxVoices = 16;
    static constexpr int MaxMixes = 500;

    QString mainSound() const { return voices.isEmpty() ? QString() : voices.first().sound; }

    // A name as it is kept and compared: without white space at either end.
    static QString keptName(const QString &name);
    // Why `name` cannot name a mix; a null error when it can.
    static MixError checkName(const QString &name);
    // Why this mix cannot be kept: its name, then its voices (at least one,
    // at most MaxVoices, each a sound of `knownSounds` once, at a level
    // within 0..1). A null error when it can.
    MixError check(const QStringList &knownSounds) const;

    bool operator==(const Mix &other) const = default;
};

// Why a mix was not saved, renamed or removed. The kind is for code (a
// screen asks before replacing on NameTaken); the description is one line
// for people, in English, and names what was wrong.
class MixError
{
public:
    enum class Kind {
        None,
        EmptyName,        // empty, or only white space
        NameTooLong,      // more than Mix::MaxNameLength characters
        NameHasControl,   // a line break, a tab or another control character
        NameTaken,        // another saved mix has the name
        NameTwice,        // two mixes saved together have the same name
        NoSuchMix,        // no saved mix has the name
        NoVoices,
        TooManyVoices,    // more than Mix::MaxVoices
        LevelOutOfRange,  // not within 0..1 (or not a number)
        SoundTwice,       // one sound in two voices of a mix
        UnknownSound,     // not one of the sounds the caller knows
        TooManyMixes,     // the store would hold more than Mix::MaxMixes
        Store,            // the store could not be read or written: storeError()
    };

    MixError() = default;
    MixError(Kind kind, const QString &description);
    explicit MixError(const StoreError &storeError);

    bool isNull() const { return m_kind == Kind::None; }
    Kind kind() const { return m_kind; }
    QString description() const { return m_description; }
    // Set for Kind::Store only.
    StoreError storeError() const { return m_storeError; }

private:
    Kind m_kind = Kind::None;
    QString m_description;
    StoreError m_storeError;
};
