// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Hushvale

// A borderless button that shows one symbol. It has no word to show, so it
// must be given the name a screen reader says; its first action is a tap
// (Qt's own press action does nothing for a ToolButton), and Return and
// Enter press it as Space does. A disabled button ignores all three.
ToolButton {
    id: button
    required property string name
    property string symbol
    property int symbolSize: 22

    icon.source: Assets.symbol(symbol)
    icon.color: "white"
    icon.width: symbolSize
    icon.height: symbolSize
    background: Item {}

    Accessible.name: name
    Accessible.onPressAction: if (button.enabled) button.clicked()
    Keys.onReturnPressed: if (button.enabled) button.clicked()
    Keys.onEnterPressed: if (button.enabled) button.clicked()
}
