// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls

// A button with a word on it, in the current style. A screen reader reads
// the word, and its first action is a tap: Qt's own press action does
// nothing for a Button, so the press is routed to clicked() here, as Return
// and Enter are (Space already is). A disabled button ignores all three.
Button {
    id: button

    Accessible.name: text
    Accessible.onPressAction: if (button.enabled) button.clicked()
    Keys.onReturnPressed: if (button.enabled) button.clicked()
    Keys.onEnterPressed: if (button.enabled) button.clicked()
}
