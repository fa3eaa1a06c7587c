// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenerender.h"

#include "platform/base/assetcatalog.h"
#include "platform/base/manualclock.h"
#include "sound/audioplayer.h"
#include "sound/decodestream.h"
#include "sound/mixer.h"
#include "sound/scenelayers.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>

#include <algorithm>
#include <vector>

namespace {

// One stream of the offline device: it reads exactly what is played, so
// the next frame read is the next one heard.
class RenderOutput : public AudioOutput
{
public:
    bool start(AudioSource *source) override
    {
        m_source = source;
        m_played = 0;
        return true;
    }
    void stop() override { m_source = nullptr; }
    void fadeOut() override
    {
        if (m_source)
            m_source->fadeOut();
    }
    qint64 playedFrames() const override { return m_played; }

    // Adds up to `frames` frames of this stream into `sum`.
    void mixInto(std::vector<int> &sum, std::vector<qint16> &piece, qint64 frames, int channels)
    {
        qint64 done = 0;
        while (m_source && done < frames) {
            const qint64 got = m_source->read(reinterpret_cast<char *>(piece.data()), frames - done);
            for (qint64 i = 0; i < got * channels; ++i)
                sum[size_t(done * channels + i)] += piece[size_t(i)];
            done += got;
            m_played += got;
            if (m_source->atEnd()) {
                stop();
                emit drained();
            }
            if (got == 0)
                break; // a mix whose runs have all ended
        }
    }

private:
    AudioSource *m_source = nullptr;
    qint64 m_played = 0;
};

// The sound server's part: every stream made here, summed.
class RenderDevice
{
public:
    AudioOutputFactory factory()
    {
        return [this](const PcmFormat &format) -> std::unique_ptr<AudioOutput> {
            if (!m_format)
                m_format = format;
            else if (format != *m_format)
                m_mismatch = true; // played anyway, but the render is refused
            auto output = std::make_unique<RenderOutput>();
            m_outputs.append(output.get());
            return output;
        };
    }

    std::optional<PcmFormat> format() const { return m_format; }
    bool mismatch() const { return m_mismatch; }

    // The next `frames` frames of every stream, summed and clipped.
    const std::vector<qint16> &play(qint64 frames)
    {
        const int channels = m_format->channelCount();
        m_sum.assign(size_t(frames * channels), 0);
        m_piece.resize(size_t(frames * channels));
        m_outputs.removeIf([](const QPointer<RenderOutput> &output) { return output.isNull(); });
        for (const QPointer<RenderOutput> &output : std::as_const(m_outputs))
            output->mixInto(m_sum, m_piece, frames, channels);
        m_out.resize(m_sum.size());
        std::transform(m_sum.begin(), m_sum.end(), m_out.begin(),
                       [](int value) { return qint16(std::clamp(value, -32768, 32767)); });
        return m_out;
    }

private:
    std::optional<PcmFormat> m_format;
    bool m_mismatch = false;
    QList<QPointer<RenderOutput>> m_outputs;
    std::vector<int> m_sum;
    std::vector<qint16> m_piece;
    std::vector<qint16> m_out;
};

// What the players and the mixer queued (a run's end, a player let go).
void deliverPosted()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

std::optional<Scene> SceneRender::catalogueScene(const QString &name, QString *error)
{
    if (QFile::exists(AssetCatalog::scenePath(name)))
        return Scene::load(AssetCatalog::scenePath(name), error);
    if (!AssetCatalog::hasAudio(name)) {
        if (error)
            *error = QStringLiteral("there is no sound named \"%1\"").arg(name);
        return std::nullopt;
    }
    Scene scene;
    scene.beds.append(SceneBed{AssetCatalog::audioPath(name), 1.0});
    return scene;
}

std::optional<SceneRender::Result> SceneRender::render(const Scene &scene, quint64 seed, double seconds,
                                                       const Sink &sink, QString *error)
{
    DecodeStream::letReadersWait(true);
    ManualClock clock;
    RenderDevice device;
    // Declared after the device and the clock, so they go first.
    Mixer mixer(device.factory());
    std::unique_ptr<AudioPlayer> bed = AudioPlayer::open(scene.beds.first().file, error, &clock, device.factory());
    if (!bed)
        return std::nullopt;
    bed->setNumberOfLoops(-1);
    bed->setLevel(scene.beds.first().level);
    bed->followBed(scene.beds.first(), seed);
    std::unique_ptr<SceneLayers> layers;
    if (SceneLayers::hasMore(scene))
        layers = std::make_unique<SceneLayers>(scene, &clock, mixer.factory(), mixer.factory(Mixer::Entry::Sharp),
                                               seed);

    // As Sound::play does: the main voice, then what follows it.
    bed->play();
    if (layers)
        layers->play();
    const std::optional<PcmFormat> format = device.format();
    if (!format) {
        if (error)
            *error = QStringLiteral("the first bed did not start");
        return std::nullopt;
    }
    Result result;
    result.sampleRate = format->sampleRate();
    result.channels = format->channelCount();
    const qint64 totalMs = qint64(seconds * 1000.0);
    for (qint64 ms = 1; ms <= totalMs; ++ms) {
        // The frames up to this millisecond, then the clock moves there and
        // whatever falls due joins from the next frame.
        const qint64 upTo = ms * result.sampleRate / 1000;
        const std::vector<qint16> &mixed = device.play(upTo - result.frames);
        sink(mixed.data(), upTo - result.frames, result.channels);
        result.frames = upTo;
        clock.advance(1);
        deliverPosted();
        if (device.mismatch()) {
            if (error)
                *error = QStringLiteral("a sound of the scene has another sample rate or channel count than its first bed");
            return std::nullopt;
        }
    }
    result.eventsStarted = layers ? layers->eventsStarted() : 0;
    layers.reset();
    bed.reset();
    deliverPosted();
    return result;
}
