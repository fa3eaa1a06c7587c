// SPDX-License-Identifier: GPL-3.0-or-later
#include "mediaitemartwork.h"

// Pairs artwork bounds and a key with a handler that draws on each request; without a handler the
// image is null.
MediaItemArtwork::MediaItemArtwork(const QSize &boundsSize, RequestHandler requestHandler, QString key)
    : m_boundsSize(boundsSize)
    , m_requestHandler(std::move(requestHandler))
    , m_key(std::move(key))
{
}

QImage MediaItemArtwork::imageWithSize(const QSize &size) const
{
    return m_requestHandler ? m_requestHandler(size) : QImage();
}
