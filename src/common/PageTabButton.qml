// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Hushvale

// One tab of a tab bar. A screen reader's activation runs the first
// action, and Qt's bridge lists "SetFocus" before all others for a tab it
// calls focusable: one that takes the focus by Tab, or any tab once its
// role is set, unless told otherwise afterwards. So a tab takes no focus of
// its own and says so after its role is set (setting the role ourselves
// first, the control's own setting of it later changes nothing), and its
// one action is the press, which selects it as a tap does. The keyboard
// reaches the tabs through the bar (Tab, then the arrow keys); while the
// bar has the keyboard focus, the selected tab wears the focus ring.
TabButton {
    id: tab
    required property string name

    focusPolicy: Qt.NoFocus
    Accessible.role: Accessible.PageTab
    Accessible.focusable: false
    Accessible.name: name
    Accessible.onPressAction: if (tab.enabled) tab.checked = true

    background: Item {
        Rectangle {
            anchors.fill: parent
            anchors.margins: 2
            radius: 8
            color: "transparent"
            border.color: Theme.accent
            border.width: 2
            visible: tab.checked && tab.TabBar.tabBar !== null && tab.TabBar.tabBar.visualFocus
        }
    }
}
