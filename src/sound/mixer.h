// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "audiooutput.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class MixerChannel;
class PlaybackCursor;

// The sum of the channels a mixer has, as one source for one device output.
// Read on the output's thread: no lock (the mixer changes it only while the
// output holds still, lockSource()), no allocation, no wait. A channel that
// has nothing decoded adds silence; the mix never waits for it.
class MixSource : public AudioSource
{
public:
    static constexpr int MaxChannels = 16;
    // The longest a read waits for a channel with less decoded than the
    // others, by coming back with less (holdFor()).
    static constexpr int HoldMs = 40;

    explicit MixSource(const PcmFormat &format);

    qint64 read(char *destination, qint64 maxFrames) override;
    // Once its last channel has gone: the output plays out what it holds.
    bool atEnd() const override { return m_closing; }
    bool isDry() const override;
    void fadeOut(qint64 frame = -1) override;
    void rewindTo(qint64 frame) override;
    int bytesPerFrame() const override { return m_format.bytesPerFrame(); }
    int sampleRate() const override { return m_format.sampleRate(); }
    PcmFormat format() const { return m_format; }

    // Between lockSource() and unlockSource() of the output. The channel
    // comes in at mix frame `startAt`, or at the next frame read if that
    // has passed.
    bool add(MixerChannel *channel, qint64 startAt = 0);
    void remove(MixerChannel *channel);
    bool isEmpty() const;
    // Whether a channel is heard and stays: one added now joins it, faded in.
    bool isHeard() const;
    // Frames the mix has given its output.
    qint64 mixFrames() const { return m_frames; }

private:
    struct Slot
    {
        MixerChannel *channel = nullptr;
        qint64 joinedAt = -1; // the mix frame of its first frame; -1 before
        qint64 startAt = 0;   // the earliest it may join
        qint64 read = 0;      // its frames read
        bool fadePending = false;
        bool endTold = false;
    };
    Slot *slotOf(MixerChannel *channel);
    qint64 offsetIn(const Slot &slot, qint64 frames) const;
    // Lowers `frames` to what every channel has ready, while HoldMs have
    // not passed since one came up short; false when that leaves none.
    bool holdFor(qint64 &frames);
    void tellEnd(Slot &slot);

    const PcmFormat m_format;
    std::array<Slot, MaxChannels> m_slots{};
    std::vector<qint16> m_piece; // one channel's frames
    std::vector<int> m_sum;
    qint64 m_frames = 0;
    std::optional<std::chrono::steady_clock::time_point> m_shortSince; // a channel came up short
    bool m_flowing = false;
    bool m_closing = false;

    friend class Mixer;
};

// Plays every voice through one output stream: the players' outputs are
// channels of it (factory()), summed by MixSource. The device output (the
// sound server, or what a test gives) is made when the first channel starts
// and let go when the last one stops. A channel that starts while others
// play fades in over JoinFadeMs; any change (a start, a pause) is made from
// the frame about to be heard, not after what the server holds, save a
// scene's event, which joins after it.
class Mixer : public QObject
{
    Q_OBJECT

public:
    static constexpr int JoinFadeMs = 1000;
    // A device whose last channel has gone is let go after this long at
    // the latest, its last ramp heard.
    static constexpr int PlayOutMs = 500;

    // How a channel comes in: Faded, as a voice (the short ramp from
    // silence, or JoinFadeMs when it joins others already playing); Sharp,
    // at its full level from its first frame, for a short sound whose file
    // shapes its own attack.
    enum class Entry { Faded, Sharp };

    // `device` makes the one output; empty: the sound server.
    explicit Mixer(AudioOutputFactory device = {}, QObject *parent = nullptr);
    ~Mixer() override;

    // What players make their outputs with: channels of this mix (a sound
    // of another format than the one playing gets an output of its own).
    AudioOutputFactory factory(Entry entry = Entry::Faded);
    int channels() const;
    bool hasDevice() const { return m_device != nullptr; }

private:
    friend class MixerChannel;
    bool attach(MixerChannel *channel, PlaybackCursor *cursor);
    void detach(MixerChannel *channel);
    void fadeOut(MixerChannel *channel);
    void rerender();
    qint64 playedFrames(const MixerChannel *channel) const;
    void deviceFailed();
    void deviceDrained();
    void dropDevice();

    AudioOutputFactory m_deviceFactory;
    std::unique_ptr<MixSource> m_source;
    std::unique_ptr<AudioOutput> m_device;
    quint64 m_devices = 0; // devices made so far: which one a timer meant
};

// One player's run in a mix.
class MixerChannel : public AudioOutput
{
    Q_OBJECT

public:
    MixerChannel(Mixer *mixer, Mixer::Entry entry, QObject *parent = nullptr);
    ~MixerChannel() override;

    bool start(AudioSource *source) override;
    void stop() override;
    void fadeOut() override;
    void rerender() override;
    qint64 playedFrames() const override;

private:
    friend class Mixer;
    friend class MixSource;
    QPointer<Mixer> m_mixer; // a channel may outlive its mixer at the end
    const Mixer::Entry m_entry;
    PlaybackCursor *m_cursor = nullptr;
    bool m_attached = false;
    qint64 m_lastPlayed = 0;
};
