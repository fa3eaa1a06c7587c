// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls

// A slider with its name and range on the accessibility bus. Qt's bridge
// reads a slider's range from `minimumValue` and `maximumValue` (without
// them it reports 0 to 0). Its own increase and decrease would change the
// slider's value alone; a screen reader's step goes where a drag goes:
// moved(), then stepped() once the step is done, as a drag's release.
Slider {
    id: slider
    required property string name
    signal stepped()

    readonly property real minimumValue: from
    readonly property real maximumValue: to

    Accessible.name: name
    Accessible.onIncreaseAction: { slider.increase(); slider.moved(); slider.stepped() }
    Accessible.onDecreaseAction: { slider.decrease(); slider.moved(); slider.stepped() }
}
