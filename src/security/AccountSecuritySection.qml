import QtQuick
import QtQuick.Layouts
import Ostrel

// "Account Security": the password, the second factors, recovery and login alerts.
SectionCard {
    id: section
    required property SecurityCenterPageState pageState

    signal changePasswordRequested()

    objectName: "accountSecuritySection"
    title: qsTr("Account Security")
    subtitle: qsTr("Keep accounts protected and recoverable.")
    iconName: "shield"

    SecurityTile {
        objectName: "changePasswordTile"
        iconName: "lock_reset"
        title: qsTr("Change password")
        subtitle: qsTr("Update regularly and use unique passphrases with numbers, symbols, and mixed case.")
        trailing: PillButton {
            objectName: "changePasswordButton"
            text: qsTr("Update")
            Accessible.description: qsTr("Change password")
            onActivated: section.changePasswordRequested()
        }
        Flow {
            Layout.fillWidth: true
            spacing: Spacing.small
            Repeater {
                model: [qsTr("12+ characters"), qsTr("Numbers & symbols"), qsTr("Unique per account"), qsTr("Password manager ready")]
                GuidanceChip {
                    required property string modelData
                    label: modelData
                }
            }
        }
    }

    SecurityTile {
        objectName: "twoFactorTile"
        iconName: "verified_user"
        title: qsTr("Two-factor authentication")
        subtitle: qsTr("Enable at least two methods to keep access resilient.")
        Flow {
            Layout.fillWidth: true
            spacing: Spacing.small
            Repeater {
                model: section.pageState.twoFactorMethods
                FilterChip {
                    required property int index
                    required property string name
                    required property bool isOn
                    objectName: "twoFactorChip" + index
                    text: qsTranslate("ostrel::security", name)
                    selected: isOn
                    onToggled: (on) => section.pageState.setTwoFactorMethod(name, on)
                }
            }
        }
        AppText {
            Layout.fillWidth: true
            Layout.topMargin: Spacing.small
            text: qsTr("Authenticator apps provide the strongest second factor. Keep backup codes offline for emergencies.")
            wrapMode: Text.Wrap
            role: TextScale.Caption
            color: Theme.onSurfaceVariant
        }
    }

    SecurityTile {
        objectName: "recoveryOptionsTile"
        iconName: "settings_backup_restore"
        title: qsTr("Recovery options")
        subtitle: qsTr("Verify details so you can regain access quickly if locked out.")
        Checklist {
            Layout.fillWidth: true
            items: [qsTr("Confirm a dedicated recovery email that only you can access."),
                    qsTr("Add a recovery phone capable of receiving SMS in your region."),
                    qsTr("Review security questions and avoid public answers.")]
        }
    }

    SecurityTile {
        objectName: "loginAlertsTile"
        switchName: "loginAlertsSwitch"
        hasSwitch: true
        iconName: "notifications_active"
        title: qsTr("Login alerts")
        subtitle: qsTr("Notify on new device sign-ins and suspicious attempts.")
        isOn: section.pageState.loginAlerts
        onSwitched: (on) => section.pageState.setSwitch(SecurityCenterPageState.LoginAlerts, on)
    }
}
