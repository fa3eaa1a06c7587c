import QtQuick
import QtQuick.Controls
import QtQml.Models
import Qt5Compat.GraphicalEffects
import Hushvale

// The card player screen: the picture blurred behind everything, the picture
// again as a tile that throbs while the sound plays, the title, and the
// now-playing panel at the bottom.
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

    // Backdrop.
    Image {
        id: backdrop
        anchors.fill: parent
        source: Assets.picture(page.view.image)
        sourceSize: Qt.size(400, 400)
        fillMode: Image.PreserveAspectCrop
        visible: false
    }
    FastBlur {
        anchors.fill: parent
        source: backdrop
        radius: 20
    }
    Rectangle {
        anchors.fill: parent
        color: Assets.color("Color")
        opacity: 0.75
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

            Rectangle {
                id: tileOutline
                x: Theme.padding; y: Theme.padding
                width: 250; height: 250
                radius: 15
                color: "transparent"
                border.color: Qt.rgba(1, 1, 1, 0.85)
                border.width: 0.5
                layer.enabled: true
                layer.effect: DropShadow {
                    color: "black"
                    radius: 10
                    samples: 21
                    verticalOffset: 10
                }
            }
            Image {
                x: Theme.padding; y: Theme.padding
                width: 250; height: 250
                source: Assets.picture(page.view.image)
                sourceSize: Qt.size(500, 500)
                fillMode: Image.Stretch
                layer.enabled: true
                layer.effect: OpacityMask {
                    maskSource: Rectangle { width: 250; height: 250; radius: 15 }
                }
            }
        }
        Text {
            id: title
            objectName: "playerTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: page.view.name
            color: "white"
            font.pixelSize: 22
            font.bold: true
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Text {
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

    ToolButton {
        objectName: "backButton"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: 8
        icon.source: Assets.symbol("chevron.left")
        icon.color: "white"
        icon.width: 22
        icon.height: 22
        background: Item {}
        Accessible.name: "Back"
        Accessible.onPressAction: clicked()
        onClicked: page.backRequested()
    }

    ToolButton {
        id: sleepButton
        objectName: "sleepTimerButton"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 8
        icon.source: Assets.symbol("moon.clock")
        icon.color: "white"
        icon.width: 22
        icon.height: 22
        background: Item {}
        Accessible.name: "Sleep timer"
        Accessible.description: page.view.sleepTimer ? page.view.sleepTimer.remainingText : ""
        onClicked: sleepMenu.open()

        Menu {
            id: sleepMenu
            objectName: "sleepTimerMenu"
            y: sleepButton.height
            Instantiator {
                model: page.view.sleepTimer ? page.view.sleepTimer.choices : []
                onObjectAdded: (index, object) => sleepMenu.insertItem(index, object)
                onObjectRemoved: (index, object) => sleepMenu.removeItem(object)
                delegate: MenuItem {
                    required property int modelData
                    text: modelData === 0 ? "Off" : modelData + " min"
                    checkable: true
                    checked: page.view.sleepTimer.minutes === modelData
                    onTriggered: page.view.sleepTimer.choose(modelData)
                }
            }
        }
    }
}
