// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/catalogue.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// What one browsing screen shares with the player screen it opens and that
// screen's panel: the entry last tapped, whether it came from the history
// (`IsCoreData`) or from a search (`fromSearch`), and whether the player
// screen is presented (`Shooweed`). Each browsing screen has its own; the
// picture name of the sound last chosen is the app's (SoundChoice), which
// every screen holds itself.
class CardSelection : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by a browsing screen")

    Q_PROPERTY(SoundsInfo entry READ entry NOTIFY entryChanged)
    Q_PROPERTY(bool isCoreData READ isCoreData WRITE setIsCoreData NOTIFY isCoreDataChanged)
    Q_PROPERTY(bool fromSearch READ fromSearch WRITE setFromSearch NOTIFY fromSearchChanged)
    Q_PROPERTY(bool presented READ presented WRITE setPresented NOTIFY presentedChanged)

public:
    explicit CardSelection(QObject *parent = nullptr);

    SoundsInfo entry() const { return m_entry; }
    void setEntry(const SoundsInfo &entry);
    bool isCoreData() const { return m_isCoreData; }
    void setIsCoreData(bool value);
    bool fromSearch() const { return m_fromSearch; }
    void setFromSearch(bool value);
    bool presented() const { return m_presented; }
    void setPresented(bool value);

signals:
    void entryChanged();
    void isCoreDataChanged();
    void fromSearchChanged();
    void presentedChanged();

private:
    SoundsInfo m_entry = placeholderSound();
    bool m_isCoreData = false;
    bool m_fromSearch = false;
    bool m_presented = false;
};
