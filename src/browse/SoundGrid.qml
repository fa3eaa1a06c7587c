// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQml.Models
import Hushvale

// A catalogue grid as rows of small cards, centred, in model order. The
// model is a tree (rows, then each row's cards); a row with no cards takes
// no room. A card starts its sound on the browsing screen that shows it.
Column {
    id: grid
    required property CardBrowser browser
    required property var model
    // What the grid scrolls in, if anything: a card reached with Tab is
    // brought into its visible part.
    property Flickable flickable: null

    spacing: Theme.spacing

    function reveal(card) {
        const flick = grid.flickable;
        if (!flick)
            return;
        const top = card.mapToItem(flick.contentItem, 0, 0).y;
        if (top < flick.contentY)
            flick.contentY = top;
        else if (top + card.height > flick.contentY + flick.height)
            flick.contentY = top + card.height - flick.height;
    }

    Repeater {
        model: grid.model
        delegate: Row {
            id: row
            required property int index
            objectName: "gridRow" + index
            anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
            spacing: Theme.spacing

            Repeater {
                model: DelegateModel {
                    model: grid.model
                    rootIndex: grid.model.index(row.index, 0)
                    delegate: CardButton {
                        id: card
                        required property string name
                        required property string image
                        required property string subtitle
                        objectName: "card_" + name
                        padding: 0
                        accessibleName: qsTranslate("Sounds", name)
                        onTapped: grid.browser.startFromCard(name, image, subtitle, false)
                        onActiveFocusChanged: if (activeFocus) grid.reveal(card)
                        SmallCard {
                            name: card.name
                            image: card.image
                            subtitle: card.subtitle
                        }
                    }
                }
            }
        }
    }
}
