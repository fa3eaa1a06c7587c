// SPDX-License-Identifier: GPL-3.0-or-later
#include "mprisplayeradaptor.h"

#include "nowplayinginfocenter.h"
#include "remotecommandcenter.h"

// Passes the player interface's reads and calls on to the source given at construction, and keeps
// no playback state of its own. What a client may do is worked out from the commands at each read,
// so it follows handlers as they come and go. The calls send the matching command and drop its
// result, so a client is not told when no handler succeeded. The source is held as a plain pointer
// and must stay alive while the adaptor is in use.
MprisPlayerAdaptor::MprisPlayerAdaptor(QObject *parent, const MprisPlayerSource *service)
    : QDBusAbstractAdaptor(parent)
    , m_service(service)
{
}

QString MprisPlayerAdaptor::playbackStatus() const
{
    return m_service->playbackStatus();
}

QVariantMap MprisPlayerAdaptor::metadata() const
{
    return m_service->metadata();
}

bool MprisPlayerAdaptor::canPlay() const
{
    return m_service->commands()->playCommand()->targetCount() > 0;
}

bool MprisPlayerAdaptor::canPause() const
{
    return m_service->commands()->pauseCommand()->targetCount() > 0;
}

bool MprisPlayerAdaptor::canGoNext() const
{
    return m_service->commands()->nextTrackCommand()->isAvailable();
}

bool MprisPlayerAdaptor::canGoPrevious() const
{
    return m_service->commands()->previousTrackCommand()->isAvailable();
}

void MprisPlayerAdaptor::Next()
{
    // With CanGoNext false a client's Next does nothing: the command turned
    // off runs no handler.
    m_service->commands()->nextTrackCommand()->send();
}

void MprisPlayerAdaptor::Previous()
{
    m_service->commands()->previousTrackCommand()->send();
}

void MprisPlayerAdaptor::Play()
{
    m_service->commands()->playCommand()->send();
}

void MprisPlayerAdaptor::Pause()
{
    m_service->commands()->pauseCommand()->send();
}

void MprisPlayerAdaptor::PlayPause()
{
    // Paused and Stopped both lead to the play command.
    if (m_service->nowPlaying()->playbackState() == NowPlayingInfoCenter::PlaybackState::Playing)
        Pause();
    else
        Play();
}
