// SPDX-License-Identifier: GPL-3.0-or-later
pragma Singleton
import QtQuick

// The app's fixed dark look.
QtObject {
    readonly property color background: "black"
    readonly property color foreground: "white"
    readonly property color secondary: "#8e8e93"
    readonly property color accent: "#0a84ff"
    readonly property int padding: 16
    readonly property int spacing: 8
    readonly property string fontFamily: "DejaVu Sans"
}
