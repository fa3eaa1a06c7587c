// SPDX-License-Identifier: GPL-3.0-or-later
#include "playerview2.h"

#include "common/appservices.h"
#include "common/cardselection.h"
#include "common/sheetflag.h"
#include "mixsheet.h"
#include "platform/base/clock.h"
#include "platform/desktop/applicationstate.h"
#include "platform/desktop/devicemodel.h"
#include "sound/sound.h"
#include "tabplayerview.h"

// Keeps the player screen's tile throbbing and passes the rest through to shared services. Whether
// the throb's timer runs depends on three things: the screen shown, the sound playing, the app
// active. shown(), hidden() and the signals of the sound and the app state lead to updateThrob(),
// which starts or stops the timer; a tick flips m_isAnimating, from which tileScale() is worked
// out. The history and search flags are not stored here: they are read from and written to the
// card selection, whose signals are passed on.
PlayerView2::PlayerView2(AppServices *services, CardSelection *selection, const QString &name,
                         const QString &subtitle, const QString &image, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_selection(selection)
    , m_name(name)
    , m_subtitle(subtitle)
    , m_image(image)
    , m_isPhone(services->deviceModel()->isPhone())
    , m_throb(services->clock()->createTimer(this))
{
    connect(selection, &CardSelection::isCoreDataChanged, this, &PlayerView2::isCoreDataChanged);
    connect(selection, &CardSelection::fromSearchChanged, this, &PlayerView2::fromSearchChanged);
    connect(m_throb, &ClockTimer::timeout, this, [this] {
        // tileScale() is computed from this flag, so its signal has to go out with the flag's own,
        // or the tile would keep its old size.
        m_isAnimating = !m_isAnimating;
        emit isAnimatingChanged();
        emit tileScaleChanged();
    });
    // The scale is announced here too: a sound paused while the tile is at 0.99 takes it back to
    // 1.0 with no tick to say so.
    connect(services->sound(), &Sound::playingChanged, this, [this] {
        emit playingChanged();
        emit tileScaleChanged();
        updateThrob();
    });
    connect(services->applicationState(), &ApplicationState::willResignActive, this, &PlayerView2::updateThrob);
    connect(services->applicationState(), &ApplicationState::willEnterForeground, this, &PlayerView2::updateThrob);
    m_panel = new TabPlayerView(services, selection, name, subtitle, image, this);
    m_mixSheet = new SheetFlag(this);
}

MixSheet *PlayerView2::makeMixSheet(QObject *owner)
{
    return new MixSheet(m_services, m_name, m_image, owner);
}

PlayerView2::~PlayerView2() = default;

Sound *PlayerView2::sounds() const { return m_services->sound(); }
SleepTimer *PlayerView2::sleepTimer() const { return m_services->sleepTimer(); }
bool PlayerView2::isCoreData() const { return m_selection->isCoreData(); }
void PlayerView2::setIsCoreData(bool value) { m_selection->setIsCoreData(value); }
bool PlayerView2::fromSearch() const { return m_selection->fromSearch(); }
void PlayerView2::setFromSearch(bool value) { m_selection->setFromSearch(value); }
bool PlayerView2::playing() const { return sounds()->isPlaying(); }

qreal PlayerView2::tileScale() const
{
    if (!playing())
        return 1.0;
    // The flag starts false, so the first throb begins at 0.99, goes to 1.0 after 200 ms and back
    // to 0.99 at 400 ms. Stopping does not reset it, so a later start may begin at either size.
    return m_isAnimating ? 1.0 : 0.99;
}

QString PlayerView2::navigationStyle() const
{
    return m_isPhone ? QStringLiteral("default") : QStringLiteral("stack");
}

void PlayerView2::shown()
{
    // Set before the call, because updateThrob() reads it.
    m_shown = true;
    updateThrob();
}

void PlayerView2::hidden()
{
    m_shown = false;
    updateThrob();
}

void PlayerView2::updateThrob()
{
    // A still tile needs no tick, and nobody sees one while the app is away.
    const bool wanted = m_shown && playing() && m_services->applicationState()->isActive();
    // Several signals lead here without changing the answer; a timer already in the wanted state
    // is left alone, so its beat is not started over.
    if (wanted == m_throb->isActive())
        return;
    if (wanted)
        m_throb->start(200, true);
    else
        m_throb->stop();
}
