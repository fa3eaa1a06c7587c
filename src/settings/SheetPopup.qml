// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Hushvale

// A sheet: slides up over the screen while its presenter's flag is set and
// builds its content afresh each time. Escape (like a swipe away) closes it
// through dismissedByUser(), and so do the Back key and, when it leaves
// room above it for one, a tap outside; the content closes it by clearing
// the flag.
Popup {
    id: sheet
    required property SheetFlag flag
    property alias content: loader.sourceComponent
    readonly property alias shownItem: loader.item
    // Where its top edge comes to rest.
    property real top: 40
    property bool closesOnTapOutside: false
    signal dismissedByUser()

    parent: Overlay.overlay
    x: 0
    y: top
    width: parent ? parent.width : 0
    height: parent ? parent.height - top : 0
    padding: 0
    modal: true
    focus: true
    closePolicy: closesOnTapOutside ? Popup.CloseOnEscape | Popup.CloseOnPressOutside : Popup.CloseOnEscape
    visible: flag.shown
    onClosed: {
        if (flag.shown) {
            dismissedByUser()
            flag.dismiss()
        }
    }

    enter: Transition { NumberAnimation { property: "y"; from: sheet.parent ? sheet.parent.height : 0; to: sheet.top; duration: 300; easing.type: Easing.InOutQuad } }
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
        // A popup lives on the window's overlay, outside the screens that
        // mirror for a language written right to left: it mirrors itself.
        LayoutMirroring.enabled: Qt.application.layoutDirection === Qt.RightToLeft
        LayoutMirroring.childrenInherit: true
    }
    Shortcut {
        sequence: "Back"
        enabled: sheet.opened
        onActivated: sheet.close()
    }
}
