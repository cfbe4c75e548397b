/*
 * Forwards each call to the free function of the same name in ostrel::threats and keeps no state.
 * The threats:: prefix is needed: inside a member, the bare name would find the member itself
 * first.
 */
#include "threats/threat_rules.h"

#include "threats/threat_format.h"

namespace ostrel::threats {

QString ThreatRules::formattedFileSize(qint64 bytes) const
{
    return threats::formattedFileSize(bytes);
}

QString ThreatRules::threatIcon(const QString &threatType) const
{
    return threats::threatIcon(threatType);
}

levels::Level ThreatRules::severityLevel(const scanning::ThreatInfo &threat) const
{
    return threats::severityLevel(threat.severity.level());
}

QString ThreatRules::detectionTime(const scanning::ScanDateTime &when) const
{
    return threats::detectionTime(when);
}

QString ThreatRules::simulatedDetectionLine() const
{
    return threats::simulatedDetectionLine();
}

} // namespace ostrel::threats
