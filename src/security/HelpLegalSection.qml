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
    title: "Help / Legal"
    subtitle: "Guidance, concerns, and policies."
    iconName: "help_outline"
    iconOutlined: false

    SecurityTile {
        objectName: "securityTipsTile"
        iconName: "lightbulb"
        title: "Security tips"
        subtitle: "Short, practical guidance for daily operations."
        trailing: PillButton {
            objectName: "viewTipsButton"
            text: "View"
            Accessible.description: "Security tips"
            onActivated: section.tipsRequested()
        }
    }

    SecurityTile {
        objectName: "reportIssueTile"
        iconName: "bug_report"
        title: "Report a security issue"
        subtitle: "Contact the security team with vulnerabilities or concerns."
        trailing: PillButton {
            objectName: "contactButton"
            text: "Contact"
            Accessible.description: "Report a security issue"
            onActivated: section.reportIssueRequested()
        }
    }

    SecurityTile {
        objectName: "policyLinksTile"
        iconName: "article"
        title: "Privacy Policy & Terms"
        subtitle: "Review how we protect your data and the responsibilities you accept."
        Flow {
            Layout.fillWidth: true
            spacing: 12
            PillButton {
                objectName: "privacyPolicyButton"
                outlined: false
                text: "Privacy Policy"
                onActivated: section.infoRequested("Privacy Policy",
                                                   "Opens the latest privacy policy in your browser.")
            }
            PillButton {
                objectName: "termsButton"
                outlined: false
                text: "Terms of Service"
                onActivated: section.infoRequested("Terms of Service",
                                                   "Opens the latest terms of service in your browser.")
            }
        }
    }

    SecurityTile {
        objectName: "versionInfoTile"
        iconName: "info"
        title: "App version & security baseline"
        subtitle: "Version 2.4.1 (421) \u00B7 Security baseline updated Dec 18, 2025"
        subtitleSize: 14
    }
}
