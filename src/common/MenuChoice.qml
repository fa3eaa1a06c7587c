// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls

// One choice of a ChoiceMenu, checked while it is the one in force.
//
// A screen reader's activation runs the first action. A menu item offers
// no press of its own over AT-SPI, and Qt's bridge lists "SetFocus" first
// for any item that takes the focus by Tab (as menu items do) or that it
// calls focusable; so a choice takes no Tab focus, says it is not
// focusable, and its one action is the press, a tap. (The menu's own
// arrow keys pass over such items; ChoiceMenu moves the highlight itself.)
//
// A tap, a press, Return and Space do the same: the menu closes first,
// then chosen() acts. (Acting may rebuild the menu's items, this one
// included; a menu whose triggered item is gone before the menu hears of
// it stays open.) A tap on the checked choice does not uncheck it.
MenuItem {
    id: choice
    property bool current
    signal chosen()

    checkable: true
    checked: current
    onToggled: checked = Qt.binding(() => choice.current)
    onTriggered: {
        if (choice.menu)
            choice.menu.dismiss()
        choice.chosen()
    }

    focusPolicy: Qt.NoFocus
    Accessible.focusable: false
    Accessible.onPressAction: if (choice.enabled) choice.clicked()
    Keys.onReturnPressed: if (choice.enabled) choice.clicked()
    Keys.onEnterPressed: if (choice.enabled) choice.clicked()
}
