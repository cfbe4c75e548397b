import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel

// Device performance: live figures of this device (or simulated ones, see the
// state) sampled twice a second by the page's state, shown as three ring gauges, a CPU and memory history chart and
// cards for CPU, memory, storage, network and battery. The content fades in
// once when the screen opens; closing the screen ends the sampling with it.
Page {
    id: page
    objectName: "devicePerformancePage"
    background: Rectangle { color: Theme.scaffoldBackground }

    readonly property alias performanceState: perf

    DevicePerformancePageState {
        id: perf
    }

    readonly property color cpuColor: Theme.levelColors[PerformanceFormat.usageLevel(perf.cpuUsage)]
    readonly property color memoryColor: Theme.levelColors[PerformanceFormat.usageLevel(perf.memoryUsage)]
    // Grey without a battery or a level to colour.
    readonly property color batteryColor: perf.hasBattery && !isNaN(perf.batteryLevel)
                                          ? Theme.levelColors[PerformanceFormat.batteryLevel(perf.batteryLevel)]
                                          : Theme.grey500

    BrandScaffold {
        id: scaffold
        anchors.fill: parent
        headerGap: 10

        header: ColumnLayout {
            anchors.fill: parent
            spacing: Spacing.small

            RowLayout {
                Layout.fillWidth: true
                BackButton {
                    id: backButton
                    page: page
                    visible: page.StackView.index > 0
                    implicitWidth: 40
                    implicitHeight: 40
                    background: Rectangle {
                        radius: 20
                        color: Theme.whiteAlpha(backButton.pressed ? 0.28 : backButton.hovered ? 0.18 : 0)
                    }
                    onBack: page.StackView.view.pop()
                }
                Item { Layout.fillWidth: true }
                HeaderIconButton {
                    objectName: "refreshButton"
                    iconName: "refresh"
                    tooltip: qsTr("Refresh")
                    onClicked: perf.loadPerformanceData()
                }
            }

            Item { Layout.fillHeight: true }

            RowLayout {
                Layout.fillWidth: true
                spacing: Spacing.mediumLarge
                Rectangle {
                    Layout.preferredWidth: 48
                    Layout.preferredHeight: 48
                    radius: 14
                    color: Theme.whiteAlpha(0.2)
                    Icon { anchors.centerIn: parent; name: "speed"; size: 28; color: Theme.white }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Spacing.tiny
                    AppText {
                        heading: true
                        Layout.fillWidth: true
                        text: qsTr("Device Performance")
                        color: Theme.white
                        role: TextScale.TitleLarge
                        font.weight: Font.Bold
                        elide: Text.ElideRight
                    }
                    AppText {
                        Layout.fillWidth: true
                        text: qsTr("Real-time system monitoring")
                        color: Theme.whiteAlpha(200 / 255)
                        role: TextScale.BodySmall
                        elide: Text.ElideRight
                    }
                }
            }
        }

        ScrollView {
            id: scroller
            objectName: "performanceContent"
            anchors.fill: parent
            contentWidth: availableWidth
            opacity: perf.fadeProgress

            ColumnLayout {
                width: scroller.availableWidth
                spacing: 0

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.maximumWidth: 880
                    Layout.alignment: Qt.AlignHCenter
                    Layout.leftMargin: Spacing.xlarge
                    Layout.rightMargin: Spacing.xlarge
                    Layout.topMargin: Spacing.xxlarge
                    Layout.bottomMargin: Spacing.xxlarge
                    spacing: Spacing.large

                    // Said plainly when a figure the device would not give
                    // is simulated in its place.
                    RowLayout {
                        objectName: "simulatedNote"
                        visible: perf.simulatedFigures.length > 0
                        Layout.fillWidth: true
                        spacing: Spacing.small
                        Icon { name: "info"; size: 18; color: Theme.outline }
                        AppText {
                            objectName: "simulatedNoteText"
                            Layout.fillWidth: true
                            wrapMode: Text.Wrap
                            color: Theme.outline
                            role: TextScale.Caption
                            text: {
                                const names = {
                                    cpu: qsTr("CPU"), memory: qsTr("Memory"), storage: qsTr("Storage"),
                                    battery: qsTr("Battery"), network: qsTr("Network")
                                }
                                return qsTr("Simulated, as this device does not report them: %1")
                                    .arg(perf.simulatedFigures.map(key => names[key]).join(", "))
                            }
                        }
                    }

                    PerformanceCardFrame {
                        objectName: "systemOverviewCard"
                        Layout.fillWidth: true
                        iconName: "dashboard"
                        title: qsTr("System Overview")

                        // Spread evenly: equal room before, between and after the gauges.
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 0
                            Item { Layout.fillWidth: true }
                            CircularGauge {
                                objectName: "cpuGauge"
                                value: perf.cpuUsage
                                maxValue: 100
                                label: qsTr("CPU")
                                color: page.cpuColor
                            }
                            Item { Layout.fillWidth: true }
                            CircularGauge {
                                objectName: "memoryGauge"
                                value: perf.memoryUsage
                                maxValue: 100
                                label: qsTr("Memory")
                                color: page.memoryColor
                            }
                            Item { Layout.fillWidth: true }
                            CircularGauge {
                                objectName: "batteryGauge"
                                value: perf.batteryLevel
                                maxValue: 100
                                label: perf.hasBattery ? qsTr("Battery") : qsTr("No battery")
                                color: page.batteryColor
                            }
                            Item { Layout.fillWidth: true }
                        }
                    }

                    PerformanceCardFrame {
                        objectName: "historyCard"
                        Layout.fillWidth: true
                        Layout.bottomMargin: Spacing.xxsmall
                        iconName: "show_chart"
                        title: qsTr("Performance History")

                        MultiLineGraph {
                            objectName: "historyGraph"
                            Layout.fillWidth: true
                            chartHeight: 140
                            dataSets: [perf.cpuHistory, perf.memoryHistory]
                            colors: [Theme.brandEmerald, Theme.blue500]
                            labels: [qsTr("CPU"), qsTr("Memory")]
                        }
                    }

                    PerformanceCard {
                        objectName: "cpuCard"
                        Layout.fillWidth: true
                        iconName: "memory"
                        title: qsTr("CPU Usage")
                        subtitle: perf.cpuModel
                        value: PerformanceFormat.cpuLoad(perf.cpuUsage)
                        progress: perf.cpuUsage / 100
                        color: page.cpuColor
                        history: perf.cpuHistory
                        details: [
                            { label: qsTr("Cores"), value: String(perf.cpuCores) },
                            { label: qsTr("Speed"), value: PerformanceFormat.clock(perf.cpuClock) },
                            { label: qsTr("Processes"), value: String(perf.processCount) }
                        ]
                    }

                    PerformanceCard {
                        objectName: "memoryCard"
                        Layout.fillWidth: true
                        iconName: "storage"
                        title: qsTr("Memory")
                        subtitle: PerformanceFormat.memoryTotal(perf.memoryTotal)
                        value: PerformanceFormat.memoryUsed(perf.memoryUsed)
                        progress: perf.memoryUsage / 100
                        color: page.memoryColor
                        history: perf.memoryHistory
                        details: [
                            { label: qsTr("In Use"), value: PerformanceFormat.memoryInUse(perf.memoryUsed, perf.memoryUsage) },
                            { label: qsTr("Available"), value: PerformanceFormat.memoryAvailable(perf.memoryTotal, perf.memoryUsed) },
                            { label: qsTr("Cached"), value: PerformanceFormat.cached(perf.memoryCached) }
                        ]
                    }

                    StorageCard {
                        objectName: "storageCard"
                        Layout.fillWidth: true
                        used: perf.storageUsed
                        total: perf.storageTotal
                        byCategory: perf.storageByCategory
                    }

                    NetworkCard {
                        objectName: "networkCard"
                        Layout.fillWidth: true
                        connectionType: perf.networkType
                        speed: perf.networkSpeed
                        uploadSpeed: perf.uploadSpeed
                        scale: perf.networkScale
                        received: perf.networkReceived
                        sent: perf.networkSent
                        latency: perf.networkLatency
                        history: perf.networkHistory
                    }

                    BatteryCard {
                        objectName: "batteryCard"
                        Layout.fillWidth: true
                        level: perf.batteryLevel
                        isCharging: perf.isCharging
                        hasBattery: perf.hasBattery
                        status: perf.batteryStatus
                        health: perf.batteryHealth
                        temperature: perf.batteryTemperature
                        minutesRemaining: perf.batteryMinutesRemaining
                        levelColor: page.batteryColor
                    }
                }
            }
        }
    }
}
