// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardbrowser.h"

#include "common/appservices.h"
#include "common/cardselection.h"
#include "common/mixsession.h"
#include "common/soundchoice.h"
#include "platform/base/heaptrim.h"
#include "player/playerview2.h"
#include "sound/sound.h"

CardBrowser::CardBrowser(AppServices *services, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_selection(new CardSelection(this))
{
    connect(m_selection, &CardSelection::entryChanged, this, &CardBrowser::soundNavigationBigCardChanged);
    connect(m_selection, &CardSelection::presentedChanged, this, &CardBrowser::shooweedChanged);
    connect(m_selection, &CardSelection::isCoreDataChanged, this, &CardBrowser::isCoreDataChanged);
}

CardBrowser::~CardBrowser()
{
    // Player screens still open hold this screen's selection: they go first.
    qDeleteAll(findChildren<PlayerView2 *>(Qt::FindDirectChildrenOnly));
}

SoundChoice *CardBrowser::choice() const { return m_services->choice(); }
Sound *CardBrowser::sounds() const { return m_services->sound(); }
SoundsInfo CardBrowser::soundNavigationBigCard() const { return m_selection->entry(); }
bool CardBrowser::shooweed() const { return m_selection->presented(); }
void CardBrowser::setShooweed(bool value) { m_selection->setPresented(value); }
bool CardBrowser::isCoreData() const { return m_selection->isCoreData(); }
void CardBrowser::setIsCoreData(bool value) { m_selection->setIsCoreData(value); }

void CardBrowser::startFromCard(const QString &name, const QString &image, const QString &subtitle, bool fromHistory)
{
    Sound *sound = sounds();
    sound->loadSound(name);
    sound->setupRemoteCommands();
    // The name stands for the picture too: in the catalogue they are the same.
    sound->setupNowPlaying(name, name);
    present(SoundsInfo(name, image, subtitle), fromHistory);
}

bool CardBrowser::startMix(const QString &name)
{
    if (!m_services->mixes()->start(name, true))
        return false;
    // The main sound's catalogue entry: its name, picture and subtitle are one.
    const QString main = sounds()->mainSound();
    present(SoundsInfo(main, main, main), false);
    return true;
}

void CardBrowser::present(const SoundsInfo &entry, bool fromHistory)
{
    choice()->setImageName(entry.Image);
    m_selection->setEntry(entry);
    setIsCoreData(fromHistory);
    beforePresenting();
    setShooweed(true);
}

PlayerView2 *CardBrowser::makePlayer()
{
    const SoundsInfo entry = m_selection->entry();
    return new PlayerView2(m_services, m_selection, entry.name, entry.SubTitle, entry.Image, this);
}

void CardBrowser::closePlayer(PlayerView2 *player)
{
    // A closed player screen must not go on listening to the store and the player.
    if (player && player->parent() == this)
        player->deleteLater();
    // Its page and pictures are going; what they leave free in the heap
    // goes back to the system rather than growing with every visit.
    trimHeapSoon();
}
