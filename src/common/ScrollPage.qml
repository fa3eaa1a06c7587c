// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T

// A screen's scrolling content, up and down only, with the one scroll bar
// the style draws. The bar tells a screen reader how far the content goes
// and where it is: Qt's bridge reads a range from `minimumValue` and
// `maximumValue` and the place from `value`, which a ScrollBar does not
// have (it said 0 to 0 while it scrolled). Its first action, Increase,
// scrolls on, as Decrease scrolls back.
T.ScrollView {
    id: view
    contentWidth: availableWidth

    ScrollBar.vertical: ScrollBar {
        // Where the style puts its own.
        parent: view
        x: view.mirrored ? 0 : view.width - width
        y: view.topPadding
        height: view.availableHeight

        readonly property real minimumValue: 0
        readonly property real maximumValue: Math.max(0, 1 - size)
        readonly property real value: position
    }
}
