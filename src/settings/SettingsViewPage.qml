// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Hushvale

// The Settings tab: the logo and name, then "Privacy:" (delete the history,
// change the name), "Other:" (report a problem, rate the app, the
// developer's page), "Focus timer:" (the timer's lengths and choices) and
// "Sound:" (resume the last mix at start). The rows present the name entry and the composer as
// sheets, and the history's alert.
Item {
    id: page
    objectName: "settingsView"
    required property SettingsView view

    Image {
        anchors.fill: parent
        source: Assets.picture("f1")
        fillMode: Image.Stretch
    }

    Heading {
        id: title
        x: Theme.padding
        topPadding: 12
        width: parent.width - 2 * Theme.padding
        text: qsTr("Settings")
        color: Theme.foreground
        font.pixelSize: 34
        font.bold: true
    }

    ScrollPage {
        id: scroll
        anchors.top: title.bottom
        anchors.topMargin: Theme.spacing
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        ScrollBar.vertical.policy: ScrollBar.AlwaysOn

        Column {
            width: scroll.availableWidth
            spacing: 1.5

            Item {
                objectName: "settingsLogo"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 150 + 2 * Theme.padding
                height: width
                // The logo with rounded corners and its shadow, drawn once.
                Image {
                    readonly property int margin: 10
                    anchors.centerIn: parent
                    sourceSize: Qt.size(150, 150)
                    source: Effects.picture("Logo", { radius: 15, shadow: "black", shadowOf: "picture", shadowBlur: 3.3, margin: margin })
                }
            }

            PlainText {
                anchors.horizontalCenter: parent.horizontalCenter
                padding: Theme.padding
                text: "Hushvale"
                color: Theme.foreground
                font.pixelSize: 22
                font.bold: true
            }

            Rectangle {
                width: page.width
                height: 1.5
                color: Qt.rgba(1, 1, 1, 0.5)
            }

            Header { text: qsTr("Privacy:") }
            SettingsRow {
                objectName: "deleteHistoryRow"
                symbol: "trash"
                title: qsTr("Delete recently listened")
                onClicked: page.view.deleteHistory()
            }
            SettingsRow {
                objectName: "changeNameRow"
                symbol: "person"
                title: qsTr("Change your name")
                onClicked: page.view.ShowChangeNameView = true
            }

            Header { text: qsTr("Other:") }
            SettingsRow {
                objectName: "reportProblemRow"
                symbol: "flag"
                title: qsTr("Report a problem")
                onClicked: page.view.ShowMailView = true
            }
            SettingsRow {
                objectName: "rateRow"
                symbol: "star.lefthalf.fill"
                title: qsTr("Rate the app in AppStore")
                onClicked: page.view.openExternalPage(page.view.rateAddress)
            }
            SettingsRow {
                objectName: "developerRow"
                symbol: "person.badge.plus"
                title: qsTr("The developer's Twitter account")
                onClicked: page.view.openExternalPage(page.view.developerAddress)
            }

            FocusTimerSection {
                objectName: "focusTimerSection"
                width: parent.width
                settings: page.view.focusTimer
            }

            Header { text: qsTr("Sound:") }
            ToggleSwitch {
                objectName: "resumeLastMixRow"
                x: Theme.padding
                width: parent.width - 2 * Theme.padding
                height: 60
                text: qsTr("Resume last mix at start")
                checked: page.view.resumeLastMix
                onToggled: page.view.resumeLastMix = checked
                font.pixelSize: 17
                contentItem: Text {
                    leftPadding: parent.indicator.width + parent.spacing
                    verticalAlignment: Text.AlignVCenter
                    text: parent.text
                    textFormat: Text.PlainText
                    color: "white"
                    font: parent.font
                    wrapMode: Text.Wrap
                }
            }
            Item { width: 1; height: Theme.padding }
        }
    }

    component Header: Heading {
        width: parent ? parent.width : 0
        padding: Theme.padding
        horizontalAlignment: Text.AlignLeft
        color: Theme.foreground
        font.pixelSize: 22
        font.bold: true
    }

    Dialog {
        id: alert
        objectName: "settingsAlert"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(270, page.width - 40)
        modal: true
        focus: true
        title: page.view.alertTitle
        visible: page.view.ShowAlert
        closePolicy: Popup.CloseOnEscape
        onClosed: page.view.ShowAlert = false

        Label {
            objectName: "settingsAlertMessage"
            width: parent.width
            visible: text !== ""
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            text: page.view.alertMessage
            // It can quote the store's own error, paths included.
            textFormat: Text.PlainText
            color: "white"
        }

        footer: DialogButtonBox {
            TextButton {
                objectName: "settingsAlertOk"
                text: qsTr("OK")
                flat: true
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            }
        }
    }

    SheetPopup {
        objectName: "nameSheet"
        flag: page.view.nameSheet
        content: GetNameFromUserPage {
            id: nameEntry
            entry: page.view.makeNameEntry(nameEntry)
        }
    }

    SheetPopup {
        id: mailSheet
        objectName: "mailSheet"
        flag: page.view.mailSheet
        content: MailViewSheet {
            id: composer
            mail: page.view.makeMail("Roport a problem", "", composer)
        }
        // Escape cancels, as the composer's Cancel does.
        onDismissedByUser: if (shownItem) shownItem.mail.cancel()
    }
}
