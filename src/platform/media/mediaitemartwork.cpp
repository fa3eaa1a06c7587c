// SPDX-License-Identifier: GPL-3.0-or-later
#include "mediaitemartwork.h"

// Keeps a size and a picture handler, and calls the handler again for each requested size; an
// empty handler gives a null QImage.
MediaItemArtwork::MediaItemArtwork(const QSize &boundsSize, RequestHandler requestHandler)
    : m_boundsSize(boundsSize)
    , m_requestHandler(std::move(requestHandler))
{
}

QImage MediaItemArtwork::imageWithSize(const QSize &size) const
{
    return m_requestHandler ? m_requestHandler(size) : QImage();
}
