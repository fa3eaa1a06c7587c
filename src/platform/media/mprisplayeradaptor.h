// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QVariantMap>

class NowPlayingInfoCenter;
class RemoteCommandCenter;

// What the player interface reads and commands; the MPRIS service is one.
class MprisPlayerSource
{
public:
    virtual ~MprisPlayerSource() = default;
    virtual QString playbackStatus() const = 0;
    virtual QVariantMap metadata() const = 0;
    virtual RemoteCommandCenter *commands() const = 0;
    virtual NowPlayingInfoCenter *nowPlaying() const = 0;
};

// org.mpris.MediaPlayer2.Player: play, pause, next and previous reach the
// app's remote-command handlers (next and previous are offered while the app
// has turned them on and handles them); the status and the metadata come
// from the now-playing centre. Only title and artwork are published, so
// there is no position, seeking or rate change.
class MprisPlayerAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(double Rate READ rate)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Volume READ volume)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(double MinimumRate READ rate)
    Q_PROPERTY(double MaximumRate READ rate)
    Q_PROPERTY(bool CanGoNext READ canGoNext)
    Q_PROPERTY(bool CanGoPrevious READ canGoPrevious)
    Q_PROPERTY(bool CanPlay READ canPlay)
    Q_PROPERTY(bool CanPause READ canPause)
    Q_PROPERTY(bool CanSeek READ no)
    Q_PROPERTY(bool CanControl READ canControl)

public:
    // `parent` is the object the interface is exported on.
    MprisPlayerAdaptor(QObject *parent, const MprisPlayerSource *service);

    QString playbackStatus() const;
    double rate() const { return 1.0; }
    QVariantMap metadata() const;
    double volume() const { return 1.0; }
    qlonglong position() const { return 0; }
    bool no() const { return false; }
    bool canPlay() const;
    bool canPause() const;
    bool canGoNext() const;
    bool canGoPrevious() const;
    bool canControl() const { return true; }

public slots:
    void Play();
    void Pause();
    void PlayPause();
    void Stop() {}
    void Next();
    void Previous();
    void Seek(qlonglong) {}
    void SetPosition(const QDBusObjectPath &, qlonglong) {}
    void OpenUri(const QString &) {}

signals:
    void Seeked(qlonglong position);

private:
    const MprisPlayerSource *m_service;
};
