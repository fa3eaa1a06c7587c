// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Hushvale

// The small sound card: a faint tint fading downwards, a border that fades
// the same way, the picture stretched to 150 × 124, and two lines of text.
// Passive: the screen that places it handles taps and outer padding. Its
// texts may come from the history store: shown as plain text, never markup.
Item {
    id: card
    property string name
    property string image
    property string subtitle

    width: 170
    height: 208

    Rectangle {
        anchors.fill: parent
        radius: 4
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 0.1) }
            GradientStop { position: 1; color: Qt.rgba(1, 1, 1, 0) }
        }
    }

    // A stroke whose colour fades from the top down, drawn once for every
    // card: half a pixel wide, inside the card's edge.
    Image {
        source: Effects.picture("", { w: card.width - 0.5, h: card.height - 0.5, margin: 0.25, radius: 4,
                                      stroke: "white", strokeFade: Qt.rgba(1, 1, 1, 0), strokeWidth: 0.5 })
    }

    Column {
        anchors.fill: parent
        topPadding: 7
        spacing: 0

        Image {
            width: 150
            height: 124
            anchors.horizontalCenter: parent.horizontalCenter
            source: Assets.picture(card.image)
            sourceSize: Qt.size(width, height)
            fillMode: Image.Stretch
            smooth: true
        }
        Item { width: 1; height: 17 }
        Text {
            width: card.width
            leftPadding: 10
            text: qsTranslate("Sounds", card.name)
            textFormat: Text.PlainText
            color: Theme.foreground
            font.pixelSize: 20
            wrapMode: Text.Wrap
        }
        Text {
            width: card.width
            leftPadding: 10
            topPadding: 4
            bottomPadding: 14
            text: qsTranslate("Sounds", card.subtitle)
            textFormat: Text.PlainText
            color: Theme.foreground
            font.pixelSize: 12
            wrapMode: Text.Wrap
        }
    }
}
