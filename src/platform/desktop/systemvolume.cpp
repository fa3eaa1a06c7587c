// SPDX-License-Identifier: GPL-3.0-or-later
#include "systemvolume.h"

#include "platform/base/console.h"

#include <QDeadlineTimer>
#include <QMetaObject>
#include <QLoggingCategory>

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <optional>

Q_LOGGING_CATEGORY(lcVolume, "hushvale.volume", QtInfoMsg)

namespace {

// How long one step of a conversation may wait for the server. It holds only
// the volume's own thread; a server that answers again in time still gets
// the value written.
constexpr int DeadlineMs = 3000;

// One short synchronous conversation with the sound server, on the volume's
// own thread. Each opens its own connection: volume changes are rare (the
// start and end of a drag).
class PulseSession
{
public:
    PulseSession()
        : m_loop(pa_mainloop_new())
        , m_context(pa_context_new(pa_mainloop_get_api(m_loop), "Hushvale"))
    {
        if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            return;
        const QDeadlineTimer deadline(DeadlineMs);
        while (!deadline.hasExpired()) {
            const pa_context_state_t state = pa_context_get_state(m_context);
            if (state == PA_CONTEXT_READY) {
                m_ready = true;
                return;
            }
            if (!PA_CONTEXT_IS_GOOD(state))
                return;
            step();
        }
    }

    ~PulseSession()
    {
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
        pa_mainloop_free(m_loop);
    }

    PulseSession(const PulseSession &) = delete;
    PulseSession &operator=(const PulseSession &) = delete;

    bool ready() const { return m_ready; }

    // Runs the loop until the operation finishes; false on timeout or error.
    bool wait(pa_operation *operation)
    {
        if (!operation)
            return false;
        const QDeadlineTimer deadline(DeadlineMs);
        while (pa_operation_get_state(operation) == PA_OPERATION_RUNNING && !deadline.hasExpired())
            step();
        const bool done = pa_operation_get_state(operation) == PA_OPERATION_DONE;
        pa_operation_unref(operation);
        return done;
    }

    std::optional<QByteArray> defaultSink()
    {
        std::optional<QByteArray> name;
        auto onInfo = [](pa_context *, const pa_server_info *info, void *user) {
            if (info && info->default_sink_name)
                *static_cast<std::optional<QByteArray> *>(user) = QByteArray(info->default_sink_name);
        };
        if (!wait(pa_context_get_server_info(m_context, onInfo, &name)))
            return std::nullopt;
        return name;
    }

    std::optional<pa_cvolume> sinkVolume(const QByteArray &sink)
    {
        std::optional<pa_cvolume> volume;
        auto onSink = [](pa_context *, const pa_sink_info *info, int eol, void *user) {
            if (eol == 0 && info)
                *static_cast<std::optional<pa_cvolume> *>(user) = info->volume;
        };
        if (!wait(pa_context_get_sink_info_by_name(m_context, sink.constData(), onSink, &volume)))
            return std::nullopt;
        return volume;
    }

    bool setSinkVolume(const QByteArray &sink, const pa_cvolume &volume)
    {
        bool ok = false;
        auto onDone = [](pa_context *, int success, void *user) { *static_cast<bool *>(user) = success != 0; };
        return wait(pa_context_set_sink_volume_by_name(m_context, sink.constData(), &volume, onDone, &ok)) && ok;
    }

private:
    // One turn of the loop that waits at most 50 ms, so a silent server
    // cannot hold the thread past its deadline.
    void step()
    {
        if (pa_mainloop_prepare(m_loop, 50000) < 0)
            return;
        pa_mainloop_poll(m_loop);
        pa_mainloop_dispatch(m_loop);
    }

    pa_mainloop *m_loop;
    pa_context *m_context;
    bool m_ready = false;
};

} // namespace

SystemVolume::SystemVolume(QObject *parent)
    : QObject(parent)
{
    m_server.setMaxThreadCount(1);
    m_server.setExpiryTimeout(-1);
    outputVolume(); // the first answer is usually in before anyone looks
}

SystemVolume::~SystemVolume()
{
    // A conversation under way ends by its own deadlines; its answer is dropped.
    m_server.clear();
    m_server.waitForDone();
}

float SystemVolume::outputVolume()
{
    const int generation = m_generation;
    m_server.start([this, generation] {
        std::optional<float> volume;
        PulseSession session;
        if (session.ready()) {
            if (const auto sink = session.defaultSink()) {
                if (const auto value = session.sinkVolume(*sink))
                    volume = std::clamp(float(pa_cvolume_avg(&*value)) / float(PA_VOLUME_NORM), 0.0f, 1.0f);
            }
        }
        QMetaObject::invokeMethod(this, [this, generation, volume] {
            readDone(generation, volume.has_value(), volume.value_or(0.0f));
        }, Qt::QueuedConnection);
    });
    return m_known;
}

void SystemVolume::setOutputVolume(float volume)
{
    volume = std::clamp(volume, 0.0f, 1.0f);
    ++m_generation;
    m_known = volume;
    m_server.start([this, volume] {
        bool reached = false;
        PulseSession session;
        if (session.ready()) {
            if (const auto sink = session.defaultSink()) {
                if (auto current = session.sinkVolume(*sink)) {
                    // Same level on every channel; balance is the shell's business.
                    pa_cvolume_set(&*current, current->channels, pa_volume_t(volume * float(PA_VOLUME_NORM) + 0.5f));
                    reached = session.setSinkVolume(*sink, *current);
                    if (reached)
                        qCDebug(lcVolume) << "sink" << *sink << "volume" << volume;
                }
            }
        }
        QMetaObject::invokeMethod(this, [this, reached, volume] { writeDone(reached, volume); },
                                  Qt::QueuedConnection);
    });
}

void SystemVolume::readDone(int generation, bool reached, float volume)
{
    // Only a write says there is no server: the message is about the slider.
    m_usesServer = reached;
    if (!reached)
        volume = m_appVolume;
    if (generation != m_generation || qFuzzyCompare(volume, m_known))
        return;
    m_known = volume;
    emit outputVolumeChanged(volume);
}

void SystemVolume::writeDone(bool reached, float volume)
{
    if (reached) {
        m_usesServer = true;
        return;
    }
    noServer();
    if (m_appVolume != volume) {
        m_appVolume = volume;
        emit appVolumeChanged(volume);
    }
}

void SystemVolume::noServer()
{
    m_usesServer = false;
    if (!m_saidNoServer) {
        m_saidNoServer = true;
        hv::consoleLine(QStringLiteral("No sound server: the volume slider sets Hushvale's own volume"));
    }
}
