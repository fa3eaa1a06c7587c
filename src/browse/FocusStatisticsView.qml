// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Hushvale

// The focus statistics under the Study & focus tab's cards: today's focus
// minutes and completed work periods, and the last seven days as bars (today
// last). The bars are drawn here, each read by a screen reader as its day's
// sentence; the chart itself is named for what it shows. A button writes
// every period as CSV to the documents folder and says where.
Column {
    id: view
    required property FocusStatistics statistics
    spacing: Theme.spacing

    Heading {
        objectName: "statisticsHeading"
        width: view.width
        leftPadding: Theme.padding
        rightPadding: Theme.padding
        text: qsTr("Your focus:")
        color: "white"
        font.pixelSize: 22
        font.bold: true
    }

    PlainText {
        objectName: "todayFocus"
        width: view.width
        leftPadding: Theme.padding
        rightPadding: Theme.padding
        text: view.statistics.todayText
        color: "white"
        font.pixelSize: 17
        wrapMode: Text.Wrap
    }

    Item {
        id: chart
        objectName: "focusChart"
        readonly property int barArea: 120
        width: view.width
        height: barArea + 44
        Accessible.role: Accessible.Chart
        Accessible.name: qsTr("Focus minutes, last seven days")

        Row {
            id: bars
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 8
            readonly property real barWidth: Math.min(36, (chart.width - 2 * Theme.padding - 6 * spacing) / 7)

            Repeater {
                model: view.statistics
                delegate: Item {
                    id: bar
                    required property int index
                    required property string dayLabel
                    required property int minutes
                    required property real fraction
                    required property string spoken
                    required property bool isToday
                    objectName: "focusBar" + index
                    width: bars.barWidth
                    height: chart.height
                    Accessible.role: Accessible.StaticText
                    Accessible.name: spoken

                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.bottom: fill.top
                        anchors.bottomMargin: 2
                        text: bar.minutes
                        color: "white"
                        font.pixelSize: 12
                    }
                    Rectangle {
                        id: fill
                        anchors.bottom: label.top
                        anchors.bottomMargin: 4
                        width: parent.width
                        // An empty day still shows a sliver, so the week's
                        // shape reads at a glance.
                        height: Math.max(2, Math.round(chart.barArea * bar.fraction))
                        radius: 3
                        color: bar.isToday ? "white" : Qt.rgba(1, 1, 1, 0.55)
                    }
                    Text {
                        id: label
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.bottom: parent.bottom
                        text: bar.dayLabel
                        color: "white"
                        font.pixelSize: 12
                        font.bold: bar.isToday
                    }
                }
            }
        }
    }

    TextButton {
        objectName: "exportFocusButton"
        x: Theme.padding
        text: qsTr("Export periods as CSV")
        onClicked: view.statistics.exportToDocuments()
    }

    PlainText {
        objectName: "exportNotice"
        width: view.width
        leftPadding: Theme.padding
        rightPadding: Theme.padding
        visible: text !== ""
        text: view.statistics.exportNotice
        color: "white"
        font.pixelSize: 15
        wrapMode: Text.Wrap
    }
}
