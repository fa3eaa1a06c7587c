// SPDX-License-Identifier: GPL-3.0-or-later
#include "tabplayerview.h"

#include "common/appservices.h"
#include "common/cardselection.h"
#include "common/soundchoice.h"
#include "history/historylisting.h"
#include "history/listeninghistory.h"
#include "platform/base/clock.h"
#include "platform/base/console.h"
#include "platform/desktop/systemvolume.h"
#include "sound/audioplayer.h"
#include "sound/sound.h"

TabPlayerView::TabPlayerView(AppServices *services, CardSelection *selection, const QString &name,
                             const QString &subtitle, const QString &image, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_selection(selection)
    , m_name(name)
    , m_image(image)
    , m_subtitle(subtitle)
    , m_valume(services->systemVolume()->outputVolume())
{
    connect(selection, &CardSelection::isCoreDataChanged, this, &TabPlayerView::isCoreDataChanged);
    connect(services->choice(), &SoundChoice::imageNameChanged, this, &TabPlayerView::imaagenameChanged);
    connect(selection, &CardSelection::fromSearchChanged, this, &TabPlayerView::fromSearchChanged);
    connect(services->sound(), &Sound::playingChanged, this, &TabPlayerView::symbolChanged);
    // The server's answer to the first read, and changes made elsewhere (the
    // shell's slider), move the slider too, except under the user's finger.
    connect(services->systemVolume(), &SystemVolume::outputVolumeChanged, this, [this](float volume) {
        if (!m_dragging)
            setValume(volume);
    });
    if (services->viewContext())
        m_items = new HistoryListing(services->viewContext(), QStringLiteral("imageName"), this);
}

TabPlayerView::~TabPlayerView() = default;

Sound *TabPlayerView::sounds() const { return m_services->sound(); }
bool TabPlayerView::isCoreData() const { return m_selection->isCoreData(); }
QString TabPlayerView::imaagename() const { return m_services->choice()->imageName(); }
bool TabPlayerView::fromSearch() const { return m_selection->fromSearch(); }

void TabPlayerView::setValume(float value)
{
    if (qFuzzyCompare(m_valume, value))
        return;
    m_valume = value;
    emit valumeChanged();
}

ObjectContext *TabPlayerView::viewContext() const
{
    return m_items ? m_items->context() : nullptr;
}

QString TabPlayerView::symbol() const
{
    return sounds()->isPlaying() ? QStringLiteral("pause.circle.fill") : QStringLiteral("play.circle.fill");
}

void TabPlayerView::appeared()
{
    hv::consoleLine(QStringLiteral("image: ") + m_image);
    sounds()->setNameOfImage(m_image);
}

void TabPlayerView::tap()
{
    // What is heard decides, not the panel's flag: the flag stays set when
    // a card of another sound silenced this one, or the lock screen paused
    // it, and a tap that then only cleared the flag would do nothing.
    if (sounds()->isPlaying())
        pause();
    else
        start();
}

void TabPlayerView::pause()
{
    sounds()->pauseKeepingPlace();
}

void TabPlayerView::start()
{
    Sound *sound = sounds();
    sound->loadSound(m_name);
    sound->setupRemoteCommands();
    sound->setupNowPlaying(m_name, m_image);
    sound->player()->setNumberOfLoops(-1);
    // The saved place is set before the start, so the first moment heard is
    // already from there.
    sound->player()->setCurrentTime(sound->currentTime());
    sound->play();
    m_selection->setFromSearch(false);
    // The panel keeps its own sound's name: the picture name is the app's
    // and may belong to a sound chosen since on another tab.
    hv::consoleLine(QStringLiteral("Name: ") + m_name + QStringLiteral(" ||| ") + imaagename());
    if (!isCoreData() && m_items)
        m_services->history()->recordListen(viewContext(), m_items, m_name, m_subtitle, m_image);
    const QString duration = hv::consoleDouble(sound->player()->duration());
    hv::consoleLine(duration);
    hv::consoleLine(duration);
    sound->setIsPlay(true);
}

void TabPlayerView::volumeDragStarted()
{
    m_dragging = true;
    setSystemVolume(m_valume);
}

void TabPlayerView::volumeDragEnded()
{
    m_dragging = false;
    setSystemVolume(m_valume);
}

void TabPlayerView::setSystemVolume(float volume)
{
    // Applied a moment later, as the platform's own volume control does.
    SystemVolume *target = m_services->systemVolume();
    m_services->clock()->singleShot(10, this, [target, volume] { target->setOutputVolume(volume); });
}
