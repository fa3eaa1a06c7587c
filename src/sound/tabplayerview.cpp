/*
 * Backs a player tab: it mirrors the state of a PlayerView2 and turns a tap into pause or start on
 * the Sound which that screen supplies. Name, image and subtitle are copied at construction, while
 * the other getters that depend on the screen read it live and give null, empty or false when
 * m_screen is null. The volume starts from the system's and goes back to it only through the drag
 * handlers.
 */
#include "tabplayerview.h"

#include "app/contentview.h"
#include "audioplayer.h"
#include "history/historylisting.h"
#include "history/listeninghistory.h"
#include "platform/console.h"
#include "platform/systemvolume.h"
#include "playerview2.h"
#include "sound.h"

#include <QTimer>

TabPlayerView::TabPlayerView(PlayerView2 *screen, QObject *parent)
    : QObject(parent)
    , m_screen(screen)
    , m_name(screen->name())
    , m_image(screen->image())
    , m_subtitle(screen->subtitle())
{
    connect(screen, &PlayerView2::isCoreDataChanged, this, &TabPlayerView::isCoreDataChanged);
    connect(screen, &PlayerView2::imageeChanged, this, &TabPlayerView::imaagenameChanged);
    connect(screen, &PlayerView2::fromSearchChanged, this, &TabPlayerView::fromSearchChanged);
    connect(screen, &PlayerView2::playingChanged, this, &TabPlayerView::symbolChanged);
    // Without a ContentView there is no system volume to read and no listing; start() then records
    // no listen.
    if (ContentView *root = screen->contentView()) {
        m_systemVolume = root->systemVolume();
        m_valume = m_systemVolume->outputVolume();
        m_items = new HistoryListing(root->viewContext(), QStringLiteral("imageName"), this);
    }
}

TabPlayerView::~TabPlayerView() = default;

Sound *TabPlayerView::sounds() const
{
    return m_screen ? m_screen->sounds() : nullptr;
}

bool TabPlayerView::isCoreData() const
{
    return m_screen && m_screen->isCoreData();
}

QString TabPlayerView::imaagename() const
{
    return m_screen ? m_screen->imagee() : QString();
}

bool TabPlayerView::fromSearch() const
{
    return m_screen && m_screen->fromSearch();
}

void TabPlayerView::setValume(float value)
{
    // The comparison is relative, so against exactly 0 only 0 itself counts as equal. The system
    // volume is not touched here.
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
    // The icon shows what a tap would do, so a playing screen gets the pause icon.
    return m_screen && m_screen->playing() ? QStringLiteral("pause.circle.fill") : QStringLiteral("play.circle.fill");
}

void TabPlayerView::appeared()
{
    hv::consoleLine(QStringLiteral("image: ") + m_image);
    if (Sound *sound = sounds())
        sound->setNameOfImage(m_image);
}

void TabPlayerView::tap()
{
    Sound *sound = sounds();
    if (!sound)
        return;
    if (sound->isPlay())
        pause();
    else
        start();
}

void TabPlayerView::pause()
{
    Sound *sound = sounds();
    // The position is saved before pausing, so that start() can seek back to it after loading the
    // sound again.
    sound->setCurrentTime(sound->player()->currentTime());
    hv::consoleLine(hv::consoleDouble(sound->currentTime()));
    sound->pause();
    sound->setIsPlay(!sound->isPlay());
}

void TabPlayerView::start()
{
    // Must not be null here; tap() checks it before calling.
    Sound *sound = sounds();
    sound->loadSound(m_name);
    sound->setupRemoteCommands();
    sound->setupNowPlaying(m_name, m_image);
    sound->player()->setNumberOfLoops(-1);
    sound->play();
    if (m_screen)
        m_screen->setFromSearch(false);
    // loadSound() above still used the earlier m_name. From here on the screen's current image
    // name is used, for the history entry below and for the next start().
    m_name = imaagename();
    emit nameChanged();
    hv::consoleLine(QStringLiteral("Name: ") + m_name + QStringLiteral(" ||| ") + imaagename());
    if (!isCoreData() && m_items)
        ListeningHistory().recordListen(viewContext(), m_items, m_name, m_subtitle, m_image);
    // Resumes at the position that pause() stored in the Sound.
    sound->player()->setCurrentTime(sound->currentTime());
    const QString duration = hv::consoleDouble(sound->player()->duration());
    hv::consoleLine(duration);
    hv::consoleLine(duration);
    sound->setIsPlay(true);
}

void TabPlayerView::volumeDragStarted()
{
    setSystemVolume(m_valume);
}

void TabPlayerView::volumeDragEnded()
{
    setSystemVolume(m_valume);
}

void TabPlayerView::setSystemVolume(float volume)
{
    // Applied a moment later, as the platform's own volume control does.
    QPointer<SystemVolume> target = m_systemVolume;
    // The QPointer skips a SystemVolume destroyed within the 10 ms, and passing this as context
    // drops the call if the view itself goes first.
    QTimer::singleShot(10, this, [target, volume] {
        if (target)
            target->setOutputVolume(volume);
    });
}
