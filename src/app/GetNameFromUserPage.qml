// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Hushvale

// Asks for the user's first name, or lets the user skip.
Item {
    id: page
    objectName: "getNameFromUser"
    required property GetNameFromUser entry
    readonly property real fieldWidth: width - 50

    Image {
        anchors.fill: parent
        source: Assets.picture("f1")
        fillMode: Image.Stretch
    }

    // Skip, top right.
    SymbolButton {
        objectName: "skipButton"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: Theme.padding
        name: qsTr("Skip")
        symbol: "clear.fill"
        symbolSize: 28
        onClicked: entry.skip()
    }

    Column {
        anchors.centerIn: parent
        width: parent.width
        spacing: Theme.spacing

        Label {
            x: Theme.padding
            width: parent.width - 2 * Theme.padding
            topPadding: Theme.padding
            bottomPadding: Theme.padding
            text: qsTr("First Name:")
            color: "white"
            font.bold: true
            font.pixelSize: 17
        }

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: page.fieldWidth
            height: 50 + 2 * Theme.padding

            Rectangle {
                id: outline
                anchors.centerIn: parent
                width: page.fieldWidth
                height: 50
                radius: 30
                color: "transparent"
                border.color: "white"
                border.width: 1.5
            }
            // The outline again with its white shadow, drawn once per size.
            Image {
                readonly property int margin: 25
                x: outline.x - margin
                y: outline.y - margin
                source: outline.width <= 0 ? "" : Effects.picture("", {
                    w: outline.width, h: outline.height, radius: 30, stroke: "white", strokeWidth: 1.5,
                    shadow: "white", shadowOf: "stroke", shadowBlur: 3.3, dx: 10, dy: 10, margin: margin })
            }

            TextField {
                objectName: "nameField"
                anchors.centerIn: parent
                width: page.fieldWidth
                height: 50
                leftPadding: 20
                rightPadding: 20
                placeholderText: qsTr("Your name")
                placeholderTextColor: Theme.secondary
                color: "white"
                font.pixelSize: 17
                background: Item {}
                text: entry.nameTF
                onTextEdited: entry.nameTF = text
                Accessible.name: qsTr("First Name")
            }
        }

        TextButton {
            id: doneButton
            objectName: "doneButton"
            anchors.horizontalCenter: parent.horizontalCenter
            topInset: 0
            bottomInset: 0
            padding: 0
            width: page.fieldWidth
            height: 50
            text: qsTr("Done")
            contentItem: Text {
                text: doneButton.text
                color: "black"
                font.bold: true
                font.pixelSize: 17
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            background: Rectangle {
                radius: 30
                color: doneButton.down ? "#d0d0d0" : "white"
            }
            onClicked: entry.done()
        }
    }

    Dialog {
        id: alert
        objectName: "errorAlert"
        anchors.centerIn: parent
        width: Math.min(270, page.width - 40)
        modal: true
        title: qsTr("Error!")
        visible: entry.ShowAlert
        closePolicy: Popup.NoAutoClose
        onClosed: entry.ShowAlert = false

        Label {
            width: parent.width
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Please write your name")
            color: "white"
        }

        footer: DialogButtonBox {
            TextButton {
                objectName: "alertOkButton"
                text: qsTr("OK")
                flat: true
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            }
        }
        onAccepted: entry.ShowAlert = false
    }
}
