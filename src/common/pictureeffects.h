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
// the shape without a picture), an address built by EffectOptions, which
// names and describes the options; QML builds it with Effects.picture().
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
