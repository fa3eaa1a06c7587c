// SPDX-License-Identifier: GPL-3.0-or-later
#include "mprisservice.h"

#include "medialog.h"
#include "mprisplayeradaptor.h"
#include "mprisrootadaptor.h"
#include "nowplayinginfocenter.h"
#include "remotecommandcenter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUrl>

#include <unistd.h>

namespace {
// Mirrors the now-playing centre and the remote commands onto a D-Bus connection. Two adaptors
// answer property reads and method calls, while changes in the centres are turned into
// PropertiesChanged signals built by hand. Metadata is rebuilt into a cached map and then
// announced, with the artwork saved as a file whose URL goes into that map. No change is announced
// until registerOn has claimed a name, and the destructor gives up the name and deletes the
// artwork file.
const QString PlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString AppServiceName = QStringLiteral("org.mpris.MediaPlayer2.hushvale");
} // namespace

MprisService::MprisService(RemoteCommandCenter *commands, NowPlayingInfoCenter *nowPlaying, QObject *parent)
    : QObject(parent)
    , m_commands(commands)
    , m_nowPlaying(nowPlaying)
    , m_bus(QString())
{
    // The adaptors are children of this object, which owns them; ExportAdaptors in registerOn
    // exports them from there.
    new MprisRootAdaptor(this);
    new MprisPlayerAdaptor(this, this);
    // Fills the cached map now, so a client that reads Metadata before the first change still gets
    // a track id.
    updateMetadata();

    connect(m_nowPlaying, &NowPlayingInfoCenter::playbackStateChanged, this, [this] {
        propertiesChanged({{QStringLiteral("PlaybackStatus"), playbackStatus()}});
    });
    connect(m_nowPlaying, &NowPlayingInfoCenter::nowPlayingInfoChanged, this, [this] {
        updateMetadata();
        propertiesChanged({{QStringLiteral("Metadata"), m_metadata}});
    });
    // Both flags go out whichever command changed. They only count handlers, while next and
    // previous below must also be enabled.
    auto handlersChanged = [this] {
        propertiesChanged({{QStringLiteral("CanPlay"), m_commands->playCommand()->targetCount() > 0},
                           {QStringLiteral("CanPause"), m_commands->pauseCommand()->targetCount() > 0}});
    };
    connect(m_commands->playCommand(), &RemoteCommand::targetsChanged, this, handlersChanged);
    connect(m_commands->pauseCommand(), &RemoteCommand::targetsChanged, this, handlersChanged);
    auto stepsChanged = [this] {
        propertiesChanged({{QStringLiteral("CanGoNext"), m_commands->nextTrackCommand()->isAvailable()},
                           {QStringLiteral("CanGoPrevious"), m_commands->previousTrackCommand()->isAvailable()}});
    };
    connect(m_commands->nextTrackCommand(), &RemoteCommand::targetsChanged, this, stepsChanged);
    connect(m_commands->previousTrackCommand(), &RemoteCommand::targetsChanged, this, stepsChanged);
}

MprisService::~MprisService()
{
    // m_serviceName is set only after a successful claim, so without one there is nothing to
    // unregister.
    if (m_bus.isConnected() && !m_serviceName.isEmpty()) {
        m_bus.unregisterObject(ObjectPath);
        m_bus.unregisterService(m_serviceName);
    }
    if (!m_artworkFile.isEmpty())
        QFile::remove(m_artworkFile);
}

bool MprisService::registerOn(const QDBusConnection &bus, const QString &serviceName)
{
    if (!bus.isConnected())
        return false;
    m_bus = bus;
    // The object goes up before the name, so a client that sees the name appear finds the player
    // already there. If the name is refused the object comes down again, which leaves the path
    // free for another try.
    if (!m_bus.registerObject(ObjectPath, this, QDBusConnection::ExportAdaptors)) {
        qCWarning(lcMedia) << "cannot register the MPRIS object:" << m_bus.lastError().message();
        return false;
    }
    if (!m_bus.registerService(serviceName)) {
        qCDebug(lcMedia) << "cannot claim" << serviceName << m_bus.lastError().message();
        m_bus.unregisterObject(ObjectPath);
        return false;
    }
    m_serviceName = serviceName;
    qCDebug(lcMedia) << "MPRIS player published as" << serviceName;
    return true;
}

void MprisService::publishAsApp(const QDBusConnection &bus)
{
    if (!bus.isConnected()) {
        qCWarning(lcMedia).noquote() << "No D-Bus session bus: lock-screen and media-key controls are off.";
        return;
    }
    // Any failure here leads to the second try, not just a taken name. For process 4321 that try
    // uses org.mpris.MediaPlayer2.hushvale.instance4321.
    if (registerOn(bus, AppServiceName))
        return;
    // Another copy of the app holds the name: MPRIS asks for a per-instance name.
    if (!registerOn(bus, AppServiceName + QStringLiteral(".instance%1").arg(::getpid())))
        qCWarning(lcMedia).noquote() << "Cannot publish the media player on the session bus:"
                                     << bus.lastError().message();
}

QString MprisService::playbackStatus() const
{
    switch (m_nowPlaying->playbackState()) {
    case NowPlayingInfoCenter::PlaybackState::Playing:
        return QStringLiteral("Playing");
    case NowPlayingInfoCenter::PlaybackState::Paused:
        return QStringLiteral("Paused");
    case NowPlayingInfoCenter::PlaybackState::Stopped:
        break;
    }
    return QStringLiteral("Stopped");
}

void MprisService::updateMetadata()
{
    m_metadata.clear();
    const auto &info = m_nowPlaying->nowPlayingInfo();
    if (!info) {
        m_metadata.insert(QStringLiteral("mpris:trackid"),
                          QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack"))));
        // Called for its side effect: with no info it deletes the previous artwork file and
        // forgets its key.
        writeArtwork();
        return;
    }
    // Every publication is a new track for the clients, so they refresh.
    ++m_track;
    m_metadata.insert(QStringLiteral("mpris:trackid"),
                      QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/hushvale/track/%1").arg(m_track))));
    m_metadata.insert(QStringLiteral("xesam:title"), info->title);
    const QString artwork = writeArtwork();
    if (!artwork.isEmpty())
        m_metadata.insert(QStringLiteral("mpris:artUrl"), QUrl::fromLocalFile(artwork).toString());
}

// Returns the path of the PNG for the current artwork, or an empty string when there is none or it
// cannot be drawn or saved.
QString MprisService::writeArtwork()
{
    const auto &info = m_nowPlaying->nowPlayingInfo();
    QString file;
    QString key;
    if (info && info->artwork) {
        // The picture written last, published again: the file stays as it
        // is, and the picture is not drawn again.
        key = info->artwork->key();
        // An empty key never matches, so artwork without one is drawn every time. The file check
        // covers a cache emptied while the app runs.
        if (!key.isEmpty() && key == m_artworkKey && QFile::exists(m_artworkFile))
            return m_artworkFile;
        const QImage image = info->artwork->imageWithSize(info->artwork->boundsSize());
        // Encoded in memory first, because the file name is a hash of the finished PNG bytes.
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.isNull() && image.save(&buffer, "PNG")) {
            // Named after the content: clients cache pictures by address.
            const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
                                   + QStringLiteral("/mpris");
            file = folder + QStringLiteral("/artwork-%1.png")
                                .arg(QString::fromLatin1(QCryptographicHash::hash(png, QCryptographicHash::Sha1).toHex()));
            QFile out(file);
            if (!QDir().mkpath(folder) || !out.open(QIODevice::WriteOnly) || out.write(png) != png.size()) {
                qCWarning(lcMedia) << "cannot write the artwork file" << file << out.errorString();
                file.clear();
            } else {
                qCDebug(lcMedia) << "artwork written" << file;
            }
        }
        // A key is kept only together with a file that was written, so a failed attempt is drawn
        // again at the next publication.
        if (file.isEmpty())
            key.clear();
    }
    // Different keys can give identical PNG bytes and so the same path; comparing paths keeps the
    // file just written from being deleted.
    if (m_artworkFile != file && !m_artworkFile.isEmpty())
        QFile::remove(m_artworkFile);
    m_artworkFile = file;
    m_artworkKey = key;
    return file;
}

void MprisService::propertiesChanged(const QVariantMap &changed)
{
    // Changes that come before a name is claimed are dropped; clients that connect later read the
    // current values through the adaptors.
    if (!m_bus.isConnected() || m_serviceName.isEmpty())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(ObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("PropertiesChanged"));
    // The empty list stands for properties invalidated without a value; here each changed property
    // carries its new one.
    signal << PlayerInterface << changed << QStringList();
    m_bus.send(signal);
}
