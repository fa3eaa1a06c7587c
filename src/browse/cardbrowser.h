// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/catalogue.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class AppServices;
class CardSelection;
class PlayerView2;
class Sound;
class SoundChoice;

// What every browsing screen shares: the services it is handed when it is
// made, its card selection (the card last tapped, the presenting, history
// and search flags), and the steps that start a sound from a card.
class CardBrowser : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("sound/sound.h")
    Q_MOC_INCLUDE("player/playerview2.h")
    Q_MOC_INCLUDE("common/cardselection.h")
    Q_MOC_INCLUDE("common/soundchoice.h")
    QML_ELEMENT
    QML_UNCREATABLE("A base of the browsing screens")

    Q_PROPERTY(CardSelection *selection READ selection CONSTANT)
    // The app's picture name of the sound picked last, on any tab (each
    // screen's `imagee`, or `image` on Sleep Assistant).
    Q_PROPERTY(SoundChoice *choice READ choice CONSTANT)
    Q_PROPERTY(Sound *Sounds READ sounds CONSTANT)
    Q_PROPERTY(SoundsInfo SoundNavigationBigCard READ soundNavigationBigCard NOTIFY soundNavigationBigCardChanged)
    Q_PROPERTY(bool Shooweed READ shooweed WRITE setShooweed NOTIFY shooweedChanged)
    Q_PROPERTY(bool IsCoreData READ isCoreData WRITE setIsCoreData NOTIFY isCoreDataChanged)

public:
    explicit CardBrowser(AppServices *services, QObject *parent = nullptr);
    ~CardBrowser() override;

    AppServices *services() const { return m_services; }
    CardSelection *selection() const { return m_selection; }
    SoundChoice *choice() const;
    Sound *sounds() const;

    SoundsInfo soundNavigationBigCard() const;
    bool shooweed() const;
    void setShooweed(bool value);
    bool isCoreData() const;
    void setIsCoreData(bool value);

    // A card was tapped: load the sound (nothing plays yet), remember the
    // entry, and present the player screen.
    Q_INVOKABLE void startFromCard(const QString &name, const QString &image, const QString &subtitle,
                                   bool fromHistory);
    // A saved mix's tile was tapped: the mix plays, and the player screen of
    // its main sound is presented. False, presenting nothing, when the mix
    // is no longer saved or cannot be played.
    Q_INVOKABLE bool startMix(const QString &name);
    // The player screen for the entry last tapped, owned by this screen
    // until its page goes away and closes it.
    Q_INVOKABLE PlayerView2 *makePlayer();
    Q_INVOKABLE void closePlayer(PlayerView2 *player);

signals:
    void soundNavigationBigCardChanged();
    void shooweedChanged();
    void isCoreDataChanged();

protected:
    // Between the history flag and the presenting flag of a card tap.
    virtual void beforePresenting() {}

private:
    // Remembers the entry and presents its player screen.
    void present(const SoundsInfo &entry, bool fromHistory);

    AppServices *m_services;
    CardSelection *m_selection;
};
