// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Hushvale

// The root view: the name entry fills the window while ShowSheet is set,
// otherwise the five tabs. Each replaces the other, so the tabs come back
// fresh, on their first tab, after the name entry closes.
Item {
    id: root
    required property ContentView view

    Loader {
        id: tabsLoader
        anchors.fill: parent
        active: !root.view.ShowSheet
        sourceComponent: tabsComponent
    }

    Loader {
        id: nameLoader
        width: parent.width
        height: parent.height
        z: 1
        // Slides in from below and back out, ease-in-out, over the tabs.
        y: root.view.ShowSheet ? 0 : parent.height
        Behavior on y { NumberAnimation { id: slide; duration: 350; easing.type: Easing.InOutQuad } }
        active: root.view.ShowSheet || slide.running
        sourceComponent: nameComponent
    }

    // A listen the history could not keep is said here, once, over the tabs
    // and the player, until dismissed.
    Rectangle {
        id: historyNotice
        objectName: "historyNotice"
        readonly property ListeningHistory history: root.view.services ? root.view.services.history : null
        readonly property string text: history ? history.notice : ""
        visible: text !== ""
        z: 2
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Theme.spacing
        height: Math.max(noticeText.implicitHeight, dismiss.implicitHeight) + 2 * Theme.spacing
        radius: 10
        color: "#3a3a3c"
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text

        Text {
            id: noticeText
            objectName: "historyNoticeText"
            anchors.left: parent.left
            anchors.right: dismiss.left
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: Theme.padding
            anchors.rightMargin: Theme.spacing
            text: historyNotice.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.foreground
            font.pixelSize: 14
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        ToolButton {
            id: dismiss
            objectName: "historyNoticeDismiss"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.rightMargin: Theme.spacing
            text: qsTr("OK")
            palette.buttonText: Theme.accent
            Accessible.name: text
            Accessible.onPressAction: clicked()
            onClicked: historyNotice.history.dismissNotice()
        }
    }

    Component {
        id: nameComponent
        GetNameFromUserPage {
            id: namePage
            entry: root.view.makeNameEntry(namePage)
        }
    }

    Component {
        id: tabsComponent
        Item {
            objectName: "tabContainer"
            Component.onCompleted: root.view.tabsAppeared()

            TabContainer {
                anchors.fill: parent
            }
        }
    }

    component TabContainer: Item {
        id: tabs
        // The five tabs: label, symbol and the page each shows.
        readonly property var entries: [
            { key: "Home", label: qsTr("Home"), symbol: "house.fill", page: homeTab },
            { key: "Study & Foucs", label: qsTr("Study & Foucs"), symbol: "person.crop.circle.fill.badge.checkmark", page: workTab },
            { key: "Sleep Assistant", label: qsTr("Sleep Assistant"), symbol: "bed.double.fill", page: sleepTab },
            { key: "Search", label: qsTr("Search"), symbol: "magnifyingglass", page: searchTab },
            { key: "Settings", label: qsTr("Settings"), symbol: "gear", page: settingsTab }
        ]

        // A tab is built when it is first shown and then stays built while
        // the container lives, so its screen keeps its state when the user
        // switches away and back; a tab never opened costs nothing.
        Item {
            id: pages
            anchors.fill: parent
            anchors.bottomMargin: tabBar.height

            Repeater {
                id: pageLoaders
                model: tabs.entries
                delegate: Loader {
                    required property var modelData
                    required property int index
                    readonly property string label: modelData.label
                    readonly property bool shown: tabBar.currentIndex === index
                    property bool built: false
                    onShownChanged: if (shown) built = true
                    Component.onCompleted: built = shown
                    anchors.fill: parent
                    visible: shown
                    active: built || shown
                    sourceComponent: modelData.page
                }
            }
        }

        // Ctrl+F from any tab or player screen: the Search tab, its own
        // player screen closed, and the query field focused.
        Shortcut {
            sequences: [StandardKey.Find]
            onActivated: {
                const search = tabs.entries.findIndex(entry => entry.page === searchTab)
                tabBar.currentIndex = search
                pageLoaders.itemAt(search).item.findRequested()
            }
        }

        Component {
            id: homeTab
            CardNavigation {
                id: homeNavigation
                objectName: "homeNavigation"
                // Home slides in, ease-in-out, each time the tabs appear.
                transform: Translate { id: homeSlide }
                NumberAnimation {
                    target: homeSlide; property: "x"
                    from: pages.width; to: 0
                    duration: 300; easing.type: Easing.InOutQuad
                    running: true
                }
                browser: root.view.makeHome(homeNavigation)
                initialItem: HomeViewPage { view: homeNavigation.browser }
            }
        }
        Component {
            id: workTab
            WorkNavigation {
                id: workNavigation
                objectName: "workNavigation"
                work: root.view.makeWork(workNavigation)
            }
        }
        Component {
            id: settingsTab
            SettingsViewPage {
                id: settingsPage
                view: root.view.makeSettings(settingsPage)
            }
        }
        Component {
            id: sleepTab
            CardNavigation {
                id: sleepNavigation
                objectName: "sleepNavigation"
                browser: root.view.makeSleepAssistant(sleepNavigation)
                initialItem: SleepAssistantPage { view: sleepNavigation.browser }
            }
        }
        Component {
            id: searchTab
            CardNavigation {
                id: searchNavigation
                objectName: "searchNavigation"
                browser: root.view.makeSearch(searchNavigation)
                initialItem: SearchViewPage { id: searchPage; view: searchNavigation.browser }
                function findRequested() {
                    searchNavigation.browser.Shooweed = false
                    searchPage.focusField()
                }
            }
        }

        TabBar {
            id: tabBar
            objectName: "tabBar"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            // The bar, not each tab, takes the keyboard focus (see
            // PageTabButton); the arrow keys then move between the tabs.
            focusPolicy: Qt.TabFocus
            Keys.onLeftPressed: decrementCurrentIndex()
            Keys.onRightPressed: incrementCurrentIndex()
            // Translucent over whatever scrolls beneath it.
            background: Rectangle {
                color: Qt.rgba(0.08, 0.08, 0.09, 0.85)
                Rectangle { width: parent.width; height: 0.5; color: Qt.rgba(1, 1, 1, 0.15) }
            }

            Repeater {
                model: tabs.entries
                delegate: PageTabButton {
                    id: tabButton
                    required property var modelData
                    required property int index
                    objectName: "tab_" + modelData.key
                    name: modelData.label
                    // "&" would mark a shortcut letter; "&&" shows it as is.
                    text: modelData.label.replace("&", "&&")
                    icon.source: Assets.symbol(modelData.symbol)
                    icon.width: 26
                    icon.height: 26
                    display: AbstractButton.TextUnderIcon
                    font.pixelSize: 10
                    topPadding: 6
                    bottomPadding: 4
                    leftPadding: 0
                    rightPadding: 0
                    readonly property color tint: checked ? Theme.accent : Theme.secondary
                    icon.color: tint
                    palette.buttonText: tint
                    palette.brightText: tint
                    palette.windowText: tint
                }
            }
        }
    }
}
