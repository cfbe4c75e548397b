import QtQuick
import QtQuick.Layouts
import Ostrel

// "Account Security": the password, the second factors, recovery and login alerts.
SectionCard {
    id: section
    required property SecurityCenterPageState pageState

    signal changePasswordRequested()

    objectName: "accountSecuritySection"
    title: "Account Security"
    subtitle: "Keep accounts protected and recoverable."
    iconName: "shield"

    SecurityTile {
        objectName: "changePasswordTile"
        iconName: "lock_reset"
        title: "Change password"
        subtitle: "Update regularly and use unique passphrases with numbers, symbols, and mixed case."
        trailing: PillButton {
            objectName: "changePasswordButton"
            text: "Update"
            Accessible.description: "Change password"
            onActivated: section.changePasswordRequested()
        }
        Flow {
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: ["12+ characters", "Numbers & symbols", "Unique per account", "Password manager ready"]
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
        title: "Two-factor authentication"
        subtitle: "Enable at least two methods to keep access resilient."
        Flow {
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: section.pageState.twoFactorMethods
                FilterChip {
                    required property int index
                    required property string name
                    required property bool isOn
                    objectName: "twoFactorChip" + index
                    text: name
                    selected: isOn
                    onToggled: (on) => section.pageState.setTwoFactorMethod(name, on)
                }
            }
        }
        AppText {
            Layout.fillWidth: true
            Layout.topMargin: 8
            text: "Authenticator apps provide the strongest second factor. Keep backup codes offline for emergencies."
            wrapMode: Text.Wrap
            font.pixelSize: 12
            color: Theme.onSurfaceVariant
        }
    }

    SecurityTile {
        objectName: "recoveryOptionsTile"
        iconName: "settings_backup_restore"
        title: "Recovery options"
        subtitle: "Verify details so you can regain access quickly if locked out."
        Checklist {
            Layout.fillWidth: true
            items: ["Confirm a dedicated recovery email that only you can access.",
                    "Add a recovery phone capable of receiving SMS in your region.",
                    "Review security questions and avoid public answers."]
        }
    }

    SwitchTile {
        objectName: "loginAlertsTile"
        switchName: "loginAlertsSwitch"
        iconName: "notifications_active"
        title: "Login alerts"
        subtitle: "Notify on new device sign-ins and suspicious attempts."
        isOn: section.pageState.loginAlerts
        onSwitched: (on) => section.pageState.setSwitch(SecurityCenterPageState.LoginAlerts, on)
    }
}
