// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQml.Models
import Hushvale

// The card player screen: the picture blurred behind everything, the picture
// again as a tile that throbs while the sound plays, the title, and the
// now-playing panel at the bottom; "Mix" beside the sleep timer opens the
// mix sheet.
FocusScope {
    id: page
    objectName: "playerView"
    required property PlayerView2 view
    signal backRequested()

    focus: true
    Component.onCompleted: { view.shown(); forceActiveFocus() }
    Component.onDestruction: view.hidden()

    Keys.onEscapePressed: backRequested()
    Keys.onBackPressed: backRequested()
    Keys.onSpacePressed: panel.view.tap()

    // Backdrop: the picture filling the screen, blurred, under the panel
    // colour; drawn once per size, not per frame. Without a picture only the
    // colour remains.
    Image {
        id: backdrop
        anchors.fill: parent
        sourceSize: Qt.size(width, height)
        readonly property color tint: Qt.alpha(Assets.color("Color"), 0.75)
        source: width > 0 && height > 0
                ? Effects.picture(page.view.image, { fill: "crop", blur: 8, tint: tint, color: tint })
                : ""
    }

    Column {
        width: parent.width
        height: parent.height - 300
        spacing: Theme.spacing

        Item { width: 1; height: Math.max(0, (parent.height - tile.height - title.height - 2 * Theme.spacing) / 2) }

        Item {
            id: tile
            objectName: "playerTile"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 250 + 2 * Theme.padding
            height: width
            scale: page.view.tileScale

            // The picture with rounded corners over its white outline and
            // the outline's shadow, as one picture: the throb only scales it.
            Image {
                readonly property int margin: 20
                x: Theme.padding - margin
                y: Theme.padding - margin
                source: Effects.picture(page.view.image, { w: 250, h: 250, radius: 15, stroke: Qt.rgba(1, 1, 1, 0.85), strokeWidth: 0.5,
                                                           shadow: "black", shadowOf: "stroke", shadowBlur: 3.3, dy: 10, margin: margin })
            }
        }
        // The sound's name, which may come from the history store.
        Heading {
            id: title
            objectName: "playerTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTranslate("Sounds", page.view.name)
            color: "white"
            font.pixelSize: 22
            font.bold: true
            wrapMode: Text.Wrap
        }
        PlainText {
            objectName: "sleepTimerLine"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            visible: text !== ""
            text: page.view.sleepTimer ? page.view.sleepTimer.remainingText : ""
            color: "white"
            opacity: 0.8
            font.pixelSize: 14
        }
    }

    TabPlayerViewPanel {
        id: panel
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        view: page.view.panel
    }

    BackButton {
        objectName: "backButton"
        onClicked: page.backRequested()
    }

    SymbolButton {
        id: mixButton
        objectName: "mixButton"
        anchors.right: sleepButton.left
        anchors.top: parent.top
        anchors.margins: 8
        name: qsTr("Mix")
        symbol: "slider.horizontal.3"
        onClicked: page.view.mixSheet.present()
    }

    SymbolButton {
        id: sleepButton
        objectName: "sleepTimerButton"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 8
        name: qsTr("Sleep timer")
        symbol: "moon.clock"
        Accessible.description: page.view.sleepTimer ? page.view.sleepTimer.remainingText : ""
        onClicked: sleepMenu.open()

        ChoiceMenu {
            id: sleepMenu
            objectName: "sleepTimerMenu"
            y: sleepButton.height
            Instantiator {
                model: page.view.sleepTimer ? page.view.sleepTimer.choices : []
                onObjectAdded: (index, object) => sleepMenu.insertItem(index, object)
                onObjectRemoved: (index, object) => sleepMenu.removeItem(object)
                delegate: MenuChoice {
                    required property int modelData
                    objectName: "sleepChoice" + modelData
                    text: modelData === 0 ? qsTr("Off") : qsTr("%n min", "", modelData)
                    current: page.view.sleepTimer.minutes === modelData
                    onChosen: page.view.sleepTimer.choose(modelData)
                }
            }
        }
    }

    // Over the lower part of the screen: a tap on the picture above closes it.
    SheetPopup {
        objectName: "mixSheet"
        flag: page.view.mixSheet
        top: Math.min(160, (parent ? parent.height : 0) / 4)
        closesOnTapOutside: true
        content: MixSheetPage {
            id: mixPage
            sheet: page.view.makeMixSheet(mixPage)
        }
    }
}
