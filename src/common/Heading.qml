// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick

// A title or a section's heading. A screen reader reads a heading by its
// accessible name, never its text, so the name is the text. Shown as it is:
// a heading may hold what the user typed or a stored name, never markup.
Text {
    textFormat: Text.PlainText
    Accessible.role: Accessible.Heading
    Accessible.name: text
}
