import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Ostrel

// "Change Password": the current password, a new one with its strength meter
// and requirement chips, and its confirmation. "Change Password" checks the
// fields in order and reports the first problem in an error snack bar;
// otherwise the change is simulated for a second and the dialog closes with
// accepted(), on which the screen that opened it tells the user. "Cancel",
// Escape and a tap outside close it with nothing, also during the wait.
//
// Each opening starts empty with every text hidden; the texts and the state
// holding them are dropped when the dialog closes.
AppDialog {
    id: dialog
    title: qsTr("Change Password")
    width: Math.min(parent ? parent.width - 48 : 440, 440)
    topPadding: Spacing.small

    // The state of the open form, handed over by the form while it is loaded.
    property ChangePasswordDialogState dialogState: null
    readonly property bool changing: dialogState !== null && dialogState.isChanging

    function submit(): void {
        if (dialogState && !dialogState.isChanging)
            dialogState.changePassword()
    }

    onAboutToShow: body.active = true
    onAboutToHide: {
        if (dialogState)
            dialogState.abandon()
    }
    onClosed: body.active = false

    contentItem: Loader {
        id: body
        active: false
        focus: true
        onItemChanged: if (!item) dialog.dialogState = null
        sourceComponent: Flickable {
            id: form

            Component.onCompleted: dialog.dialogState = state
            // Typing starts in the first field.
            Connections {
                target: dialog
                function onOpened() { currentField.input.forceActiveFocus() }
            }

            // The column takes the height it needs, up to what the window leaves.
            implicitHeight: Math.min(column.implicitHeight,
                                     dialog.parent ? dialog.parent.height - 220 : column.implicitHeight)
            implicitWidth: column.implicitWidth
            contentHeight: column.implicitHeight
            contentWidth: width
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            ChangePasswordDialogState {
                id: state
                currentPassword: currentField.text
                newPassword: newField.text
                confirmPassword: confirmField.text
                obscureCurrent: !currentField.revealed
                obscureNew: !newField.revealed
                obscureConfirm: !confirmField.revealed
                onSucceeded: dialog.accept()
            }

            ColumnLayout {
                id: column
                width: form.width
                spacing: 0

                PasswordField {
                    id: currentField
                    objectName: "currentPasswordField"
                    Layout.fillWidth: true
                    Layout.topMargin: Spacing.medium
                    placeholderText: qsTr("Current password")
                    focus: true
                    onAccepted: dialog.submit()
                }

                PasswordField {
                    id: newField
                    objectName: "newPasswordField"
                    Layout.fillWidth: true
                    Layout.topMargin: Spacing.large
                    placeholderText: qsTr("New password")
                    onAccepted: dialog.submit()
                }

                RowLayout {
                    objectName: "strengthRow"
                    visible: newField.text.length > 0
                    Layout.fillWidth: true
                    Layout.topMargin: Spacing.small
                    spacing: Spacing.medium

                    LinearProgress {
                        objectName: "strengthMeter"
                        Layout.fillWidth: true
                        implicitHeight: 6
                        radius: 4
                        value: state.passwordStrength
                        barColor: Theme.levelColors[state.strengthLevel]
                        trackColor: Theme.surfaceContainerHighest
                        Accessible.name: qsTr("Password strength")
                        Accessible.description: state.strengthLabel
                    }
                    AppText {
                        objectName: "strengthLabel"
                        text: state.strengthLabel
                        role: TextScale.Caption
                        font.weight: Font.DemiBold
                        color: Theme.levelColors[state.strengthLevel]
                    }
                }

                // 6 between chips, 4 between lines: the flow spaces by 4 and
                // each chip keeps 2 more to its right.
                Flow {
                    objectName: "requirementChips"
                    visible: newField.text.length > 0
                    Layout.fillWidth: true
                    Layout.topMargin: Spacing.small
                    spacing: Spacing.xxsmall

                    Repeater {
                        objectName: "requirementRepeater"
                        model: state.requirements
                        delegate: Item {
                            id: slot
                            // {label, met}
                            required property var modelData
                            required property int index
                            readonly property alias chip: chip
                            width: chip.implicitWidth + 2
                            height: chip.implicitHeight
                            RequirementChip {
                                id: chip
                                objectName: "requirement" + slot.index
                                label: slot.modelData.label
                                met: slot.modelData.met
                            }
                        }
                    }
                }

                PasswordField {
                    id: confirmField
                    objectName: "confirmPasswordField"
                    Layout.fillWidth: true
                    Layout.topMargin: Spacing.large
                    Layout.bottomMargin: Spacing.xxsmall
                    placeholderText: qsTr("Confirm new password")
                    onAccepted: dialog.submit()
                }
            }
        }
    }

    footer: DialogButtonRow {
        Button {
            objectName: "changePasswordCancel"
            text: qsTr("Cancel")
            flat: true
            enabled: !dialog.changing
            Accessible.name: text
            Material.foreground: Theme.primary
            onClicked: dialog.close()
        }
        ActionButton {
            objectName: "changePasswordSubmit"
            text: qsTr("Change Password")
            filled: true
            accent: Theme.primary
            textColor: Theme.onPrimary
            implicitHeight: 40
            enabled: !dialog.changing
            busy: dialog.changing
            onActivated: dialog.submit()
        }
    }
}
