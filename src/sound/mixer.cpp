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
} // namespace

MixSource::MixSource(const PcmFormat &format)
    : m_format(format)
    , m_piece(size_t(format.sampleRate()) * PieceMs / 1000 * size_t(format.channelCount()))
    , m_sum(m_piece.size())
{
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

bool MixSource::isDry() const
{
    return m_closing || std::none_of(m_slots.begin(), m_slots.end(), [](const Slot &slot) {
        return slot.channel && !slot.channel->m_cursor->atEnd();
    });
}

qint64 MixSource::read(char *destination, qint64 maxFrames)
{
    if (m_closing)
        return 0;
    // Once every run has ended (their channels go on the next turn of the
    // event loop) the mix has nothing more to give; silence would keep an
    // output reading for ever.
    if (isDry()) {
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
    // silent meanwhile. One that has given nothing yet joins once it has.
    // Readers that wait for the decoders (a render) need no holding.
    if (DecodeStream::readersWait())
        return true;
    qint64 ready = frames;
    for (const Slot &slot : m_slots) {
        if (slot.channel && slot.joinedAt >= 0 && !slot.channel->m_cursor->atEnd())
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
    rewindTo(frame);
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
    if (frame >= 0 && frame < m_frames) {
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
        m_source = std::make_unique<MixSource>(cursor->format());
        m_source->add(channel);
        std::unique_ptr<AudioOutput> device = m_deviceFactory(cursor->format());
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
    if (m_source->m_closing) {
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
    const qint64 lead = channel->m_entry == Entry::Sharp ? m_device->leadFrames() : 0;
    const qint64 startAt = lead > 0 ? m_device->playedFrames() + lead : 0;
    m_device->lockSource();
    const bool joining = m_source->isHeard();
    const bool added = m_source->add(channel, joining ? startAt : 0);
    if (added && joining && channel->m_entry == Entry::Faded)
        cursor->rampUpOver(JoinFadeMs);
    m_device->unlockSource();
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
    m_device->lockSource();
    m_source->remove(channel);
    // The last one gone: the device plays out what it holds (the end of a
    // ramp to silence, perhaps) and then goes, at the latest once the ramp
    // has surely been heard. A sink that renders ahead of what is heard
    // would play on what it took before the ramp was written, as long as
    // the stream stays; a stream that goes is taken out of it at once.
    m_source->m_closing = m_source->isEmpty();
    m_device->unlockSource();
    if (m_source->m_closing) {
        QTimer::singleShot(PlayOutMs, this, [this, device = m_devices] {
            if (device == m_devices && m_source && m_source->m_closing)
                dropDevice();
        });
    }
}

void Mixer::fadeOut(MixerChannel *channel)
{
    if (!m_device)
        return;
    m_device->lockSource();
    if (MixSource::Slot *slot = m_source->slotOf(channel))
        slot->fadePending = true;
    m_device->unlockSource();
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
    m_device->lockSource();
    qint64 heard = 0;
    if (MixSource::Slot *slot = m_source->slotOf(const_cast<MixerChannel *>(channel)))
        heard = slot->joinedAt < 0 ? 0 : std::clamp<qint64>(played - slot->joinedAt, 0, slot->read);
    m_device->unlockSource();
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
    if (m_source && m_source->m_closing)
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
