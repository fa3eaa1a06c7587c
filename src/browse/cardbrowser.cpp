#include "cardbrowser.h"

#include "app/contentview.h"
#include "sound/playerview2.h"
#include "sound/sound.h"


CardBrowser::CardBrowser(QObject *parent)
    : QObject(parent)
{
}

void CardBrowser::setContentView(ContentView *contentView)
{
    if (m_contentView == contentView)
        return;
    if (m_contentView)
        disconnect(m_contentView, nullptr, this, nullptr);
    m_contentView = contentView;
    if (m_contentView)
        connect(m_contentView, &ContentView::imageNameChanged, this, &CardBrowser::pictureNameChanged);
    emit contentViewChanged();
    emit pictureNameChanged();
}

Sound *CardBrowser::sounds() const
{
    return m_contentView ? m_contentView->sound() : nullptr;
}

void CardBrowser::setShooweed(bool value)
{
    if (m_shooweed == value)
        return;
    m_shooweed = value;
    emit shooweedChanged();
}

void CardBrowser::setIsCoreData(bool value)
{
    if (m_isCoreData == value)
        return;
    m_isCoreData = value;
    emit isCoreDataChanged();
}

QString CardBrowser::pictureName() const
{
    return m_contentView ? m_contentView->imageName() : QString();
}

void CardBrowser::setPictureName(const QString &value)
{
    if (m_contentView)
        m_contentView->setImageName(value);
}

void CardBrowser::startFromCard(const QString &name, const QString &image, const QString &subtitle, bool fromHistory)
{
    if (Sound *sound = sounds()) {
        sound->loadSound(name);
        sound->setupRemoteCommands();
        // The name stands for the picture too: in the catalogue they are the same.
        sound->setupNowPlaying(name, name);
    }
    setPictureName(image);
    m_selected = SoundsInfo(name, image, subtitle);
    emit soundNavigationBigCardChanged();
    setIsCoreData(fromHistory);
    setShooweed(true);
}

PlayerView2 *CardBrowser::makePlayer()
{
    return new PlayerView2(this, m_selected.name, m_selected.SubTitle, m_selected.Image, this);
}

void CardBrowser::closePlayer(PlayerView2 *player)
{
    // A closed player screen must not go on listening to the store and the player.
    if (player && player->parent() == this)
        player->deleteLater();
}
