/*
 * Checks the texts, icons and colours made for detected threats: file sizes, folders, times,
 * titles, the severity summary and the plain text report. The formatting functions are mostly
 * called straight from data tables, where a slot ending in _data fills the rows that the slot
 * without the suffix then reads one by one. The summary and subtitle are tested a level higher, by
 * giving a ScanResult to a ThreatDetailsPageState and reading its texts back. A hand-written main
 * installs a translation before the tests start.
 */
#include <QLocale>
#include <QTest>

#include "app/startup.h"

#include "threats/threat_details_page_state.h"
#include "threats/threat_format.h"
#include "style/color_scheme.h"
#include "support/test_support.h"

using namespace ostrel::threats;
using ostrel::scanning::ScanDateTime;
using ostrel::scanning::ScanResult;
using ostrel::scanning::ThreatInfo;

namespace {

// The file name is derived from the path, not passed in, so "/home/u/<b>x.exe" gives "<b>x.exe".
// Description and detection time are fixed because no expected text here depends on them.
ThreatInfo threat(const QString &path, const QString &type, const QString &severity, qint64 size)
{
    ThreatInfo info;
    info.filePath = path;
    info.fileName = ostrel::scanning::lastPathSegment(path);
    info.threatType = type;
    info.severity = severity;
    info.description = QStringLiteral("A description.");
    info.fileSize = size;
    info.detectedAt = ScanDateTime(2024, 3, 5, 9, 7, 59, 123456);
    return info;
}

} // namespace

// There are no fields, so tests share no state and can be run singly or in a new order. Qt Test
// finds the slots by name, so a table and its test must be renamed together.
class ThreatFormatTest : public QObject
{
    Q_OBJECT
private slots:
    void fileSize_data();
    void fileSize();
    void icon_data();
    void icon();
    void severityColours_data();
    void severityColours();
    void folder_data();
    void folder();
    void times_data();
    void times();
    void title();
    void reportForTwoThreats();
    void summaryCountsExactSeveritiesInOrder();
    void storedTextsKeepTheirPlaceholders_data();
    void storedTextsKeepTheirPlaceholders();
};

void ThreatFormatTest::fileSize_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "0 B";
    QTest::newRow("1023") << qint64(1023) << "1023 B";
    QTest::newRow("1024") << qint64(1024) << "1.0 KB";
    // 1280 / 1024 is exactly 1.25, a true tie, and it must go up to 1.3. Formatting that rounds
    // ties to even would give 1.2.
    QTest::newRow("half rounds up") << qint64(1280) << "1.3 KB";
    QTest::newRow("just below half") << qint64(1279) << "1.2 KB";
    // The unit is chosen from the byte count before rounding. One byte short of a megabyte is
    // 1023.999 KB, which prints as 1024.0 KB and does not move up to 1.0 MB.
    QTest::newRow("1048575") << qint64(1048575) << "1024.0 KB";
    QTest::newRow("1048576") << qint64(1048576) << "1.0 MB";
    // MB is the largest unit, so bigger sizes just get more digits: 5 * 1024 = 5120.
    QTest::newRow("five gibibytes") << qint64(5) * 1024 * 1024 * 1024 << "5120.0 MB";
    // 2^63 - 1 bytes divided by 2^20 is a hair under 2^43, which rounds to 8796093022208.0.
    QTest::newRow("largest") << std::numeric_limits<qint64>::max() << "8796093022208.0 MB";
    // A negative size is below the KB limit and is printed as plain bytes.
    QTest::newRow("negative") << qint64(-5) << "-5 B";
}

void ThreatFormatTest::fileSize()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(formattedFileSize(bytes), text);
}

void ThreatFormatTest::icon_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("icon");
    QTest::newRow("Malware") << "Malware" << "bug_report";
    // The mixed spellings in these rows pin that the type is matched without regard to case. A
    // type outside the known ones, or an empty one, falls back to "error".
    QTest::newRow("TROJAN") << "TROJAN" << "pest_control";
    QTest::newRow("adware") << "adware" << "ad_units";
    QTest::newRow("Spyware") << "Spyware" << "visibility";
    QTest::newRow("RansomWare") << "RansomWare" << "lock";
    QTest::newRow("Suspicious") << "Suspicious" << "warning";
    QTest::newRow("unknown") << "Worm" << "error";
    QTest::newRow("empty") << "" << "error";
}

void ThreatFormatTest::icon()
{
    QFETCH(QString, type);
    QFETCH(QString, icon);
    QCOMPARE(threatIcon(type), icon);
}

void ThreatFormatTest::severityColours_data()
{
    QTest::addColumn<QString>("severity");
    QTest::addColumn<QColor>("card");
    QTest::addColumn<QColor>("chip");
    const QColor grey(0x9E9E9E);
    QTest::newRow("Critical") << "Critical" << QColor(0xE53935) << QColor(0xE53935);
    QTest::newRow("High") << "High" << QColor(0xFB8C00) << QColor(0xFB8C00);
    QTest::newRow("Medium") << "Medium" << QColor(0xFFB300) << QColor(0xFFB300);
    // Low cards are emerald, the Low chip is teal.
    QTest::newRow("Low") << "Low" << QColor(0x059669) << QColor(0x14B8A6);
    // The card rule ignores case; the summary does not count such a threat.
    QTest::newRow("critical, lower case") << "critical" << QColor(0xE53935) << grey;
    // An unknown word has no level of its own, so card and chip are both grey.
    QTest::newRow("other word") << "Severe" << grey << grey;
}

void ThreatFormatTest::severityColours()
{
    QFETCH(QString, severity);
    QFETCH(QColor, card);
    QFETCH(QColor, chip);
    // One parse answers two questions: level() accepts any case, while isExactName() tells whether
    // the spelling was exact. For "critical" the level still gives a red card, but the name is not
    // exact, so the chip is expected grey.
    const ostrel::scanning::ThreatSeverity read(severity);
    QCOMPARE(ostrel::levels::levelColor(severityLevel(read.level()), ostrel::ColorScheme()), card);
    // The summary counts exact names only; a chip's dot has its own level.
    const QColor dot = read.isExactName() ? ostrel::levels::levelColor(summaryDotLevel(read.level()), ostrel::ColorScheme())
                                          : QColor(0x9E9E9E);
    QCOMPARE(dot, chip);
}

void ThreatFormatTest::folder_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("folder");
    QTest::newRow("windows") << "C:\\Users\\Public\\Downloads\\trojan.exe" << "C:\\Users\\Public\\Downloads";
    // The separator is cut off with the file name, so a file in a drive root gives "C:" without a
    // backslash.
    QTest::newRow("drive root") << "C:\\file.exe" << "C:";
    QTest::newRow("posix") << "/home/u/Downloads/setup.exe" << "/home/u/Downloads";
    // Here the separator is the whole folder, so it is kept. Cutting it would give an empty text,
    // which is the result for a path with no folder.
    QTest::newRow("posix root") << "/setup.exe" << "/";
    // Both kinds of separator count, and the one furthest right decides. The earlier slash stays
    // in the folder as it was.
    QTest::newRow("mixed, last wins") << "C:\\data/sub\\x.exe" << "C:\\data/sub";
    QTest::newRow("bare name") << "setup.exe" << "";
}

void ThreatFormatTest::folder()
{
    QFETCH(QString, path);
    QFETCH(QString, folder);
    QCOMPARE(folderOfPath(path), folder);
}

void ThreatFormatTest::times_data()
{
    QTest::addColumn<ScanDateTime>("when");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("detection");
    // The report shows three decimals when the microseconds are whole milliseconds, and six
    // otherwise: 41000 gives .041, while 41250 gives .041250.
    QTest::newRow("no microseconds") << ScanDateTime(2025, 3, 7, 9, 5, 3, 41000) << "2025-03-07 09:05:03.041"
                                     << "2025-03-07 09:05";
    QTest::newRow("microseconds") << ScanDateTime(2025, 3, 7, 9, 5, 3, 41250) << "2025-03-07 09:05:03.041250"
                                  << "2025-03-07 09:05";
    // Rounding 09:07:59.999999 would show 09:08, a minute that had not begun at detection.
    QTest::newRow("seconds dropped, not rounded") << ScanDateTime(2024, 3, 5, 9, 7, 59, 999999)
                                                  << "2024-03-05 09:07:59.999999" << "2024-03-05 09:07";
    // The two formats differ for years below 1000: the report pads to four digits, the detection
    // time does not.
    QTest::newRow("small year") << ScanDateTime(987, 1, 2, 23, 0, 0) << "0987-01-02 23:00:00.000"
                                << "987-01-02 23:00";
}

void ThreatFormatTest::times()
{
    QFETCH(ScanDateTime, when);
    QFETCH(QString, report);
    QFETCH(QString, detection);
    QCOMPARE(reportTime(when), report);
    QCOMPARE(detectionTime(when), detection);
}

void ThreatFormatTest::title()
{
    QCOMPARE(threatsDetectedTitle(0), "0 Threats Detected");
    QCOMPARE(threatsDetectedTitle(1), "1 Threat Detected");
    QCOMPARE(threatsDetectedTitle(2), "2 Threats Detected");
}

void ThreatFormatTest::reportForTwoThreats()
{
    // One Windows and one POSIX path, so the file name must be found with either separator. The
    // <b> must come out unchanged, as the report is plain text and escapes no markup.
    const QList<ThreatInfo> threats = {
        threat("C:\\Windows\\System32\\malware.exe", "Malware", "Critical", 1280),
        threat("/home/u/<b>x.exe", "Adware", "Low", 512),
    };
    const QString expected = "=== Ostrel Security Threat Report ===\n"
                             "Scan Type: Quick Scan\n"
                             "Scan Time: 2025-03-07 09:05:03.041250\n"
                             "Files Scanned: 600\n"
                             "Threats Found: 2\n"
                             "\n"
                             "=== Detected Threats ===\n"
                             "\n"
                             "1. malware.exe\n"
                             "   Path: C:\\Windows\\System32\\malware.exe\n"
                             "   Type: Malware\n"
                             "   Severity: Critical\n"
                             "   Size: 1.3 KB\n"
                             "\n"
                             "2. <b>x.exe\n"
                             "   Path: /home/u/<b>x.exe\n"
                             "   Type: Adware\n"
                             "   Severity: Low\n"
                             "   Size: 512 B\n";
    QCOMPARE(threatReport("Quick Scan", ScanDateTime(2025, 3, 7, 9, 5, 3, 41250), 600, threats, false), expected);
    // With no threats the report ends after the "Detected Threats" heading, which is its seventh
    // line. The blank line before an entry therefore belongs to that entry, not to the heading.
    QCOMPARE(threatReport("Quick Scan", ScanDateTime(2025, 3, 7, 9, 5, 3, 41250), 600, {}, false).count('\n'), 7);
}

void ThreatFormatTest::summaryCountsExactSeveritiesInOrder()
{
    ScanResult result;
    result.type = "Folder Scan";
    result.scannedFiles = 12;
    result.threatsFound = 99; // as stored; the screen counts the list
    // The order is mixed on purpose, with Low first, so the summary has to sort by severity.
    // "critical" and "Severe" are in the list to be left out of the chips.
    result.detectedThreats = {
        threat("a.exe", "Trojan", "Low", 1),      threat("b.exe", "Malware", "Critical", 1),
        threat("c.exe", "Spyware", "High", 1),    threat("d.exe", "Malware", "critical", 1),
        threat("e.exe", "Ransomware", "Critical", 1), threat("f.exe", "Adware", "Severe", 1),
    };
    ThreatDetailsPageState state;
    state.useServices(*ostrel::testing::services());
    state.setScanResult(result);
    QCOMPARE(state.title(), "6 Threats Detected");
    QCOMPARE(state.subtitle(), QString::fromUtf8("Folder Scan \u2022 12 files scanned"));
    QStringList labels;
    for (const QVariant &chip : state.severitySummary())
        labels << chip.toMap().value("label").toString();
    // b and e make two Critical, c one High and a one Low. That is four of the six threats in the
    // title, because d and f have no exact severity name. Medium has no threats and gets no chip.
    QCOMPARE(labels, QStringList({"Critical: 2", "High: 1", "Low: 1"}));
}

void ThreatFormatTest::storedTextsKeepTheirPlaceholders_data()
{
    QTest::addColumn<QString>("text");
    // If the subtitle were built with chained arg() calls, the file count would replace the %2
    // that came in with the type, giving "Scan 7".
    QTest::newRow("%2") << "Scan %2";
    QTest::newRow("%1 to %9") << "%1%2%3%4%5%6%7%8%9";
    QTest::newRow("%% and %L1") << "%% %L1 %L2";
}

// Texts from the history file are never read as placeholders.
void ThreatFormatTest::storedTextsKeepTheirPlaceholders()
{
    QFETCH(QString, text);
    ScanResult result;
    result.type = text;
    result.scannedFiles = 7;
    ThreatDetailsPageState state;
    state.useServices(*ostrel::testing::services());
    state.setScanResult(result);
    QCOMPARE(state.subtitle(), text + QString::fromUtf8(" \u2022 7 files scanned"));

    // The text is used as scan type and as file path. It has no separator, so the whole of it
    // becomes the file name in the numbered line.
    const QString report = threatReport(text, ScanDateTime(2025, 3, 7, 9, 5, 3), 7, {threat(text, "Malware", "Low", 1)}, false);
    QVERIFY(report.contains("\n1. " + text + "\n"));
    QVERIFY(report.contains("Scan Type: " + text + "\n"));
}

// The titles' plural forms come from the English translation, as in the app.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Without the translation the title and subtitle checks would fail one by one with misleading
    // differences, so the run stops here with the real cause.
    if (!ostrel::installTranslation(app, QLocale(QLocale::English)))
        qFatal("The English translation is missing");
    ThreatFormatTest test;
    // qExec returns the number of failed tests, so the process exits with zero only when they
    // pass.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_threat_format.moc"
