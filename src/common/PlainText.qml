// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick

// A text that a screen reader reads out (a Text is not on the accessibility
// bus without a role, and one with a role is read by its name, so the name
// is the text). Shown as it is, never as markup.
Text {
    textFormat: Text.PlainText
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
