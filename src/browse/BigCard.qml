// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Hushvale

// The large sound card: the picture stretched to 360 × 230 with rounded
// corners, and a blurred caption band along its bottom. Passive: the screen
// that places it handles taps and outer padding. Its texts may come from
// the history store: shown as plain text, never markup.
Item {
    id: card
    property string name
    property string image
    property string subtitle
    property bool makeSomeBlack: false

    width: 360
    height: 230

    // The picture with rounded corners, drawn once per card.
    Image {
        anchors.fill: parent
        sourceSize: Qt.size(card.width, card.height)
        source: Effects.picture(card.image, { radius: 12 })
    }
    Rectangle {
        anchors.fill: parent
        visible: card.makeSomeBlack
        radius: 12
        color: "black"
        opacity: 0.4
    }

    // Caption band: the part of the picture behind it, blurred, under a
    // faint tint (darker when the picture is darkened, as it is behind).
    Image {
        id: band
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 60
        sourceSize: Qt.size(card.width, height)
        readonly property color tint: card.makeSomeBlack ? Qt.rgba(0.074, 0.074, 0.081, 0.67)
                                                         : Qt.rgba(0.11, 0.11, 0.12, 0.45)
        source: Effects.picture(card.image, { radius: 12, blur: 12, area: Qt.rect(0, height - card.height, card.width, card.height),
                                              tint: tint, color: tint })
    }
    Rectangle {
        anchors.fill: band
        radius: 12
        color: "transparent"
        border.color: Qt.rgba(1, 1, 1, 0.75)
        border.width: 0.5
    }

    Column {
        anchors.left: band.left
        anchors.right: band.right
        anchors.leftMargin: 17
        anchors.verticalCenter: band.verticalCenter
        spacing: 2

        Text {
            width: parent.width
            topPadding: 10
            text: qsTranslate("Sounds", card.name)
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 20
            wrapMode: Text.Wrap
        }
        Text {
            width: parent.width
            text: qsTranslate("Sounds", card.subtitle)
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 12
            wrapMode: Text.Wrap
        }
    }
}
