// SPDX-License-Identifier: GPL-3.0-or-later
#include "audioplayer.h"

#include "clockoutput.h"
#include "mp3stream.h"
#include "platform/base/clock.h"
#include "playbackcursor.h"
#include "pulseoutput.h"
#include "soundlog.h"

#include <QFile>
#include <QFileInfo>
#include <QMetaMethod>
#include <QResource>

#include <cmath>

namespace {

std::unique_ptr<AudioOutput> soundServer(const PcmFormat &format)
{
    return std::make_unique<PulseOutput>(format);
}

} // namespace

AudioPlayer::AudioPlayer(Clock *clock, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
    , m_timeNotifier(clock->createTimer(this))
    , m_serverRetry(clock->createTimer(this))
    , m_fadeOutLimit(clock->createTimer(this))
{
    connect(m_timeNotifier, &ClockTimer::timeout, this, [this] {
        if (!watched()) {
            m_timeNotifier->stop(); // the last observer went
            return;
        }
        emit currentTimeChanged();
    });
    connect(m_serverRetry, &ClockTimer::timeout, this, &AudioPlayer::retryServer);
    connect(m_fadeOutLimit, &ClockTimer::timeout, this, &AudioPlayer::dropFadingRun);
}

AudioPlayer::~AudioPlayer()
{
    endRun();
    dropFadingRun();
}

QByteArray AudioPlayer::readEncoded(const QString &path, QString *error, bool *inProgram)
{
    const QString fileName = QFileInfo(path).fileName();
    if (inProgram)
        *inProgram = false;
    if (path.startsWith(u':')) {
        // Compiled into the program: used where it lies, never copied.
        const QResource resource(path);
        if (resource.isValid() && resource.data() && resource.compressionAlgorithm() == QResource::NoCompression
            && resource.size() > 0) {
            if (inProgram)
                *inProgram = true;
            return QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), resource.size());
        }
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("The file \"%1\" could not be opened: %2").arg(fileName, file.errorString());
        return {};
    }
    QByteArray bytes = file.readAll();
    if (bytes.isEmpty() && error)
        *error = QStringLiteral("The file \"%1\" could not be played: the file is empty").arg(fileName);
    return bytes;
}

std::unique_ptr<AudioPlayer> AudioPlayer::open(const QString &path, QString *error, Clock *clock,
                                               AudioOutputFactory outputs)
{
    QByteArray encoded = readEncoded(path, error);
    if (encoded.isEmpty())
        return nullptr;
    qCDebug(lcSound) << "opening" << path;
    QString why;
    const std::unique_ptr<Mp3Stream> stream = Mp3Stream::open(encoded, &why);
    if (!stream) {
        if (error)
            *error = QStringLiteral("The file \"%1\" could not be played: %2").arg(QFileInfo(path).fileName(), why);
        return nullptr;
    }
    auto player = std::make_unique<AudioPlayer>(clock);
    player->m_encoded = std::move(encoded);
    player->m_format = stream->format();
    player->m_length = stream->frameCount();
    player->m_outputs = outputs ? std::move(outputs) : AudioOutputFactory(soundServer);
    qCDebug(lcSound) << "opened" << path << player->m_format;
    return player;
}

bool AudioPlayer::prepareToPlay()
{
    return !m_encoded.isEmpty();
}

bool AudioPlayer::play()
{
    if (m_encoded.isEmpty())
        return false;
    if (m_playing)
        return true;
    startRun(m_stopped);
    m_playing = true;
    updateTimeNotifier();
    emit playingChanged();
    return true;
}

void AudioPlayer::pause()
{
    if (!m_playing)
        return;
    m_stopped = place();
    fadeOutRun();
    m_playing = false;
    updateTimeNotifier();
    emit playingChanged();
    emit currentTimeChanged();
}

bool AudioPlayer::watched() const
{
    static const QMetaMethod changed = QMetaMethod::fromSignal(&AudioPlayer::currentTimeChanged);
    return isSignalConnected(changed);
}

void AudioPlayer::updateTimeNotifier()
{
    const bool wanted = m_playing && watched();
    if (wanted && !m_timeNotifier->isActive())
        m_timeNotifier->start(TimeNotifyMs, true);
    else if (!wanted)
        m_timeNotifier->stop();
}

void AudioPlayer::connectNotify(const QMetaMethod &signal)
{
    if (signal == QMetaMethod::fromSignal(&AudioPlayer::currentTimeChanged))
        updateTimeNotifier();
}

void AudioPlayer::setLevel(double level)
{
    level = qBound(0.0, level, 1.0);
    if (level == m_level)
        return;
    m_level = level;
    if (m_cursor)
        m_cursor->setLevel(m_level);
    // Heard from the frame playing now, not after what the output holds.
    if (m_output)
        m_output->rerender();
}

double AudioPlayer::currentTime() const
{
    if (m_encoded.isEmpty())
        return 0.0;
    return double(qMin(place().frame, m_length)) / m_format.sampleRate();
}

void AudioPlayer::setCurrentTime(double seconds)
{
    if (m_encoded.isEmpty() || !std::isfinite(seconds))
        return;
    const qint64 frame = qBound<qint64>(0, std::llround(seconds * m_format.sampleRate()), m_length);
    if (m_playing) {
        // The old place ramps down while the new one ramps up, so the jump
        // is never a step in the wave; what the output had queued is not heard.
        const Place target{frame, place().loopsDone};
        fadeOutRun();
        startRun(target);
    } else {
        m_stopped.frame = frame;
    }
    emit currentTimeChanged();
}

double AudioPlayer::duration() const
{
    return m_encoded.isEmpty() ? 0.0 : double(m_length) / m_format.sampleRate();
}

void AudioPlayer::setNumberOfLoops(int loops)
{
    if (loops == m_numberOfLoops)
        return;
    m_numberOfLoops = loops;
    if (m_cursor)
        m_cursor->setLoopsLeft(loopsLeft(m_runStart.loopsDone + m_cursor->wraps()));
    emit numberOfLoopsChanged();
}

AudioPlayer::Place AudioPlayer::place() const
{
    if (!m_playing || !m_output)
        return m_stopped;
    // Every wrap happens exactly at the end of the sound, so the place of the
    // frame being heard follows from how many frames were heard in this run.
    const qint64 played = m_output->playedFrames();
    if (played == 0 || m_length == 0)
        return m_runStart; // a place set at the very end stays there until a frame is heard
    const qint64 length = m_length;
    const qint64 heard = qMin(m_runStart.frame, length) + played;
    return {heard % length, m_runStart.loopsDone + int(heard / length)};
}

int AudioPlayer::loopsLeft(int loopsDone) const
{
    return m_numberOfLoops < 0 ? -1 : qMax(0, m_numberOfLoops - loopsDone);
}

void AudioPlayer::startRun(const Place &from)
{
    // A run still ramping down plays its ramp to the end beside this one,
    // which starts from silence: cutting it short would be a click.
    m_runStart = from;
    std::unique_ptr<AudioOutput> output = m_outputs(m_format);
    m_cursor = makeCursor(from, output->decodeAheadMs());
    if (!output->start(m_cursor.get())) {
        qCDebug(lcSound) << "no sound server now; playing against the clock";
        output.reset();
        playAgainstTheClock(from);
        return;
    }
    startOutput(std::move(output));
}

std::unique_ptr<PlaybackCursor> AudioPlayer::makeCursor(const Place &from, int aheadMs) const
{
    // The sound's own time, loops included: where a wander or a shuffled
    // bed takes up after a pause.
    const qint64 soundTime = qint64(from.loopsDone) * m_length + from.frame;
    auto cursor = std::make_unique<PlaybackCursor>(m_encoded, m_format, m_length, from.frame, loopsLeft(from.loopsDone),
                                                   m_shuffle, soundTime, aheadMs > 0 ? aheadMs : DecodeStream::AheadMs);
    cursor->startAtLevel(m_level);
    if (m_placement)
        cursor->shape(m_placement->first, m_placement->second);
    if (!m_drift.isNone())
        cursor->drift(m_drift, soundTime);
    return cursor;
}

void AudioPlayer::setPlacement(double pan, double lowpassHz)
{
    m_placement = std::make_pair(pan, lowpassHz);
}

void AudioPlayer::followBed(const SceneBed &bed, quint64 seed)
{
    const double rate = m_format.sampleRate();
    m_drift = LevelDrift(bed.driftDb, bed.driftSeconds, seed, int(rate));
    if (bed.shuffleLowSeconds <= 0) {
        m_shuffle = BedShuffle();
        return;
    }
    // A second's crossfade hides a join in a bed's texture; a short stretch
    // gets a shorter one, so most of it is heard alone.
    const double fadeSeconds = qMin(1.0, bed.shuffleLowSeconds / 3);
    m_shuffle = BedShuffle(m_length, qint64(bed.shuffleLowSeconds * rate), qint64(bed.shuffleHighSeconds * rate),
                           qint64(fadeSeconds * rate), seed ^ 0x6a09e667f3bcc908ull);
}

void AudioPlayer::playAgainstTheClock(const Place &from)
{
    m_runStart = from;
    m_cursor = makeCursor(from);
    auto clock = std::make_unique<ClockOutput>(m_format, m_clock);
    clock->start(m_cursor.get());
    startOutput(std::move(clock));
    m_serverRetry->start(ServerRetryMs, false);
}

void AudioPlayer::retryServer()
{
    if (!m_playing)
        return;
    // From the place the clock reached; if the server is still away, the
    // clock goes on from there.
    const Place reached = place();
    endRun();
    startRun(reached);
}

void AudioPlayer::startOutput(std::unique_ptr<AudioOutput> output)
{
    m_output = std::move(output);
    // Queued, so the output is never deleted inside its own signal.
    const int run = ++m_run;
    connect(m_output.get(), &AudioOutput::drained, this, [this, run] {
        if (run == m_run)
            finished();
    }, Qt::QueuedConnection);
    connect(m_output.get(), &AudioOutput::failed, this, [this, run] {
        if (run == m_run)
            outputFailed();
    }, Qt::QueuedConnection);
}

void AudioPlayer::endRun()
{
    ++m_run;
    m_serverRetry->stop();
    if (m_output) {
        m_output->disconnect(this);
        m_output->stop();
        m_output.reset();
    }
    m_cursor.reset();
}

void AudioPlayer::fadeOutRun()
{
    if (!m_output) {
        endRun();
        return;
    }
    ++m_run;
    m_serverRetry->stop();
    dropFadingRun();
    m_output->disconnect(this);
    m_fading = std::move(m_output);
    m_fadingCursor = std::move(m_cursor);
    AudioOutput *fading = m_fading.get();
    const int run = m_fadingRun = m_run;
    const auto done = [this, run] {
        if (m_fadingRun == run)
            dropFadingRun();
    };
    // Queued, so the output is never deleted inside its own signal.
    connect(fading, &AudioOutput::drained, this, done, Qt::QueuedConnection);
    connect(fading, &AudioOutput::failed, this, done, Qt::QueuedConnection);
    m_fadeOutLimit->start(FadeOutLimitMs, false);
    fading->fadeOut();
}

void AudioPlayer::dropFadingRun()
{
    m_fadeOutLimit->stop();
    if (m_fading) {
        m_fading->disconnect(this);
        m_fading->stop();
        m_fading.reset();
    }
    m_fadingRun = -1;
    m_fadingCursor.reset();
}

void AudioPlayer::finished()
{
    // Like the platform's player: at the natural end it stops and rewinds.
    endRun();
    m_stopped = {};
    m_playing = false;
    updateTimeNotifier();
    emit playingChanged();
    emit currentTimeChanged();
}

void AudioPlayer::outputFailed()
{
    // The sound server went away mid-sound (or never answered): go on
    // against the clock from the place reached, so the state stays true,
    // and play to the server again by itself once it is back.
    const Place reached = place();
    endRun();
    playAgainstTheClock(reached);
}
