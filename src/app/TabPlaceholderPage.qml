import QtQuick
import QtQuick.Controls
import Hushvale

// A tab whose screen is not built yet: its title and nothing else.
Item {
    id: page
    property string title

    Label {
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.margins: 20
        anchors.topMargin: 40
        text: page.title
        color: Theme.foreground
        font.bold: true
        font.pixelSize: 34
    }
}
