import QtQuick
import QtQuick.Controls
import Hushvale

// The Home tab: greeting, recently listened sounds newest first, suggestions.
Item {
    id: page
    objectName: "homeView"
    required property HomeView view

    // Every time Home comes into view (the first time empties the history).
    onVisibleChanged: if (visible) view.appeared()
    Component.onCompleted: if (visible) view.appeared()

    Image {
        anchors.fill: parent
        source: Assets.picture("f1")
        fillMode: Image.Stretch
    }

    Column {
        id: header
        width: parent.width
        topPadding: 12
        spacing: 4

        Text {
            objectName: "homeTitle"
            x: 16
            width: parent.width - 32
            text: page.view.title
            color: Theme.foreground
            font.pixelSize: 34
            font.bold: true
            elide: Text.ElideRight
            Accessible.role: Accessible.Heading
        }
        Text {
            leftPadding: 30
            rightPadding: 30
            width: parent.width
            text: "What do you want to hear today?"
            color: "gray"
            font.pixelSize: 17
            wrapMode: Text.Wrap
        }
    }

    ScrollView {
        id: scroll
        anchors.top: header.bottom
        anchors.topMargin: Theme.spacing
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: availableWidth
        ScrollBar.vertical.policy: ScrollBar.AsNeeded

        Column {
            width: scroll.availableWidth
            spacing: Theme.spacing

            Text {
                objectName: "recentlyListenedTitle"
                visible: page.view.recentlyListened.length > 0
                leftPadding: Theme.padding
                topPadding: Theme.padding
                text: "Recently listened:"
                color: Theme.foreground
                font.bold: true
                font.pixelSize: 17
            }
            ListView {
                id: history
                objectName: "recentlyListened"
                visible: count > 0
                width: parent.width
                height: visible ? 208 + 2 * Theme.padding : 0
                orientation: ListView.Horizontal
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: page.view.recentlyListened
                delegate: CardButton {
                    required property var modelData
                    required property int index
                    objectName: "historyCard" + index
                    accessibleName: modelData.name + ", recently listened"
                    onTapped: page.view.startFromCard(modelData.name, modelData.imageName, modelData.subtitle, true)
                    SmallCard {
                        name: modelData.name
                        image: modelData.imageName
                        subtitle: modelData.subtitle
                    }
                }
            }

            Text {
                leftPadding: Theme.padding
                topPadding: Theme.padding
                text: "Suggestions:"
                color: Theme.foreground
                font.bold: true
                font.pixelSize: 17
            }
            Repeater {
                model: page.view.ArrayOfSoundsInfoq
                delegate: CardButton {
                    required property var modelData
                    required property int index
                    objectName: "suggestionCard" + index
                    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
                    padding: Math.max(0, Math.min(Theme.padding, (scroll.availableWidth - 360) / 2))
                    accessibleName: modelData.name
                    onTapped: page.view.startFromCard(modelData.name, modelData.Image, modelData.SubTitle, false)
                    BigCard {
                        name: modelData.name
                        image: modelData.Image
                        subtitle: modelData.name
                        makeSomeBlack: false
                    }
                }
            }
            Item { width: 1; height: Theme.padding }
        }
    }
}
