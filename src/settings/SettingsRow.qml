// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Hushvale

// One row of Settings: a symbol and a title in a thin white frame, as wide
// as the screen less 1.5 and 60 high. A button reachable with Tab; its
// title is what a screen reader says, and its first action is a tap.
TextButton {
    id: row
    property string symbol
    property string title

    text: title
    width: parent ? parent.width - 1.5 : 0
    height: 60
    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    padding: 0
    topInset: 0
    bottomInset: 0
    leftInset: 0
    rightInset: 0
    focusPolicy: Qt.StrongFocus

    background: Rectangle {
        color: row.down ? Qt.rgba(1, 1, 1, 0.12) : "transparent"
        border.color: row.visualFocus ? Theme.accent : Qt.rgba(1, 1, 1, 0.5)
        border.width: 1.5
    }
    contentItem: Row {
        spacing: Theme.spacing
        leftPadding: Theme.padding
        Image {
            anchors.verticalCenter: parent.verticalCenter
            source: Assets.symbol(row.symbol)
            sourceSize.width: 24
            sourceSize.height: 24
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            // A long title (in some languages) takes a second line rather
            // than running out of the frame.
            width: row.width - Theme.padding * 2 - 24 - parent.spacing
            text: row.title
            color: "white"
            font.pixelSize: 20
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            fontSizeMode: Text.VerticalFit
            minimumPixelSize: 14
            height: Math.min(implicitHeight, row.height - 6)
        }
    }
}
