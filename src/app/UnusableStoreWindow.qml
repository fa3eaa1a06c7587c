// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Basic
import Hushvale

// The one window of a start that cannot go on: the listening history cannot
// be used. Texts come from a file name and SQLite, so they are plain text.
ApplicationWindow {
    id: window
    required property UnusableStore store

    width: 420
    height: Math.max(240, content.implicitHeight + 2 * Theme.padding)
    minimumWidth: 320
    visible: true
    title: "Hushvale"
    color: Theme.background
    font.family: Theme.fontFamily

    onClosing: store.quit()

    Column {
        id: content
        x: Theme.padding
        y: Theme.padding
        width: window.width - 2 * Theme.padding
        spacing: 12

        Text {
            objectName: "unusableStoreTitle"
            width: parent.width
            text: window.store.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.foreground
            font.pixelSize: 20
            font.bold: true
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Text {
            objectName: "unusableStoreProblem"
            width: parent.width
            text: window.store.problem
            textFormat: Text.PlainText
            wrapMode: Text.WrapAnywhere
            color: Theme.foreground
            font.pixelSize: 15
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            objectName: "unusableStoreAdvice"
            width: parent.width
            text: window.store.advice
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.secondary
            font.pixelSize: 15
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Button {
            id: quit
            objectName: "unusableStoreQuit"
            anchors.right: parent.right
            text: qsTr("Quit")
            focus: true
            Accessible.name: text
            Accessible.onPressAction: clicked()
            onClicked: window.store.quit()
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
        }
    }

    Shortcut {
        sequences: [StandardKey.Cancel]
        onActivated: window.store.quit()
    }
}
