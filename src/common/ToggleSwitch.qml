// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls

// An on/off switch with its word. A screen reader reads the word and the
// state, and its first action turns it over as a tap does (the press and the
// toggle both go to flip(), which ends in toggled() as a tap's does), as do
// Return and Enter; Space already does. A disabled switch ignores them all.
Switch {
    id: control

    function flip() {
        if (!control.enabled)
            return
        control.toggle()
        control.toggled()
    }

    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: checked
    Accessible.onPressAction: control.flip()
    Accessible.onToggleAction: control.flip()
    Keys.onReturnPressed: control.flip()
    Keys.onEnterPressed: control.flip()
}
