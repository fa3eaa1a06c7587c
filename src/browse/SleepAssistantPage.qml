// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Hushvale

// The Sleep Assistant tab: the sounds that help sleep, two to a row, over
// the background picture of the content area (not under the title).
Item {
    id: page
    objectName: "sleepAssistantView"
    required property SleepAssistant view

    Heading {
        id: title
        x: 16
        y: 12
        width: parent.width - 32
        text: qsTr("Sleep Assistant")
        color: Theme.foreground
        font.pixelSize: 34
        font.bold: true
        elide: Text.ElideRight
    }

    Item {
        id: content
        anchors.top: title.bottom
        anchors.topMargin: Theme.spacing
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        Image {
            anchors.fill: parent
            source: Assets.picture("f1")
            fillMode: Image.Stretch
        }

        ScrollPage {
            id: scroll
            anchors.fill: parent
            ScrollBar.vertical.policy: ScrollBar.AsNeeded

            Column {
                width: scroll.availableWidth
                spacing: Theme.spacing

                Heading {
                    width: parent.width
                    leftPadding: Theme.padding
                    rightPadding: Theme.padding
                    text: qsTr("Sounds that help sleep:")
                    color: "white"
                    font.pixelSize: 22
                    font.bold: true
                    wrapMode: Text.Wrap
                }
                SoundGrid {
                    objectName: "sleepGrid"
                    width: parent.width
                    browser: page.view
                    model: page.view.SoundArray
                    flickable: scroll.contentItem
                }
                Item { width: 1; height: Theme.padding }
            }
        }
    }
}
