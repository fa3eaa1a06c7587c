// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Shapes

// A rectangle whose two bottom corners are rounded by `radius`; the panel
// turns it over so the rounded corners are at the top.
Shape {
    id: shape
    property real radius: 25
    property color fillColor: "black"

    ShapePath {
        fillColor: shape.fillColor
        strokeWidth: -1
        startX: 0; startY: 0
        PathLine { x: shape.width; y: 0 }
        PathLine { x: shape.width; y: shape.height - shape.radius }
        PathArc {
            x: shape.width - shape.radius; y: shape.height
            radiusX: shape.radius; radiusY: shape.radius
        }
        PathLine { x: shape.radius; y: shape.height }
        PathArc {
            x: 0; y: shape.height - shape.radius
            radiusX: shape.radius; radiusY: shape.radius
        }
    }
}
