/*
 * Backs a player screen opened from a card browser. The core-data flag, the picture name and the
 * search flag stay in the opener: they are read and written there, and its change signals are
 * passed on. Whether sound plays is asked of the current player, which is followed anew whenever
 * it is replaced. Between shown() and hidden() a timer flips a flag that makes the tile pulse
 * while sound plays.
 */
#include "playerview2.h"

#include "app/contentview.h"
#include "audioplayer.h"
#include "browse/cardbrowser.h"
#include "platform/devicemodel.h"
#include "sound.h"
#include "tabplayerview.h"

PlayerView2::PlayerView2(CardBrowser *opener, const QString &name, const QString &subtitle, const QString &image,
                         QObject *parent)
    : QObject(parent)
    , m_opener(opener)
    , m_name(name)
    , m_subtitle(subtitle)
    , m_image(image)
{
    if (ContentView *root = opener ? opener->contentView() : nullptr)
        m_isPhone = root->deviceModel()->isPhone();
    if (m_opener) {
        connect(m_opener, &CardBrowser::isCoreDataChanged, this, &PlayerView2::isCoreDataChanged);
        connect(m_opener, &CardBrowser::pictureNameChanged, this, &PlayerView2::imageeChanged);
        connect(m_opener, &CardBrowser::fromSearchChanged, this, &PlayerView2::fromSearchChanged);
    }
    m_throb.setInterval(200);
    connect(&m_throb, &QTimer::timeout, this, [this] {
        m_isAnimating = !m_isAnimating;
        emit isAnimatingChanged();
        emit tileScaleChanged();
    });
    if (Sound *sound = sounds())
        connect(sound, &Sound::playerChanged, this, &PlayerView2::followPlayer);
    // playerChanged tells only of later players, so the present one is followed here.
    followPlayer();
    // Made last, when the state above is ready for the panel to read.
    m_panel = new TabPlayerView(this, this);
}

PlayerView2::~PlayerView2() = default;

ContentView *PlayerView2::contentView() const
{
    return m_opener ? m_opener->contentView() : nullptr;
}

Sound *PlayerView2::sounds() const
{
    return m_opener ? m_opener->sounds() : nullptr;
}

bool PlayerView2::isCoreData() const
{
    return m_opener && m_opener->isCoreData();
}

void PlayerView2::setIsCoreData(bool value)
{
    if (m_opener)
        m_opener->setIsCoreData(value);
}

QString PlayerView2::imagee() const
{
    return m_opener ? m_opener->pictureName() : QString();
}

void PlayerView2::setImagee(const QString &value)
{
    if (m_opener)
        m_opener->setPictureName(value);
}

bool PlayerView2::fromSearch() const
{
    return m_opener && m_opener->fromSearch();
}

void PlayerView2::setFromSearch(bool value)
{
    if (m_opener)
        m_opener->setFromSearch(value);
}

bool PlayerView2::playing() const
{
    Sound *sound = sounds();
    return sound && sound->player()->isPlaying();
}

// Alternates between 1.0 and 0.99 at each 200 ms tick, a full pulse in 400 ms; rests at 1.0 when
// nothing plays.
qreal PlayerView2::tileScale() const
{
    if (!playing())
        return 1.0;
    return m_isAnimating ? 1.0 : 0.99;
}

QString PlayerView2::navigationStyle() const
{
    return m_isPhone ? QStringLiteral("default") : QStringLiteral("stack");
}

void PlayerView2::shown()
{
    m_throb.start();
}

void PlayerView2::hidden()
{
    m_throb.stop();
}

void PlayerView2::followPlayer()
{
    // Without this, a replaced player that still exists would go on signalling here.
    disconnect(m_playerConnection);
    if (Sound *sound = sounds()) {
        m_playerConnection = connect(sound->player(), &AudioPlayer::playingChanged, this, [this] {
            emit playingChanged();
            emit tileScaleChanged();
        });
    }
    // Sent even without a player, as the answer may have changed with the switch itself.
    emit playingChanged();
    emit tileScaleChanged();
}
