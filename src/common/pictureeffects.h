// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QQuickImageProvider>
#include <QString>

// Rounded shapes with their shadows, blurred and tinted pictures, rendered
// once into a plain image instead of by effect layers on every frame. The
// scene graph then only copies pixels, which the software renderer (no GPU)
// can do too, and a moving item costs what its own area costs.
//
// Served as image://effects/<picture name>?<options> (an empty name draws
// the shape without a picture). The shape is the requested size (the Image's
// sourceSize) unless w and h are given. Options:
//   radius=R, corners=all|top        rounded corners (circular)
//   area=x,y,w,h                     where the picture lies relative to the
//                                    shape (default: the shape), stretched to it
//   fill=crop                        the picture keeps its ratio and covers the area
//   blur=S                           Gaussian blur of the picture (standard
//                                    deviation in pixels, edges clamped)
//   tint=#aarrggbb                   laid over the picture
//   color=#aarrggbb                  fills the shape where there is no picture
//   stroke=#aarrggbb, strokeWidth=W  the outline, drawn behind the picture
//   strokeFade=#aarrggbb             the outline's colour at the bottom: it
//                                    fades from stroke at the top to this
//   shadow=#aarrggbb, shadowBlur=S, dx=, dy=, shadowOf=shape|stroke|picture
//                                    (picture: the picture's own outline
//                                    within the shape, for a picture with
//                                    rounder corners or see-through parts)
//   margin=M                         room around the shape for the shadow:
//                                    the image is the shape plus M on every side
class PictureEffects : public QQuickImageProvider
{
public:
    static inline const QString ProviderId = QStringLiteral("effects");

    PictureEffects();

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    // The same, without an engine.
    static QImage render(const QString &id, const QSize &requestedSize);
    // Gaussian blur in place (three box passes each way), edges clamped.
    static void blur(QImage &image, qreal deviation);
};
