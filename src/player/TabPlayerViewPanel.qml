// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Hushvale

// The now-playing panel: play/pause above the volume slider, on a 300-high
// panel with rounded top corners along the bottom of the player screen.
Item {
    id: panel
    objectName: "nowPlayingPanel"
    required property TabPlayerView view
    readonly property alias playButton: playButton

    height: 300
    Component.onCompleted: view.appeared()

    // The shadow cast upwards, drawn once per size; the shape over it.
    Image {
        readonly property int margin: 10
        x: -margin
        y: -margin
        sourceSize: Qt.size(panel.width, panel.height)
        source: panel.width > 0
                ? Effects.picture("", { corners: "top", radius: 25, shadow: "black", shadowBlur: 1.8, dy: -5, margin: margin })
                : ""
    }
    CustomShape {
        anchors.fill: parent
        radius: 25
        rotation: 180
        fillColor: Assets.color("Color")
    }

    Column {
        anchors.centerIn: parent
        spacing: Theme.spacing

        SymbolButton {
            id: playButton
            objectName: "playPauseButton"
            anchors.horizontalCenter: parent.horizontalCenter
            padding: Theme.padding
            symbol: panel.view.symbol
            symbolSize: 60
            name: panel.view.symbol === "pause.circle.fill" ? qsTr("Pause") : qsTr("Play")
            onClicked: panel.view.tap()
        }
        LevelSlider {
            id: slider
            objectName: "volumeSlider"
            width: Math.min(panel.width - 2 * Theme.padding, 340)
            bottomPadding: 75
            from: 0
            to: 1
            value: panel.view.valume
            name: qsTr("Volume")
            // A screen reader's step is a whole drag: the panel, then the device.
            onStepped: panel.view.volumeDragEnded()
            onMoved: panel.view.valume = value
            onPressedChanged: pressed ? panel.view.volumeDragStarted() : panel.view.volumeDragEnded()

            background: Rectangle {
                x: slider.leftPadding
                y: slider.topPadding + slider.availableHeight / 2 - height / 2
                width: slider.availableWidth
                height: 4
                radius: 2
                color: Qt.rgba(1, 1, 1, 0.25)
                Rectangle {
                    width: slider.visualPosition * parent.width
                    height: parent.height
                    radius: 2
                    color: "white"
                }
            }
            handle: Rectangle {
                x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
                y: slider.topPadding + slider.availableHeight / 2 - height / 2
                width: 26
                height: 26
                radius: 13
                color: slider.pressed ? "#e0e0e0" : "white"
            }
        }
    }
}
