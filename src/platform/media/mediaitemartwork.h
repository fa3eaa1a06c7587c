// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>

#include <functional>

// Artwork for the now-playing information: a size, and a handler that gives
// the picture for a requested size.
class MediaItemArtwork
{
public:
    using RequestHandler = std::function<QImage(const QSize &)>;

    MediaItemArtwork(const QSize &boundsSize, RequestHandler requestHandler);

    QSize boundsSize() const { return m_boundsSize; }
    QImage imageWithSize(const QSize &size) const;

private:
    QSize m_boundsSize;
    RequestHandler m_requestHandler;
};
