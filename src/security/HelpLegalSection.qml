import QtQuick
import QtQuick.Layouts
import Ostrel

// "Help / Legal": tips, reporting an issue, the policies and the version.
SectionCard {
    id: section

    signal tipsRequested()
    signal reportIssueRequested()
    signal infoRequested(string title, string message)

    objectName: "helpSection"
    title: qsTr("Help / Legal")
    subtitle: qsTr("Guidance, concerns, and policies.")
    iconName: "help_outline"
    iconOutlined: false

    SecurityTile {
        objectName: "securityTipsTile"
        iconName: "lightbulb"
        title: qsTr("Security tips")
        subtitle: qsTr("Short, practical guidance for daily operations.")
        trailing: PillButton {
            objectName: "viewTipsButton"
            text: qsTr("View")
            Accessible.description: qsTr("Security tips")
            onActivated: section.tipsRequested()
        }
    }

    SecurityTile {
        objectName: "reportIssueTile"
        iconName: "bug_report"
        title: qsTr("Report a security issue")
        subtitle: qsTr("Contact the security team with vulnerabilities or concerns.")
        trailing: PillButton {
            objectName: "contactButton"
            text: qsTr("Contact")
            Accessible.description: qsTr("Report a security issue")
            onActivated: section.reportIssueRequested()
        }
    }

    SecurityTile {
        objectName: "policyLinksTile"
        iconName: "article"
        title: qsTr("Privacy Policy & Terms")
        subtitle: qsTr("Review how we protect your data and the responsibilities you accept.")
        Flow {
            Layout.fillWidth: true
            spacing: Spacing.medium
            PillButton {
                objectName: "privacyPolicyButton"
                outlined: false
                text: qsTr("Privacy Policy")
                onActivated: section.infoRequested(qsTr("Privacy Policy"),
                                                   qsTr("Opens the latest privacy policy in your browser."))
            }
            PillButton {
                objectName: "termsButton"
                outlined: false
                text: qsTr("Terms of Service")
                onActivated: section.infoRequested(qsTr("Terms of Service"),
                                                   qsTr("Opens the latest terms of service in your browser."))
            }
        }
    }

    SecurityTile {
        objectName: "versionInfoTile"
        iconName: "info"
        title: qsTr("App version & security baseline")
        subtitle: qsTr("Version 2.4.1 (421) \u00B7 Security baseline updated Dec 18, 2025")
        subtitleSize: TextScale.body
    }
}
