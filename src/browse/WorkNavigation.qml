// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Hushvale

// The Study & focus tab's way to its two screens: the player screen for a
// sound card (as on every browsing tab), and the Pomodoro timer while
// NavigateToPomodoroTimer is set. Leaving the timer clears the flag and
// drops the timer's state.
CardNavigation {
    id: stack
    required property WorkView work
    browser: work
    initialItem: WorkViewPage { view: stack.work }

    Connections {
        target: stack.work
        function onNavigateToPomodoroTimerChanged() {
            if (stack.work.NavigateToPomodoroTimer && stack.depth === 1)
                stack.push(timerPage, { timer: stack.work.makeTimer() })
            else if (!stack.work.NavigateToPomodoroTimer && stack.depth > 1)
                stack.pop()
        }
    }

    Component {
        id: timerPage
        PomodoroTimerPage {
            onBackRequested: stack.work.NavigateToPomodoroTimer = false
            Component.onDestruction: stack.work.closeTimer(timer)
        }
    }
}
