// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Hushvale

// Makes a passive card tappable, padding included, and reachable from the
// keyboard and by screen readers.
FocusScope {
    id: button
    property real padding: Theme.padding
    property string accessibleName
    default property alias card: holder.data
    signal tapped()

    implicitWidth: holder.childrenRect.width + 2 * padding
    implicitHeight: holder.childrenRect.height + 2 * padding
    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.onPressAction: tapped()
    Keys.onReturnPressed: tapped()
    Keys.onEnterPressed: tapped()
    Keys.onSpacePressed: tapped()

    Item {
        id: holder
        x: button.padding
        y: button.padding
        width: childrenRect.width
        height: childrenRect.height
    }
    Rectangle {
        anchors.fill: holder
        anchors.margins: -3
        radius: 14
        color: "transparent"
        border.color: Theme.accent
        border.width: 2
        visible: button.activeFocus
    }
    MouseArea {
        anchors.fill: parent
        onClicked: button.tapped()
    }
}
