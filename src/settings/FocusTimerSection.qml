// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Hushvale

// Settings' "Focus timer:" section: a slider for each length (its value,
// in minutes, is what a screen reader reads), long breaks on or off and
// after how many work periods, and whether the next period starts by
// itself. Every change is kept at once; a period that counts keeps its
// length and the next one takes the new one.
Column {
    id: section
    required property FocusTimerSettings settings
    spacing: 1.5

    Heading {
        width: section.width
        padding: Theme.padding
        horizontalAlignment: Text.AlignLeft
        text: qsTr("Focus timer:")
        color: Theme.foreground
        font.pixelSize: 22
        font.bold: true
    }

    MinutesRow {
        objectName: "workLengthRow"
        label: qsTr("Work length")
        value: section.settings.workMinutes
        lowest: section.settings.workLowest
        highest: section.settings.workHighest
        onChosen: (minutes) => section.settings.workMinutes = minutes
    }
    MinutesRow {
        objectName: "breakLengthRow"
        label: qsTr("Break length")
        value: section.settings.breakMinutes
        lowest: section.settings.breakLowest
        highest: section.settings.breakHighest
        onChosen: (minutes) => section.settings.breakMinutes = minutes
    }
    MinutesRow {
        objectName: "longBreakLengthRow"
        label: qsTr("Long break length")
        value: section.settings.longBreakMinutes
        lowest: section.settings.longBreakLowest
        highest: section.settings.longBreakHighest
        onChosen: (minutes) => section.settings.longBreakMinutes = minutes
    }
    SwitchRow {
        objectName: "longBreaksRow"
        text: qsTr("Long breaks")
        checked: section.settings.longBreaks
        onToggled: section.settings.longBreaks = checked
    }
    MinutesRow {
        objectName: "longBreakAfterRow"
        label: qsTr("Long break after")
        valueText: qsTr("%n work periods", "", value)
        enabled: section.settings.longBreaks
        value: section.settings.longBreakAfter
        lowest: section.settings.afterLowest
        highest: section.settings.afterHighest
        onChosen: (periods) => section.settings.longBreakAfter = periods
    }
    SwitchRow {
        objectName: "autoStartRow"
        text: qsTr("Start the next period automatically")
        checked: section.settings.autoStartNext
        onToggled: section.settings.autoStartNext = checked
    }

    // A label with the value and unit, and the slider that sets it.
    component MinutesRow: Item {
        id: row
        property string label
        property string valueText: qsTr("%n min", "", value)
        property int value
        property int lowest
        property int highest
        signal chosen(int value)
        width: section.width
        height: 76
        opacity: enabled ? 1 : 0.5

        PlainText {
            id: caption
            x: Theme.padding
            y: 6
            width: row.width - 2 * Theme.padding
            text: qsTr("%1: %2", "a setting and its value").arg(row.label).arg(row.valueText)
            color: "white"
            font.pixelSize: 17
        }
        LevelSlider {
            objectName: row.objectName + "Slider"
            anchors.top: caption.bottom
            x: Theme.padding
            width: row.width - 2 * Theme.padding
            name: row.label
            from: row.lowest
            to: row.highest
            stepSize: 1
            snapMode: Slider.SnapAlways
            value: row.value
            enabled: row.enabled
            onMoved: if (Math.round(value) !== row.value) row.chosen(Math.round(value))
        }
    }

    component SwitchRow: ToggleSwitch {
        width: section.width - 2 * Theme.padding
        x: Theme.padding
        height: 60
        font.pixelSize: 17
        palette.windowText: "white"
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
}
