// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QObject>
#include <QRectF>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

struct EffectRequest;

// How the effects image provider draws one picture, and the address that
// asks for it: image://effects/<picture name>?<options>. The option names
// are known here only; QML builds addresses with Effects.picture(name,
// {option: value, ...}) and the provider reads them back with parse().
//
//   w, h                         the shape's size (default: the size the
//                                Image asks for, else the picture's own)
//   radius, corners: "all"|"top" rounded corners (circular)
//   area: rect                   where the picture lies relative to the
//                                shape (default: the shape), stretched to it
//   fill: "stretch"|"crop"       crop keeps the picture's ratio and covers the area
//   blur                         Gaussian blur of the picture (standard
//                                deviation in pixels, edges clamped)
//   tint: color                  laid over the picture
//   color: color                 fills the shape where there is no picture
//   stroke: color, strokeWidth   the outline, drawn behind the picture
//   strokeFade: color            the outline's colour at the bottom: it fades
//                                from stroke at the top to this
//   shadow: color, shadowBlur, dx, dy, shadowOf: "shape"|"stroke"|"picture"
//                                (picture: the picture's own outline within
//                                the shape, for a picture with rounder
//                                corners or see-through parts)
//   margin                       room around the shape for the shadow: the
//                                image is the shape plus margin on every side
struct EffectOptions
{
    enum class Corners { All, Top };
    enum class Fill { Stretch, Crop };
    enum class ShadowOf { Shape, Stroke, Picture };

    std::optional<qreal> width;
    std::optional<qreal> height;
    qreal radius = 0;
    Corners corners = Corners::All;
    std::optional<QRectF> area;
    Fill fill = Fill::Stretch;
    qreal blur = 0;
    QColor tint;
    QColor color;
    QColor stroke;
    qreal strokeWidth = 1;
    QColor strokeFade;
    QColor shadow;
    qreal shadowBlur = 0;
    qreal dx = 0;
    qreal dy = 0;
    ShadowOf shadowOf = ShadowOf::Shape;
    qreal margin = 0;

    // Options by name, as QML hands them: numbers, colours (or colour
    // names), a rect for area, the words above for corners, fill and
    // shadowOf. An unknown name or a value of the wrong kind is left out
    // and named in `problems`.
    static EffectOptions fromMap(const QVariantMap &options, QStringList *problems = nullptr);

    // image://effects/<name>?<options>, with only the options that differ
    // from the defaults, in a fixed order.
    static QUrl address(const QString &pictureName, const EffectOptions &options);

    // The picture name and the options of an image provider id (the
    // address without "image://effects/"). Unknown or malformed options are
    // left at their defaults.
    static EffectRequest parse(const QString &id);

    bool operator==(const EffectOptions &) const = default;
};

// One picture the provider is asked for.
struct EffectRequest
{
    QString pictureName;
    EffectOptions options;
};

// Effects in QML: the one way screens ask for a drawn picture.
//   source: Effects.picture(card.image, { radius: 12, blur: 8, tint: tint })
class EffectAddress : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Effects)
    QML_SINGLETON

public:
    using QObject::QObject;

    // The address of `pictureName` (empty: the shape alone) drawn with
    // `options` (see EffectOptions); a warning names any option not known.
    Q_INVOKABLE static QUrl picture(const QString &pictureName, const QVariantMap &options);
};
