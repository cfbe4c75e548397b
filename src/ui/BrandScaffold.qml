import QtQuick
import Ostrel

// The screen frame shared by the shell, scan, threat, network, security center
// and performance screens: a brand-gradient header band and, overlapping its
// lower edge, a content panel with rounded top corners (radius 30) in the
// scaffold background colour.
//
//   BrandScaffold {
//       header: ColumnLayout { anchors.fill: parent ... }   // the visible band
//       Flickable { anchors.fill: parent ... }                // panel content
//   }
Item {
    id: scaffold

    // How much of the height the band takes, and where the panel begins.
    enum BandSize {
        Standard, // band 28 %, panel from 24 %
        Tall,     // band 35 %, panel from 30 %
        Tallest   // band 38 %, panel from 34 %
    }
    property int bandSize: BrandScaffold.Standard
    readonly property real bandHeight: height * [0.28, 0.35, 0.38][bandSize]
    readonly property real panelTop: height * [0.24, 0.30, 0.34][bandSize]
    // Extra layers painted across the bottom of the band, under the header content.
    property alias bandDecoration: decorationSlot.data
    // The header content lies in the band the panel leaves visible: from
    // `headerMargin` below the top to `headerGap` above the panel's edge, in
    // line with the content column.
    property alias header: headerSlot.data
    property real headerMargin: Spacing.large
    property real headerGap: 8
    // Content sits in one centred column of at most this width on wide
    // windows; the header content lines up with it.
    readonly property real columnWidth: 880
    function columnMargin(minimum: real): real {
        return Math.max(minimum, (width - columnWidth) / 2)
    }
    default property alias content: panelContent.data
    readonly property real panelRadius: Radius.panel
    property alias panelColor: panel.color
    // Padding inside the panel; screens may lay out edge to edge with 0.
    property real panelPadding: 0
    // How far above the panel's top edge the content area begins, for a band
    // whose lower edge is not straight: content scrolled up shows wherever the
    // band overlay leaves the band's edge open.
    property real contentOverhang: 0
    // Layers painted over the panel's top within the band (under the header
    // content), such as the band's own colours above a shaped lower edge.
    property alias bandOverlay: overlaySlot.data

    BrandGradient {
        id: band
        width: parent.width
        height: scaffold.bandHeight
    }

    Item {
        id: decorationSlot
        anchors.fill: band
    }

    Item {
        id: headerSlot
        // Over the band overlay, which lies over the panel.
        z: overlaySlot.children.length > 0 ? 2 : 0
        anchors.left: band.left
        anchors.right: band.right
        anchors.leftMargin: scaffold.columnMargin(scaffold.headerMargin)
        anchors.rightMargin: scaffold.columnMargin(scaffold.headerMargin)
        y: scaffold.headerMargin
        height: Math.max(0, scaffold.panelTop - scaffold.headerGap - y)
    }

    Rectangle {
        id: panel
        y: scaffold.panelTop
        width: parent.width
        // Runs a radius past the bottom so only the top corners show rounded.
        height: parent.height - scaffold.panelTop + radius
        radius: scaffold.panelRadius
        color: Theme.scaffoldBackground

        Item {
            id: panelContent
            anchors.fill: parent
            anchors.bottomMargin: panel.radius + scaffold.panelPadding
            anchors.margins: scaffold.panelPadding
            anchors.topMargin: scaffold.panelPadding - scaffold.contentOverhang
            clip: true
        }
    }

    Item {
        id: overlaySlot
        z: 1
        anchors.fill: band
    }
}
