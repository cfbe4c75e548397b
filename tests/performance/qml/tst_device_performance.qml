import QtQuick
import QtQuick.Controls
import QtTest
import Ostrel
import OstrelTesting
import "../../support/qml"

Item {
    id: root
    width: 420
    height: 900

    StackView {
        id: stack
        anchors.fill: parent
    }

    SignalSpy {
        id: sampledSpy
        signalName: "sampled"
    }

    TestCase {
        id: test
        name: "DevicePerformanceScreen"
        when: windowShown

        KeyboardDriver { id: keys; test: test; window: root.Window.window }

        // The app clock moves only by sample() (and Refresh samples too), so
        // no sample lands between an action and the check that follows it.
        // The screen reads the fixture machine (see performance_testing.h)
        // unless a test asks for the simulation.
        function init() {
            PerformanceTesting.stallStorage(false)
            PerformanceTesting.useSimulation(false)
            verify(PerformanceTesting.reset())
            AppClock.manual = true
            AppTheme.setThemeMode(AppTheme.Light)
            stack.clear(StackView.Immediate)
            sampledSpy.clear()
        }

        function cleanup() {
            PerformanceTesting.stallStorage(false)
            AppClock.manual = false
        }

        // One sampling interval of the app clock: one sample of every open screen.
        function sample() {
            AppClock.advance(500)
        }

        function openFromHome(): Item {
            stack.push(Routes.home, {}, StackView.Immediate)
            const card = findChild(stack.currentItem, "devicePerformanceCard")
            verify(card)
            mouseClick(card)
            tryVerify(() => stack.currentItem.objectName === "devicePerformancePage" && !stack.busy, 3000)
            return stack.currentItem
        }

        function openAlone(): Item {
            stack.push(Routes.devicePerformance, {}, StackView.Immediate)
            return stack.currentItem
        }

        // Every item under `parent` named `name`, in the order they were made.
        function allNamed(parent: Item, name: string): var {
            const found = []
            const walk = item => {
                if (item.objectName === name)
                    found.push(item)
                for (let i = 0; i < item.children.length; ++i)
                    walk(item.children[i])
            }
            walk(parent)
            return found
        }

        function textOf(parent: Item, name: string): string {
            const item = findChild(parent, name)
            verify(item, name)
            return item.text
        }

        function test_opensFromHomeAndFollowsEachSample() {
            const page = openFromHome()
            const perf = page.performanceState
            verify(perf.sampling)
            verify(findChild(page, "backButton").visible)
            compare(perf.memoryUsed, 10.0)
            compare(perf.cpuHistory.length, 60)
            tryCompare(findChild(page, "performanceContent"), "opacity", 1, 2000)

            sampledSpy.target = perf
            sample()
            compare(sampledSpy.count, 1)
            const cpuCard = findChild(page, "cpuCard")
            const memoryCard = findChild(page, "memoryCard")
            compare(textOf(cpuCard, "cardValue"), PerformanceFormat.cpuLoad(perf.cpuUsage))
            compare(textOf(memoryCard, "cardValue"), PerformanceFormat.memoryUsed(perf.memoryUsed))
            compare(textOf(findChild(page, "cpuGauge"), "gaugePercent"), PerformanceFormat.gaugePercent(perf.cpuUsage, 100))
            compare(textOf(findChild(page, "networkCard"), "downloadSpeed"), PerformanceFormat.rate(perf.networkSpeed))
            // Storage is asked in the background: its answer comes a moment later.
            tryVerify(() => textOf(findChild(page, "storageCard"), "storageUsed") === "Used: 40.0 GB", 2000)
            compare(textOf(findChild(page, "storageCard"), "storageTotal"), "Total: 100 GB")
            // The charts draw the current histories, newest last.
            const graph = findChild(cpuCard, "graphPainter")
            compare(graph.data.length, 60)
            compare(graph.data[59], perf.cpuUsage)
            verify(graph.data[58] > 0)
            const history = findChild(page, "multiLinePainter")
            compare(history.dataSets.length, 2)
            compare(history.dataSets[1][59], perf.memoryUsage)
            // The bar slides to the new share.
            const track = findChild(cpuCard, "progressTrack")
            const fill = findChild(cpuCard, "progressFill")
            tryVerify(() => fill.width === Math.round(track.width * perf.cpuUsage / 100), 1000)

            // Closing the screen ends its sampling.
            mouseClick(findChild(page, "backButton"))
            tryVerify(() => stack.currentItem.objectName === "homePage" && !stack.busy, 3000)
            sample()
            compare(sampledSpy.count, 1)
        }

        // Without the manual clock, the screen samples on its own every 500 ms.
        function test_samplesOnItsOwnTimer() {
            AppClock.manual = false
            const perf = openAlone().performanceState
            verify(perf.sampling)
            sampledSpy.target = perf
            sampledSpy.wait(2000)
            compare(perf.cpuHistory.length, 60)
            verify(perf.cpuHistory[58] > 0)
        }

        function test_refreshAddsOneSampleAndChargingSwitches() {
            const page = openAlone()
            verify(!findChild(page, "backButton").visible)
            const perf = page.performanceState
            const battery = findChild(page, "batteryCard")
            compare(textOf(battery, "cardSubtitle"), "Discharging")
            compare(findChild(battery, "cardIcon").name, "battery_std")
            compare(textOf(battery, "timeRemaining"), "3h 00m")
            const level = textOf(battery, "batteryLevel")

            sampledSpy.target = perf
            // The charger is plugged in; the next sample reads it.
            verify(PerformanceTesting.setBattery("charging"))
            compare(textOf(battery, "cardSubtitle"), "Discharging")
            const refresh = findChild(page, "refreshButton")
            compare(refresh.Accessible.name, "Refresh")
            mouseClick(refresh)
            // The click samples at once.
            compare(sampledSpy.count, 1)
            verify(perf.isCharging)
            compare(textOf(battery, "cardSubtitle"), "Charging")
            verify(Qt.colorEqual(findChild(battery, "cardSubtitle").color, Theme.brandEmerald))
            compare(findChild(battery, "cardIcon").name, "battery_charging_full")
            compare(textOf(battery, "timeRemaining"), "1h 30m to full")
            compare(textOf(battery, "batteryLevel"), level)
        }

        function test_levelColours_data() {
            return [
                { tag: "usage 49.9", level: PerformanceFormat.usageLevel(49.9), colour: Theme.brandEmerald },
                { tag: "usage 50", level: PerformanceFormat.usageLevel(50), colour: Theme.orange500 },
                { tag: "usage 75", level: PerformanceFormat.usageLevel(75), colour: Theme.red500 },
                { tag: "battery 50.1", level: PerformanceFormat.batteryLevel(50.1), colour: Theme.brandEmerald },
                { tag: "battery 50", level: PerformanceFormat.batteryLevel(50), colour: Theme.orange500 },
                { tag: "battery 20", level: PerformanceFormat.batteryLevel(20), colour: Theme.red500 }
            ]
        }

        function test_levelColours(data) {
            verify(Qt.colorEqual(Theme.levelColors[data.level], data.colour))
        }

        // Card texts follow the theme: readable on the dark panel.
        function test_textsFollowTheTheme() {
            const page = openAlone()
            const title = findChild(findChild(page, "cpuCard"), "cardTitle")
            AppTheme.setThemeMode(AppTheme.Dark)
            tryVerify(() => Qt.colorEqual(title.color, AppTheme.darkScheme.onSurface), 2000)
            AppTheme.setThemeMode(AppTheme.Light)
            tryVerify(() => Qt.colorEqual(title.color, AppTheme.lightScheme.onSurface), 2000)
        }

        function test_keyboardOnly() {
            const page = openFromHome()
            compare(keys.tabs(2, false), ["backButton", "refreshButton"])
            sampledSpy.target = page.performanceState
            sampledSpy.clear()
            keyClick(Qt.Key_Return)
            // Enter samples at once.
            compare(sampledSpy.count, 1)
            compare(keys.tabs(1, true), ["backButton"])
            keyClick(Qt.Key_Space)
            tryVerify(() => stack.currentItem.objectName === "homePage" && !stack.busy, 3000)
        }

        // The fixture machine's own figures and texts on every card.
        function test_showsTheDevicesFigures() {
            const page = openAlone()
            const perf = page.performanceState
            const cpuCard = findChild(page, "cpuCard")
            compare(textOf(cpuCard, "cardSubtitle"), "AMD EPYC 7B13")
            compare(textOf(cpuCard, "cardValue"), "40.0%")
            const details = allNamed(cpuCard, "detailValue").map(item => item.text)
            compare(details, ["2", "2.00 GHz", "3"])
            const memoryCard = findChild(page, "memoryCard")
            compare(textOf(memoryCard, "cardSubtitle"), "16 GB Total")
            compare(allNamed(memoryCard, "detailValue").map(item => item.text), ["10.0 GB (63%)", "6.0 GB", "2.0 GB"])

            // Storage: used and free only, the bar split as the figures are.
            const storage = findChild(page, "storageCard")
            tryVerify(() => allNamed(storage, "storageLegendText").length === 2, 2000)
            compare(allNamed(storage, "storageLegendText").map(item => item.text), ["Used (40 GB)", "Free (60 GB)"])

            // Network: since boot on the first sample (1 GB in 1000 s), then
            // nothing moves on the fixture's counters; the chart scales to it.
            const network = findChild(page, "networkCard")
            compare(textOf(network, "downloadSpeed"), "8 Mbps")
            compare(textOf(network, "uploadSpeed"), "2 Mbps")
            compare(textOf(network, "received"), "1.0 GB")
            compare(textOf(network, "sent"), "250 MB")
            compare(textOf(network, "latency"), "--")
            compare(findChild(network, "graphPainter").maxValue, 10)
            sample()
            compare(textOf(network, "downloadSpeed"), "0 Kbps")
            compare(findChild(network, "graphPainter").maxValue, 10)

            const battery = findChild(page, "batteryCard")
            compare(textOf(battery, "batteryLevel"), "67%")
            compare(textOf(battery, "cardSubtitle"), "Discharging")
            compare(textOf(battery, "timeRemaining"), "3h 00m")
            compare(textOf(battery, "batteryHealth"), "90%")
            compare(textOf(battery, "batteryTemperature"), "32°C")
        }

        // A figure the device does not give follows the simulation, and the
        // screen says which.
        function test_simulatedFigureIsSaid() {
            const page = openAlone()
            verify(!findChild(page, "simulatedNote").visible)
            verify(PerformanceTesting.removeFile("proc/meminfo"))
            sample()
            verify(findChild(page, "simulatedNote").visible)
            compare(textOf(page, "simulatedNoteText"), "Simulated, as this device does not report them: Memory")
            compare(textOf(findChild(page, "memoryCard"), "cardSubtitle"), "8 GB Total")
            verify(PerformanceTesting.reset())
            sample()
            verify(!findChild(page, "simulatedNote").visible)
            compare(textOf(findChild(page, "memoryCard"), "cardSubtitle"), "16 GB Total")
        }

        // Without a battery the gauge and the card say so, grey and empty.
        function test_noBattery() {
            verify(PerformanceTesting.setBattery("none"))
            const page = openAlone()
            const gauge = findChild(page, "batteryGauge")
            compare(textOf(gauge, "gaugeLabel"), "No battery")
            compare(textOf(gauge, "gaugePercent"), "--")
            compare(findChild(gauge, "gaugePainter").progress, 0)
            verify(Qt.colorEqual(findChild(gauge, "gaugePainter").color, Theme.grey500))
            const battery = findChild(page, "batteryCard")
            compare(textOf(battery, "cardSubtitle"), "No battery")
            compare(textOf(battery, "batteryLevel"), "--")
            compare(findChild(battery, "batteryFill").width, 0)
            compare(findChild(battery, "batteryBar").Accessible.name, "No battery")
            for (const name of ["timeRemaining", "batteryHealth", "batteryTemperature"])
                compare(textOf(battery, name), "--", name)
        }

        // A home folder whose file system does not answer (a hung network
        // mount): the screen goes on sampling and drawing, storage shows "--"
        // once the question is past its time limit (real time: the file
        // system's), and the figures come back with the answer.
        function test_storageThatDoesNotAnswer() {
            const page = openAlone()
            const perf = page.performanceState
            const storage = findChild(page, "storageCard")
            tryVerify(() => textOf(storage, "storageTotal") === "Total: 100 GB", 2000)
            PerformanceTesting.stallStorage(true)
            sample() // asks the question that stalls; the last answer stands meanwhile
            compare(textOf(storage, "storageTotal"), "Total: 100 GB")
            wait(2200)
            sampledSpy.target = perf
            sampledSpy.clear()
            const newest = perf.cpuHistory[59]
            sample()
            compare(sampledSpy.count, 1)
            compare(perf.cpuHistory[58], newest) // the charts moved on
            compare(textOf(storage, "storageUsed"), "Used: --")
            compare(textOf(storage, "storageTotal"), "Total: --")
            compare(allNamed(storage, "storageLegendText").length, 0)
            verify(!findChild(page, "simulatedNote").visible)
            verify(waitForRendering(page, 2000))
            sample()
            compare(sampledSpy.count, 2)
            PerformanceTesting.stallStorage(false)
            tryVerify(() => textOf(storage, "storageTotal") === "Total: 100 GB", 2000)
            compare(textOf(storage, "storageUsed"), "Used: 40.0 GB")
        }

        // Under the simulation (--demo) the screen shows the simulated machine.
        function test_simulation() {
            PerformanceTesting.useSimulation(true)
            const page = openAlone()
            const perf = page.performanceState
            compare(perf.memoryUsed, 2.0)
            compare(textOf(findChild(page, "cpuCard"), "cardSubtitle"), "ARM Processor")
            compare(allNamed(findChild(page, "cpuCard"), "detailValue")[0].text, "8")
            compare(textOf(findChild(page, "storageCard"), "storageTotal"), "Total: 128 GB")
            compare(allNamed(findChild(page, "storageCard"), "storageLegendText").length, 5)
            compare(textOf(findChild(page, "networkCard"), "uploadSpeed"), PerformanceFormat.rate(perf.networkSpeed * 0.3))
            compare(findChild(findChild(page, "networkCard"), "graphPainter").maxValue, 200)
            compare(textOf(findChild(page, "networkCard"), "latency"), "24 ms")

            // Targets stay, the battery does not move, the charging state flips
            // (the samples of the opening may have flipped it already: 2 % each).
            const battery = findChild(page, "batteryCard")
            const wasCharging = perf.isCharging
            compare(textOf(battery, "timeRemaining"), wasCharging ? "45 min to full" : "4h 32m")
            perf.queueDraws([0.9, 0.9, 0.9, 0.5, 0.5, 0.5, 0.5, wasCharging ? 0.5 : 0.0])
            perf.loadPerformanceData()
            verify(perf.isCharging)
            compare(textOf(battery, "cardSubtitle"), "Charging")
            compare(textOf(battery, "timeRemaining"), "45 min to full")
        }
    }
}
