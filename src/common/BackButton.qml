// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Hushvale

// The way back from a pushed screen, in its top left corner.
SymbolButton {
    name: qsTr("Back")
    symbol: "chevron.left"
    anchors.left: parent ? parent.left : undefined
    anchors.top: parent ? parent.top : undefined
    anchors.margins: 8
}
