// SPDX-License-Identifier: GPL-3.0-or-later
#include "mixer.h"

#include "decodestream.h"
#include "playbackcursor.h"
#include "pulseoutput.h"
#include "soundlog.h"

#include <QTimer>

#include <algorithm>
#include <cstring>

namespace {
// The most a read mixes at once; an output asking for more comes back.
constexpr int PieceMs = 500;
// What the worker mixes at a time, ahead of the output: a channel's lead
// holds two of them.
constexpr int AheadPieceMs = MixSource::ChannelAheadMs / 2;
// The worker is woken once this much of the ring is free: once per request
// of a sound server's stream.
constexpr int WakeMs = 750;

// A render, whose readers wait for the decoders, mixes as it reads: there
// is no device to run ahead of.
bool mixesAhead(bool deviceLeads)
{
    return deviceLeads && !DecodeStream::readersWait();
}
} // namespace

MixSource::MixSource(const PcmFormat &format, bool ahead)
    : m_format(format)
    , m_piece(size_t(format.framesIn(mixesAhead(ahead) ? AheadPieceMs : PieceMs)) * size_t(format.channelCount()))
    , m_sum(m_piece.size())
    , m_wakeFrames(format.framesIn(WakeMs))
{
    if (mixesAhead(ahead)) {
        m_ring = std::make_unique<FrameRing>(format.framesIn(DecodeStream::AheadMs), format.channelCount());
        DecodeWorker::instance().startWorkingOn(this);
    }
}

MixSource::~MixSource()
{
    if (m_ring)
        DecodeWorker::instance().stopWorkingOn(this);
}

void MixSource::tellEnd(Slot &slot)
{
    if (slot.endTold || !slot.channel->m_cursor->atEnd())
        return;
    // Its run is over (a fade done, the last loop played): the player lets
    // the channel go, on its own thread. Once per run.
    slot.endTold = true;
    QMetaObject::invokeMethod(slot.channel, &AudioOutput::drained, Qt::QueuedConnection);
}

MixSource::Slot *MixSource::slotOf(MixerChannel *channel)
{
    for (Slot &slot : m_slots) {
        if (slot.channel == channel)
            return &slot;
    }
    return nullptr;
}

bool MixSource::add(MixerChannel *channel, qint64 startAt)
{
    Slot *slot = slotOf(nullptr);
    if (!slot)
        return false;
    *slot = Slot{channel};
    slot->startAt = startAt;
    return true;
}

void MixSource::remove(MixerChannel *channel)
{
    if (Slot *slot = slotOf(channel))
        *slot = Slot{};
}

bool MixSource::isHeard() const
{
    // A run ramping out (a sound paused, or replaced by this one) is not
    // joined: what comes after it starts as a sound alone would.
    return m_flowing && std::any_of(m_slots.begin(), m_slots.end(), [](const Slot &slot) {
        return slot.channel && !slot.fadePending && !slot.channel->m_cursor->isFadingOut()
            && !slot.channel->m_cursor->atEnd();
    });
}

bool MixSource::isEmpty() const
{
    return std::none_of(m_slots.begin(), m_slots.end(), [](const Slot &slot) { return slot.channel; });
}

bool MixSource::channelsDry() const
{
    return std::none_of(m_slots.begin(), m_slots.end(), [](const Slot &slot) {
        return slot.channel && !slot.channel->m_cursor->atEnd();
    });
}

bool MixSource::atEnd() const
{
    // Mixed ahead, what the ring holds is still to be played (a pause's
    // ramp, mixed before the channel was let go).
    return isClosing() && (!m_ring || ready() == 0);
}

bool MixSource::isDry() const
{
    if (atEnd())
        return true;
    if (!m_ring)
        return channelsDry();
    // Every channel ended there, and the output has read up to it, with
    // no change waiting that may give more.
    const qint64 dryFrom = m_dryFrom.load(std::memory_order_acquire);
    return dryFrom >= 0 && m_seekTo.load(std::memory_order_acquire) < 0
        && m_fadesMade.load(std::memory_order_acquire) == m_fadesAsked.load(std::memory_order_relaxed)
        && m_taken.load(std::memory_order_relaxed) >= dryFrom;
}

qint64 MixSource::ready() const
{
    // A change not taken up yet: what the ring holds is what lay ahead before it.
    if (m_seekTo.load(std::memory_order_acquire) >= 0
        || m_fadesMade.load(std::memory_order_acquire) != m_fadesAsked.load(std::memory_order_relaxed))
        return 0;
    return qMax<qint64>(0, m_mixedTo.load(std::memory_order_acquire) - m_taken.load(std::memory_order_relaxed));
}

qint64 MixSource::read(char *destination, qint64 maxFrames)
{
    if (atEnd())
        return 0;
    if (!m_ring) {
        const auto held = lockChannels();
        return mix(destination, maxFrames);
    }
    const qint64 from = m_taken.load(std::memory_order_relaxed);
    if (!destination) {
        seekTo(from + maxFrames); // the worker moves every channel on
        return maxFrames;
    }
    const qint64 count = qMin(maxFrames, ready());
    m_ring->copyOut(from, count, reinterpret_cast<qint16 *>(destination));
    const qint64 to = from + count;
    m_taken.store(to, std::memory_order_release);
    if (count < maxFrames || to - m_notifiedAt >= m_wakeFrames) {
        m_notifiedAt = to;
        DecodeWorker::instance().wake();
    }
    return count;
}

void MixSource::seekTo(qint64 frame)
{
    // The frame is published last: a worker that sees it sees the rest.
    m_taken.store(frame, std::memory_order_relaxed);
    m_notifiedAt = frame;
    m_seekTo.store(frame, std::memory_order_release);
    DecodeWorker::instance().wake();
}

bool MixSource::workPiece()
{
    const auto held = lockChannels();
    bool worked = false;
    for (qint64 to = m_seekTo.load(std::memory_order_acquire); to >= 0;) {
        restartAt(to);
        m_mixedTo.store(m_frames, std::memory_order_release);
        worked = true;
        if (m_seekTo.compare_exchange_strong(to, -1, std::memory_order_acq_rel))
            break;
        // The output went back again meanwhile: `to` is where to now.
    }
    // A fade comes with the frame it starts from: asked for before that
    // frame was published, it is seen with it.
    if (worked) {
        const quint32 fades = m_fadesAsked.load(std::memory_order_acquire);
        if (fades != m_fadesMade.load(std::memory_order_relaxed)) {
            startFades();
            m_fadesMade.store(fades, std::memory_order_release);
        }
    }
    const qint64 room = m_taken.load(std::memory_order_acquire) + m_ring->frames() - m_frames;
    const qint64 piece = qint64(m_piece.size()) / m_format.channelCount();
    const qint64 frames = qMin(qMin(room, piece), m_ring->toEnd(m_frames));
    // The output never reads these slots: they hold frames a ring behind
    // the ones it may read, until they are published.
    const qint64 mixed = frames > 0 ? mix(reinterpret_cast<char *>(m_ring->at(m_frames)), frames) : 0;
    if (mixed > 0) {
        m_mixedTo.store(m_frames, std::memory_order_release);
        worked = true;
    }
    m_dryFrom.store(channelsDry() ? m_frames : -1, std::memory_order_release);
    return worked;
}

qint64 MixSource::mix(char *destination, qint64 maxFrames)
{
    // Once every run has ended (their channels go on the next turn of the
    // event loop) the mix has nothing more to give; silence would keep an
    // output reading for ever.
    if (channelsDry()) {
        for (Slot &slot : m_slots) {
            if (slot.channel)
                tellEnd(slot);
        }
        return 0;
    }
    const int channels = m_format.channelCount();
    qint64 frames = qMin<qint64>(maxFrames, qint64(m_piece.size()) / channels);
    if (destination && !holdFor(frames))
        return 0;
    if (!destination) {
        // An output that plays nothing: every channel moves on alike.
        for (Slot &slot : m_slots) {
            if (!slot.channel)
                continue;
            const qint64 offset = offsetIn(slot, frames);
            if (offset == frames)
                continue;
            const qint64 got = slot.channel->m_cursor->read(nullptr, frames - offset);
            if (got > 0 && slot.joinedAt < 0)
                slot.joinedAt = m_frames + offset;
            slot.read += got;
            tellEnd(slot);
        }
        m_flowing = true;
        m_frames += frames;
        return frames;
    }
    std::fill(m_sum.begin(), m_sum.begin() + frames * channels, 0);
    qint64 produced = 0;
    for (Slot &slot : m_slots) {
        if (!slot.channel)
            continue;
        const qint64 offset = offsetIn(slot, frames);
        if (offset == frames)
            continue; // not due yet
        const qint64 got = slot.channel->m_cursor->read(reinterpret_cast<char *>(m_piece.data()), frames - offset);
        tellEnd(slot);
        if (got <= 0)
            continue; // nothing decoded yet, or ended: silence from this one
        if (slot.joinedAt < 0)
            slot.joinedAt = m_frames + offset;
        slot.read += got;
        produced = qMax(produced, offset + got);
        int *sum = m_sum.data() + offset * channels;
        for (qint64 i = 0; i < got * channels; ++i)
            sum[i] += m_piece[size_t(i)];
    }
    // The mix gives what its readiest channel has; a channel behind it adds
    // silence for its part. Nothing is made up ahead of time when none has
    // anything: an output that asks for seconds at once would get seconds
    // of silence where the decoders were a moment behind. It comes back
    // shortly instead, and plays silence only if its queue runs out.
    if (produced == 0)
        return 0;
    const qint64 count = produced;
    m_flowing = true;
    auto *out = reinterpret_cast<qint16 *>(destination);
    for (qint64 i = 0; i < count * channels; ++i)
        out[i] = qint16(std::clamp(m_sum[size_t(i)], -32768, 32767));
    m_frames += count;
    return count;
}

qint64 MixSource::offsetIn(const Slot &slot, qint64 frames) const
{
    // Frames of silence from it in a read of `frames` before it is due.
    if (slot.joinedAt >= 0)
        return 0;
    return std::clamp<qint64>(slot.startAt - m_frames, 0, frames);
}

bool MixSource::holdFor(qint64 &frames)
{
    // A channel under way with less decoded than the others (one decoding
    // again from where the output went back, or a worker a moment behind)
    // is waited for, HoldMs at most: mixed without it, it would be heard
    // late by what it lacked from then on. Past that it is behind, and
    // silent meanwhile. Mixed as the output reads, one that has given
    // nothing yet joins once it has; mixed ahead, it is waited for too, so
    // it comes in where it was due. Readers that wait for the decoders (a
    // render) need no holding.
    if (DecodeStream::readersWait())
        return true;
    qint64 ready = frames;
    for (const Slot &slot : m_slots) {
        if (!slot.channel || slot.channel->m_cursor->atEnd())
            continue;
        if (slot.joinedAt >= 0 || (m_ring && offsetIn(slot, frames) == 0))
            ready = qMin(ready, slot.channel->m_cursor->ready());
    }
    if (ready == frames) {
        m_shortSince.reset();
        return true;
    }
    const auto now = std::chrono::steady_clock::now();
    if (!m_shortSince)
        m_shortSince = now;
    if (now - *m_shortSince >= std::chrono::milliseconds(HoldMs))
        return true;
    frames = ready;
    return ready > 0;
}

void MixSource::fadeOut(qint64 frame)
{
    if (m_ring) {
        // From the frame given or the next one read; what was mixed past it
        // is mixed again, with the fades.
        const qint64 taken = m_taken.load(std::memory_order_relaxed);
        m_fadesAsked.fetch_add(1, std::memory_order_relaxed);
        seekTo(frame >= 0 && frame < taken ? frame : taken);
        return;
    }
    const auto held = lockChannels();
    if (frame >= 0 && frame < m_frames)
        restartAt(frame);
    startFades();
}

void MixSource::startFades()
{
    for (Slot &slot : m_slots) {
        if (slot.channel && slot.fadePending) {
            slot.fadePending = false;
            slot.channel->m_cursor->fadeOut();
            // One still waiting to come in ends at once.
            if (slot.joinedAt < 0)
                slot.startAt = 0;
        }
    }
}

void MixSource::rewindTo(qint64 frame)
{
    if (m_ring) {
        // Mixed again from there, even from the next frame to read: what the
        // ring holds past it was mixed before the change.
        if (frame >= 0 && frame <= m_taken.load(std::memory_order_relaxed))
            seekTo(frame);
        return;
    }
    const auto held = lockChannels();
    if (frame >= 0 && frame < m_frames)
        restartAt(frame);
}

void MixSource::restartAt(qint64 frame)
{
    // Ahead: every channel moves on alike, a piece at a time.
    while (m_frames < frame) {
        if (mix(nullptr, frame - m_frames) == 0) {
            m_frames = frame; // nothing left to move on
            break;
        }
    }
    if (frame < m_frames) {
        // What the output had queued past `frame` is gone: every channel
        // reads again from its own frame there.
        for (Slot &slot : m_slots) {
            if (!slot.channel || slot.joinedAt < 0)
                continue;
            const qint64 own = frame - slot.joinedAt;
            slot.channel->m_cursor->rewindTo(qMax<qint64>(own, 0));
            slot.endTold = slot.channel->m_cursor->atEnd();
            if (own <= 0) {
                // Read again, it comes in where it did.
                slot.startAt = slot.joinedAt;
                slot.joinedAt = -1;
                slot.read = 0;
            } else {
                slot.read = qMin(slot.read, own);
            }
        }
        m_frames = frame;
    }
}

Mixer::Mixer(AudioOutputFactory device, QObject *parent)
    : QObject(parent)
    , m_deviceFactory(device ? std::move(device) : AudioOutputFactory([](const PcmFormat &format) {
        return std::unique_ptr<AudioOutput>(std::make_unique<PulseOutput>(format));
    }))
{
}

Mixer::~Mixer()
{
    dropDevice();
}

AudioOutputFactory Mixer::factory(Entry entry)
{
    return [this, entry](const PcmFormat &format) -> std::unique_ptr<AudioOutput> {
        if (m_source && m_source->format() != format)
            return m_deviceFactory(format); // cannot join this mix: a stream of its own
        return std::make_unique<MixerChannel>(this, entry);
    };
}

int Mixer::channels() const
{
    if (!m_source)
        return 0;
    return int(std::count_if(m_source->m_slots.begin(), m_source->m_slots.end(),
                             [](const MixSource::Slot &slot) { return slot.channel; }));
}

bool Mixer::attach(MixerChannel *channel, PlaybackCursor *cursor)
{
    channel->m_cursor = cursor;
    if (channel->m_entry == Entry::Sharp)
        cursor->rampUpOver(0);
    if (!m_device) {
        std::unique_ptr<AudioOutput> device = m_deviceFactory(cursor->format());
        m_source = std::make_unique<MixSource>(cursor->format(), device->leadFrames() > 0);
        {
            const auto held = m_source->lockChannels();
            m_source->add(channel);
        }
        if (!device->start(m_source.get())) {
            m_source.reset();
            return false;
        }
        m_device = std::move(device);
        ++m_devices;
        // Queued, so the device is never deleted inside its own signal.
        connect(m_device.get(), &AudioOutput::failed, this, &Mixer::deviceFailed, Qt::QueuedConnection);
        connect(m_device.get(), &AudioOutput::drained, this, &Mixer::deviceDrained, Qt::QueuedConnection);
        return true;
    }
    if (m_source->isClosing()) {
        // It is playing out its last frames: a fresh stream for this one.
        dropDevice();
        return attach(channel, cursor);
    }
    if (cursor->format() != m_source->format())
        return false;
    // A voice is heard from the next frame, not after what the device holds.
    // A scene's event comes at a random moment anyway: it joins after what
    // the device holds, which spares writing those seconds again for each,
    // and always that long after it came, so the events keep the spacing
    // they were given (joined where the device's last read ended, those
    // that came between two reads would all start together).
    const qint64 lead = channel->m_entry == Entry::Sharp ? m_device->leadFrames() + m_source->leadFrames() : 0;
    const qint64 startAt = lead > 0 ? m_device->playedFrames() + lead : 0;
    bool joining = false;
    bool added = false;
    {
        const auto held = m_source->lockChannels();
        joining = m_source->isHeard();
        added = m_source->add(channel, joining ? startAt : 0);
        if (added && joining && channel->m_entry == Entry::Faded)
            cursor->rampUpOver(JoinFadeMs);
    }
    if (!added) {
        qCWarning(lcSound) << "the mix has no room for another sound";
        return false;
    }
    if (channel->m_entry == Entry::Faded || !joining)
        m_device->fadeOut();
    return true;
}

void Mixer::detach(MixerChannel *channel)
{
    if (!m_device)
        return;
    bool closing = false;
    {
        const auto held = m_source->lockChannels();
        m_source->remove(channel);
        // The last one gone: the device plays out what it holds (the end of
        // a ramp to silence, perhaps) and then goes, at the latest once the
        // ramp has surely been heard. A sink that renders ahead of what is
        // heard would play on what it took before the ramp was written, as
        // long as the stream stays; a stream that goes is taken out of it
        // at once.
        closing = m_source->isEmpty();
        if (closing)
            m_source->startClosing();
    }
    if (closing) {
        QTimer::singleShot(PlayOutMs, this, [this, device = m_devices] {
            if (device == m_devices && m_source && m_source->isClosing())
                dropDevice();
        });
    }
}

void Mixer::fadeOut(MixerChannel *channel)
{
    if (!m_device)
        return;
    {
        const auto held = m_source->lockChannels();
        if (MixSource::Slot *slot = m_source->slotOf(channel))
            slot->fadePending = true;
    }
    // The device drops what it holds and the mix makes the fade from the
    // frame about to be heard.
    m_device->fadeOut();
}

void Mixer::rerender()
{
    if (m_device)
        m_device->rerender();
}

qint64 Mixer::playedFrames(const MixerChannel *channel) const
{
    if (!m_device)
        return channel->m_lastPlayed;
    const qint64 played = m_device->playedFrames();
    const auto held = m_source->lockChannels();
    qint64 heard = 0;
    if (MixSource::Slot *slot = m_source->slotOf(const_cast<MixerChannel *>(channel)))
        heard = slot->joinedAt < 0 ? 0 : std::clamp<qint64>(played - slot->joinedAt, 0, slot->read);
    return heard;
}

void Mixer::deviceFailed()
{
    QList<MixerChannel *> lost;
    if (m_source) {
        for (const MixSource::Slot &slot : m_source->m_slots) {
            if (slot.channel)
                lost.append(slot.channel);
        }
    }
    for (MixerChannel *channel : lost)
        channel->m_lastPlayed = playedFrames(channel);
    dropDevice();
    for (MixerChannel *channel : lost) {
        channel->m_attached = false;
        emit channel->failed();
    }
}

void Mixer::deviceDrained()
{
    if (m_source && m_source->isClosing())
        dropDevice();
}

void Mixer::dropDevice()
{
    if (m_device) {
        m_device->disconnect(this);
        m_device->stop();
        m_device.reset();
    }
    m_source.reset();
}

MixerChannel::MixerChannel(Mixer *mixer, Mixer::Entry entry, QObject *parent)
    : AudioOutput(parent)
    , m_mixer(mixer)
    , m_entry(entry)
{
}

MixerChannel::~MixerChannel()
{
    stop();
}

bool MixerChannel::start(AudioSource *source)
{
    stop();
    auto *cursor = dynamic_cast<PlaybackCursor *>(source);
    if (!cursor)
        return false;
    m_lastPlayed = 0;
    m_attached = m_mixer && m_mixer->attach(this, cursor);
    return m_attached;
}

void MixerChannel::stop()
{
    if (!m_attached)
        return;
    m_attached = false;
    if (!m_mixer)
        return;
    m_lastPlayed = m_mixer->playedFrames(this);
    m_mixer->detach(this);
}

void MixerChannel::fadeOut()
{
    if (m_attached && m_mixer)
        m_mixer->fadeOut(this);
}

void MixerChannel::rerender()
{
    if (m_attached && m_mixer)
        m_mixer->rerender();
}

qint64 MixerChannel::playedFrames() const
{
    return m_attached && m_mixer ? m_mixer->playedFrames(this) : m_lastPlayed;
}
