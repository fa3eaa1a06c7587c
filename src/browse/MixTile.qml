// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Hushvale

// A saved mix's small tile: its main sound's picture with rounded corners,
// the mix's name under it, and how many sounds play in it. Passive, as the
// cards are. The name is the user's: plain text, never markup.
Item {
    id: tile
    property string name
    property string sound
    property int sounds

    width: 130
    height: 150

    Image {
        id: picture
        width: tile.width
        height: 96
        sourceSize: Qt.size(width, height)
        source: Effects.picture(tile.sound, { w: width, h: height, fill: "crop", radius: 10 })
    }
    Text {
        anchors.top: picture.bottom
        anchors.topMargin: 6
        width: tile.width
        text: tile.name
        textFormat: Text.PlainText
        color: Theme.foreground
        font.pixelSize: 16
        font.bold: true
        elide: Text.ElideRight
    }
    Text {
        anchors.bottom: parent.bottom
        width: tile.width
        text: qsTr("%n sounds", "", tile.sounds)
        textFormat: Text.PlainText
        color: Theme.secondary
        font.pixelSize: 12
        elide: Text.ElideRight
    }
}
