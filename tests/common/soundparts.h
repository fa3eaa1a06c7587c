// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The services a Sound is built on, a test's own, as HushvaleApp builds them
// once for the app: the audio session, the remote-command and now-playing
// centres and the sounds kept decoded. The clock is the test's.

#include "platform/base/assetcatalog.h"
#include "platform/media/audiosession.h"
#include "platform/media/nowplayinginfocenter.h"
#include "platform/media/remotecommandcenter.h"
#include "sound/decodedaudio.h"
#include "sound/decodedsounds.h"
#include "sound/mp3decoder.h"
#include "sound/sound.h"

#include <QTest>

// Waits for the decoder thread to have the whole sound of that file, kept
// decoded in `kept`: whatever then plays against a manual clock never waits
// for the decoder. False when the file cannot be decoded or it took too long.
inline bool waitUntilDecoded(DecodedSounds &kept, const QString &path)
{
    QString error;
    const std::shared_ptr<Mp3Decoder> decoder = kept.open(path, &error);
    return decoder && QTest::qWaitFor([&] { return decoder->audio()->isComplete(); });
}

struct SoundParts
{
    AudioSession session;
    RemoteCommandCenter commands;
    NowPlayingInfoCenter nowPlaying;
    DecodedSounds decoded;

    // The catalogue sound of that name, decoded whole and kept.
    bool waitUntilDecoded(const QString &soundName)
    {
        return ::waitUntilDecoded(decoded, AssetCatalog::audioPath(soundName));
    }

    // For a Sound on these parts and `clock`, playing into `outputs` (empty:
    // the sound server, or the clock without one).
    SoundServices services(Clock *clock, AudioOutputFactory outputs = {})
    {
        return SoundServices{.session = &session,
                             .remoteCommands = &commands,
                             .nowPlaying = &nowPlaying,
                             .outputs = std::move(outputs),
                             .decoded = &decoded,
                             .clock = clock};
    }
};
