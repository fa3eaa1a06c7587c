// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

// Artwork for the now-playing information: a size, and a handler that gives
// the picture for a requested size, drawn when asked rather than held. Two
// pieces of artwork with the same non-empty key give the same pictures, so
// a picture already handed on need not be drawn again.
class MediaItemArtwork
{
public:
    using RequestHandler = std::function<QImage(const QSize &)>;

    MediaItemArtwork(const QSize &boundsSize, RequestHandler requestHandler, QString key = {});

    QSize boundsSize() const { return m_boundsSize; }
    QImage imageWithSize(const QSize &size) const;
    QString key() const { return m_key; }

private:
    QSize m_boundsSize;
    RequestHandler m_requestHandler;
    QString m_key;
};
