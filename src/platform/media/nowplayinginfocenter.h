// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "mediaitemartwork.h"

#include <QObject>
#include <QString>

#include <optional>

// What the app publishes about the sound it plays.
struct NowPlayingInfo
{
    QString title;
    std::optional<MediaItemArtwork> artwork;
};

// The now-playing information the system shows on the lock screen and in
// its media controls: the information last set, which replaces any earlier
// one, and whether the app is playing. The MPRIS bridge publishes both.
class NowPlayingInfoCenter : public QObject
{
    Q_OBJECT

public:
    enum class PlaybackState { Stopped, Playing, Paused };
    Q_ENUM(PlaybackState)

    using QObject::QObject;

    const std::optional<NowPlayingInfo> &nowPlayingInfo() const { return m_info; }
    void setNowPlayingInfo(std::optional<NowPlayingInfo> info);

    PlaybackState playbackState() const { return m_state; }
    void setPlaybackState(PlaybackState state);

signals:
    void nowPlayingInfoChanged();
    void playbackStateChanged();

private:
    std::optional<NowPlayingInfo> m_info;
    PlaybackState m_state = PlaybackState::Stopped;
};
