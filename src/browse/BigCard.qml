import QtQuick
import Qt5Compat.GraphicalEffects
import Hushvale

// The large sound card: the picture stretched to 360 × 230 with rounded
// corners, and a blurred caption band along its bottom. Passive: the screen
// that places it handles taps and outer padding.
Item {
    id: card
    property string name
    property string image
    property string subtitle
    property bool makeSomeBlack: false

    width: 360
    height: 230

    Item {
        id: picture
        anchors.fill: parent
        layer.enabled: true
        layer.effect: OpacityMask {
            maskSource: Rectangle { width: card.width; height: card.height; radius: 12 }
        }

        Image {
            id: art
            anchors.fill: parent
            source: Assets.picture(card.image)
            sourceSize: Qt.size(720, 460)
            fillMode: Image.Stretch
            smooth: true
        }
        Rectangle {
            anchors.fill: parent
            visible: card.makeSomeBlack
            color: "black"
            opacity: 0.4
        }
    }

    // Caption band: what lies behind it, blurred, then a faint tint.
    Item {
        id: band
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 60
        layer.enabled: true
        layer.effect: OpacityMask {
            maskSource: Rectangle { width: band.width; height: band.height; radius: 12 }
        }

        ShaderEffectSource {
            id: behind
            anchors.fill: parent
            sourceItem: picture
            sourceRect: Qt.rect(0, card.height - band.height, band.width, band.height)
            visible: false
        }
        FastBlur {
            anchors.fill: parent
            source: behind
            radius: 40
        }
        Rectangle {
            anchors.fill: parent
            color: Qt.rgba(0.11, 0.11, 0.12, 0.45)
        }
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
            text: card.name
            color: "white"
            font.pixelSize: 20
            wrapMode: Text.Wrap
        }
        Text {
            width: parent.width
            text: card.subtitle
            color: "white"
            font.pixelSize: 12
            wrapMode: Text.Wrap
        }
    }
}
