#include "threats/threat_details_page_state.h"

#include <QVariantMap>

#include "platform/clipboard.h"
#include "threats/threat_format.h"
#include "ui/snack_bar.h"

namespace ostrel::threats {

namespace {

// The screen's own messages are successes on the primary colour, the sheet's
// on the brand's green.
void showOnPrimary(const Services &services, const QString &text)
{
    services.snackBar->show({text, SnackBar::Success});
}

void showOnEmerald(const Services &services, const QString &text)
{
    services.snackBar->show({text, SnackBar::BrandSuccess});
}

} // namespace

ThreatDetailsPageState::ThreatDetailsPageState(QObject *parent) : QObject(parent) {}

void ThreatDetailsPageState::setScanResult(const scanning::ScanResult &result)
{
    if (result == m_result)
        return;
    m_result = result;
    emit scanResultChanged();
}

QString ThreatDetailsPageState::title() const
{
    return threatsDetectedTitle(threatCount());
}

QString ThreatDetailsPageState::subtitle() const
{
    // One pass: a '%2' in the stored type stays as it is.
    return tr("%1 \u2022 %2 files scanned").arg(m_result.type, QString::number(m_result.scannedFiles));
}

QVariantList ThreatDetailsPageState::severitySummary() const
{
    QVariantList chips;
    for (const Severity severity : summarySeverities()) {
        const auto count = std::count_if(m_result.detectedThreats.cbegin(), m_result.detectedThreats.cend(),
                                         [&](const scanning::ThreatInfo &t) {
                                             return t.severity.level() == severity && t.severity.isExactName();
                                         });
        if (count > 0)
            chips.append(QVariantMap{
                {QStringLiteral("label"),
                 tr("%1: %2").arg(scanning::ThreatSeverity::nameOf(severity), QString::number(count))},
                {QStringLiteral("level"), int(summaryDotLevel(severity))}});
    }
    return chips;
}

scanning::ThreatInfo ThreatDetailsPageState::threatAt(int index) const
{
    return m_result.threatAt(index);
}

QString ThreatDetailsPageState::reportText() const
{
    return threatReport(m_result.type, m_result.dateTime, m_result.scannedFiles, m_result.detectedThreats,
                        m_result.simulated);
}

void ThreatDetailsPageState::shareReport() const
{
    m_services->clipboard->setText(reportText());
    showOnPrimary(*m_services, tr("Report copied to clipboard"));
}

void ThreatDetailsPageState::acknowledgeDeleteAll() const
{
    showOnPrimary(*m_services, tr("%1 threat(s) deleted successfully").arg(threatCount()));
}

void ThreatDetailsPageState::acknowledgeQuarantineAll() const
{
    showOnPrimary(*m_services, tr("%1 threat(s) quarantined successfully").arg(threatCount()));
}

void ThreatDetailsPageState::openFileLocation(const scanning::ThreatInfo &threat) const
{
    // A bare file name has no folder; its path is then the best pointer to it.
    QString folder = folderOfPath(threat.filePath);
    if (folder.isEmpty())
        folder = threat.filePath;
    m_services->clipboard->setText(folder);
    showOnEmerald(*m_services, tr("Path copied: ") + folder);
}

void ThreatDetailsPageState::acknowledgeQuarantine() const
{
    showOnEmerald(*m_services, tr("File quarantined successfully"));
}

void ThreatDetailsPageState::acknowledgeDelete() const
{
    showOnEmerald(*m_services, tr("File deleted successfully"));
}

} // namespace ostrel::threats
