// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Hushvale

// The mix sheet: the fifteen sounds, the player screen's own first, each
// with a switch named after it and its level, 0 to 100 %; "Save mix", and
// "Your mixes:" to play, rename or delete. Every change is made at once.
// The questions (a name, replace, a new name, delete) are dialogs over it.
Item {
    id: page
    objectName: "mixSheetPage"
    required property MixSheet sheet

    Heading {
        id: title
        anchors.left: parent.left
        anchors.leftMargin: Theme.padding
        topPadding: Theme.padding
        text: qsTr("Mix")
        color: Theme.foreground
        font.pixelSize: 22
        font.bold: true
    }
    TextButton {
        objectName: "saveMixButton"
        anchors.right: parent.right
        anchors.rightMargin: Theme.padding
        anchors.verticalCenter: title.verticalCenter
        anchors.verticalCenterOffset: Theme.padding / 2
        text: qsTr("Save mix")
        onClicked: page.sheet.askName()
    }

    ScrollPage {
        id: scroll
        anchors.top: title.bottom
        anchors.topMargin: Theme.spacing
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        ScrollBar.vertical.policy: ScrollBar.AsNeeded

        Column {
            width: scroll.availableWidth

            // A play that failed, or a mix gone meanwhile.
            PlainText {
                objectName: "mixSheetMessage"
                anchors.left: parent.left
                anchors.leftMargin: Theme.padding
                width: parent.width - 2 * Theme.padding
                visible: text !== ""
                text: page.sheet.naming || page.sheet.renaming !== "" ? "" : page.sheet.message
                color: "#ff9f0a"
                font.pixelSize: 15
                wrapMode: Text.Wrap
            }

            Repeater {
                model: page.sheet.voices
                delegate: Item {
                    id: voice
                    required property int index
                    required property string name
                    required property bool on
                    required property int level
                    readonly property string shownName: qsTranslate("Sounds", name)
                    width: scroll.availableWidth
                    height: 56

                    ToggleSwitch {
                        objectName: "mixSwitch" + voice.index
                        anchors.left: parent.left
                        anchors.leftMargin: Theme.padding
                        width: parent.width * 0.5 - Theme.padding
                        anchors.verticalCenter: parent.verticalCenter
                        text: voice.shownName
                        checked: voice.on
                        font.pixelSize: 15
                        onToggled: page.sheet.voices.setOn(voice.index, checked)
                        contentItem: Text {
                            // The word stands after the switch, on the right of
                            // it in a language written right to left.
                            leftPadding: parent.mirrored ? 0 : parent.indicator.width + parent.spacing
                            rightPadding: parent.mirrored ? parent.indicator.width + parent.spacing : 0
                            verticalAlignment: Text.AlignVCenter
                            text: parent.text
                            textFormat: Text.PlainText
                            color: "white"
                            font: parent.font
                            wrapMode: Text.WordWrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                        }
                    }
                    LevelSlider {
                        objectName: "mixLevel" + voice.index
                        anchors.left: parent.horizontalCenter
                        width: parent.width * 0.5 - Theme.padding - percent.width
                        anchors.verticalCenter: parent.verticalCenter
                        name: qsTr("%1 volume").arg(voice.shownName)
                        from: 0
                        to: 100
                        stepSize: 1
                        snapMode: Slider.SnapAlways
                        value: voice.level
                        opacity: voice.on ? 1 : 0.5
                        onMoved: if (Math.round(value) !== voice.level || !voice.on)
                                     page.sheet.voices.setLevel(voice.index, Math.round(value))
                    }
                    Text {
                        id: percent
                        anchors.right: parent.right
                        anchors.rightMargin: Theme.padding
                        anchors.verticalCenter: parent.verticalCenter
                        width: 48
                        horizontalAlignment: Text.AlignRight
                        text: qsTr("%1 %").arg(voice.level)
                        color: "white"
                        opacity: voice.on ? 1 : 0.5
                        font.pixelSize: 14
                    }
                }
            }

            Heading {
                objectName: "yourMixesTitle"
                visible: mixList.count > 0
                leftPadding: Theme.padding
                topPadding: Theme.padding
                bottomPadding: Theme.spacing
                text: qsTr("Your mixes:")
                color: Theme.foreground
                font.bold: true
                font.pixelSize: 17
            }
            Repeater {
                id: mixList
                model: page.sheet.mixes
                delegate: Item {
                    id: mix
                    required property int index
                    required property string name
                    required property string sound
                    width: scroll.availableWidth
                    height: 52

                    // The name is the user's: plain text, never markup.
                    PlainText {
                        anchors.left: parent.left
                        anchors.leftMargin: Theme.padding
                        anchors.right: playButton.left
                        anchors.rightMargin: Theme.spacing
                        anchors.verticalCenter: parent.verticalCenter
                        text: mix.name
                        color: "white"
                        font.pixelSize: 17
                        font.bold: page.sheet.playing === mix.name
                        elide: Text.ElideRight
                    }
                    SymbolButton {
                        id: playButton
                        objectName: "playMix" + mix.index
                        anchors.right: renameButton.left
                        anchors.verticalCenter: parent.verticalCenter
                        name: qsTr("Play %1").arg(mix.name)
                        symbol: "play.fill"
                        onClicked: page.sheet.play(mix.name)
                    }
                    SymbolButton {
                        id: renameButton
                        objectName: "renameMix" + mix.index
                        anchors.right: deleteButton.left
                        anchors.verticalCenter: parent.verticalCenter
                        name: qsTr("Rename %1").arg(mix.name)
                        symbol: "pencil"
                        onClicked: page.sheet.askRename(mix.name)
                    }
                    SymbolButton {
                        id: deleteButton
                        objectName: "deleteMix" + mix.index
                        anchors.right: parent.right
                        anchors.rightMargin: Theme.padding
                        anchors.verticalCenter: parent.verticalCenter
                        name: qsTr("Delete %1").arg(mix.name)
                        symbol: "trash"
                        onClicked: page.sheet.askDelete(mix.name)
                    }
                }
            }
            Item { width: 1; height: Theme.padding }
        }
    }

    // "Save mix": the name.
    Question {
        objectName: "mixNameDialog"
        title: qsTr("Save mix")
        shown: page.sheet.naming
        field: qsTr("Mix name")
        answer: qsTr("Save")
        onAnswered: (text) => page.sheet.save(text)
    }
    // The name is taken.
    Question {
        objectName: "replaceMixDialog"
        title: qsTr("Replace mix?")
        shown: page.sheet.replacing !== ""
        text: qsTr("A mix named \"%1\" is already saved. Replace it with what plays now?").arg(page.sheet.replacing)
        answer: qsTr("Replace")
        onAnswered: page.sheet.replace()
    }
    Question {
        objectName: "renameMixDialog"
        title: qsTr("Rename mix")
        shown: page.sheet.renaming !== ""
        field: qsTr("New name")
        fieldText: page.sheet.renaming
        answer: qsTr("Rename")
        onAnswered: (text) => page.sheet.rename(text)
    }
    Question {
        objectName: "deleteMixDialog"
        title: qsTr("Delete mix?")
        shown: page.sheet.deleting !== ""
        text: qsTr("Delete \"%1\"? It cannot be brought back.").arg(page.sheet.deleting)
        answer: qsTr("Delete")
        onAnswered: page.sheet.confirmDelete()
    }

    // One of the sheet's questions: a text, or a field to type in (Return
    // answers), why the answer was refused, the answer and Cancel. Escape
    // is Cancel.
    component Question: Dialog {
        id: question
        property bool shown
        property string text
        property string field
        property string fieldText
        property string answer
        signal answered(string text)

        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(320, (parent ? parent.width : 320) - 40)
        modal: true
        focus: true
        visible: shown
        closePolicy: Popup.CloseOnEscape
        // Closed by Escape while the question still stands: no.
        onClosed: if (shown) page.sheet.cancel()
        onAboutToShow: entry.text = fieldText
        onOpened: if (field !== "") entry.forceActiveFocus()

        Column {
            width: parent.width
            spacing: Theme.spacing

            Label {
                width: parent.width
                visible: question.text !== ""
                wrapMode: Text.Wrap
                text: question.text
                textFormat: Text.PlainText
                color: "white"
            }
            TextField {
                id: entry
                objectName: question.objectName + "Field"
                width: parent.width
                visible: question.field !== ""
                placeholderText: question.field
                Accessible.name: question.field
                onAccepted: question.answered(text)
            }
            Label {
                objectName: question.objectName + "Message"
                width: parent.width
                visible: question.field !== "" && text !== ""
                wrapMode: Text.Wrap
                text: page.sheet.message
                textFormat: Text.PlainText
                color: "#ff9f0a"
            }
        }

        footer: Row {
            layoutDirection: Qt.RightToLeft
            padding: Theme.spacing
            spacing: Theme.spacing
            TextButton {
                objectName: question.objectName + "Answer"
                text: question.answer
                flat: true
                onClicked: question.answered(entry.text)
            }
            TextButton {
                objectName: question.objectName + "Cancel"
                text: qsTr("Cancel")
                flat: true
                onClicked: page.sheet.cancel()
            }
        }
    }
}
