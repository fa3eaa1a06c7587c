// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "audiooutput.h"
#include "decodeworker.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class MixerChannel;
class PlaybackCursor;

// The sum of the channels a mixer has, as one source for one device output.
// For an output that holds seconds ahead (a sound server's stream), the
// decoding thread mixes ahead of it into a ring, a piece at a time, right
// after decoding the channels' next pieces: the channels then need only a
// short lead of their own, not the seconds the output takes at once. The
// output's thread only copies from the ring and hands a change (going back,
// a fade) to the worker, never locking, allocating or waiting. For an
// output that reads as it plays (a clock, a test's capture, a render), the
// mix is made on the output's thread as it reads. Either way the mixer
// changes the channels only under lockChannels(). A channel that has
// nothing decoded adds silence; the output never waits for it.
class MixSource : public AudioSource, private WorkerJob
{
public:
    static constexpr int MaxChannels = 16;
    // The longest a mix waits for a channel with less decoded than the
    // others, by mixing less (holdFor()).
    static constexpr int HoldMs = 40;
    // How far a channel is decoded ahead of a mix made ahead.
    static constexpr int ChannelAheadMs = 500;

    // `ahead`: mixed ahead on the decoding thread, for an output with a
    // lead (unless readers wait for the decoders: a render).
    MixSource(const PcmFormat &format, bool ahead);
    ~MixSource() override;

    qint64 read(char *destination, qint64 maxFrames) override;
    // Once its last channel has gone and what it mixed is read: the output
    // plays out what it holds.
    bool atEnd() const override;
    bool isDry() const override;
    void fadeOut(qint64 frame = -1) override;
    void rewindTo(qint64 frame) override;
    int bytesPerFrame() const override { return m_format.bytesPerFrame(); }
    int sampleRate() const override { return m_format.sampleRate(); }
    PcmFormat format() const { return m_format; }
    // How far ahead of its output it mixes, at most.
    qint64 leadFrames() const { return m_ring ? m_ring->frames() : 0; }

    // Held while the mixer changes the channels.
    std::unique_lock<std::mutex> lockChannels() { return std::unique_lock(m_mixing); }
    // Under lockChannels(). The channel comes in at mix frame `startAt`, or
    // at the next frame mixed if that has passed.
    bool add(MixerChannel *channel, qint64 startAt = 0);
    void remove(MixerChannel *channel);
    void startClosing() { m_closing.store(true, std::memory_order_release); }
    bool isClosing() const { return m_closing.load(std::memory_order_acquire); }
    bool isEmpty() const;
    // Whether a channel is heard and stays: one added now joins it, faded in.
    bool isHeard() const;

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
    // Under m_mixing: the mix of the next `frames` frames (at most a
    // piece) into `destination`; a null one moves every channel on.
    qint64 mix(char *destination, qint64 frames);
    // Under m_mixing: mixing goes on from that frame, behind or ahead.
    void restartAt(qint64 frame);
    // Under m_mixing: the channels whose fade was asked for ramp out.
    void startFades();
    bool channelsDry() const;
    // Lowers `frames` to what every channel has ready, while HoldMs have
    // not passed since one came up short; false when that leaves none.
    bool holdFor(qint64 &frames);
    void tellEnd(Slot &slot);
    // Worker: takes up a change the output asked for, then mixes a piece.
    bool workPiece() override;
    qint64 ready() const;
    // Output: mixing goes on from that frame; nothing is read until then.
    void seekTo(qint64 frame);

    const PcmFormat m_format;
    std::array<Slot, MaxChannels> m_slots{};
    std::vector<qint16> m_piece; // one channel's frames
    std::vector<int> m_sum;
    qint64 m_frames = 0; // mixed so far
    std::optional<std::chrono::steady_clock::time_point> m_shortSince; // a channel came up short
    bool m_flowing = false;
    std::atomic<bool> m_closing{false};
    std::mutex m_mixing;

    // Mixed ahead: the ring, and where the output and the worker stand.
    const qint64 m_wakeFrames;
    std::unique_ptr<FrameRing> m_ring;
    std::atomic<qint64> m_taken{0};   // output: frames read
    std::atomic<qint64> m_mixedTo{0}; // worker: frames in the ring
    qint64 m_notifiedAt = 0;          // output: where it stood at the last wake
    // Output: where to mix from, until the worker takes it up (-1: nothing
    // waiting), and fades asked for; the worker counts the fades it made.
    std::atomic<qint64> m_seekTo{-1};
    std::atomic<quint32> m_fadesAsked{0};
    std::atomic<quint32> m_fadesMade{0};
    std::atomic<qint64> m_dryFrom{-1}; // worker: every channel ended from here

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
    int decodeAheadMs() const override { return MixSource::ChannelAheadMs; }

private:
    friend class Mixer;
    friend class MixSource;
    QPointer<Mixer> m_mixer; // a channel may outlive its mixer at the end
    const Mixer::Entry m_entry;
    PlaybackCursor *m_cursor = nullptr;
    bool m_attached = false;
    qint64 m_lastPlayed = 0;
};
