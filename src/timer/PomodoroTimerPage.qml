// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Hushvale

// The Pomodoro timer screen: its one content is the timer view.
Item {
    id: page
    objectName: "pomodoroTimer"
    required property PomodoroTimer timer
    signal backRequested()

    TimerViewPage {
        anchors.fill: parent
        view: page.timer.timerView
        onBackRequested: page.backRequested()
    }
}
