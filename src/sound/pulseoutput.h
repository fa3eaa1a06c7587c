// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "audiooutput.h"

#include <QElapsedTimer>

#include <atomic>

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

// The output to the sound server (PulseAudio, or PipeWire's PulseAudio
// service): one playback stream on a connection of its own, made by every
// start(), so a server that went away, or was not there when the app
// started, is used again at the next play. start() only begins the
// connection: the talk with the server happens on the connection's own
// thread, so a server that does not answer never holds the UI; nothing is
// counted as played until the server plays. The stream keeps a long buffer
// (pausing and seeking drop it), so the server asks for audio only a few
// times a second, and the frames are copied to it on that thread too.
class PulseOutput : public AudioOutput
{
    Q_OBJECT

public:
    explicit PulseOutput(const PcmFormat &format, QObject *parent = nullptr);
    ~PulseOutput() override;

    bool start(AudioSource *cursor) override;
    void stop() override;
    void fadeOut() override;
    void rerender() override;
    qint64 playedFrames() const override;
    qint64 leadFrames() const override;

private:
    // The callbacks run on the connection's thread, with its lock held.
    static void contextStateChanged(pa_context *context, void *self);
    static void streamStateChanged(pa_stream *stream, void *self);
    static void writeRequested(pa_stream *stream, size_t bytes, void *self);
    static void drainFinished(pa_stream *stream, int success, void *self);
    static void playbackStarted(pa_stream *stream, void *self);
    static void timingForFade(pa_stream *stream, int success, void *self);
    static void timingForRerender(pa_stream *stream, int success, void *self);
    static void retryTimer(struct pa_mainloop_api *api, struct pa_time_event *event, const struct timeval *, void *self);
    // Writes what the server asks for, after what it holds to be written
    // over (replace()).
    void fill();
    // Writes over what the server holds up to m_replaceUpTo; false while
    // the source has not given all of it yet.
    bool replace();
    void refreshTiming();
    void lose();
    // Replaces what the server holds by the ramp to silence.
    void startFade();
    // Replaces what the server holds by the same frames read again.
    void startRerender();
    // Asks for the timing a redo starts from, or leaves the redo waiting
    // for the one under way.
    void askToRerender();
    // Where what the server holds is to be replaced: the frame it plays
    // next, which the next write goes to.
    qint64 replaceFrom();
    // The most that may be written ahead of the frame being heard.
    qint64 queueLimit() const;
    // The sink's latency the server last told, in µs (0 before it has).
    quint64 sinkUsecLocked() const;
    // The frame the server says it plays now (playedFramesLocked holds that
    // to the clock since playback began, for a position shown to people).
    qint64 serverPlayedLocked() const;
    // Up to this many frames from the cursor, asked for or not (the server
    // places them over what it holds and asks for that much less later);
    // says whether the cursor ran dry before its end.
    void writeFrames(qint64 frames, bool *starved);
    void writeSilenceUpTo(qint64 end);
    void write(const void *data, qint64 frames);

    bool openStream();
    qint64 playedFramesLocked() const;

    PcmFormat m_format;
    pa_threaded_mainloop *m_loop = nullptr;
    pa_context *m_context = nullptr;
    pa_stream *m_stream = nullptr;
    AudioSource *m_cursor = nullptr;
    qint64 m_framesWritten = 0;
    qint64 m_replaceUpTo = -1; // a change written over what the server holds, up to there; -1: none
    bool m_running = false; // from start() until stop() or a loss
    bool m_draining = false;
    bool m_rerenderPending = false; // asked, waiting for the stream's timing
    bool m_rerenderWaiting = false; // asked while a change was still being written
    bool m_placeNextWrite = false;  // the next write goes at m_framesWritten's own index
    bool m_retryPending = false;
    bool m_lost = false;
    QElapsedTimer m_clock;   // since start()
    QElapsedTimer m_started; // since the server began to play the stream
    QElapsedTimer m_timing;  // since the stream's timing was last asked for
    mutable qint64 m_lastPlayed = 0;
};
