// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Hushvale

ApplicationWindow {
    id: window
    required property ContentView contentView

    // A phone-sized window on a desktop; it resizes freely to tablet sizes.
    width: 390
    height: 844
    minimumWidth: 320
    minimumHeight: 480
    visible: true
    title: "Hushvale"
    color: Theme.background

    // Always dark, whatever the desktop's own scheme.
    palette.window: Theme.background
    palette.windowText: Theme.foreground
    palette.base: "#1c1c1e"
    palette.text: Theme.foreground
    palette.button: "#2c2c2e"
    palette.buttonText: Theme.foreground
    palette.highlight: Theme.accent
    palette.highlightedText: Theme.foreground
    palette.placeholderText: Theme.secondary
    palette.mid: "#3a3a3c"
    palette.dark: "#48484a"
    palette.light: "#636366"
    font.family: Theme.fontFamily

    ContentViewPage {
        anchors.fill: parent
        view: window.contentView
        // A language written right to left mirrors every screen.
        LayoutMirroring.enabled: Qt.application.layoutDirection === Qt.RightToLeft
        LayoutMirroring.childrenInherit: true
    }
}
