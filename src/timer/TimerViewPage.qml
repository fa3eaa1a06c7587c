// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Hushvale

// The timer: a dial of the sound's picture inside a grey track, a white ring
// that fills from the top clockwise as the period passes, the time left, the
// period's title, and the Play/Pause and Restart buttons. Nothing here moves
// by itself: it is drawn again only when the view's values change, once a
// second while counting.
FocusScope {
    id: page
    objectName: "timerView"
    required property TimerView view
    signal backRequested()

    focus: true
    Component.onCompleted: forceActiveFocus()
    Keys.onEscapePressed: backRequested()
    Keys.onBackPressed: backRequested()

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    Column {
        anchors.centerIn: parent
        spacing: Theme.spacing

        Item {
            id: dial
            objectName: "timerDial"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 315
            height: 315

            // The track, with the picture inside it clipped to a circle.
            Shape {
                anchors.centerIn: parent
                width: 280
                height: 280
                ShapePath {
                    strokeColor: Qt.rgba(0.56, 0.56, 0.58, 0.3)
                    strokeWidth: 35
                    fillColor: "transparent"
                    capStyle: ShapePath.RoundCap
                    joinStyle: ShapePath.MiterJoin
                    miterLimit: 10
                    PathAngleArc { centerX: 140; centerY: 140; radiusX: 140; radiusY: 140; startAngle: 0; sweepAngle: 360 }
                }
            }
            Image {
                objectName: "timerPicture"
                anchors.centerIn: parent
                width: 280
                height: 280
                // Round, drawn once per picture.
                source: Effects.picture(page.view.imagee, { radius: 140 })
                sourceSize: Qt.size(280, 280)
            }

            // The progress: from the top, clockwise.
            Shape {
                objectName: "timerProgress"
                anchors.centerIn: parent
                width: 300
                height: 300
                visible: page.view.to > 0
                ShapePath {
                    strokeColor: "white"
                    strokeWidth: 15
                    fillColor: "transparent"
                    capStyle: ShapePath.RoundCap
                    PathAngleArc {
                        centerX: 150; centerY: 150; radiusX: 150; radiusY: 150
                        startAngle: -90
                        sweepAngle: 360 * page.view.to
                    }
                }
            }

            PlainText {
                objectName: "remainingTime"
                anchors.centerIn: parent
                text: page.view.remaining
                color: "white"
                font.pixelSize: 65
                font.bold: true
            }
        }

        PlainText {
            objectName: "periodTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: page.view.title
            color: Theme.foreground
            font.pixelSize: 28
            font.bold: true
        }

        PlainText {
            objectName: "completedWorkPeriods"
            anchors.horizontalCenter: parent.horizontalCenter
            text: page.view.completedText
            color: Theme.foreground
            opacity: 0.8
            font.pixelSize: 15
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 20

            CapsuleButton {
                objectName: "timerPlayPauseButton"
                width: Math.max(0, page.width * 0.5 - 55)
                text: page.view.playLabel
                symbol: page.view.playSymbol
                filled: true
                onClicked: page.view.playPause()
            }
            CapsuleButton {
                objectName: "restartButton"
                width: Math.max(0, page.width * 0.5 - 55)
                text: qsTr("Restart")
                symbol: "arrow.clockwise"
                filled: false
                onClicked: page.view.restart()
            }
        }
    }

    BackButton {
        objectName: "timerBackButton"
        onClicked: page.backRequested()
    }

    // A capsule with a symbol and a word; the word is its accessible name.
    component CapsuleButton: AbstractButton {
        id: button
        property string symbol
        property bool filled
        topPadding: Theme.padding
        bottomPadding: Theme.padding
        activeFocusOnTab: true
        Accessible.name: text
        Accessible.onPressAction: clicked()
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()

        contentItem: Item {
            implicitHeight: label.implicitHeight
            Row {
                anchors.centerIn: parent
                spacing: 15
                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    source: Assets.symbol(button.symbol)
                    sourceSize: Qt.size(20, 20)
                    width: 20
                    height: 20
                }
                Text {
                    id: label
                    anchors.verticalCenter: parent.verticalCenter
                    text: button.text
                    color: "white"
                    font.pixelSize: 17
                }
            }
        }
        background: Item {
            // The capsule's shadow (of its fill, or of its outline when it
            // has none), drawn once per size.
            Image {
                readonly property int margin: 8
                // The outline lies inside the edge; the shadow's outline is
                // drawn centred on its path, so the path goes 1 px inside.
                readonly property int inset: button.filled ? 0 : 1
                x: -margin
                y: -margin
                sourceSize: Qt.size(parent.width, parent.height)
                source: parent.width > 0 && parent.height > 0
                        ? Effects.picture("", { w: parent.width - 2 * inset, h: parent.height - 2 * inset,
                                                radius: parent.height / 2 - inset, shadow: Qt.rgba(0, 0, 0, 0.33), shadowBlur: 2.1,
                                                shadowOf: button.filled ? "shape" : "stroke", strokeWidth: button.filled ? 1 : 2,
                                                margin: margin + inset })
                        : ""
            }
            Rectangle {
                anchors.fill: parent
                radius: height / 2
                color: button.filled ? Theme.secondary : "transparent"
                border.color: button.filled ? "transparent" : Theme.secondary
                border.width: button.filled ? 0 : 2
            }
        }
        Rectangle {
            anchors.fill: parent
            anchors.margins: -3
            radius: height / 2
            color: "transparent"
            border.color: Theme.accent
            border.width: 2
            visible: button.visualFocus
        }
    }
}
