import QtQuick
import QtQuick.Layouts
import Ostrel

// "Data & Recovery": encryption, backup, export, deletion, incident and
// evidence handling, the audit trail and the emergency contacts.
SectionCard {
    id: section
    required property SecurityCenterPageState pageState

    signal exportRequested()
    signal deletionRequested()
    signal contactsRequested()

    objectName: "dataSection"
    title: qsTr("Data & Recovery")
    subtitle: qsTr("Secure, backup, and manage your data.")
    iconName: "backup"

    // What the check of the home folder's disk found (the sample claim
    // under the demonstration): "Verified" only on an encrypted disk.
    SecurityTile {
        id: encryptionTile
        objectName: "encryptionStatusTile"
        readonly property int status: section.pageState.encryptionStatus
        readonly property bool verified: status === EncryptionStatus.Sample || status === EncryptionStatus.Encrypted
        readonly property color warningColor: Theme.levelColors[Levels.GaugeWarning]
        iconName: "lock"
        title: qsTr("Encryption status")
        subtitle: section.pageState.encryptionSubtitle
        // The chip's word is part of what the tile says.
        Accessible.description: subtitle + ", " + section.pageState.encryptionChip
        trailing: Rectangle {
            objectName: "encryptionChip"
            implicitWidth: chipText.implicitWidth + 24
            implicitHeight: 32
            radius: 8
            color: encryptionTile.verified ? SecurityRules.tintColor(Theme.primary, 0.12)
                 : encryptionTile.status === EncryptionStatus.NotEncrypted ? SecurityRules.tintColor(encryptionTile.warningColor, 0.16)
                 : SecurityRules.tintColor(Theme.outline, 0.12)
            border.width: encryptionTile.status === EncryptionStatus.NotEncrypted ? 1 : 0
            border.color: encryptionTile.warningColor
            AppText {
                id: chipText
                objectName: "encryptionChipText"
                // The tile reads the chip's word with its own.
                Accessible.ignored: true
                anchors.centerIn: parent
                text: section.pageState.encryptionChip
                font.weight: Font.Medium
            }
        }
    }

    SecurityTile {
        objectName: "secureBackupTile"
        switchName: "secureBackupSwitch"
        hasSwitch: true
        iconName: "cloud"
        iconOutlined: false
        title: qsTr("Secure backup & restore")
        subtitle: qsTr("Store encrypted backups; warn if exporting to an unencrypted location.")
        isOn: section.pageState.secureBackup
        onSwitched: (on) => section.pageState.setSwitch(SecurityCenterPageState.SecureBackup, on)
    }

    SecurityTile {
        objectName: "downloadDataTile"
        iconName: "download"
        title: qsTr("Download my data")
        subtitle: qsTr("Export an encrypted archive of your account data.")
        busy: section.pageState.isExporting
        spinnerName: "exportSpinner"
        trailing: PillButton {
            objectName: "exportButton"
            text: qsTr("Export")
            Accessible.description: qsTr("Download my data")
            onActivated: section.exportRequested()
        }
    }

    SecurityTile {
        objectName: "deleteAccountTile"
        iconName: "delete_forever"
        title: qsTr("Delete account")
        subtitle: qsTr("Request permanent deletion of your data in accordance with policy.")
        busy: section.pageState.isDeletingAccount
        spinnerName: "deleteSpinner"
        trailing: PillButton {
            objectName: "deleteAccountButton"
            accent: Theme.error
            outlined: false
            text: qsTr("Request")
            Accessible.description: qsTr("Delete account")
            onActivated: section.deletionRequested()
        }
    }

    SecurityTile {
        objectName: "incidentReportingTile"
        iconName: "report"
        title: qsTr("Incident reporting privacy")
        subtitle: qsTr("Only assigned supervisors can view report details unless escalated.")
        Checklist {
            Layout.fillWidth: true
            items: [qsTr("Reporter identity hidden from general staff."),
                    qsTr("Access is logged and limited by role-based controls.")]
        }
    }

    SecurityTile {
        objectName: "evidenceHandlingTile"
        iconName: "photo_library"
        title: qsTr("Evidence handling")
        subtitle: qsTr("Manage media retention and access control for photos and video.")
        Checklist {
            Layout.fillWidth: true
            items: [qsTr("Evidence retained for 90 days by default before secure purge."),
                    qsTr("Only investigators with elevated clearance can download originals.")]
        }
    }

    SecurityTile {
        objectName: "auditTrailTile"
        iconName: "receipt"
        title: qsTr("Audit trail")
        subtitle: qsTr("Track who viewed or modified each incident record.")
        AppText {
            Layout.fillWidth: true
            text: qsTr("Every view, edit, and export is time-stamped and attributed to a verified operator.")
            wrapMode: Text.Wrap
            role: TextScale.Caption
            color: Theme.onSurfaceVariant
        }
    }

    SecurityTile {
        objectName: "emergencyContactsTile"
        iconName: "sos"
        title: qsTr("Emergency contacts / SOS")
        subtitle: qsTr("Configure direct lines, escalation paths, and panic alerts.")
        gap: 12
        trailing: PillButton {
            objectName: "manageContactsButton"
            text: qsTr("Manage")
            Accessible.description: qsTr("Emergency contacts")
            onActivated: section.contactsRequested()
        }

        Repeater {
            model: section.pageState.emergencyContacts
            RowLayout {
                id: contactRow
                required property int index
                required property string name
                required property string phone
                objectName: "contactRow" + index
                Layout.fillWidth: true
                Layout.bottomMargin: Spacing.small
                spacing: Spacing.medium
                Icon { name: "phone"; size: 18; color: Theme.onSurfaceVariant }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    AppText {
                        Layout.fillWidth: true
                        text: contactRow.name
                        verbatim: true
                        elide: Text.ElideRight
                    }
                    AppText {
                        Layout.fillWidth: true
                        text: contactRow.phone
                        elide: Text.ElideRight
                        role: TextScale.Caption
                        color: Theme.onSurfaceVariant
                    }
                }
                ContactIconButton {
                    objectName: "callButton"
                    iconName: "call"
                    label: qsTr("Call")
                    contactName: contactRow.name
                    onClicked: section.pageState.callContact(contactRow.name)
                }
            }
        }
    }
}
