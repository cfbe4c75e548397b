import QtQuick
import QtQuick.Layouts
import Ostrel

// Battery: whether it charges, the level as a percentage and as a filled
// battery bar, coloured by the battery rule, and three figures. Without a
// battery the card says so, with an empty bar and no figures.
PerformanceCardFrame {
    id: card

    required property real level
    required property bool isCharging
    required property bool hasBattery
    required property int status
    required property real health
    required property real temperature
    required property real minutesRemaining
    required property color levelColor

    component BatteryStat: ColumnLayout {
        id: stat
        required property string iconName
        required property string value
        required property string label
        property bool outlined: false
        property string valueName
        spacing: Spacing.xxsmall
        Icon {
            Layout.alignment: Qt.AlignHCenter
            name: stat.iconName
            outlined: stat.outlined
            size: 20
            color: Theme.brandEmerald
        }
        AppText {
            objectName: stat.valueName
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: stat.value
            verbatim: true
            color: Theme.onSurface
            role: TextScale.Caption
            font.weight: Font.Bold
        }
        AppText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: stat.label
            color: Theme.outline
            role: TextScale.Overline
            font.weight: Font.Medium
        }
    }

    iconName: !hasBattery ? "power" : isCharging ? "battery_charging_full" : "battery_std"
    iconGradient: [levelColor, Theme.withAlpha(levelColor, 180 / 255)]
    title: qsTr("Battery")
    subtitle: {
        if (!hasBattery)
            return qsTr("No battery")
        switch (status) {
        case DevicePerformancePageState.Charging: return qsTr("Charging")
        case DevicePerformancePageState.Full: return qsTr("Full")
        case DevicePerformancePageState.NotCharging: return qsTr("Not charging")
        case DevicePerformancePageState.Discharging: return qsTr("Discharging")
        }
        return qsTr("Status unknown")
    }
    subtitleColor: isCharging ? Theme.brandEmerald : Theme.outline

    trailing: AppText {
        objectName: "batteryLevel"
        text: PerformanceFormat.battery(card.level)
        color: card.levelColor
        role: TextScale.HeadlineLarge
    }

    Rectangle {
        id: battery
        objectName: "batteryBar"
        Accessible.role: Accessible.ProgressBar
        Accessible.name: card.hasBattery ? card.title + " " + PerformanceFormat.battery(card.level) : card.subtitle
        Layout.fillWidth: true
        Layout.preferredHeight: 30
        radius: 8
        color: Theme.transparent
        border.width: 2
        border.color: Theme.withAlpha(Theme.outline, 50 / 255)

        Rectangle {
            objectName: "batteryFill"
            x: 3
            y: 3
            height: parent.height - 6
            width: isNaN(card.level) ? 0 : Math.round((parent.width - 6) * Math.max(0, Math.min(1, card.level / 100)))
            radius: 4
            color: card.levelColor
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 0
        BatteryStat {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            iconName: "timer"
            outlined: true
            valueName: "timeRemaining"
            value: PerformanceFormat.timeRemaining(card.minutesRemaining, card.isCharging)
            label: qsTr("Time Remaining")
        }
        BatteryStat {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            iconName: "health_and_safety"
            valueName: "batteryHealth"
            value: PerformanceFormat.health(card.health)
            label: qsTr("Health")
        }
        BatteryStat {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            iconName: "thermostat"
            valueName: "batteryTemperature"
            value: PerformanceFormat.temperature(card.temperature)
            label: qsTr("Temperature")
        }
    }
}
