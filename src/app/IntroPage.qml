import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel

// Lets the user choose where to begin, restart the flow from the splash
// screen, or skip to the dashboard.
Page {
    id: page
    objectName: "introPage"
    background: Rectangle { color: Theme.scaffoldBackground }

    function open(route: string) {
        page.StackView.view.push(route, Routes.propertiesFor(route))
    }

    BrandScaffold {
        id: scaffold
        anchors.fill: parent
        bandSize: BrandScaffold.Tall

        bandDecoration: WavePainter {
            id: wave
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 60
            color: Theme.scaffoldBackground
        }

        // Content scrolled up passes under the band along the edge the user
        // sees (the wave and the panel's rounded top), not along a straight line.
        contentOverhang: Math.max(0, panelTop - bandCap.edgeTop)
        bandOverlay: BandCapPainter {
            id: bandCap
            objectName: "introBandCap"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: Math.max(0, bandHeight - edgeTop)
            colors: Theme.brandGradient
            bandHeight: scaffold.bandHeight
            waveHeight: wave.height
            panelTop: scaffold.panelTop
            panelRadius: scaffold.panelRadius
        }

        header: Item {
            anchors.fill: parent

            RowLayout {
                anchors.top: parent.top
                anchors.right: parent.right
                spacing: Spacing.small
                HeaderButton {
                    objectName: "restartButton"
                    text: qsTr("Restart")
                    iconName: "restart_alt"
                    onClicked: page.StackView.view.replace(null, Routes.splash, {}, StackView.PushTransition)
                }
                HeaderButton {
                    objectName: "skipButton"
                    text: qsTr("Skip")
                    iconName: "exit_to_app"
                    onClicked: page.StackView.view.replace(page, Routes.home)
                }
            }

            // The brand block sits just above the panel's rounded edge.
            ColumnLayout {
                id: brandBlock
                objectName: "introBrand"
                readonly property bool compact: scaffold.height < 680
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                spacing: compact ? 4 : 8

                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: brandBlock.compact ? 44 : 56
                    Layout.preferredHeight: Layout.preferredWidth
                    radius: Radius.iconBox
                    color: Theme.whiteAlpha(0.2)
                    Icon { anchors.centerIn: parent; name: "shield"; size: brandBlock.compact ? 26 : 32; color: Theme.white }
                }
                AppText {
                    heading: true
                    Layout.alignment: Qt.AlignHCenter
                    text: "OstrEL"
                    verbatim: true
                    color: Theme.white
                    role: TextScale.Headline
                    font.letterSpacing: 1.2
                }
                AppText {
                    objectName: "introSubtitle"
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTr("Security Suite")
                    color: Theme.whiteAlpha(0.9)
                }
            }
        }

        ScrollView {
            id: scroller
            anchors.fill: parent
            contentWidth: availableWidth
            ScrollBar.vertical.topPadding: scaffold.contentOverhang

            ColumnLayout {
                width: scroller.availableWidth
                spacing: 0

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.maximumWidth: 880
                    Layout.alignment: Qt.AlignHCenter
                    Layout.margins: Spacing.xxlarge
                    Layout.topMargin: 32 + scaffold.contentOverhang
                    spacing: 0

                    AppText {
                        heading: true
                        Layout.fillWidth: true
                        text: qsTr("Welcome !")
                        color: Theme.onSurface
                        role: TextScale.Headline
                        wrapMode: Text.Wrap
                    }
                    Item { Layout.preferredHeight: Spacing.small }
                    AppText {
                        Layout.fillWidth: true
                        text: qsTr("Choose how you want to begin. You can run a scan, take security readiness tests, or inspect your network connection.")
                        color: Theme.outline
                        role: TextScale.BodyLarge
                        lineHeight: 1.5
                        wrapMode: Text.Wrap
                    }
                    Item { Layout.preferredHeight: Spacing.xxlarge }

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Spacing.large

                        IntroTile {
                            objectName: "startScanningTile"
                            Layout.fillWidth: true
                            iconName: "shield"
                            title: qsTr("Start Scanning")
                            subtitle: qsTr("Perform quick, full, or USB scans to check for suspicious files on your device.")
                            gradientColors: [Theme.brandEmerald, Theme.brandGreen]
                            onTap: page.open(Routes.scan)
                        }
                        IntroTile {
                            objectName: "securityCenterTile"
                            Layout.fillWidth: true
                            iconName: "quiz"
                            iconOutlined: true
                            title: qsTr("Security Center")
                            subtitle: qsTr("Manage account protection, device sessions, privacy settings, and security monitoring.")
                            gradientColors: [Theme.brandGreen, Theme.brandTeal]
                            onTap: page.open(Routes.securityCenter)
                        }
                        IntroTile {
                            objectName: "networkHealthTile"
                            Layout.fillWidth: true
                            iconName: "wifi"
                            title: qsTr("Check Network Health")
                            subtitle: qsTr("Measure your connectivity quality, speed, and latency for safer browsing.")
                            gradientColors: [Theme.brandTeal, Theme.teal600]
                            onTap: page.open(Routes.networkStatus)
                        }
                        IntroTile {
                            objectName: "dashboardTile"
                            Layout.fillWidth: true
                            iconName: "home"
                            iconOutlined: true
                            title: qsTr("Go to Dashboard")
                            subtitle: qsTr("View quick actions and manage your protection experience from the central hub.")
                            gradientColors: [Theme.emerald700, Theme.emerald800]
                            onTap: page.open(Routes.home)
                        }
                    }

                    Item { Layout.preferredHeight: 32 }
                    AppText {
                        Layout.alignment: Qt.AlignHCenter
                        text: "KOVARD TECHNOLOGY"
                        verbatim: true
                        color: Theme.outline
                        role: TextScale.Caption
                        font.weight: Font.DemiBold
                        font.letterSpacing: 1.5
                    }
                    Item { Layout.preferredHeight: Spacing.xxsmall }
                    AppText {
                        Layout.alignment: Qt.AlignHCenter
                        text: qsTr("Technology with purpose")
                        color: Theme.withAlpha(Theme.outline, 0.7)
                        role: TextScale.Overline
                    }
                    Item { Layout.preferredHeight: Spacing.large }
                }
            }
        }
    }
}
