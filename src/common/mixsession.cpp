// SPDX-License-Identifier: GPL-3.0-or-later
#include "mixsession.h"

#include "history/historylog.h"
#include "platform/base/preferences.h"
#include "platform/media/remotecommandcenter.h"
#include "savedmixlist.h"
#include "sound/audioplayer.h"
#include "sound/catalogue.h"
#include "sound/sound.h"

#include <QScopedValueRollback>

#include <cmath>

namespace {

// Keeps track of which saved mix is loaded, and fills the sound, the lock screen title and the
// remembered last mix to match. Starting and stepping read the store again, look the mix up by
// name and hand it to load(), which ends in setCurrent(), the one place m_current changes. Changes
// from outside arrive through checkStillPlaying() and refresh(), which drop the mark when it no
// longer fits. m_applying is raised while the session itself loads or renames, so that its own
// half-finished steps are not taken for such a change.
bool sameLevel(double a, double b)
{
    // Levels go through the store as they are; this only absorbs rounding.
    return std::abs(a - b) < 1e-9;
}

} // namespace

MixSession::MixSession(Sound *sound, SavedMixes *saved, RemoteCommandCenter *commands, Preferences *preferences,
                       QObject *parent)
    : QObject(parent)
    , m_sound(sound)
    , m_saved(saved)
    , m_commands(commands)
    , m_preferences(preferences)
    , m_list(new SavedMixList(this))
{
    connect(m_sound, &Sound::voicesChanged, this, &MixSession::checkStillPlaying);
    if (m_saved)
        connect(m_saved, &SavedMixes::changed, this, &MixSession::refresh);
    // step() reads the store again, so a press can still fail while the command is enabled, for
    // example when the mix's main sound does not load.
    m_commands->nextTrackCommand()->addTarget(this, [this] {
        return step(1) ? RemoteCommand::Success : RemoteCommand::CommandFailed;
    });
    m_commands->previousTrackCommand()->addTarget(this, [this] {
        return step(-1) ? RemoteCommand::Success : RemoteCommand::CommandFailed;
    });
    refresh();
}

MixSession::~MixSession()
{
    // Uses the command center one last time, so it has to outlive the session.
    m_commands->nextTrackCommand()->setEnabled(false);
    m_commands->previousTrackCommand()->setEnabled(false);
}

QAbstractItemModel *MixSession::mixes() const { return m_list; }
const QList<Mix> &MixSession::savedMixes() const { return m_list->mixes(); }
int MixSession::count() const { return m_list->rowCount(); }

void MixSession::refresh()
{
    // Without a store the list stays empty, so start() and step() find nothing and return false.
    if (!m_saved)
        return;
    StoreError error;
    const std::optional<QList<Mix>> read = m_saved->mixes(error);
    if (!read) {
        // The list shown stays as it was read last.
        qCWarning(lcHistory).noquote() << "cannot read the saved mixes:" << error.description();
        return;
    }
    // Taken before the list is replaced, so countChanged goes out only for a different number of
    // mixes; a rename alone changes the list but not the count.
    const int before = count();
    m_list->setMixes(*read);
    // Removed or renamed elsewhere: what plays is no saved mix any more.
    if (!m_applying && m_current && std::none_of(read->cbegin(), read->cend(), [&](const Mix &mix) { return mix.name == m_current->name; }))
        setCurrent(std::nullopt);
    // Stepping needs somewhere to go.
    m_commands->nextTrackCommand()->setEnabled(read->size() >= 2);
    m_commands->previousTrackCommand()->setEnabled(read->size() >= 2);
    if (count() != before)
        emit countChanged();
}

bool MixSession::start(const QString &name, bool play)
{
    refresh();
    const QString kept = Mix::keptName(name);
    const QList<Mix> &mixes = savedMixes();
    const auto found = std::find_if(mixes.cbegin(), mixes.cend(), [&](const Mix &mix) { return mix.name == kept; });
    // A mix without voices is refused here because load() reads the level of the first voice
    // unchecked. load() then gets a copy, since `found` points into the list that a refresh()
    // during the load could replace.
    if (found == mixes.cend() || found->voices.isEmpty())
        return false;
    if (!load(Mix(*found))) {
        // What the failed load left is checked against the mix loaded before.
        checkStillPlaying();
        return false;
    }
    if (play)
        m_sound->play();
    return true;
}

bool MixSession::play(const QList<MixVoice> &voices)
{
    // The empty check has to come first, as load() needs at least one voice. The empty name makes
    // load() clear the saved mix mark.
    if (voices.isEmpty() || !load(Mix{QString(), voices}))
        return false;
    m_sound->play();
    return true;
}

bool MixSession::load(const Mix &mix)
{
    // Each step below can set off voicesChanged while the sound is only partly filled; the flag
    // keeps checkStillPlaying() from comparing that state. The rollback restores it on the early
    // return too.
    const QScopedValueRollback applying(m_applying, true);
    const QString main = mix.mainSound();
    m_sound->loadSound(main);
    // Success is judged by the outcome: the sound must report this main sound and a length above
    // zero. The other voices are cleared only after that.
    if (m_sound->mainSound() != main || m_sound->player()->duration() <= 0)
        return false; // the load has said why
    m_sound->clearVoices();
    m_sound->setVoiceLevel(main, mix.voices.first().level);
    // Voice 0 is the main one, set above. A voice that cannot be added is skipped, and the mix
    // still counts as loaded. The mark is therefore taken from current(), not from `mix`: with one
    // of three voices missing it holds two, and matches() still agrees.
    for (qsizetype i = 1; i < mix.voices.size(); ++i) {
        if (!m_sound->addVoice(mix.voices[i].sound, mix.voices[i].level))
            qCWarning(lcHistory).noquote() << "the mix" << mix.name << "plays without" << mix.voices[i].sound;
    }
    m_sound->player()->setNumberOfLoops(-1);
    // The lock screen's play and pause need their handlers, as after a
    // card; one pair is enough.
    if (m_commands->playCommand()->targetCount() == 0)
        m_sound->setupRemoteCommands();
    // Sounds asked for by hand are no saved mix.
    setCurrent(mix.name.isEmpty() ? std::nullopt : std::optional<Mix>(current(mix.name)));
    // The name stands for the picture too: in the catalogue they are the same.
    m_sound->setupNowPlaying(main, main);
    return true;
}

bool MixSession::step(int by)
{
    refresh();
    const QList<Mix> &mixes = savedMixes();
    if (mixes.isEmpty())
        return false;
    const qsizetype size = mixes.size();
    qsizetype at = -1;
    // With no mix loaded the loop does not run and `at` stays -1.
    for (qsizetype i = 0; m_current && i < size; ++i) {
        if (mixes[i].name == m_current->name)
            at = i;
    }
    // The remainder of a negative number is negative in C++, hence the added size: from the first
    // of three, one back gives (-1 % 3 + 3) % 3 = 2, the last.
    const qsizetype next = at < 0 ? (by > 0 ? 0 : size - 1) : ((at + by) % size + size) % size;
    // isPlaying() is read before start() runs, so it tells the state of the mix being left.
    return start(mixes[next].name, m_sound->isPlaying());
}

void MixSession::resumeAtStart()
{
    if (!m_preferences->resumeLastMix())
        return;
    const QString last = m_preferences->lastMix();
    if (!last.isEmpty() && !start(last, false))
        qCWarning(lcHistory).noquote() << "the last mix," << last << "- is no longer saved";
}

Mix MixSession::current(const QString &name) const
{
    Mix mix{name, {}};
    const QString main = m_sound->mainSound();
    if (main.isEmpty())
        return mix;
    // The main sound goes first, the order load() expects when it takes the first level for it.
    mix.voices.append(MixVoice{main, m_sound->voiceLevel(main)});
    const QStringList others = m_sound->voices();
    for (const QString &voice : others)
        mix.voices.append(MixVoice{voice, m_sound->voiceLevel(voice)});
    return mix;
}

MixError MixSession::save(const QString &name, SavedMixes::IfNameTaken ifTaken)
{
    if (!m_saved)
        return noStore();
    Mix mix = current(Mix::keptName(name));
    MixError error;
    if (!m_saved->save(mix, catalogueNames(), ifTaken, error))
        return error;
    // Marked only once the store has accepted it; a failed save leaves the earlier mark alone.
    setCurrent(mix);
    return {};
}

MixError MixSession::rename(const QString &name, const QString &newName)
{
    if (!m_saved)
        return noStore();
    MixError error;
    {
        // The list read again on the way must not take the rename for a removal.
        const QScopedValueRollback renaming(m_applying, true);
        if (!m_saved->rename(name, newName, error))
            return error;
    }
    // Done whether or not the mix is loaded, since resumeAtStart() looks it up by this name.
    if (m_preferences->lastMix() == Mix::keptName(name))
        m_preferences->setLastMix(Mix::keptName(newName));
    if (m_current && m_current->name == Mix::keptName(name)) {
        Mix renamed = *m_current;
        renamed.name = Mix::keptName(newName);
        setCurrent(renamed);
    }
    return {};
}

MixError MixSession::remove(const QString &name)
{
    if (!m_saved)
        return noStore();
    MixError error;
    if (!m_saved->remove(name, error))
        return error;
    const QString kept = Mix::keptName(name);
    // The store's changed signal may already have cleared the mark through refresh(); the check
    // covers both cases.
    if (m_current && m_current->name == kept)
        setCurrent(std::nullopt);
    if (m_preferences->lastMix() == kept)
        m_preferences->remove(Preferences::KeyLastMix);
    return {};
}

void MixSession::setCurrent(std::optional<Mix> mix)
{
    const QString before = playing();
    m_current = std::move(mix);
    m_sound->setMixTitle(playing());
    // Clearing the mark leaves the last mix remembered, so a mix changed by hand can still be
    // resumed at the next start.
    if (m_current && m_preferences->lastMix() != m_current->name)
        m_preferences->setLastMix(m_current->name);
    if (playing() != before)
        emit playingChanged();
}

void MixSession::checkStillPlaying()
{
    if (m_applying || !m_current || matches(*m_current))
        return;
    setCurrent(std::nullopt);
}

bool MixSession::matches(const Mix &mix) const
{
    const Mix now = current();
    if (now.voices.size() != mix.voices.size() || now.mainSound() != mix.mainSound())
        return false;
    // Apart from the main sound, order does not matter: voices are paired by sound, and each level
    // must agree.
    for (const MixVoice &voice : mix.voices) {
        const auto heard = std::find_if(now.voices.cbegin(), now.voices.cend(),
                                        [&](const MixVoice &other) { return other.sound == voice.sound; });
        if (heard == now.voices.cend() || !sameLevel(heard->level, voice.level))
            return false;
    }
    return true;
}

MixError MixSession::noStore()
{
    return MixError(StoreError(StoreError::Action::Save, QString(), QStringLiteral("there is no history store")));
}
