// SPDX-License-Identifier: GPL-3.0-or-later
#include "mix.h"

#include <QLocale>
#include <QSet>

#include <algorithm>

namespace {

// Decides whether a mix may be kept and builds the errors that say why not. Mix::check sends the
// name through checkName, then goes over the voices in order, and each check returns at the first
// rule broken, so a mix with several faults reports one. The name is judged in its trimmed form,
// but the checks change nothing: storing that form is up to the caller.
bool isControl(QChar c)
{
    switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

} // namespace

QString Mix::keptName(const QString &name)
{
    return name.trimmed();
}

MixError Mix::checkName(const QString &name)
{
    const QString kept = keptName(name);
    if (kept.isEmpty())
        return MixError(MixError::Kind::EmptyName, QStringLiteral("a mix needs a name (not only spaces)"));
    // size() counts UTF-16 units, so a character outside the basic plane, such as an emoji, takes
    // two of the 100.
    if (kept.size() > MaxNameLength) {
        return MixError(MixError::Kind::NameTooLong, QStringLiteral("the name \"%1…\" is longer than %2 characters")
                                                         .arg(kept.left(20)).arg(MaxNameLength));
    }
    // Tested on the kept name, so a line break at either end has already gone with the trimming:
    // "Rain\n" passes, "Rain\nFire" is refused.
    if (std::any_of(kept.cbegin(), kept.cend(), isControl)) {
        return MixError(MixError::Kind::NameHasControl,
                        QStringLiteral("a mix's name cannot hold a line break, a tab or another control character"));
    }
    return {};
}

MixError Mix::check(const QStringList &knownSounds) const
{
    if (MixError error = checkName(name); !error.isNull())
        return error;
    if (voices.isEmpty())
        return MixError(MixError::Kind::NoVoices, QStringLiteral("a mix needs at least one sound"));
    if (voices.size() > MaxVoices) {
        return MixError(MixError::Kind::TooManyVoices, QStringLiteral("%1 sounds in one mix; at most %2 play together")
                                                           .arg(voices.size()).arg(MaxVoices));
    }
    QSet<QString> seen;
    for (const MixVoice &voice : voices) {
        if (!knownSounds.contains(voice.sound)) {
            return MixError(MixError::Kind::UnknownSound, QStringLiteral("no sound is named \"%1\"; the sounds are: %2")
                                                              .arg(voice.sound, knownSounds.join(QStringLiteral(", "))));
        }
        // Written so that a NaN fails too.
        if (!(voice.level >= 0.0 && voice.level <= 1.0)) {
            // The shortest exact form keeps the message truthful: a level of 1.0000001 would be
            // rounded to "1" at the usual six digits and look valid.
            return MixError(MixError::Kind::LevelOutOfRange, QStringLiteral("the level of \"%1\" is %2, not within 0 to 1")
                                                                 .arg(voice.sound).arg(voice.level, 0, 'g', QLocale::FloatingPointShortest));
        }
        if (seen.contains(voice.sound)) {
            return MixError(MixError::Kind::SoundTwice,
                            QStringLiteral("\"%1\" is in the mix twice; each sound has one level").arg(voice.sound));
        }
        seen.insert(voice.sound);
    }
    return {};
}

MixError::MixError(Kind kind, const QString &description)
    : m_kind(kind), m_description(description)
{
}

// Keeps the store's error whole beside its description, so a caller can still get at the details
// through storeError().
MixError::MixError(const StoreError &storeError)
    : m_kind(Kind::Store), m_description(storeError.description()), m_storeError(storeError)
{
}
