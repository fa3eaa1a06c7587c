// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AppServices;
class MixError;
class MixSession;
class MixVoiceModel;
class QAbstractItemModel;

// State of the player screen's mix sheet: the sounds that play with their
// levels (MixVoiceModel), saving what plays under a name, and the saved
// mixes ("Your mixes:") to play, rename or delete. One question at a time:
// the name for a save (`naming`), whether to replace the mix a save would
// overwrite (`replacing`), a mix's new name (`renaming`), whether to delete
// a mix (`deleting`); a refused name says why in `message` and the question
// stays. Made afresh each time the sheet shows, which reads the saved mixes
// again.
class MixSheet : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("common/mixsession.h")
    QML_ELEMENT
    QML_UNCREATABLE("Made by the player screen")

    Q_PROPERTY(QAbstractItemModel *voices READ voices CONSTANT)
    // The saved mixes in the shown order (roles name, sound, sounds).
    Q_PROPERTY(QAbstractItemModel *mixes READ mixes CONSTANT)
    // The saved mix loaded now; empty when none is.
    Q_PROPERTY(QString playing READ playing NOTIFY playingChanged)
    Q_PROPERTY(bool naming READ naming NOTIFY questionChanged)
    Q_PROPERTY(QString replacing READ replacing NOTIFY questionChanged)
    Q_PROPERTY(QString renaming READ renaming NOTIFY questionChanged)
    Q_PROPERTY(QString deleting READ deleting NOTIFY questionChanged)
    // Why the name last given was refused; empty when it was not.
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)

public:
    MixSheet(AppServices *services, const QString &sound, const QString &image, QObject *parent = nullptr);
    ~MixSheet() override;

    QAbstractItemModel *voices() const;
    QAbstractItemModel *mixes() const;
    QString playing() const;
    bool naming() const { return m_question == Question::Naming; }
    QString replacing() const { return m_question == Question::Replacing ? m_subject : QString(); }
    QString renaming() const { return m_question == Question::Renaming ? m_subject : QString(); }
    QString deleting() const { return m_question == Question::Deleting ? m_subject : QString(); }
    QString message() const { return m_message; }

    // "Save mix": asks for a name.
    Q_INVOKABLE void askName();
    // The name given: what plays is saved under it. A name already used
    // asks whether to replace that mix; a refused one says why and asks again.
    Q_INVOKABLE bool save(const QString &name);
    // Yes to `replacing`: the saved mix takes what plays now.
    Q_INVOKABLE bool replace();
    Q_INVOKABLE void askRename(const QString &name);
    // The new name for `renaming`.
    Q_INVOKABLE bool rename(const QString &newName);
    Q_INVOKABLE void askDelete(const QString &name);
    // Yes to `deleting`.
    Q_INVOKABLE bool confirmDelete();
    // No, or the question closed: nothing is saved, renamed or deleted. No
    // to replacing asks for another name.
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void play(const QString &name);

signals:
    void playingChanged();
    void questionChanged();
    void messageChanged();

private:
    enum class Question { None, Naming, Replacing, Renaming, Deleting };
    // Closes the question when the change was made; else says why.
    bool settle(const MixError &error, const QString &name);
    void ask(Question question, const QString &subject = {});
    void setMessage(const QString &message);

    MixSession *m_session;
    MixVoiceModel *m_voices;
    Question m_question = Question::None;
    QString m_subject; // the mix the question is about
    QString m_message;
};
