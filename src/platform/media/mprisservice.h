// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "mprisplayeradaptor.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>

// Publishes a remote-command centre and a now-playing centre as an MPRIS2
// media player on a D-Bus connection, so lock screens, shell media controls,
// media keys and tools like playerctl see and control the app. Artwork is
// written to a PNG in the cache folder and published as a file URL.
class MprisService : public QObject, public MprisPlayerSource
{
    Q_OBJECT

public:
    static inline const QString ObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");

    MprisService(RemoteCommandCenter *commands, NowPlayingInfoCenter *nowPlaying, QObject *parent = nullptr);
    ~MprisService() override;

    // Registers the object and claims the name; false when the bus is not
    // there or the name is taken.
    bool registerOn(const QDBusConnection &bus, const QString &serviceName);

    // Publishes as the app's player, org.mpris.MediaPlayer2.hushvale (or
    // .hushvale.instance<pid> when another copy holds that name). Without a
    // bus the app runs on and says so once.
    void publishAsApp(const QDBusConnection &bus);

    RemoteCommandCenter *commands() const override { return m_commands; }
    NowPlayingInfoCenter *nowPlaying() const override { return m_nowPlaying; }
    QString playbackStatus() const override;
    QVariantMap metadata() const override { return m_metadata; }

private:
    void updateMetadata();
    QString writeArtwork();
    void propertiesChanged(const QVariantMap &changed);

    RemoteCommandCenter *m_commands;
    NowPlayingInfoCenter *m_nowPlaying;
    QDBusConnection m_bus;
    QString m_serviceName;
    QVariantMap m_metadata;
    QString m_artworkFile;
    QString m_artworkKey; // the artwork m_artworkFile was written from
    int m_track = 0;
};
