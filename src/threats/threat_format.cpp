/*
 * Turns the fields of threats and scans into display texts, icon names and colour levels, and
 * builds the plain-text report. The functions share nothing but constant tables, so they can be
 * called in any order. Times are converted to local before they are split into parts. The report
 * reuses the size and time formatting, while its own labels are fixed English.
 */
#include "threats/threat_format.h"

#include <QCoreApplication>
#include <QHash>


namespace ostrel::threats {

namespace {

constexpr qint64 kKibibyte = 1024;
constexpr qint64 kMebibyte = 1024 * 1024;

// `bytes` / `unit` with one decimal, an exact half rounded up, for bytes >= unit.
QString oneDecimal(qint64 bytes, qint64 unit)
{
    // For 1280 bytes and a unit of 1024, whole is 1 and rest is 256; (5120 + 1024) / 2048 adds 3
    // tenths to 10, which gives "1.3".
    const qint64 whole = bytes / unit;
    const qint64 rest = bytes % unit;
    // Tenths of the remainder, rounded half up; exact in integers.
    const qint64 tenths = whole * 10 + (rest * 20 + unit) / (2 * unit);
    // Splitting after the sum lets rounding carry over: 2047 bytes come to 20 tenths and read
    // "2.0", not "1.10".
    return QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
}

// The report is written in English whatever the app's language; the sheet
// shows the same words translated.
const char *const kSimulatedDetection =
    QT_TRANSLATE_NOOP("ostrel::threats", "Simulated detection: no file was examined for this verdict");

QString twoDigits(int value)
{
    // Pads 5 to "05"; a longer number is not cut.
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QString formattedFileSize(qint64 bytes)
{
    // Zero and negative values also end here, as a plain count.
    if (bytes < kKibibyte)
        return QString::number(bytes) + QStringLiteral(" B");
    // The unit is chosen before rounding, so 1048575 bytes read "1024.0 KB".
    if (bytes < kMebibyte)
        return oneDecimal(bytes, kKibibyte) + QStringLiteral(" KB");
    return oneDecimal(bytes, kMebibyte) + QStringLiteral(" MB");
}

QString threatIcon(const QString &threatType)
{
    static const QHash<QString, QString> icons = {
        {QStringLiteral("malware"), QStringLiteral("bug_report")},
        {QStringLiteral("trojan"), QStringLiteral("pest_control")},
        {QStringLiteral("adware"), QStringLiteral("ad_units")},
        {QStringLiteral("spyware"), QStringLiteral("visibility")},
        {QStringLiteral("ransomware"), QStringLiteral("lock")},
        {QStringLiteral("suspicious"), QStringLiteral("warning")},
    };
    // The keys are lower case, so the kind must be lowered before the lookup: "Trojan" then finds
    // "pest_control".
    return icons.value(threatType.toLower(), QStringLiteral("error"));
}

levels::Level severityLevel(Severity severity)
{
    switch (severity) {
    case Severity::Critical: return levels::AlertCritical;
    case Severity::High: return levels::AlertHigh;
    case Severity::Medium: return levels::AlertMedium;
    case Severity::Low: return levels::AlertLow;
    // Leaves the switch for the return below, which also serves a value outside the enum.
    case Severity::Unknown: break;
    }
    return levels::AlertUnknown;
}

const QList<Severity> &summarySeverities()
{
    // Static, so the reference handed out stays valid after the call.
    static const QList<Severity> order = {Severity::Critical, Severity::High, Severity::Medium, Severity::Low};
    return order;
}

levels::Level summaryDotLevel(Severity severity)
{
    return severity == Severity::Low ? levels::AlertLowOnBrand : severityLevel(severity);
}

QString threatsDetectedTitle(qsizetype count)
{
    // The count goes in as a number, not through arg, because it also selects the plural form of
    // the translation.
    return QCoreApplication::translate("ostrel::threats", "%n Threat(s) Detected", nullptr, int(count));
}

QString folderOfPath(const QString &path)
{
    // A missing separator gives -1, so the larger value is the last separator of either kind, and
    // -1 means there is none. A path of "C:\dir/a.txt" is cut at 6 and gives "C:\dir".
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    if (cut < 0)
        return {};
    // A file at the root of a POSIX tree lives in "/", not in "".
    if (cut == 0 && path.at(0) == QLatin1Char('/'))
        return QStringLiteral("/");
    return path.left(cut);
}

QString reportTime(const scanning::ScanDateTime &when)
{
    const scanning::ScanDateTime local = when.toLocal();
    // Each arg call fills the lowest markers left: the year takes %1, the five texts %2 to %6 and
    // the milliseconds %7. The order of the calls therefore matters.
    QString text = QStringLiteral("%1-%2-%3 %4:%5:%6.%7")
                       .arg(local.year(), 4, 10, QLatin1Char('0'))
                       .arg(twoDigits(local.month()), twoDigits(local.day()), twoDigits(local.hour()),
                            twoDigits(local.minute()), twoDigits(local.second()))
                       .arg(local.microsecond() / 1000, 3, 10, QLatin1Char('0'));
    // 41000 microseconds end in ".041", while 41007 add "007" and end in ".041007". The padding
    // keeps the added digits in their right places.
    if (const int micro = local.microsecond() % 1000; micro != 0)
        text += QStringLiteral("%1").arg(micro, 3, 10, QLatin1Char('0'));
    return text;
}

QString detectionTime(const scanning::ScanDateTime &when)
{
    const scanning::ScanDateTime local = when.toLocal();
    return QStringLiteral("%1-%2-%3 %4:%5")
        .arg(QString::number(local.year()), twoDigits(local.month()), twoDigits(local.day()),
             twoDigits(local.hour()), twoDigits(local.minute()));
}

QString simulatedDetectionLine()
{
    // The context must be the one the text was marked with above, or the translation would not be
    // found.
    return QCoreApplication::translate("ostrel::threats", kSimulatedDetection);
}

QString threatReport(const QString &scanType, const scanning::ScanDateTime &scanTime,
                     qint64 filesScanned, const QList<scanning::ThreatInfo> &threats, bool simulated)
{
    QString report;
    const auto line = [&report](const QString &text) {
        report += text;
        report += QLatin1Char('\n');
    };
    line(QStringLiteral("=== Ostrel Security Threat Report ==="));
    line(QStringLiteral("Scan Type: ") + scanType);
    line(QStringLiteral("Scan Time: ") + reportTime(scanTime));
    line(QStringLiteral("Files Scanned: ") + QString::number(filesScanned));
    line(QStringLiteral("Threats Found: ") + QString::number(threats.size()));
    line({});
    line(QStringLiteral("=== Detected Threats ==="));
    qsizetype number = 0;
    for (const scanning::ThreatInfo &threat : threats) {
        line({});
        // Incremented before use, so numbering starts at 1. Both values go in at once, which
        // leaves a '%1' in a file name as it is.
        line(QStringLiteral("%1. %2").arg(QString::number(++number), threat.fileName));
        line(QStringLiteral("   Path: ") + threat.filePath);
        line(QStringLiteral("   Type: ") + threat.threatType);
        line(QStringLiteral("   Severity: ") + threat.severity.text());
        line(QStringLiteral("   Size: ") + formattedFileSize(threat.fileSize));
        // The flag belongs to the whole scan, so either all of its threats get this line or none
        // do.
        if (simulated)
            line(QStringLiteral("   ") + QLatin1String(kSimulatedDetection));
    }
    return report;
}

} // namespace ostrel::threats
