import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel

// The central hub: a greeting, one quick-action card for each area and the
// fixed protection status box.
Page {
    id: page
    objectName: "homePage"
    background: Rectangle { color: Theme.scaffoldBackground }

    function open(route: string) {
        page.StackView.view.push(route, Routes.propertiesFor(route))
    }

    function goBack() {
        page.StackView.view.replace(page, Routes.intro)
    }

    BackKey {
        page: page
        onActivated: page.goBack()
    }

    // The quick scan of a start with "Scan on Startup" on begins once home shows.
    StackView.onActivated: StartupScan.homeShown()

    BrandScaffold {
        anchors.fill: parent
        headerGap: 19.5

        header: ColumnLayout {
            anchors.fill: parent
            spacing: Spacing.xxsmall

            RowLayout {
                Layout.fillWidth: true
                HeaderButton {
                    objectName: "backButton"
                    text: qsTr("Back")
                    iconName: "arrow_back"
                    onClicked: page.goBack()
                }
                Item { Layout.fillWidth: true }
                Rectangle {
                    Layout.preferredWidth: 32
                    Layout.preferredHeight: 32
                    radius: 8
                    color: Theme.whiteAlpha(0.2)
                    Icon { anchors.centerIn: parent; name: "shield"; size: 20; color: Theme.white }
                }
                AppText {
                    text: "OstrEL"
                    verbatim: true
                    color: Theme.white
                    role: TextScale.TitleSmall
                }
            }
            Item { Layout.fillHeight: true }
            AppText {
                heading: true
                Layout.fillWidth: true
                text: qsTr("Welcome Back!")
                color: Theme.white
                role: TextScale.HeadlineLarge
                elide: Text.ElideRight
            }
            AppText {
                Layout.fillWidth: true
                objectName: "welcomeSubtitle"
                text: qsTr("Your device is protected")
                color: Theme.whiteAlpha(0.9)
                role: TextScale.BodyLarge
                elide: Text.ElideRight
            }
        }

        ScrollView {
            id: scroller
            anchors.fill: parent
            contentWidth: availableWidth

            ColumnLayout {
                width: scroller.availableWidth
                spacing: 0

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.maximumWidth: 880
                    Layout.alignment: Qt.AlignHCenter
                    Layout.margins: Spacing.xxlarge
                    spacing: Spacing.large

                    AppText {
                        heading: true
                        text: qsTr("Quick Actions")
                        color: Theme.onSurface
                        role: TextScale.Subtitle
                        font.weight: Font.Bold
                    }

                    FeatureCard {
                        objectName: "runScanCard"
                        Layout.fillWidth: true
                        iconName: "shield_moon"
                        title: qsTr("Run a Scan")
                        subtitle: qsTr("Launch quick, full, or USB scans to detect suspicious activity.")
                        gradientColors: [Theme.brandEmerald, Theme.brandGreen]
                        onTap: page.open(Routes.scan)
                    }
                    FeatureCard {
                        objectName: "securityCenterCard"
                        Layout.fillWidth: true
                        iconName: "security"
                        title: qsTr("Security Center")
                        subtitle: qsTr("Manage account protection, sessions, and privacy settings.")
                        gradientColors: [Theme.brandGreen, Theme.brandTeal]
                        onTap: page.open(Routes.securityCenter)
                    }
                    FeatureCard {
                        objectName: "networkStatusCard"
                        Layout.fillWidth: true
                        iconName: "wifi_tethering"
                        title: qsTr("Network Status")
                        subtitle: qsTr("Inspect connection, run speed tests, and scan WiFi networks.")
                        gradientColors: [Theme.brandTeal, Theme.teal600]
                        onTap: page.open(Routes.networkStatus)
                    }
                    FeatureCard {
                        objectName: "devicePerformanceCard"
                        Layout.fillWidth: true
                        iconName: "speed"
                        title: qsTr("Device Performance")
                        subtitle: qsTr("Monitor CPU, memory, storage, battery, and network usage.")
                        gradientColors: [Theme.teal600, Theme.cyan600]
                        onTap: page.open(Routes.devicePerformance)
                    }

                    Rectangle {
                        objectName: "protectionStatus"
                        Layout.fillWidth: true
                        Layout.topMargin: Spacing.small
                        implicitHeight: statusRow.implicitHeight + 32
                        radius: Radius.card
                        color: Theme.withAlpha(Theme.brandEmerald, 0.1)
                        border.color: Theme.withAlpha(Theme.brandEmerald, 0.3)
                        border.width: 1

                        RowLayout {
                            id: statusRow
                            anchors.fill: parent
                            anchors.margins: Spacing.large
                            spacing: Spacing.medium
                            Icon { name: "check_circle"; size: 28; color: Theme.brandEmerald }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: Spacing.tiny
                                AppText {
                                    heading: true
                                    Layout.fillWidth: true
                                    text: qsTr("Protection Active")
                                    color: Theme.brandEmerald
                                    role: TextScale.BodyLarge
                                    font.weight: Font.Bold
                                    wrapMode: Text.Wrap
                                }
                                AppText {
                                    Layout.fillWidth: true
                                    text: qsTr("All security features are enabled")
                                    color: Theme.emeraldText
                                    role: TextScale.BodySmall
                                    wrapMode: Text.Wrap
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
