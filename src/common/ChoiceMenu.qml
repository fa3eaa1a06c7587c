// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls

// A menu of MenuChoice items. Its own arrow keys pass over items that take
// no Tab focus, as choices do (see MenuChoice), so here Up and Down move
// the highlight from enabled choice to enabled choice while the menu is
// open (Down from none: the first); the highlighted choice has the focus,
// and Return or Space takes it.
Menu {
    id: menu

    function highlightNext(step) {
        for (let index = menu.currentIndex + step; index >= 0 && index < menu.count; index += step) {
            const item = menu.itemAt(index)
            if (item && item.enabled) {
                menu.currentIndex = index
                return
            }
        }
    }

    Shortcut {
        sequence: "Down"
        enabled: menu.opened
        onActivated: menu.highlightNext(1)
    }
    Shortcut {
        sequence: "Up"
        enabled: menu.opened
        onActivated: menu.highlightNext(-1)
    }
}
