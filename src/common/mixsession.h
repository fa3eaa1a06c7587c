// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/mix.h"
#include "history/savedmixes.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class Preferences;
class QAbstractItemModel;
class RemoteCommandCenter;
class SavedMixList;
class Sound;

// The saved mixes as the app plays them, one for the app: which saved mix
// is the one loaded (its name, or none once the mix is changed by hand or
// another sound is opened), starting one (its main sound loaded, the other
// voices at their levels, playing or waiting for play), stepping to the
// next or previous in the shown order (the lock screen's Next and Previous,
// offered while there are two or more), and saving, renaming and removing
// them. While a saved mix is loaded the lock screen shows its name.
class MixSession : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the application")

    // The name of the saved mix loaded now; empty when none is.
    Q_PROPERTY(QString playing READ playing NOTIFY playingChanged)
    // The saved mixes in the shown order, as read last (SavedMixList's roles).
    Q_PROPERTY(QAbstractItemModel *mixes READ mixes CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    // `saved` is null without a history store: there are no saved mixes
    // then, and saving says why.
    MixSession(Sound *sound, SavedMixes *saved, RemoteCommandCenter *commands, Preferences *preferences,
               QObject *parent = nullptr);
    ~MixSession() override;

    QString playing() const { return m_current ? m_current->name : QString(); }
    QAbstractItemModel *mixes() const;
    const QList<Mix> &savedMixes() const;
    int count() const;

    // Reads the saved mixes again (another process may have changed them).
    Q_INVOKABLE void refresh();
    // Loads the saved mix of that name and plays it, or leaves it waiting
    // for play. False, changing nothing, when there is no such mix or its
    // main sound cannot be loaded.
    Q_INVOKABLE bool start(const QString &name, bool play);
    // Plays these sounds as a mix with no name (the command line's --play):
    // the first the main voice, each at its level. False, changing nothing,
    // when the main sound cannot be loaded.
    bool play(const QList<MixVoice> &voices);
    // The saved mix after (`by` 1) or before (-1) the one loaded, in the
    // shown order and round at the ends, from the first (or the last) when
    // none is loaded; it plays when the sound was playing. False when there
    // is no saved mix.
    bool step(int by);
    // At start-up: with "Resume last mix at start" on, the saved mix that
    // played last is loaded, paused.
    void resumeAtStart();

    // What plays now as a mix under that name: the main sound, then the
    // other voices, each at its level. No voices before a sound is loaded.
    Mix current(const QString &name = {}) const;
    // Saves what plays now under the name; it is then the saved mix loaded.
    MixError save(const QString &name, SavedMixes::IfNameTaken ifTaken);
    MixError rename(const QString &name, const QString &newName);
    MixError remove(const QString &name);

signals:
    void playingChanged();
    void countChanged();

private:
    // Loads the mix into the sound; false when its main sound cannot be.
    bool load(const Mix &mix);
    void setCurrent(std::optional<Mix> mix);
    // The loaded mix is no longer what plays when a voice, a level or the
    // main sound differs from it.
    void checkStillPlaying();
    bool matches(const Mix &mix) const;
    static MixError noStore();

    Sound *m_sound;
    SavedMixes *m_saved;
    RemoteCommandCenter *m_commands;
    Preferences *m_preferences;
    SavedMixList *m_list;
    std::optional<Mix> m_current;
    bool m_applying = false; // the session itself changes the sound
};
