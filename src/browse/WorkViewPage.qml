// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQml.Models
import Hushvale

// The Study & focus tab: the Pomodoro card, then the sounds that help focus
// in rows of two small cards, then the focus statistics.
Item {
    id: page
    objectName: "workView"
    required property WorkView view

    Image {
        anchors.fill: parent
        source: Assets.picture("f1")
        fillMode: Image.Stretch
    }

    Heading {
        id: title
        objectName: "workTitle"
        x: 16
        y: 12
        width: parent.width - 32
        text: qsTr("Study & Foucs")
        color: Theme.foreground
        font.pixelSize: 34
        font.bold: true
        elide: Text.ElideRight
    }

    ScrollPage {
        id: scroll
        anchors.top: title.bottom
        anchors.topMargin: Theme.spacing
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        ScrollBar.vertical.policy: ScrollBar.AsNeeded

        Column {
            width: scroll.availableWidth
            spacing: Theme.spacing

            CardButton {
                id: pomodoro
                objectName: "pomodoroCard"
                anchors.horizontalCenter: parent.horizontalCenter
                padding: Math.max(0, Math.min(Theme.padding, (scroll.availableWidth - 360) / 2))
                accessibleName: qsTr("Pomodoro Timer")
                onTapped: page.view.openPomodoroTimer()
                BigCard {
                    name: qsTr("Pomodoro Timer")
                    image: "Pomodoro"
                    subtitle: ""
                    makeSomeBlack: true
                }
            }

            Heading {
                objectName: "focusHeading"
                width: parent.width
                leftPadding: Theme.padding
                rightPadding: Theme.padding
                text: qsTr("Sounds that help focus:")
                color: "white"
                font.pixelSize: 22
                font.bold: true
                wrapMode: Text.Wrap
            }

            Repeater {
                model: DelegateModel {
                    id: rows
                    model: page.view.SoundsForFoucs
                    delegate: Row {
                        id: row
                        required property int index
                        anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
                        spacing: Theme.spacing

                        Repeater {
                            model: DelegateModel {
                                model: page.view.SoundsForFoucs
                                rootIndex: rows.modelIndex(row.index)
                                delegate: CardButton {
                                    id: card
                                    required property int index
                                    required property string name
                                    required property string image
                                    required property string subtitle
                                    objectName: "focusCard" + row.index + "_" + index
                                    padding: 0
                                    accessibleName: qsTranslate("Sounds", name)
                                    onTapped: page.view.startFromCard(name, image, subtitle, false)
                                    SmallCard {
                                        name: card.name
                                        image: card.image
                                        subtitle: card.subtitle
                                    }
                                }
                            }
                        }
                    }
                }
            }
            // Clear of the last card's words.
            Item { width: 1; height: 2 * Theme.padding; visible: statistics.active }
            Loader {
                id: statistics
                objectName: "focusStatistics"
                width: parent.width
                active: page.view.statistics !== null
                visible: active
                sourceComponent: FocusStatisticsView {
                    width: parent ? parent.width : 0
                    statistics: page.view.statistics
                }
            }
            Item { width: 1; height: Theme.padding }
        }
    }
}
