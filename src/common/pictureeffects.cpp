// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictureeffects.h"

#include "effectoptions.h"
#include "platform/base/assetcatalog.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// Three box widths whose succession is close to a Gaussian of that deviation.
std::array<int, 3> boxRadii(qreal deviation)
{
    // Worked for a deviation of 2: the ideal width is sqrt(17), about 4.12, so lower is 3 and
    // upper 5; split is 1.5, m rounds to 2, and the radii are 1, 1 and 2. A very small deviation
    // such as 0.3 gives three zeros, and the picture stays as it is.
    const int n = 3;
    const qreal ideal = std::sqrt(12 * deviation * deviation / n + 1);
    int lower = int(std::floor(ideal));
    // Only an odd width has a middle pixel, so that the box does not shift the picture; an even
    // one is taken down by one.
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const qreal split = (12 * deviation * deviation - n * lower * lower - 4 * n * lower - 3 * n) / (-4 * lower - 4);
    const int m = int(std::lround(split));
    std::array<int, 3> radii{};
    for (int i = 0; i < n; ++i)
        radii[i] = ((i < m ? lower : upper) - 1) / 2;
    return radii;
}

// One box pass along a line of premultiplied pixels, edges clamped.
void boxLine(QRgb *line, int count, qsizetype stride, int radius, std::vector<QRgb> &scratch)
{
    if (radius <= 0 || count <= 1)
        return;
    // The line is overwritten in place, so the sums must read from a copy of the old values. The
    // stride lets the same code walk a row (1) or a column (the pixels per row).
    scratch.resize(count);
    for (int i = 0; i < count; ++i)
        scratch[i] = line[i * stride];
    const int width = 2 * radius + 1;
    auto at = [&](int i) { return scratch[std::clamp(i, 0, count - 1)]; };
    int a = 0, r = 0, g = 0, b = 0;
    // Fills the window around pixel 0; positions before the start count as the first pixel again.
    for (int k = -radius; k <= radius; ++k) {
        const QRgb p = at(k);
        a += qAlpha(p); r += qRed(p); g += qGreen(p); b += qBlue(p);
    }
    for (int i = 0; i < count; ++i) {
        // Adding half the width rounds to the nearest value: a sum of 5 over 3 pixels gives (5 +
        // 1) / 3 = 2.
        line[i * stride] = qRgba((r + width / 2) / width, (g + width / 2) / width, (b + width / 2) / width,
                                 (a + width / 2) / width);
        // Moves the window on by one pixel: one value leaves, one enters, so the work per pixel
        // does not grow with the radius.
        const QRgb out = at(i - radius);
        const QRgb in = at(i + radius + 1);
        a += qAlpha(in) - qAlpha(out);
        r += qRed(in) - qRed(out);
        g += qGreen(in) - qGreen(out);
        b += qBlue(in) - qBlue(out);
    }
}

QPainterPath shapePath(const QRectF &rect, qreal radius, bool topOnly)
{
    QPainterPath path;
    if (radius <= 0) {
        path.addRect(rect);
        return path;
    }
    if (!topOnly) {
        path.addRoundedRect(rect, radius, radius);
        return path;
    }
    // Runs clockwise from the bottom left. Qt counts arc angles anticlockwise, so -90 turns from
    // the left edge to the top, then from the top to the right edge; the bottom corners stay
    // square.
    path.moveTo(rect.left(), rect.bottom());
    path.lineTo(rect.left(), rect.top() + radius);
    path.arcTo(QRectF(rect.left(), rect.top(), 2 * radius, 2 * radius), 180, -90);
    path.lineTo(rect.right() - radius, rect.top());
    path.arcTo(QRectF(rect.right() - 2 * radius, rect.top(), 2 * radius, 2 * radius), 90, -90);
    path.lineTo(rect.right(), rect.bottom());
    path.closeSubpath();
    return path;
}

// The picture laid out over the area, then blurred and tinted, on an image
// of the shape's size.
QImage pictureLayer(const QString &name, const QSize &shape, const QRectF &area, bool crop, qreal deviation,
                    const QColor &tint)
{
    QImage layer(shape, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    QSvgRenderer renderer(AssetCatalog::picturePath(name));
    // The null image makes render() go on as if there were no picture, with the plain colour if
    // one is given.
    if (!renderer.isValid())
        return QImage();
    QPainter painter(&layer);
    painter.setRenderHint(QPainter::Antialiasing);
    // With crop the target reaches beyond the area, and the clip cuts off the excess.
    painter.setClipRect(area);
    QRectF target = area;
    const QSizeF own = renderer.defaultSize();
    if (crop && !own.isEmpty()) {
        // The larger ratio covers the area: a 200x100 picture on 100x100 takes max(0.5, 1) = 1,
        // stays 200 wide and loses 50 pixels on each side.
        const qreal scale = std::max(area.width() / own.width(), area.height() / own.height());
        target.setSize(own * scale);
        target.moveCenter(area.center());
    }
    renderer.render(&painter, target);
    // Painting has to be finished before blur() works on the pixels directly.
    painter.end();
    if (deviation > 0)
        PictureEffects::blur(layer, deviation);
    if (tint.isValid()) {
        QPainter over(&layer);
        // SourceAtop keeps the layer's own alpha, so the tint colours only where the picture has
        // coverage, including its blurred edge.
        over.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        over.fillRect(layer.rect(), tint);
    }
    return layer;
}

} // namespace

PictureEffects::PictureEffects()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QImage PictureEffects::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    QImage image = render(id, requestedSize);
    // The size reported includes the margin; it is 0x0 when nothing could be drawn.
    if (size)
        *size = image.size();
    return image;
}

QImage PictureEffects::render(const QString &id, const QSize &requestedSize)
{
    const EffectRequest request = EffectOptions::parse(id);
    const QString &name = request.pictureName;
    const EffectOptions &options = request.options;

    QSizeF shape(options.width.value_or(requestedSize.width()), options.height.value_or(requestedSize.height()));
    // A shape counts as empty when either side is zero or less, as when neither the options nor
    // the request give a size.
    if (shape.isEmpty() && AssetCatalog::hasPicture(name))
        shape = QSvgRenderer(AssetCatalog::picturePath(name)).defaultSize();
    // Bounds the memory one address can ask for: with the largest margin the image is at most 8192
    // + 2 * 256 = 8704 pixels a side.
    if (shape.isEmpty() || shape.width() > 8192 || shape.height() > 8192)
        return QImage();
    const qreal margin = std::clamp(options.margin, 0.0, 256.0);
    // A 100x50 shape with margin 10 gives a 120x70 image with the shape at (10, 10).
    const QSize full = (shape + QSizeF(2 * margin, 2 * margin)).toSize();
    const QRectF shapeRect(QPointF(margin, margin), shape);

    const QPainterPath path = shapePath(shapeRect, options.radius, options.corners == EffectOptions::Corners::Top);
    QPen pen(options.stroke, options.strokeWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    if (options.stroke.isValid() && options.strokeFade.isValid()) {
        QLinearGradient fade(0, 0, 0, full.height());
        fade.setColorAt(0, options.stroke);
        fade.setColorAt(1, options.strokeFade);
        pen.setBrush(fade);
    }

    QImage image(full, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);

    QImage picture;
    // An unknown name leaves `picture` null, which the shadow and the fill below both test.
    if (!name.isEmpty() && AssetCatalog::hasPicture(name)) {
        picture = pictureLayer(name, shape.toSize(), options.area.value_or(QRectF(QPointF(0, 0), shape)),
                               options.fill == EffectOptions::Fill::Crop, options.blur, options.tint);
    }
    // The picture lies on the shape's rectangle; the shape clips it.
    const QPainterPath local = path.translated(-margin, -margin);

    if (options.shadow.isValid()) {
        // The shadow takes the coverage of the outline, the shape or the
        // picture in its own colour, moved and blurred.
        QImage cast(full, QImage::Format_ARGB32_Premultiplied);
        cast.fill(Qt::transparent);
        QPainter painter(&cast);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(options.dx, options.dy);
        if (options.shadowOf == EffectOptions::ShadowOf::Stroke) {
            // setColor() replaces the pen's whole brush, so a fading outline still casts a shadow
            // of one colour.
            QPen shadowPen = pen;
            shadowPen.setColor(options.shadow);
            painter.strokePath(path, shadowPen);
        } else if (options.shadowOf == EffectOptions::ShadowOf::Picture && !picture.isNull()) {
            painter.translate(margin, margin);
            // The picture is painted first for its alpha alone; SourceIn then swaps its colours
            // for the shadow's. The transform is reset in between so that the rectangle covers the
            // whole image, else pixels outside it would keep the picture's colours.
            painter.fillPath(local, QBrush(picture));
            painter.resetTransform();
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(cast.rect(), options.shadow);
        } else {
            painter.fillPath(path, options.shadow);
        }
        painter.end();
        blur(cast, options.shadowBlur);
        QPainter(&image).drawImage(0, 0, cast);
    }

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The stroke is centred on the path and the fill then covers its inner half: under an opaque
    // picture, a width of 2 shows 1 pixel outside the shape.
    if (options.stroke.isValid())
        painter.strokePath(path, pen);
    if (!picture.isNull()) {
        // A texture brush starts at the painter's origin, so moving the origin by the margin lines
        // the picture up with the shape.
        painter.translate(margin, margin);
        painter.fillPath(local, QBrush(picture));
    } else if (options.color.isValid()) {
        painter.fillPath(path, options.color);
    }
    return image;
}

void PictureEffects::blur(QImage &image, qreal deviation)
{
    if (deviation <= 0 || image.isNull())
        return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const std::array<int, 3> radii = boxRadii(deviation);
    const int width = image.width();
    const int height = image.height();
    // Counted in pixels, not bytes, since boxLine() steps through QRgb values.
    const qsizetype stride = image.bytesPerLine() / qsizetype(sizeof(QRgb));
    auto *pixels = reinterpret_cast<QRgb *>(image.bits());
    std::vector<QRgb> scratch;
    // A box blur splits into rows and columns, so each radius needs one pass each way; the scratch
    // buffer is reused throughout.
    for (const int radius : radii) {
        for (int y = 0; y < height; ++y)
            boxLine(pixels + y * stride, width, 1, radius, scratch);
        for (int x = 0; x < width; ++x)
            boxLine(pixels + x, height, stride, radius, scratch);
    }
}
