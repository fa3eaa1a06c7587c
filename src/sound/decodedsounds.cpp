// SPDX-License-Identifier: GPL-3.0-or-later
#include "decodedsounds.h"

#include "mp3decoder.h"
#include "soundlog.h"

#include <QFile>
#include <QFileInfo>

// Keeps a short list of decoders ordered by last opening. open() looks a path up there first and
// falls back to decode(), which reads the whole file and reports failures; only a successful
// result enters the list. The capacity is at least 1, so the sound just opened always stays.
DecodedSounds::DecodedSounds(int capacity)
    : m_capacity(qMax(1, capacity))
{
}

DecodedSounds::~DecodedSounds() = default;

std::shared_ptr<Mp3Decoder> DecodedSounds::open(const QString &path, QString *error)
{
    const QDateTime modified = QFileInfo(path).lastModified();
    for (qsizetype i = 0; i < m_kept.size(); ++i) {
        if (m_kept[i].path != path)
            continue;
        if (m_kept[i].modified == modified) {
            m_kept.move(i, 0);
            qCDebug(lcSound) << "kept decoded" << path;
            return m_kept.first().decoder;
        }
        // The stale entry goes before decoding is tried, so it stays gone even if the changed file
        // fails to decode.
        m_kept.removeAt(i);
        break;
    }
    std::shared_ptr<Mp3Decoder> decoder = decode(path, error);
    if (!decoder)
        return nullptr;
    // Decoding goes on while the sound is kept, whoever plays it.
    decoder->decodeRestInBackground();
    m_kept.prepend({path, modified, decoder});
    // With a capacity of 2, opening A, B, then C leaves C and B. Dropping A releases only this
    // list's share; a player still holding that decoder keeps it alive.
    while (m_kept.size() > m_capacity)
        m_kept.removeLast();
    return decoder;
}

std::shared_ptr<Mp3Decoder> DecodedSounds::decode(const QString &path, QString *error)
{
    const QString fileName = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("The file \"%1\" could not be opened: %2").arg(fileName, file.errorString());
        return nullptr;
    }
    qCDebug(lcSound) << "decoding" << path;
    QString why;
    std::unique_ptr<Mp3Decoder> decoder = Mp3Decoder::open(file.readAll(), &why);
    if (!decoder) {
        if (error)
            *error = QStringLiteral("The file \"%1\" could not be played: %2").arg(fileName, why);
        return nullptr;
    }
    return decoder;
}
