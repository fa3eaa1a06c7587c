// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Hushvale

// The Home tab: greeting, recently listened sounds newest first, suggestions,
// and the saved mixes once there are any.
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

        // The greeting holds the name the user typed: plain text.
        Heading {
            objectName: "homeTitle"
            x: 16
            width: parent.width - 32
            text: page.view.title
            color: Theme.foreground
            font.pixelSize: 34
            font.bold: true
            elide: Text.ElideRight
        }
        PlainText {
            leftPadding: 30
            rightPadding: 30
            width: parent.width
            text: qsTr("What do you want to hear today?")
            color: "gray"
            font.pixelSize: 17
            wrapMode: Text.Wrap
        }
    }

    ScrollPage {
        id: scroll
        anchors.top: header.bottom
        anchors.topMargin: Theme.spacing
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        ScrollBar.vertical.policy: ScrollBar.AsNeeded

        Column {
            width: scroll.availableWidth
            spacing: Theme.spacing

            Heading {
                objectName: "recentlyListenedTitle"
                visible: history.count > 0
                leftPadding: Theme.padding
                topPadding: Theme.padding
                text: qsTr("Recently listened:")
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
                    id: historyCard
                    required property int index
                    // An entry may lack an attribute (a recording whose second
                    // save failed): it shows as empty text.
                    required property var name
                    required property var imageName
                    required property var subtitle
                    readonly property string nameText: name ?? ""
                    readonly property string imageText: imageName ?? ""
                    readonly property string subtitleText: subtitle ?? ""
                    objectName: "historyCard" + index
                    accessibleName: qsTr("%1, recently listened").arg(qsTranslate("Sounds", nameText))
                    onTapped: page.view.startFromCard(nameText, imageText, subtitleText, true)
                    SmallCard {
                        name: historyCard.nameText
                        image: historyCard.imageText
                        subtitle: historyCard.subtitleText
                    }
                }
            }

            Heading {
                leftPadding: Theme.padding
                topPadding: Theme.padding
                text: qsTr("Suggestions:")
                color: Theme.foreground
                font.bold: true
                font.pixelSize: 17
            }
            Repeater {
                model: page.view.ArrayOfSoundsInfoq
                delegate: CardButton {
                    id: suggestion
                    required property int index
                    required property string name
                    required property string image
                    required property string subtitle
                    objectName: "suggestionCard" + index
                    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
                    padding: Math.max(0, Math.min(Theme.padding, (scroll.availableWidth - 360) / 2))
                    accessibleName: qsTranslate("Sounds", name)
                    onTapped: page.view.startFromCard(name, image, subtitle, false)
                    BigCard {
                        name: suggestion.name
                        image: suggestion.image
                        subtitle: suggestion.name
                        makeSomeBlack: false
                    }
                }
            }

            // Only once there is a saved mix.
            Heading {
                objectName: "yourMixesTitle"
                visible: mixRow.count > 0
                leftPadding: Theme.padding
                topPadding: Theme.padding
                text: qsTr("Your mixes:")
                color: Theme.foreground
                font.bold: true
                font.pixelSize: 17
            }
            ListView {
                id: mixRow
                objectName: "yourMixes"
                visible: count > 0
                width: parent.width
                height: visible ? 150 + 2 * Theme.padding : 0
                orientation: ListView.Horizontal
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: page.view.mixes
                delegate: CardButton {
                    id: mixTile
                    required property int index
                    required property string name
                    required property string sound
                    required property var sounds
                    objectName: "mixTile" + index
                    accessibleName: qsTr("%1, your mix").arg(name)
                    onTapped: page.view.startMix(name)
                    MixTile {
                        name: mixTile.name
                        sound: mixTile.sound
                        sounds: mixTile.sounds.length
                    }
                }
            }
            Item { width: 1; height: Theme.padding }
        }
    }
}
