// SPDX-License-Identifier: GPL-3.0-or-later
#include "pulseoutput.h"

#include "soundlog.h"

#include <pulse/pulseaudio.h>

#include <QCoreApplication>

#include <cstring>

namespace {

// A long buffer on the server and large requests: few wake-ups of the app
// and of the server while a loop plays; a pause or a level change does not
// wait for them (what the server holds is written over). The server sets
// its own latency to the buffer less two requests (1 s here): a request
// much larger than that leaves it none and makes it spin. The sink wakes
// the server once a second; a request every two seconds then wakes the app
// and the server about 1.6 + 3.1 times a second with one sound, against
// 2.1 + 4.1 with a request every second.
constexpr pa_usec_t BufferUsec = 5000 * PA_USEC_PER_MSEC;
// The server asks for more once this much has been played.
constexpr pa_usec_t RequestUsec = 2000 * PA_USEC_PER_MSEC;
// What the server holds is written over from this long after the frame
// being heard: what it plays meanwhile, before the new frames arrive, is
// what it had, so the wave runs on unbroken into a pause's ramp or a new
// level, and either is heard this soon.
constexpr qint64 ReplaceMarginMs = 45;
// Playback starts as soon as this much is queued.
constexpr pa_usec_t StartUsec = 20 * PA_USEC_PER_MSEC;
// The stream's timing is asked for at the start and again with a write once
// the last answer is this old; in between libpulse interpolates it.
constexpr qint64 TimingRefreshMs = 10000;
// When the decoder is behind, look again after this long.
constexpr pa_usec_t RetryUsec = 10 * PA_USEC_PER_MSEC;
// Frames held back from a full queue are written once they fit, and not
// sooner than this (each write takes a block of the shared pool).
constexpr pa_usec_t HeldRetryUsec = 250 * PA_USEC_PER_MSEC;
// While frames are held back, the timing is asked for at most this often.
constexpr qint64 HeldTimingMs = 1000;
// A connection still being set up when its output stopped is closed once it
// is set up or has failed, or after this long: a server that stalls that
// long has handed over nothing yet.
constexpr pa_usec_t SettleUsec = 5 * PA_USEC_PER_SEC;

// A connection that its output gave up while it was still being set up.
// Closing it then leaks the descriptors of the shared-memory channel the
// server has just handed over (a memfd and eventfds per connection), so
// it is closed from its own thread once it has settled; its loop, which
// cannot be stopped from there, is freed on the application's thread.
struct Retiring
{
    pa_threaded_mainloop *loop;
    pa_context *context;
    pa_time_event *deadline = nullptr;
};

void closeRetired(Retiring *retiring)
{
    pa_context_set_state_callback(retiring->context, nullptr, nullptr);
    if (retiring->deadline) {
        pa_threaded_mainloop_get_api(retiring->loop)->time_free(retiring->deadline);
        retiring->deadline = nullptr;
    }
    pa_context_disconnect(retiring->context);
    QMetaObject::invokeMethod(QCoreApplication::instance(), [retiring] {
        pa_threaded_mainloop_stop(retiring->loop);
        pa_context_unref(retiring->context);
        pa_threaded_mainloop_free(retiring->loop);
        delete retiring;
    }, Qt::QueuedConnection);
}

void retireWhenSettled(pa_context *context, void *data)
{
    const pa_context_state_t state = pa_context_get_state(context);
    if (state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state))
        closeRetired(static_cast<Retiring *>(data));
}

void retireAtDeadline(pa_mainloop_api *, pa_time_event *, const struct timeval *, void *data)
{
    auto *retiring = static_cast<Retiring *>(data);
    retiring->deadline = nullptr; // freed with its loop, never fired twice
    closeRetired(retiring);
}

} // namespace

PulseOutput::PulseOutput(const PcmFormat &format, QObject *parent)
    : AudioOutput(parent)
    , m_format(format)
{
}

PulseOutput::~PulseOutput()
{
    stop();
}

bool PulseOutput::start(AudioSource *cursor)
{
    stop();
    m_framesWritten = 0;
    m_draining = m_retryPending = m_lost = false;
    m_replaceUpTo = -1;
    m_rerenderWaiting = false;
    m_lastPlayed = 0;
    m_clock.start();
    m_started.invalidate();
    m_timing.invalidate();
    m_cursor = cursor;

    m_loop = pa_threaded_mainloop_new();
    pa_proplist *properties = pa_proplist_new();
    const QByteArray appName = QCoreApplication::applicationName().toUtf8();
    pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, appName.isEmpty() ? "Hushvale" : appName.constData());
    pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "music");
    m_context = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(m_loop), "Hushvale", properties);
    pa_proplist_free(properties);
    pa_context_set_state_callback(m_context, &PulseOutput::contextStateChanged, this);

    // Only a server that is plainly not there fails here; the rest of the
    // conversation (and any failure in it) comes on the connection's thread.
    m_running = pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0;
    if (!m_running || pa_threaded_mainloop_start(m_loop) < 0) {
        qCDebug(lcSound) << "no sound server to play to:" << pa_strerror(pa_context_errno(m_context));
        m_running = false;
        stop();
        return false;
    }
    return true;
}

bool PulseOutput::openStream()
{
    pa_sample_spec sampleSpec;
    sampleSpec.format = PA_SAMPLE_S16LE;
    sampleSpec.rate = static_cast<uint32_t>(m_format.sampleRate());
    sampleSpec.channels = static_cast<uint8_t>(m_format.channelCount());
    m_stream = pa_stream_new(m_context, "Hushvale", &sampleSpec, nullptr);
    if (!m_stream)
        return false;
    pa_stream_set_state_callback(m_stream, &PulseOutput::streamStateChanged, this);
    pa_stream_set_write_callback(m_stream, &PulseOutput::writeRequested, this);
    pa_stream_set_started_callback(m_stream, &PulseOutput::playbackStarted, this);

    pa_buffer_attr buffer;
    buffer.maxlength = static_cast<uint32_t>(-1);
    buffer.tlength = static_cast<uint32_t>(pa_usec_to_bytes(BufferUsec, &sampleSpec));
    buffer.prebuf = static_cast<uint32_t>(pa_usec_to_bytes(StartUsec, &sampleSpec));
    buffer.minreq = static_cast<uint32_t>(pa_usec_to_bytes(RequestUsec, &sampleSpec));
    buffer.fragsize = static_cast<uint32_t>(-1);
    // No automatic timing updates: they wake the app and the server every
    // second or so for a position nobody may be reading.
    const auto flags = pa_stream_flags_t(PA_STREAM_INTERPOLATE_TIMING);
    return pa_stream_connect_playback(m_stream, nullptr, &buffer, flags, nullptr, nullptr) >= 0;
}

void PulseOutput::stop()
{
    if (!m_loop)
        return;
    pa_threaded_mainloop_lock(m_loop);
    if (m_running && !m_lost)
        m_lastPlayed = playedFramesLocked();
    m_running = false;
    m_cursor = nullptr;
    if (m_stream) {
        pa_stream_set_state_callback(m_stream, nullptr, nullptr);
        pa_stream_set_write_callback(m_stream, nullptr, nullptr);
        pa_stream_set_started_callback(m_stream, nullptr, nullptr);
        pa_stream_disconnect(m_stream);
        pa_stream_unref(m_stream);
        m_stream = nullptr;
    }
    if (m_context) {
        const pa_context_state_t state = pa_context_get_state(m_context);
        if (PA_CONTEXT_IS_GOOD(state) && state != PA_CONTEXT_READY && QCoreApplication::instance()) {
            // Still being set up: it is closed once it has settled, and its
            // loop runs until then.
            auto *retiring = new Retiring{m_loop, m_context};
            pa_context_set_state_callback(m_context, &retireWhenSettled, retiring);
            retiring->deadline = pa_context_rttime_new(m_context, pa_rtclock_now() + SettleUsec, &retireAtDeadline,
                                                       retiring);
            m_context = nullptr;
            m_loop = nullptr;
            pa_threaded_mainloop_unlock(retiring->loop);
            return;
        }
        pa_context_set_state_callback(m_context, nullptr, nullptr);
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
        m_context = nullptr;
    }
    pa_threaded_mainloop_unlock(m_loop);
    pa_threaded_mainloop_stop(m_loop);
    pa_threaded_mainloop_free(m_loop);
    m_loop = nullptr;
}

void PulseOutput::fadeOut()
{
    if (!m_loop)
        return;
    pa_threaded_mainloop_lock(m_loop);
    if (m_cursor && m_stream && m_running && !m_lost) {
        // Where the ramp goes follows from the stream's timing: asked afresh,
        // as the last answer may be a while old.
        if (pa_operation *operation = pa_stream_update_timing_info(m_stream, &PulseOutput::timingForFade, this))
            pa_operation_unref(operation);
        else
            startFade();
    } else if (m_cursor && m_running && !m_lost) {
        // Nothing is queued on the server yet: the next frame read is the
        // next heard.
        m_cursor->fadeOut();
    }
    pa_threaded_mainloop_unlock(m_loop);
}

void PulseOutput::timingForFade(pa_stream *, int, void *self)
{
    static_cast<PulseOutput *>(self)->startFade();
}

void PulseOutput::startFade()
{
    if (!m_cursor || !m_stream || !m_running || m_lost)
        return;
    // What the server holds is written over by the same frames for a
    // moment and then by what the fade makes (the ramp to silence, or a mix
    // with one sound ramping out): the wave goes on unbroken into it, even
    // where the server took a few more frames before the new ones came.
    // Where the source has nothing more (a run ended, or every run of a
    // mix), silence covers the rest of what it held.
    const qint64 end = m_framesWritten;
    const qint64 margin = qint64(m_format.sampleRate()) * ReplaceMarginMs / 1000;
    m_cursor->rewindTo(replaceFrom());
    m_cursor->fadeOut();
    m_replaceUpTo = qMax(end, m_framesWritten + margin); // at least the ramp
    m_rerenderWaiting = false; // the fade is made at the level set now
    m_draining = false;
    fill();
}

void PulseOutput::rerender()
{
    if (!m_loop)
        return;
    pa_threaded_mainloop_lock(m_loop);
    askToRerender();
    pa_threaded_mainloop_unlock(m_loop);
}

void PulseOutput::askToRerender()
{
    if (!m_cursor || !m_stream || !m_running || m_lost || m_draining || m_rerenderPending)
        return;
    // Changes that come fast (a slider dragged, the sleep timer's fade)
    // share one redo, and one comes after the redo under way has been
    // written: the voices decode everything the server holds again for
    // each, so a machine that decodes slowly does fewer, later, rather than
    // falling behind.
    if (m_replaceUpTo >= 0) {
        m_rerenderWaiting = true;
        return;
    }
    if (pa_operation *operation = pa_stream_update_timing_info(m_stream, &PulseOutput::timingForRerender, this)) {
        m_rerenderPending = true;
        pa_operation_unref(operation);
    }
}

void PulseOutput::timingForRerender(pa_stream *, int, void *self)
{
    auto *output = static_cast<PulseOutput *>(self);
    output->m_rerenderPending = false;
    output->startRerender();
}

void PulseOutput::startRerender()
{
    if (!m_cursor || !m_stream || !m_running || m_lost || m_draining)
        return;
    const qint64 end = m_framesWritten;
    m_cursor->rewindTo(replaceFrom());
    m_replaceUpTo = end;
    fill();
}

qint64 PulseOutput::replaceFrom()
{
    // Written over behind the server's read index: it has the sink go back
    // to play the new frames (what a sink rendered ahead is rendered again),
    // so the change does not wait for what the sink holds, up to a second.
    // Not flushed: a flushed stream plays silence from the moment the flush
    // comes until the new frames do, which on a busy machine is a gap with
    // a click at each end.
    // The source decodes again from there (its ring holds only what lies
    // ahead): the same frames come a moment later, which the margin covers.
    const qint64 margin = qint64(m_format.sampleRate()) * ReplaceMarginMs / 1000;
    const qint64 next = qMin(serverPlayedLocked() + margin, m_framesWritten);
    m_framesWritten = next;
    // The new frames are placed at their own index, so they stay in step
    // however far the server has got meanwhile.
    m_placeNextWrite = true;
    return next;
}

void PulseOutput::writeSilenceUpTo(qint64 end)
{
    const int frameBytes = m_cursor->bytesPerFrame();
    while (m_framesWritten < end) {
        void *data = nullptr;
        size_t size = size_t(end - m_framesWritten) * frameBytes;
        if (pa_stream_begin_write(m_stream, &data, &size) < 0 || size < size_t(frameBytes))
            return;
        const qint64 frames = qint64(size) / frameBytes;
        std::memset(data, 0, size_t(frames) * frameBytes);
        write(data, frames);
    }
}

void PulseOutput::write(const void *data, qint64 frames)
{
    const size_t bytes = size_t(frames) * size_t(m_cursor->bytesPerFrame());
    if (m_placeNextWrite)
        pa_stream_write(m_stream, data, bytes, nullptr, m_framesWritten * m_cursor->bytesPerFrame(), PA_SEEK_ABSOLUTE);
    else
        pa_stream_write(m_stream, data, bytes, nullptr, 0, PA_SEEK_RELATIVE);
    m_placeNextWrite = false;
    m_framesWritten += frames;
}

void PulseOutput::writeFrames(qint64 frames, bool *starved)
{
    const int frameBytes = m_cursor->bytesPerFrame();
    qint64 written = 0;
    while (written < frames) {
        void *data = nullptr;
        size_t size = size_t(frames - written) * size_t(frameBytes);
        if (pa_stream_begin_write(m_stream, &data, &size) < 0 || size < size_t(frameBytes))
            break;
        const qint64 read = m_cursor->read(static_cast<char *>(data), qint64(size) / frameBytes);
        if (read == 0) {
            pa_stream_cancel_write(m_stream);
            if (starved)
                *starved = !m_cursor->atEnd();
            break;
        }
        if (m_framesWritten == 0)
            qCDebug(lcSound) << "first frames to the server" << m_clock.nsecsElapsed() / 1e6 << "ms after start";
        write(data, read);
        written += read;
    }
}

qint64 PulseOutput::playedFrames() const
{
    if (!m_loop)
        return m_lastPlayed;
    pa_threaded_mainloop_lock(m_loop);
    const qint64 played = playedFramesLocked();
    pa_threaded_mainloop_unlock(m_loop);
    return played;
}

qint64 PulseOutput::leadFrames() const
{
    // The server keeps its buffer full, measured from where it reads; the
    // sink's latency (once known) lies between that and what is heard.
    pa_usec_t sinkUsec = 0;
    if (m_loop) {
        pa_threaded_mainloop_lock(m_loop);
        sinkUsec = sinkUsecLocked();
        pa_threaded_mainloop_unlock(m_loop);
    }
    return qint64(BufferUsec + sinkUsec) * m_format.sampleRate() / qint64(PA_USEC_PER_SEC);
}

qint64 PulseOutput::playedFramesLocked() const
{
    pa_usec_t usec = 0;
    if (!m_running || m_lost || !m_stream || !m_started.isValid() || pa_stream_get_time(m_stream, &usec) < 0)
        return m_lastPlayed;
    // The time of the sample being heard now, as the server tells it; never
    // past what was written, nor past the time since the server began to
    // play (an idle null sink takes seconds at once and counts them played).
    const qint64 byServer = qint64(usec) * m_format.sampleRate() / qint64(PA_USEC_PER_SEC);
    const qint64 byClock = m_started.nsecsElapsed() * m_format.sampleRate() / 1000000000;
    m_lastPlayed = qMin(qMin(byServer, byClock), m_framesWritten);
    return m_lastPlayed;
}

qint64 PulseOutput::serverPlayedLocked() const
{
    // The server's own count, where it plays now by its queue and its sink,
    // even where that ran ahead of the clock: what it holds is measured
    // from there.
    pa_usec_t usec = 0;
    if (!m_running || m_lost || !m_stream || !m_started.isValid() || pa_stream_get_time(m_stream, &usec) < 0)
        return playedFramesLocked();
    return qMin(qint64(usec) * m_format.sampleRate() / qint64(PA_USEC_PER_SEC), m_framesWritten);
}

void PulseOutput::contextStateChanged(pa_context *context, void *self)
{
    auto *output = static_cast<PulseOutput *>(self);
    const pa_context_state_t state = pa_context_get_state(context);
    if (state == PA_CONTEXT_READY && !output->m_stream && !output->openStream()) {
        qCDebug(lcSound) << "the sound server refused the stream:" << pa_strerror(pa_context_errno(context));
        output->lose();
    } else if (!PA_CONTEXT_IS_GOOD(state)) {
        output->lose();
    }
}

void PulseOutput::streamStateChanged(pa_stream *stream, void *self)
{
    auto *output = static_cast<PulseOutput *>(self);
    if (!PA_STREAM_IS_GOOD(pa_stream_get_state(stream)))
        output->lose();
}

void PulseOutput::writeRequested(pa_stream *, size_t, void *self)
{
    static_cast<PulseOutput *>(self)->fill();
}

bool PulseOutput::replace()
{
    if (m_replaceUpTo < 0)
        return true;
    // What the server holds up to m_replaceUpTo is written over as soon as
    // the source has it; where the source has nothing more (a run ended, or
    // every run of a mix), silence covers the rest.
    writeFrames(m_replaceUpTo - m_framesWritten, nullptr);
    if (m_cursor->isDry())
        writeSilenceUpTo(m_replaceUpTo);
    else if (m_framesWritten < m_replaceUpTo)
        return false;
    m_replaceUpTo = -1;
    if (m_rerenderWaiting) {
        m_rerenderWaiting = false;
        askToRerender();
    }
    return true;
}

void PulseOutput::fill()
{
    if (!m_cursor || !m_stream || m_draining)
        return;
    if (!replace()) {
        // The source is still decoding from where it went back: looked at
        // again shortly, and nothing more is asked of it until then.
        if (!m_retryPending) {
            m_retryPending = true;
            pa_context_rttime_new(m_context, pa_rtclock_now() + RetryUsec, &PulseOutput::retryTimer, this);
        }
        return;
    }
    bool starved = false;
    qint64 frames = qint64(pa_stream_writable_size(m_stream)) / m_cursor->bytesPerFrame();
    // After frames are written over behind the server's read index, the
    // server asks again for what its sink went back over, though it has
    // those frames: granted, the queue would grow by that much with every
    // pause or level change, each block of it held in the shared pool. So
    // nothing is written past the buffer, the sink's own latency and one
    // request (the server's count of its sink runs ahead in steps) ahead of
    // the frame being heard; once that much has played, the rest is
    // written.
    const qint64 ahead = m_framesWritten + frames - serverPlayedLocked() - queueLimit();
    const bool held = ahead > 0 && frames > 0;
    if (held)
        frames = qMax<qint64>(0, frames - ahead);
    writeFrames(frames, &starved);
    // Held back on the strength of a position worked out from an answer that
    // may be old (one from a moment the server was not playing stands still):
    // asked afresh, so a held queue cannot run dry unnoticed.
    const qint64 refreshAfter = held ? HeldTimingMs : TimingRefreshMs;
    if (m_started.isValid() && (!m_timing.isValid() || m_timing.elapsed() >= refreshAfter))
        refreshTiming(); // awake for the write anyway
    if (m_cursor->atEnd()) {
        // Plays out what is queued, even less than the start threshold.
        m_draining = true;
        if (pa_operation *operation = pa_stream_drain(m_stream, &PulseOutput::drainFinished, this))
            pa_operation_unref(operation);
    } else if ((starved || held) && !m_retryPending) {
        // The decoder is behind, or the queue is full for now, and the
        // server will not ask again by itself.
        const qint64 untilRoom = qint64(ahead) * qint64(PA_USEC_PER_SEC) / m_format.sampleRate();
        m_retryPending = true;
        pa_context_rttime_new(m_context, pa_rtclock_now() + (held ? qMax<qint64>(HeldRetryUsec, untilRoom) : RetryUsec),
                              &PulseOutput::retryTimer, this);
    }
}

qint64 PulseOutput::queueLimit() const
{
    return qint64(BufferUsec + RequestUsec + sinkUsecLocked()) * m_format.sampleRate() / qint64(PA_USEC_PER_SEC);
}

quint64 PulseOutput::sinkUsecLocked() const
{
    const pa_timing_info *timing = m_stream ? pa_stream_get_timing_info(m_stream) : nullptr;
    return timing ? timing->sink_usec : 0;
}

void PulseOutput::retryTimer(pa_mainloop_api *api, pa_time_event *event, const timeval *, void *self)
{
    api->time_free(event);
    auto *output = static_cast<PulseOutput *>(self);
    output->m_retryPending = false;
    output->fill();
}

void PulseOutput::drainFinished(pa_stream *, int success, void *self)
{
    auto *output = static_cast<PulseOutput *>(self);
    if (success && output->m_running && !output->m_lost)
        emit output->drained();
}

void PulseOutput::playbackStarted(pa_stream *, void *self)
{
    auto *output = static_cast<PulseOutput *>(self);
    if (!output->m_started.isValid())
        output->m_started.start();
    output->refreshTiming();
}

void PulseOutput::refreshTiming()
{
    m_timing.start();
    if (pa_operation *operation = pa_stream_update_timing_info(m_stream, nullptr, nullptr))
        pa_operation_unref(operation);
}

void PulseOutput::lose()
{
    if (!m_running || m_lost)
        return;
    // The server's count went with the connection: the clock since playback
    // began is the best measure of what was heard.
    const qint64 byClock = m_started.isValid() ? m_started.nsecsElapsed() * m_format.sampleRate() / 1000000000 : 0;
    m_lastPlayed = qMin(byClock, m_framesWritten);
    m_lost = true;
    m_cursor = nullptr;
    if (m_started.isValid())
        qCWarning(lcSound) << "the sound server went away";
    else
        qCDebug(lcSound) << "no sound server to play to:" << pa_strerror(pa_context_errno(m_context));
    emit failed();
}
