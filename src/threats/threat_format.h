#pragma once

#include <QList>
#include <QString>

#include "scanning/scan_records.h"
#include "style/levels.h"

namespace ostrel::threats {

// Display rules of the threat review screens: pure functions of a threat's
// fields.

// "512 B", "1.3 KB", "5120.0 MB": below 1024 bytes the count, then KiB or MiB
// with one decimal, an exact half rounded up. There is no unit above MB.
QString formattedFileSize(qint64 bytes);

// The Material icon name for a threat kind, any letter case; "error" for an
// unknown kind.
QString threatIcon(const QString &threatType);

using Severity = scanning::ThreatSeverity::Level;

// The level a severity is drawn at on cards and sheets; an unknown severity
// has its own (grey).
levels::Level severityLevel(Severity severity);

// The severities the summary counts, in its order. It counts a threat only
// where its severity is written exactly as the level's name: a "critical"
// threat gets the red card but no chip.
const QList<Severity> &summarySeverities();
// The level of a summary chip's dot: as on the cards, but a low severity in the
// brand's teal, which shows on the brand band.
levels::Level summaryDotLevel(Severity severity);

// "1 Threat Detected", "3 Threats Detected".
QString threatsDetectedTitle(qsizetype count);

// The folder of a file path: everything before its last separator ('\' or
// '/'). "C:\file.exe" gives "C:", "/file.exe" gives "/", and a bare name has
// no folder (an empty text).
QString folderOfPath(const QString &path);

// The report's time: local, "2025-03-07 09:05:03.041", with three more digits
// when the microseconds are not zero.
QString reportTime(const scanning::ScanDateTime &when);

// The detail sheet's time: local, "2024-03-05 09:07" (seconds dropped).
QString detectionTime(const scanning::ScanDateTime &when);

// The mark of a verdict that the simulation drew, in the user's language.
QString simulatedDetectionLine();

// The plain-text report of one scan's threats, every line ending in "\n".
// A simulated scan's threats each carry one more line, which says so.
QString threatReport(const QString &scanType, const scanning::ScanDateTime &scanTime,
                     qint64 filesScanned, const QList<scanning::ThreatInfo> &threats, bool simulated);

} // namespace ostrel::threats
