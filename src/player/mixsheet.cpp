// SPDX-License-Identifier: GPL-3.0-or-later
#include "mixsheet.h"

#include "common/appservices.h"
#include "common/mixsession.h"
#include "history/mix.h"
#include "mixvoicemodel.h"

// Steps the mix sheet through its questions and turns each answer into a call on the shared
// MixSession. The ask methods open a question by setting m_question and m_subject together;
// replace(), rename() and confirmDelete() then act on the stored m_subject and return false unless
// their own question is open. save() makes no such check. Results pass through settle(), which
// closes the question or sets a message, except that a taken name in save() opens the replace
// question instead. Nothing about the mixes is stored here: names and the playing mix are read
// from the session.
MixSheet::MixSheet(AppServices *services, const QString &sound, const QString &image, QObject *parent)
    : QObject(parent)
    , m_session(services->mixes())
    , m_voices(new MixVoiceModel(services->sound(), sound, image, this))
{
    connect(m_session, &MixSession::playingChanged, this, &MixSheet::playingChanged);
    // Another copy of the app, or an import, may have changed them.
    m_session->refresh();
}

// m_voices is a QObject child and is deleted with the sheet; the session came from AppServices and
// is left alone.
MixSheet::~MixSheet() = default;

QAbstractItemModel *MixSheet::voices() const { return m_voices; }
QAbstractItemModel *MixSheet::mixes() const { return m_session->mixes(); }
QString MixSheet::playing() const { return m_session->playing(); }

void MixSheet::askName()
{
    setMessage({});
    ask(Question::Naming);
}

bool MixSheet::save(const QString &name)
{
    const MixError error = m_session->save(name, SavedMixes::IfNameTaken::Refuse);
    // Handled before settle(), which would only report the clash. The subject is the kept form of
    // the name, since replace() saves under m_subject without being given the name again.
    if (error.kind() == MixError::Kind::NameTaken) {
        setMessage({});
        ask(Question::Replacing, Mix::keptName(name));
        return false;
    }
    return settle(error, name);
}

bool MixSheet::replace()
{
    if (m_question != Question::Replacing)
        return false;
    return settle(m_session->save(m_subject, SavedMixes::IfNameTaken::Replace), m_subject);
}

void MixSheet::askRename(const QString &name)
{
    setMessage({});
    ask(Question::Renaming, name);
}

bool MixSheet::rename(const QString &newName)
{
    if (m_question != Question::Renaming)
        return false;
    // m_subject is still the old name from askRename(); a refused new name leaves it in place, so
    // another try renames the same mix.
    return settle(m_session->rename(m_subject, newName), newName);
}

void MixSheet::askDelete(const QString &name)
{
    setMessage({});
    ask(Question::Deleting, name);
}

bool MixSheet::confirmDelete()
{
    if (m_question != Question::Deleting)
        return false;
    return settle(m_session->remove(m_subject), m_subject);
}

void MixSheet::cancel()
{
    setMessage({});
    // Backing out of a replacement returns to naming with an empty subject, so a later replace()
    // is refused until save() meets a taken name again.
    ask(m_question == Question::Replacing ? Question::Naming : Question::None);
}

void MixSheet::play(const QString &name)
{
    // Closed before the attempt, so a mix that fails to start leaves a message but no open
    // question.
    ask(Question::None);
    if (!m_session->start(name, true))
        setMessage(tr("\"%1\" could not be played: it is no longer saved, or its sound cannot be opened.").arg(name));
    else
        setMessage({});
}

bool MixSheet::settle(const MixError &error, const QString &name)
{
    // Copied first because replace() and confirmDelete() pass m_subject itself as the name, and
    // ask() below empties it.
    const QString kept = Mix::keptName(name);
    switch (error.kind()) {
    case MixError::Kind::None:
        setMessage({});
        ask(Question::None);
        return true;
    case MixError::Kind::EmptyName:
        setMessage(tr("A mix needs a name: type one that is not only spaces."));
        break;
    case MixError::Kind::NameTooLong:
        setMessage(tr("A mix's name can be at most %n characters long.", "", Mix::MaxNameLength));
        break;
    case MixError::Kind::NameHasControl:
        setMessage(tr("A mix's name cannot hold a line break or a tab."));
        break;
    case MixError::Kind::NameTaken:
        setMessage(tr("Another mix is already named \"%1\".").arg(kept));
        break;
    case MixError::Kind::NoSuchMix:
        // Gone meanwhile (another copy of the app): nothing left to ask.
        setMessage(tr("There is no mix named \"%1\" any more.").arg(kept));
        ask(Question::None);
        m_session->refresh();
        break;
    case MixError::Kind::NoVoices:
        setMessage(tr("Nothing plays yet: there is nothing to save."));
        break;
    case MixError::Kind::TooManyMixes:
        setMessage(tr("%n mixes are saved, the most there can be: delete one first.", "", Mix::MaxMixes));
        break;
    case MixError::Kind::Store:
        setMessage(tr("The mixes could not be changed: %1").arg(error.storeError().localizedDescription()));
        break;
    default:
        // What the sheet never makes (two mixes of one name in one save, a
        // level out of range, an unknown sound) is said as the store says it.
        setMessage(error.description());
        break;
    }
    return false;
}

void MixSheet::ask(Question question, const QString &subject)
{
    // Both must match: going from deleting one mix to deleting another keeps the question but
    // still has to notify.
    if (question == m_question && subject == m_subject)
        return;
    m_question = question;
    m_subject = subject;
    emit questionChanged();
}

void MixSheet::setMessage(const QString &message)
{
    if (message == m_message)
        return;
    m_message = message;
    emit messageChanged();
}
