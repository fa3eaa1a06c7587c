// SPDX-License-Identifier: GPL-3.0-or-later
// hushvale-render: plays a scene offline through the app's engine and writes
// it as a WAV file, with its measures as JSON when asked.
//   hushvale-render [--seed N] [--minutes M] [--measure OUT.json] SCENE OUT.wav
//   hushvale-render --catalogue
// SCENE is a scene file (.json) or the name of a catalogue sound.

#include "measures.h"
#include "scenerender.h"
#include "sound/catalogue.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>

#include <cstdio>
#include <vector>

namespace {

// Turns a command line into a WAV file: main picks the scene, hands SceneRender::render a sink
// that appends each piece of the mix to the open file, then goes back and writes the real header
// once the rate, channels and frame count are known. With --measure the sink also keeps the
// samples as floats for measureRender, whose figures end up in the JSON. The blank header has to
// go out before the first samples and the final one after the last. Errors are printed to stderr
// and become exit status 1.
int fail(const QString &message)
{
    std::fprintf(stderr, "hushvale-render: %s\n", qPrintable(message));
    return 1;
}

// The 44-byte header of 16-bit PCM.
QByteArray wavHeader(int rate, int channels, qint64 frames)
{
    QByteArray header;
    const auto u32 = [&header](quint32 value) {
        // WAV numbers are little-endian, so the bytes are swapped on a big-endian host before they
        // are copied out in memory order.
        value = qToLittleEndian(value);
        header.append(reinterpret_cast<const char *>(&value), 4);
    };
    const auto u16 = [&header](quint16 value) {
        value = qToLittleEndian(value);
        header.append(reinterpret_cast<const char *>(&value), 2);
    };
    const quint32 data = quint32(frames * channels * 2);
    header.append("RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 header bytes, plus the
    // samples.
    u32(36 + data);
    header.append("WAVEfmt ");
    // The fmt chunk's body is 16 bytes: the six fields from the format code, 1 for plain PCM, to
    // the bits per sample.
    u32(16);
    u16(1);
    u16(quint16(channels));
    u32(quint32(rate));
    // Bytes per second, then bytes per frame below: 44100 Hz stereo gives 176400 and 4.
    u32(quint32(rate * channels * 2));
    u16(quint16(channels * 2));
    u16(16);
    header.append("data");
    u32(data);
    return header;
}

// Every catalogue sound, a line each: its name, a tab, and the lists it is
// in (home, focus, sleep), comma-separated.
void printCatalogue()
{
    const auto names = [](const QList<SoundsRow> &rows) {
        QStringList out;
        for (const SoundsRow &row : rows)
            for (const SoundsInfo &info : row)
                out.append(info.name);
        return out;
    };
    QStringList home;
    for (const SoundsInfo &info : homeCatalogue())
        home.append(info.name);
    const QStringList focus = names(focusCatalogue());
    const QStringList sleep = names(sleepCatalogue());
    // The order is that of catalogueNames(), and a sound in none of the three lists still gets its
    // line, with nothing after the tab.
    for (const QString &name : catalogueNames()) {
        QStringList lists;
        if (home.contains(name))
            lists.append(QStringLiteral("home"));
        if (focus.contains(name))
            lists.append(QStringLiteral("focus"));
        if (sleep.contains(name))
            lists.append(QStringLiteral("sleep"));
        std::printf("%s\t%s\n", qPrintable(name), qPrintable(lists.join(u',')));
    }
}

} // namespace

int main(int argc, char *argv[])
{
    // Has to exist before the parser processes it and before the render, which delivers posted
    // events through it.
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Plays a scene offline and writes it as a WAV file."));
    parser.addHelpOption();
    const QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("Where the events fall."),
                                        QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption minutesOption(QStringLiteral("minutes"), QStringLiteral("How long to render."),
                                           QStringLiteral("M"), QStringLiteral("10"));
    const QCommandLineOption measureOption(QStringLiteral("measure"), QStringLiteral("Writes the render's measures there."),
                                           QStringLiteral("OUT.json"));
    const QCommandLineOption catalogueOption(QStringLiteral("catalogue"),
                                             QStringLiteral("Lists the catalogue's sounds and the lists they are in."));
    parser.addOptions({seedOption, minutesOption, measureOption, catalogueOption});
    parser.addPositionalArgument(QStringLiteral("SCENE"), QStringLiteral("A scene file (.json) or a catalogue sound's name."));
    parser.addPositionalArgument(QStringLiteral("OUT.wav"), QStringLiteral("Where the render goes."));
    parser.process(app);
    // Looked at before the positional arguments are counted, so --catalogue works without a scene
    // or output.
    if (parser.isSet(catalogueOption)) {
        printCatalogue();
        return 0;
    }
    const QStringList args = parser.positionalArguments();
    if (args.size() != 2)
        return fail(QStringLiteral("give a scene and an output file (--help)"));
    bool ok = false;
    const quint64 seed = parser.value(seedOption).toULongLong(&ok);
    if (!ok)
        return fail(QStringLiteral("--seed wants a whole number"));
    const double minutes = parser.value(minutesOption).toDouble(&ok);
    if (!ok || minutes <= 0 || minutes > 600)
        return fail(QStringLiteral("--minutes wants a number above 0, at most 600"));

    QString error;
    const QString &what = args[0];
    // A .json name with no such file falls through to the catalogue lookup, and the error then
    // speaks of a missing sound.
    const bool isFile = what.endsWith(QStringLiteral(".json")) && QFileInfo::exists(what);
    const std::optional<Scene> scene = isFile ? Scene::load(what, &error) : SceneRender::catalogueScene(what, &error);
    if (!scene)
        return fail(what + QStringLiteral(": ") + error);

    // Opened only once the scene has loaded, because opening truncates: a mistyped scene name
    // leaves an earlier render intact.
    QFile out(args[1]);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(args[1] + QStringLiteral(": ") + out.errorString());
    // Holds the first 44 bytes, so the samples start where the finished header will end.
    out.write(wavHeader(0, 0, 0)); // written again at the end
    const bool measuring = parser.isSet(measureOption);
    std::vector<float> left, right;
    // Runs once for each millisecond rendered. The samples must be written or copied before it
    // returns, as the device reuses that buffer for the next piece.
    const auto sink = [&](const qint16 *samples, qint64 frames, int channels) {
        out.write(reinterpret_cast<const char *>(samples), frames * channels * 2);
        // Without --measure nothing is kept, so memory does not grow with the length; with it,
        // each frame costs two floats.
        if (!measuring)
            return;
        for (qint64 f = 0; f < frames; ++f) {
            // Dividing by 32768 maps -32768 to -1.0 and keeps 32767 just below 1.0.
            left.push_back(samples[f * channels] / 32768.0f);
            // The last channel of the frame: in stereo, frame 3 reads samples 6 and 7; in mono,
            // both sides get the same sample.
            right.push_back(samples[f * channels + channels - 1] / 32768.0f);
        }
    };
    QElapsedTimer timer;
    timer.start();
    const std::optional<SceneRender::Result> result = SceneRender::render(*scene, seed, minutes * 60, sink, &error);
    if (!result) {
        // A render can fail partway, for instance when an event brings another sample format, so
        // the partial file is deleted.
        out.remove();
        return fail(what + QStringLiteral(": ") + error);
    }
    // Taken before the measuring, so the speed reported is that of rendering and writing samples
    // alone.
    const double took = double(timer.elapsed()) / 1000.0;
    out.seek(0);
    out.write(wavHeader(result->sampleRate, result->channels, result->frames));
    // Flushing here lets a failure to write out buffered data be reported, since close() returns
    // nothing.
    if (!out.flush() || out.error() != QFileDevice::NoError)
        return fail(args[1] + QStringLiteral(": ") + out.errorString());
    out.close();
    // From the frames actually made, not the minutes asked for.
    const double seconds = double(result->frames) / result->sampleRate;
    // The floor of 0.001 s avoids dividing by zero when the timer reads 0 ms; 600 s done in 4 s
    // prints as 150x.
    std::fprintf(stderr, "%s: %.0f s rendered in %.1f s (%.0fx real time), %d events\n", qPrintable(what), seconds,
                 took, seconds / qMax(took, 0.001), result->eventsStarted);

    if (measuring) {
        const RenderMeasures m = measureRender(left.data(), right.data(), left.size(), result->sampleRate);
        QJsonArray strikes;
        for (double peak : m.strikePeaks)
            strikes.append(peak);
        // The seed is stored as text because many JSON readers hold numbers as doubles, which are
        // exact only up to 2^53, and a rounded seed would not repeat the render.
        const QJsonObject json{
            {QStringLiteral("scene"), what},
            {QStringLiteral("seed"), QString::number(seed)},
            {QStringLiteral("seconds"), seconds},
            {QStringLiteral("renderSeconds"), took},
            {QStringLiteral("events"), result->eventsStarted},
            {QStringLiteral("integrated"), m.integrated},
            {QStringLiteral("integratedHighPassed"), m.integratedHighPassed},
            {QStringLiteral("momentaryMax"), m.momentaryMax},
            {QStringLiteral("shortTermMax"), m.shortTermMax},
            {QStringLiteral("shortTermMin"), m.shortTermMin},
            {QStringLiteral("shortTermSpread"), m.shortTermSpread},
            {QStringLiteral("transientsPerSecond"), m.transientsPerSecond},
            {QStringLiteral("strikePeaksHighPassed"), strikes},
            {QStringLiteral("momentaryMaxHighPassed"), m.momentaryMaxHighPassed},
            {QStringLiteral("repetition"), m.repetition.atWorstLag},
            {QStringLiteral("repetitionLagSeconds"), m.repetition.worstLagSeconds},
            {QStringLiteral("closestPair"), m.repetition.closestPair},
        };
        // The WAV is already complete and closed, so a failure here still exits with 1 but leaves
        // the audio in place.
        QFile file(parser.value(measureOption));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(QJsonDocument(json).toJson()) < 0)
            return fail(file.fileName() + QStringLiteral(": ") + file.errorString());
    }
    return 0;
}
