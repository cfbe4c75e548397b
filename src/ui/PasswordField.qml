import QtQuick
import QtQuick.Controls
import Ostrel

// An outlined text field for a secret, the look of OutlinedTextField, with an
// eye button inside it that shows or hides the text. The text stays hidden
// behind bullets, also for assistive technology (PasswordInput), until the
// user reveals it; it never goes to the clipboard. The label sits inside the
// field while it is empty and unfocused, and on its top edge otherwise.
//
//     PasswordField { objectName: "newPasswordField"; accessibleName: "New password"
//                     placeholderText: "New password" }
//
// The input is "<objectName>Input", the eye button "<objectName>Eye".
Control {
    id: field

    property alias text: input.text
    property string placeholderText
    property string accessibleName: placeholderText
    property bool revealed: false
    // The colour the field sits on: the label on the top edge cuts the outline
    // with it. Dialogs are the usual host.
    property color surfaceColor: Theme.surfaceContainerHigh
    readonly property alias input: input
    readonly property bool floatLabel: input.activeFocus || input.length > 0 || input.preeditText.length > 0

    signal accepted()

    function clear(): void {
        input.clear()
    }

    implicitWidth: 280
    implicitHeight: 56
    leftPadding: Spacing.large
    rightPadding: Spacing.xxsmall
    topPadding: Spacing.xxsmall
    bottomPadding: Spacing.xxsmall
    hoverEnabled: true
    font.pixelSize: TextScale.subtitle

    background: FieldOutline {
        focused: input.activeFocus
        hovered: field.hovered
        active: field.enabled
    }

    contentItem: Item {
        implicitHeight: 48

        PasswordInput {
            id: input
            objectName: field.objectName.length > 0 ? field.objectName + "Input" : ""
            anchors.left: parent.left
            anchors.right: eye.left
            anchors.rightMargin: Spacing.xxsmall
            anchors.verticalCenter: parent.verticalCenter
            height: parent.height
            verticalAlignment: TextInput.AlignVCenter
            clip: true
            focus: true
            activeFocusOnTab: true
            accessibleName: field.accessibleName
            revealed: field.revealed
            font: field.font
            color: field.enabled ? Theme.onSurface : Theme.onSurfaceVariant
            selectionColor: Theme.primary
            selectedTextColor: Theme.onPrimary
            inputMethodHints: Qt.ImhHiddenText | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
            onAccepted: field.accepted()
        }

        FieldLabel {
            width: Math.min(implicitWidth, input.width)
            text: field.placeholderText
            floated: field.floatLabel
            focused: input.activeFocus
            active: field.enabled
            edgeY: -field.topPadding
            middleY: parent.height / 2
            fontSize: field.font.pixelSize
            surfaceColor: field.surfaceColor
        }

        ToolButton {
            id: eye
            objectName: field.objectName.length > 0 ? field.objectName + "Eye" : ""
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 44
            padding: 0
            focusPolicy: Qt.StrongFocus
            Accessible.name: field.revealed ? qsTr("Hide password") : qsTr("Show password")
            ToolTip.visible: hovered
            ToolTip.delay: 600
            ToolTip.text: Accessible.name
            contentItem: Item {
                Icon {
                    anchors.centerIn: parent
                    name: field.revealed ? "visibility_off" : "visibility"
                    size: 22
                    color: Theme.onSurfaceVariant
                }
            }
            onClicked: field.revealed = !field.revealed
        }
    }
}
