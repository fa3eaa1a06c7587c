// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Finds items of a running QML scene and taps them like a user would.
// Items made by a Loader have no QObject parent, so the search walks the
// visual item tree rather than QObject children.

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>

namespace hvtest {

inline QQuickItem *findItem(QQuickItem *root, const QString &objectName)
{
    if (!root)
        return nullptr;
    if (root->objectName() == objectName)
        return root;
    const auto children = root->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findItem(child, objectName))
            return found;
    }
    return nullptr;
}

inline QQuickItem *findItem(QQuickWindow *window, const QString &objectName)
{
    // Popups (dialogs) live in the window's overlay, which is under the root item too.
    return findItem(window->contentItem(), objectName);
}

// The first visible item whose "text" property is exactly this text.
inline QQuickItem *findText(QQuickItem *root, const QString &text)
{
    if (!root || !root->isVisible())
        return nullptr;
    if (root->property("text").toString() == text)
        return root;
    const auto children = root->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findText(child, text))
            return found;
    }
    return nullptr;
}

inline QQuickItem *findText(QQuickWindow *window, const QString &text)
{
    return findText(window->contentItem(), text);
}

// True when the item and all its ancestors are visible.
inline bool isShown(QQuickItem *item)
{
    return item && item->isVisible() && item->opacity() > 0;
}

// Scrolls the nearest flickable the item is in that has more to show up
// and down, so that the item is in the middle of its view (or as near as
// the content allows).
inline void scrollIntoView(QQuickItem *item)
{
    for (QQuickItem *up = item ? item->parentItem() : nullptr; up; up = up->parentItem()) {
        if (up->inherits("QQuickFlickable") && up->property("contentHeight").toReal() > up->height()) {
            auto *content = up->property("contentItem").value<QQuickItem *>();
            const qreal y = item->mapToItem(content, QPointF(0, 0)).y() + item->height() / 2 - up->height() / 2;
            const qreal most = std::max(0.0, up->property("contentHeight").toReal() - up->height());
            up->setProperty("contentY", std::clamp(y, 0.0, most));
            return;
        }
    }
}

inline void tap(QQuickWindow *window, QQuickItem *item)
{
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

inline void type(QQuickWindow *window, QQuickItem *field, const QString &text)
{
    field->forceActiveFocus();
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(window, &press);
        QCoreApplication::sendEvent(window, &release);
    }
}

// What the window shows over the item's area, as the scene graph draws it
// (without a GPU: the software renderer, which leaves out shader effects).
inline QImage shownArea(QQuickWindow *window, QQuickItem *item)
{
    const QRect area = item->mapRectToScene(item->boundingRect()).toAlignedRect();
    return window->grabWindow().copy(area).convertToFormat(QImage::Format_RGB32);
}

// The share of the image's pixels for which `test` holds.
template<typename Test>
double shareOf(const QImage &image, Test test)
{
    qsizetype count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += test(QColor(image.pixel(x, y))) ? 1 : 0;
    }
    return image.isNull() ? 0.0 : double(count) / (qsizetype(image.width()) * image.height());
}

} // namespace hvtest
