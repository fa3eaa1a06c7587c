// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Hushvale

// A sheet: slides up over the screen while its presenter's flag is set and
// builds its content afresh each time. Escape (like a swipe away) closes it
// through dismissedByUser(); the content closes it by clearing the flag.
Popup {
    id: sheet
    required property SheetFlag flag
    property alias content: loader.sourceComponent
    readonly property alias shownItem: loader.item
    signal dismissedByUser()

    parent: Overlay.overlay
    x: 0
    y: 40
    width: parent ? parent.width : 0
    height: parent ? parent.height - 40 : 0
    padding: 0
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    visible: flag.shown
    onClosed: {
        if (flag.shown) {
            dismissedByUser()
            flag.dismiss()
        }
    }

    enter: Transition { NumberAnimation { property: "y"; from: sheet.parent ? sheet.parent.height : 0; to: 40; duration: 300; easing.type: Easing.InOutQuad } }
    exit: Transition { NumberAnimation { property: "y"; to: sheet.parent ? sheet.parent.height : 0; duration: 250; easing.type: Easing.InOutQuad } }

    background: Rectangle {
        color: "#1c1c1e"
        radius: 12
    }

    Loader {
        id: loader
        anchors.fill: parent
        active: sheet.flag.shown
        clip: true
    }
}
