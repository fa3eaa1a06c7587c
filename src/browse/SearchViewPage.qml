// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Hushvale

// The Search tab: the query field and the whole catalogue, two to a row,
// narrowed to the matching cards while the user types. The field takes the
// keyboard focus whenever the page comes into view.
Item {
    id: page
    objectName: "searchView"
    required property SearchView view

    function focusField() { field.forceActiveFocus() }
    onVisibleChanged: if (visible) focusField()
    Component.onCompleted: if (visible) focusField()

    Image {
        anchors.fill: parent
        source: Assets.picture("f1")
        fillMode: Image.Stretch
    }

    Heading {
        id: title
        x: 16
        y: 12
        width: parent.width - 32
        text: qsTr("Search")
        color: Theme.foreground
        font.pixelSize: 34
        font.bold: true
        elide: Text.ElideRight
    }

    TextField {
        id: field
        objectName: "searchField"
        anchors.top: title.bottom
        anchors.topMargin: Theme.padding
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: Theme.padding
        anchors.rightMargin: Theme.padding
        padding: Theme.padding
        placeholderText: qsTr("Type name of sound")
        placeholderTextColor: Theme.secondary
        color: Theme.foreground
        font.pixelSize: 17
        selectByMouse: true
        // What the field shows, input-method composition included, is the
        // query; the text kept over tab switches and player visits is the
        // screen's own.
        Component.onCompleted: text = page.view.SearchTF
        onDisplayTextChanged: page.view.SearchTF = displayText
        Accessible.name: qsTr("Type name of sound")
        background: Rectangle {
            anchors.fill: parent
            anchors.leftMargin: 3
            anchors.rightMargin: 3
            radius: 20
            color: "transparent"
            border.color: Qt.rgba(1, 1, 1, 0.5)
            border.width: 1.5
        }
    }

    ScrollPage {
        id: scroll
        anchors.top: field.bottom
        anchors.topMargin: Theme.spacing
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        ScrollBar.vertical.policy: ScrollBar.AsNeeded

        Column {
            width: scroll.availableWidth
            spacing: Theme.spacing

            SoundGrid {
                objectName: "searchGrid"
                width: parent.width
                browser: page.view
                model: page.view.matching
                flickable: scroll.contentItem
            }
            Item { width: 1; height: Theme.padding }
        }
    }
}
