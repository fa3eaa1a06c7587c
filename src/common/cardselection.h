// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/catalogue.h"
#include "soundchoice.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>


// What one browsing screen shares with the player screen it opens and that
// screen's panel: the entry last tapped, whether it came from the history
// (`IsCoreData`) or from a search (`fromSearch`), whether the player screen
// is presented (`Shooweed`), and the app's picture name of the sound last
// chosen. Each browsing screen has its own; the picture name is the app's.
class CardSelection : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("common/soundchoice.h")
    QML_ELEMENT
    QML_UNCREATABLE("Owned by a browsing screen")

    Q_PROPERTY(SoundsInfo entry READ entry NOTIFY entryChanged)
    Q_PROPERTY(bool isCoreData READ isCoreData WRITE setIsCoreData NOTIFY isCoreDataChanged)
    Q_PROPERTY(bool fromSearch READ fromSearch WRITE setFromSearch NOTIFY fromSearchChanged)
    Q_PROPERTY(bool presented READ presented WRITE setPresented NOTIFY presentedChanged)
    Q_PROPERTY(QString imageName READ imageName WRITE setImageName NOTIFY imageNameChanged)

public:
    explicit CardSelection(QObject *parent = nullptr);

    void setChoice(SoundChoice *choice);
    SoundChoice *choice() const { return m_choice; }

    SoundsInfo entry() const { return m_entry; }
    void setEntry(const SoundsInfo &entry);
    bool isCoreData() const { return m_isCoreData; }
    void setIsCoreData(bool value);
    bool fromSearch() const { return m_fromSearch; }
    void setFromSearch(bool value);
    bool presented() const { return m_presented; }
    void setPresented(bool value);
    QString imageName() const;
    void setImageName(const QString &value);

signals:
    void entryChanged();
    void isCoreDataChanged();
    void fromSearchChanged();
    void presentedChanged();
    void imageNameChanged();

private:
    QPointer<SoundChoice> m_choice;
    SoundsInfo m_entry = placeholderSound();
    bool m_isCoreData = false;
    bool m_fromSearch = false;
    bool m_presented = false;
};
