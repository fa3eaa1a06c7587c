// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Hushvale

// The way from a tapped card to the player screen, shared by the browsing
// screens: while the screen's Shooweed is set, the player screen made from
// its state is shown on top; leaving it clears the flag.
StackView {
    id: stack
    required property CardBrowser browser

    Connections {
        target: stack.browser
        function onShooweedChanged() {
            if (stack.browser.Shooweed && stack.depth === 1)
                stack.push(playerPage, { view: stack.browser.makePlayer() })
            else if (!stack.browser.Shooweed && stack.depth > 1)
                stack.pop()
        }
    }

    Component {
        id: playerPage
        PlayerView2Page {
            onBackRequested: stack.browser.Shooweed = false
            Component.onDestruction: stack.browser.closePlayer(view)
        }
    }
}
