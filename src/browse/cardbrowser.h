#pragma once

#include "sound/catalogue.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class ContentView;
class PlayerView2;
class Sound;

// What every browsing screen shares: the card last tapped, whether the player
// screen is presented and whether the card came from the history, and the
// steps that start a sound from a card. The root view supplies the shared
// sound and the picture-name state.
class CardBrowser : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("sound/sound.h")
    Q_MOC_INCLUDE("sound/playerview2.h")
    Q_MOC_INCLUDE("app/contentview.h")
    QML_ELEMENT
    QML_UNCREATABLE("A base of the browsing screens")

    Q_PROPERTY(ContentView *contentView READ contentView WRITE setContentView NOTIFY contentViewChanged)
    Q_PROPERTY(Sound *Sounds READ sounds NOTIFY contentViewChanged)
    Q_PROPERTY(SoundsInfo SoundNavigationBigCard READ soundNavigationBigCard NOTIFY soundNavigationBigCardChanged)
    Q_PROPERTY(bool Shooweed READ shooweed WRITE setShooweed NOTIFY shooweedChanged)
    Q_PROPERTY(bool IsCoreData READ isCoreData WRITE setIsCoreData NOTIFY isCoreDataChanged)

public:
    explicit CardBrowser(QObject *parent = nullptr);

    ContentView *contentView() const { return m_contentView; }
    void setContentView(ContentView *contentView);
    Sound *sounds() const;

    SoundsInfo soundNavigationBigCard() const { return m_selected; }
    bool shooweed() const { return m_shooweed; }
    void setShooweed(bool value);
    bool isCoreData() const { return m_isCoreData; }
    void setIsCoreData(bool value);

    // The picture-name state the root view owns (Home calls it `imagee`).
    QString pictureName() const;
    void setPictureName(const QString &value);

    // A card was tapped: load the sound (nothing plays yet), remember the
    // entry, and present the player screen.
    Q_INVOKABLE void startFromCard(const QString &name, const QString &image, const QString &subtitle,
                                   bool fromHistory);
    // The player screen for the entry last tapped, bound to this screen and
    // owned by it until its page goes away and closes it.
    Q_INVOKABLE PlayerView2 *makePlayer();
    Q_INVOKABLE void closePlayer(PlayerView2 *player);

    // Only the search screen remembers that a sound came from a search.
    virtual bool fromSearch() const { return false; }
    virtual void setFromSearch(bool) {}

signals:
    void contentViewChanged();
    void soundNavigationBigCardChanged();
    void shooweedChanged();
    void isCoreDataChanged();
    void pictureNameChanged();
    void fromSearchChanged();

private:
    QPointer<ContentView> m_contentView;
    SoundsInfo m_selected = placeholderSound();
    bool m_shooweed = false;
    bool m_isCoreData = false;
};
