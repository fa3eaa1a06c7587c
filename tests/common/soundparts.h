// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The services a Sound is built on, a test's own, as HushvaleApp builds them
// once for the app: the audio session and the remote-command and now-playing
// centres. The clock is the test's.

#include "platform/media/audiosession.h"
#include "platform/media/nowplayinginfocenter.h"
#include "platform/media/remotecommandcenter.h"
#include "sound/sound.h"

struct SoundParts
{
    AudioSession session;
    RemoteCommandCenter commands;
    NowPlayingInfoCenter nowPlaying;

    // For a Sound on these parts and `clock`, playing into `outputs` (empty:
    // the sound server, or the clock without one).
    SoundServices services(Clock *clock, AudioOutputFactory outputs = {})
    {
        return SoundServices{.session = &session,
                             .remoteCommands = &commands,
                             .nowPlaying = &nowPlaying,
                             .outputs = std::move(outputs),
                             .clock = clock};
    }
};
