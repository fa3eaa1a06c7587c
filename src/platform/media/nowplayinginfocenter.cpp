// SPDX-License-Identifier: GPL-3.0-or-later
#include "nowplayinginfocenter.h"

#include "medialog.h"

// Holds the latest now-playing information and playback state for listeners to read. Setting
// information signals every time, even with equal content, while setting the state signals only
// when it differs.
void NowPlayingInfoCenter::setNowPlayingInfo(std::optional<NowPlayingInfo> info)
{
    m_info = std::move(info);
    qCDebug(lcMedia) << "now playing" << (m_info ? m_info->title : QStringLiteral("nothing"))
                     << "artwork" << (m_info && m_info->artwork);
    emit nowPlayingInfoChanged();
}

void NowPlayingInfoCenter::setPlaybackState(PlaybackState state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit playbackStateChanged();
}
