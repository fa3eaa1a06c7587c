// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Hushvale

// The problem-report composer in its sheet: the recipient, the subject, an
// editable plain-text body, Cancel and Send. When no mail client takes the
// message, it says why and offers to copy the address and the text.
Item {
    id: page
    objectName: "mailView"
    required property MailView mail

    Item {
        id: bar
        width: parent.width
        height: 52

        TextButton {
            objectName: "mailCancelButton"
            anchors.left: parent.left
            anchors.leftMargin: Theme.spacing
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Cancel")
            flat: true
            onClicked: mail.cancel()
        }
        Heading {
            anchors.centerIn: parent
            width: parent.width - 200
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: mail.newSubject
            color: Theme.foreground
            font.bold: true
            font.pixelSize: 17
        }
        TextButton {
            objectName: "mailSendButton"
            anchors.right: parent.right
            anchors.rightMargin: Theme.spacing
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Send")
            flat: true
            enabled: !mail.sending
            font.bold: true
            onClicked: mail.send()
        }
    }

    Column {
        id: fields
        anchors.top: bar.bottom
        width: parent.width

        component Field: Item {
            property alias label: labelText.text
            property alias value: valueText.text
            property alias valueName: valueText.objectName
            width: fields.width
            height: 44
            Text {
                id: labelText
                x: Theme.padding
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.secondary
                font.pixelSize: 17
            }
            PlainText {
                id: valueText
                anchors.left: labelText.right
                anchors.leftMargin: Theme.spacing
                anchors.right: parent.right
                anchors.rightMargin: Theme.padding
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.foreground
                font.pixelSize: 17
                elide: Text.ElideRight
                Accessible.name: labelText.text + " " + text
            }
            Rectangle { anchors.bottom: parent.bottom; x: Theme.padding; width: parent.width - x; height: 0.5; color: Qt.rgba(1, 1, 1, 0.2) }
        }

        Field { label: qsTr("To:"); value: mail.recipients.join(", "); valueName: "mailRecipients" }
        Field { label: qsTr("Subject:"); value: mail.newSubject; valueName: "mailSubject" }
    }

    Column {
        id: failureBox
        objectName: "mailFailure"
        anchors.bottom: parent.bottom
        width: parent.width
        visible: mail.failure !== ""
        padding: Theme.padding
        spacing: Theme.spacing

        Label {
            objectName: "mailFailureText"
            width: parent.width - 2 * Theme.padding
            wrapMode: Text.Wrap
            text: mail.failure + " You can copy the address and the text, and send them from any mail program."
            // It can quote what the desktop answered.
            textFormat: Text.PlainText
            color: Theme.foreground
            font.pixelSize: 15
        }
        TextButton {
            id: copyButton
            objectName: "mailCopyButton"
            property bool copied: false
            text: copied ? qsTr("Copied") : qsTr("Copy address and text")
            onClicked: {
                mail.copyMessage()
                copied = true
            }
        }
    }

    ScrollPage {
        anchors.top: fields.bottom
        anchors.bottom: failureBox.visible ? failureBox.top : parent.bottom
        width: parent.width

        TextArea {
            id: body
            objectName: "mailBody"
            focus: true
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.PlainText
            color: Theme.foreground
            font.pixelSize: 17
            padding: Theme.padding
            background: Item {}
            Accessible.name: qsTr("Message")
            Component.onCompleted: text = mail.newMsgBody
            onTextChanged: mail.newMsgBody = text
        }
    }
}
