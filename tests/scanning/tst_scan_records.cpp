// The scan records: date-time text, JSON form, the threat table, the scan
// screen's date-time text, and how QML reads a record.
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include "scanning/scan_records.h"
#include "support/test_support.h"

// Checks the scan records from three sides: text and JSON going in, the exact text coming back
// out, and the values that QML bindings see. Most cases are table rows: a _data slot fills named
// columns and the slot of the same name fetches them and runs once per row. Two fixtures feed the
// rest, a full folder scan built in code and one well-formed threat held as JSON text, which tests
// alter one key at a time. Expected output is compared as whole strings, so key order and number
// format are part of the contract. The plugin import links the statically built QML module into
// the executable, which the QML test's import needs.
Q_IMPORT_QML_PLUGIN(OstrelPlugin)

using namespace ostrel::scanning;

namespace {

// Gives each caller a fresh value, so a test can change or erase keys without affecting the shared
// text it was read from.
Json parse(const char *text)
{
    return Json::parse(text);
}

// Fills every field that the older record form has, with values that are easy to lose. The two
// times differ in form: the scan's is local with 41250 microseconds, the threat's is UTC. Several
// tests spell out these values in their expected strings, so a change here must be repeated there.
ScanResult sampleResult()
{
    ScanResult result;
    result.type = QStringLiteral("Folder Scan");
    result.dateTime = ScanDateTime(2025, 3, 7, 9, 5, 3, 41250);
    result.scannedFiles = 12;
    result.threatsFound = 1;
    result.targetPath = QStringLiteral("C:\\Data");
    result.durationMs = 187;
    ThreatInfo threat;
    threat.filePath = QStringLiteral("C:\\Data\\Setup.EXE");
    threat.fileName = QStringLiteral("Setup.EXE");
    threat.threatType = QStringLiteral("Trojan");
    threat.severity = QStringLiteral("High");
    threat.description = QStringLiteral("d");
    // The largest 64-bit signed value shows up any detour through a double, which cannot hold it
    // exactly.
    threat.fileSize = std::numeric_limits<qint64>::max();
    threat.detectedAt = ScanDateTime(2025, 3, 7, 9, 5, 2, 999999, true);
    result.detectedThreats = {threat};
    return result;
}

// The keys stand in the order in which a threat is written, because tests compare this text, or a
// prefix of it, with the output of toJson. The closing brace must stay the last character, since
// fileAndStatusKeys cuts one character off to append more keys. In the raw string the doubled
// backslash is the JSON escape for a single one.
const char *kGoodThreat = R"({"filePath":"a\\b.exe","fileName":"b.exe","threatType":"Adware","severity":"Low","description":"d","fileSize":1000,"detectedAt":"2025-03-07T09:05:03.041"})";

} // namespace

// Qt Test runs the private slots in the order declared and pairs each with the slot of the same
// name ending in _data. Since the Q_OBJECT class lives in a .cpp file, its generated moc source
// has to be included after the class, as the last line does.
class TestScanRecords : public QObject
{
    Q_OBJECT

private slots:
    void dateTimeText_data();
    void dateTimeText();
    void toJsonIsExact();
    void roundTripKeepsEveryField();
    void scanResultFromJson_data();
    void scanResultFromJson();
    void coverageKeysAreOptional_data();
    void coverageKeysAreOptional();
    void severityIsReadOnceAndWrittenBackAsStored_data();
    void severityIsReadOnceAndWrittenBackAsStored();
    void threatFromJsonRejects_data();
    void threatFromJsonRejects();
    void formatScanDateTime_data();
    void formatScanDateTime();
    void threatTableAndPathSegments();
    void signatureKeyIsOptional();
    void fileAndStatusKeys_data();
    void fileAndStatusKeys();
    void threatKindForSignature_data();
    void threatKindForSignature();
    void qmlReadsRecords();
};

// Each row gives a text and the one form it is written back in. The output has three fraction
// digits, or six when the microseconds below the millisecond are not zero: .041000 becomes .041,
// while .041250 stays whole.
void TestScanRecords::dateTimeText_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("written"); // empty: not readable

    QTest::newRow("milliseconds") << "2025-03-07T09:05:03.041" << "2025-03-07T09:05:03.041";
    QTest::newRow("microseconds") << "2025-03-07T09:05:03.041250" << "2025-03-07T09:05:03.041250";
    QTest::newRow("zero micro part dropped") << "2025-03-07T09:05:03.041000" << "2025-03-07T09:05:03.041";
    QTest::newRow("no fraction") << "2025-03-07T09:05:03" << "2025-03-07T09:05:03.000";
    QTest::newRow("short fraction") << "2025-03-07T09:05:03.5" << "2025-03-07T09:05:03.500";
    // Digits past the sixth are cut, not rounded: .123456789 gives .123456, where rounding would
    // give .123457.
    QTest::newRow("nanoseconds cut") << "2025-03-07T09:05:03.123456789" << "2025-03-07T09:05:03.123456";
    QTest::newRow("no seconds") << "2025-03-07T09:05" << "2025-03-07T09:05:00.000";
    QTest::newRow("space separator") << "2025-03-07 23:59:59.999" << "2025-03-07T23:59:59.999";
    QTest::newRow("utc kept") << "2025-03-07T09:05:03.041Z" << "2025-03-07T09:05:03.041Z";
    // A time with an offset is turned into UTC, and the date must follow. 01:30 at +02:00 is 23:30
    // on the day before; in the next row 23:00 at -01:30 is 00:30 on the first day of the next
    // year.
    QTest::newRow("offset to utc") << "2025-03-07T01:30:00+02:00" << "2025-03-06T23:30:00.000Z";
    QTest::newRow("compact offset") << "2025-12-31T23:00:00.000001-0130" << "2026-01-01T00:30:00.000001Z";
    QTest::newRow("leap day") << "2024-02-29T00:00:00" << "2024-02-29T00:00:00.000";
    QTest::newRow("not a leap day") << "2025-02-29T00:00:00" << "";
    QTest::newRow("month 13") << "2025-13-01T00:00:00" << "";
    // Hour 24 is refused, although some date formats accept it as the end of a day.
    QTest::newRow("hour 24") << "2025-01-01T24:00:00" << "";
    QTest::newRow("date only") << "2025-01-01" << "";
    QTest::newRow("empty fraction") << "2025-01-01T00:00:00." << "";
    QTest::newRow("trailing junk") << "2025-01-01T00:00:00.000 x" << "";
    QTest::newRow("two-digit year") << "25-01-01T00:00:00" << "";
    // U+0661 is a digit to Unicode-aware checks such as QChar::isDigit, but only ASCII digits may
    // be read here.
    QTest::newRow("arabic-indic digits") << QString::fromUtf8("2025-01-01T00:00:00.\u0661") << "";
    QTest::newRow("empty") << "" << "";
}

void TestScanRecords::dateTimeText()
{
    QFETCH(QString, input);
    QFETCH(QString, written);
    const auto parsed = ScanDateTime::fromText(input);
    // An unreadable row has to leave here, because the checks below dereference the parsed value.
    // The failure message shows what the text was wrongly read as.
    if (written.isEmpty()) {
        QVERIFY2(!parsed, qPrintable(parsed ? parsed->toText() : QString()));
        return;
    }
    QVERIFY(parsed);
    QCOMPARE(parsed->toText(), written);
    // Reading the written form must give an equal value, so writing and reading again changes
    // nothing further. The UTC mark is covered too, as the expected text carries the Z.
    QCOMPARE(ScanDateTime::fromText(written), parsed);
}

void TestScanRecords::toJsonIsExact()
{
    // Only the basic fields are set, so this pins how defaults are written: the absent path and
    // duration appear as null and the threat list as an empty array, instead of the keys being
    // left out. 41000 microseconds are whole milliseconds, hence the short fraction .041.
    ScanResult quick;
    quick.type = QStringLiteral("Quick Scan");
    quick.dateTime = ScanDateTime(2025, 3, 7, 9, 5, 3, 41000);
    quick.scannedFiles = 600;
    QCOMPARE(QString::fromStdString(quick.toJson().dump()),
             QStringLiteral(R"({"type":"Quick Scan","dateTime":"2025-03-07T09:05:03.041","scannedFiles":600,)"
                            R"("threatsFound":0,"targetPath":null,"durationMs":null,"detectedThreats":[]})"));

    QCOMPARE(QString::fromStdString(sampleResult().toJson().dump()),
             QStringLiteral(R"({"type":"Folder Scan","dateTime":"2025-03-07T09:05:03.041250","scannedFiles":12,)"
                            R"("threatsFound":1,"targetPath":"C:\\Data","durationMs":187,"detectedThreats":[)"
                            R"({"filePath":"C:\\Data\\Setup.EXE","fileName":"Setup.EXE","threatType":"Trojan",)"
                            R"("severity":"High","description":"d","fileSize":9223372036854775807,)"
                            R"("detectedAt":"2025-03-07T09:05:02.999999Z"}]})"));
}

void TestScanRecords::roundTripKeepsEveryField()
{
    // The record goes through text, not just through a Json value, so number formatting and
    // parsing are tested as well. Through a double, the file size 2^63 - 1 would come back as
    // 2^63.
    const ScanResult original = sampleResult();
    const auto decoded = ScanResult::fromJson(Json::parse(original.toJson().dump()));
    QVERIFY(decoded);
    QVERIFY(*decoded == original);
    QCOMPARE(decoded->detectedThreats.at(0).fileSize, std::numeric_limits<qint64>::max());
    QCOMPARE(decoded->dateTime.microsecond(), 41250);
}

// Rows that must not decode still need a value in every column. The test returns before it fetches
// those columns, so their zeros and empty texts mean nothing.
void TestScanRecords::scanResultFromJson_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("decodes");
    QTest::addColumn<QString>("target");   // "<none>" when absent
    QTest::addColumn<qint64>("duration"); // -1 when absent
    QTest::addColumn<int>("threats");
    QTest::addColumn<qint64>("threatsFound");

    // The closing brace is left off so that a row can append further keys. The threat count of 7
    // agrees with none of the lists appended below, which shows that the stored count is kept and
    // not recomputed from the list.
    const QString head = QStringLiteral(R"({"type":"Quick Scan","dateTime":"2025-03-07T09:05:03.041","scannedFiles":3,"threatsFound":7)");
    QTest::newRow("optional keys missing") << head + "}" << true << "<none>" << qint64(-1) << 0 << qint64(7);
    QTest::newRow("optional keys null")
        << head + R"(,"targetPath":null,"durationMs":null,"detectedThreats":null})" << true << "<none>" << qint64(-1) << 0 << qint64(7);
    QTest::newRow("all keys, count kept as stored")
        << head + R"(,"targetPath":"/x","durationMs":0,"detectedThreats":[)" + kGoodThreat + "]}" << true << "/x" << qint64(0) << 1 << qint64(7);
    QTest::newRow("keys in another order")
        << QStringLiteral(R"({"threatsFound":0,"scannedFiles":1,"dateTime":"2025-03-07T09:05:03Z","type":"t"})") << true << "<none>" << qint64(-1) << 0 << qint64(0);
    // A whole number written as 3.0 or 3e0 is refused: integer fields take JSON integers only and
    // are not converted from floating point.
    QTest::newRow("scannedFiles 3.0") << QStringLiteral(R"({"type":"Quick Scan","dateTime":"2025-03-07T09:05:03.041","scannedFiles":3.0,"threatsFound":0})") << false << "" << qint64(0) << 0 << qint64(0);
    QTest::newRow("scannedFiles 3e0") << QStringLiteral(R"({"type":"Quick Scan","dateTime":"2025-03-07T09:05:03.041","scannedFiles":3e0,"threatsFound":0})") << false << "" << qint64(0) << 0 << qint64(0);
    QTest::newRow("scannedFiles as text") << QStringLiteral(R"({"type":"Quick Scan","dateTime":"2025-03-07T09:05:03.041","scannedFiles":"3","threatsFound":0})") << false << "" << qint64(0) << 0 << qint64(0);
    // 9223372036854775808 is 2^63, one more than qint64 can hold, though it fits an unsigned
    // 64-bit type. Converted without a range check it would turn negative. The next row, 2^64,
    // fits neither type.
    QTest::newRow("beyond int64") << QStringLiteral(R"({"type":"Quick Scan","dateTime":"2025-03-07T09:05:03.041","scannedFiles":9223372036854775808,"threatsFound":0})") << false << "" << qint64(0) << 0 << qint64(0);
    QTest::newRow("beyond uint64") << QStringLiteral(R"({"type":"Quick Scan","dateTime":"2025-03-07T09:05:03.041","scannedFiles":18446744073709551616,"threatsFound":0})") << false << "" << qint64(0) << 0 << qint64(0);
    // The lower bound itself is accepted, so the reader checks that a count fits the type, not
    // that it is zero or more.
    QTest::newRow("int64 minimum") << QStringLiteral(R"({"type":"Quick Scan","dateTime":"2025-03-07T09:05:03.041","scannedFiles":-9223372036854775808,"threatsFound":0})") << true << "<none>" << qint64(-1) << 0 << qint64(0);
    QTest::newRow("threatsFound missing") << QStringLiteral(R"({"type":"Quick Scan","dateTime":"2025-03-07T09:05:03.041","scannedFiles":3})") << false << "" << qint64(0) << 0 << qint64(0);
    QTest::newRow("type null") << QStringLiteral(R"({"type":null,"dateTime":"2025-03-07T09:05:03.041","scannedFiles":3,"threatsFound":0})") << false << "" << qint64(0) << 0 << qint64(0);
    QTest::newRow("bad date") << QStringLiteral(R"({"type":"Q","dateTime":"yesterday","scannedFiles":3,"threatsFound":0})") << false << "" << qint64(0) << 0 << qint64(0);
    QTest::newRow("targetPath number") << head + R"(,"targetPath":5})" << false << "" << qint64(0) << 0 << qint64(0);
    QTest::newRow("durationMs 1.5") << head + R"(,"durationMs":1.5})" << false << "" << qint64(0) << 0 << qint64(0);
    QTest::newRow("threats not an array") << head + R"(,"detectedThreats":{}})" << false << "" << qint64(0) << 0 << qint64(0);
    // One unreadable threat fails the whole record; the good threat beside it is not kept on its
    // own.
    QTest::newRow("a bad threat") << head + R"(,"detectedThreats":[)" + kGoodThreat + R"(,{}]})" << false << "" << qint64(0) << 0 << qint64(0);
    QTest::newRow("an array") << QStringLiteral("[]") << false << "" << qint64(0) << 0 << qint64(0);
}

void TestScanRecords::scanResultFromJson()
{
    QFETCH(QString, json);
    QFETCH(bool, decodes);
    const auto result = ScanResult::fromJson(Json::parse(json.toStdString()));
    QCOMPARE(bool(result), decodes);
    if (!decodes)
        return;
    QFETCH(QString, target);
    QFETCH(qint64, duration);
    QFETCH(int, threats);
    QFETCH(qint64, threatsFound);
    QCOMPARE(result->targetPath.value_or(QStringLiteral("<none>")), target);
    // The fallback of -1 keeps an absent duration apart from a stored one of 0, which a row above
    // uses.
    QCOMPARE(result->durationMs.value_or(-1), duration);
    QCOMPARE(result->detectedThreats.size(), threats);
    QCOMPARE(result->threatsFound, threatsFound);
}

// The first column is appended to a complete record just before its closing brace; the last one is
// what should be found there after writing. The two differ where defaults are dropped or where the
// keys are put back into their fixed order.
void TestScanRecords::coverageKeysAreOptional_data()
{
    QTest::addColumn<QString>("tail");    // after a whole record's keys
    QTest::addColumn<bool>("decodes");
    QTest::addColumn<QString>("counts");  // skippedFiles/skippedFolders/partlyScanned
    QTest::addColumn<bool>("simulated");
    QTest::addColumn<QString>("written"); // the tail written back

    QTest::newRow("a record without them") << "" << true << "0/0/0" << false << "";
    QTest::newRow("every key") << R"(,"skippedFiles":3,"skippedFolders":2,"partlyScanned":1,"simulated":true)" << true
                               << "3/2/1" << true << R"(,"skippedFiles":3,"skippedFolders":2,"partlyScanned":1,"simulated":true)";
    QTest::newRow("one count") << R"(,"skippedFolders":4)" << true << "0/4/0" << false << R"(,"skippedFolders":4)";
    QTest::newRow("simulated alone") << R"(,"simulated":true)" << true << "0/0/0" << true << R"(,"simulated":true)";
    // A null count reads as 0, just like a missing one. Since values equal to the default are not
    // written, this record comes back without any of the four keys.
    QTest::newRow("zeros and false are not written")
        << R"(,"skippedFiles":0,"skippedFolders":null,"partlyScanned":0,"simulated":false)" << true << "0/0/0" << false << "";
    QTest::newRow("in another order") << R"(,"simulated":true,"skippedFiles":9)" << true << "9/0/0" << true
                                      << R"(,"skippedFiles":9,"simulated":true)";
    QTest::newRow("count 1.0") << R"(,"skippedFiles":1.0)" << false << "" << false << "";
    QTest::newRow("count as text") << R"(,"partlyScanned":"1")" << false << "" << false << "";
    // The flag must be a JSON boolean; neither the number 1 nor the text "true" is converted.
    QTest::newRow("simulated 1") << R"(,"simulated":1)" << false << "" << false << "";
    QTest::newRow("simulated as text") << R"(,"simulated":"true")" << false << "" << false << "";
}

// The keys of what a scan could not cover and of a simulated verdict come
// after the older ones, and a record without them is written as before, byte
// for byte.
void TestScanRecords::coverageKeysAreOptional()
{
    QFETCH(QString, tail);
    QFETCH(bool, decodes);
    // All older keys are given with values and in writing order, so the output can be compared
    // with this same text plus the expected tail. Leaving out the path here would break that,
    // because it would be written back as null.
    const QString whole = QStringLiteral(R"({"type":"Folder Scan","dateTime":"2025-03-07T09:05:03.041","scannedFiles":0,)"
                                         R"("threatsFound":0,"targetPath":"/d","durationMs":5,"detectedThreats":[])");
    const auto result = ScanResult::fromJson(Json::parse((whole + tail + "}").toStdString()));
    QCOMPARE(bool(result), decodes);
    if (!decodes)
        return;
    QFETCH(QString, counts);
    QFETCH(bool, simulated);
    QFETCH(QString, written);
    QCOMPARE(QStringLiteral("%1/%2/%3").arg(result->skippedFiles).arg(result->skippedFolders).arg(result->partlyScanned),
             counts);
    QCOMPARE(result->simulated, simulated);
    QCOMPARE(QString::fromStdString(result->toJson().dump()), whole + written + "}");
    QCOMPARE(ScanResult::fromJson(result->toJson()), result);
}

using SeverityLevel = ThreatSeverity::Level;
// Test columns carry their values through Qt's metatype system, so the enum is made known to it
// before the data slot uses it as a column type. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(SeverityLevel)

void TestScanRecords::severityIsReadOnceAndWrittenBackAsStored_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<SeverityLevel>("level");
    QTest::addColumn<bool>("exactName");
    QTest::newRow("Critical") << "Critical" << SeverityLevel::Critical << true;
    QTest::newRow("High") << "High" << SeverityLevel::High << true;
    QTest::newRow("Medium") << "Medium" << SeverityLevel::Medium << true;
    QTest::newRow("Low") << "Low" << SeverityLevel::Low << true;
    // Any letter case gives the level; only the exact name counts as one.
    QTest::newRow("lower case") << "critical" << SeverityLevel::Critical << false;
    QTest::newRow("upper case") << "HIGH" << SeverityLevel::High << false;
    QTest::newRow("mixed case") << "mEDIUm" << SeverityLevel::Medium << false;
    // Anything else is unknown, and still kept as it stands.
    QTest::newRow("padded") << " Low" << SeverityLevel::Unknown << false;
    QTest::newRow("other word") << "Severe" << SeverityLevel::Unknown << false;
    QTest::newRow("empty") << "" << SeverityLevel::Unknown << false;
    // The dotted capital I (U+0130) is not taken for an ordinary I, so ignoring letter case must
    // not reach beyond the plain letters of the names.
    QTest::newRow("dotted capital I") << QString::fromUtf8("CR\u0130T\u0130CAL") << SeverityLevel::Unknown << false;
}

void TestScanRecords::severityIsReadOnceAndWrittenBackAsStored()
{
    QFETCH(QString, text);
    QFETCH(SeverityLevel, level);
    QFETCH(bool, exactName);
    Json json = parse(kGoodThreat);
    // Assigning to an existing key replaces the value in place and keeps the key order, which the
    // comparison of the full text at the end relies on. No text makes the threat unreadable: even
    // an empty severity loads and is written back unchanged.
    json["severity"] = text.toStdString();
    const auto threat = ThreatInfo::fromJson(json);
    QVERIFY(threat);
    QCOMPARE(threat->severity.level(), level);
    QCOMPARE(threat->severity.isExactName(), exactName);
    QCOMPARE(threat->severity.text(), text);
    QCOMPARE(QString::fromStdString(threat->toJson().dump()), QString::fromStdString(json.dump()));
}

void TestScanRecords::threatFromJsonRejects_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value"); // JSON text; empty: key removed
    // Removes each of the seven required keys in turn; a threat has no default for any of them.
    for (const char *key : {"filePath", "fileName", "threatType", "severity", "description", "fileSize", "detectedAt"})
        QTest::newRow(qPrintable(QStringLiteral("%1 missing").arg(key))) << key << "";
    QTest::newRow("fileName number") << "fileName" << "1";
    QTest::newRow("fileSize 1000.0") << "fileSize" << "1000.0";
    QTest::newRow("fileSize text") << "fileSize" << "\"1000\"";
    QTest::newRow("fileSize 2^63") << "fileSize" << "9223372036854775808";
    QTest::newRow("detectedAt number") << "detectedAt" << "0";
    // The good threat has no signature, so these rows add the key instead of replacing it. It may
    // be absent, but when it holds something other than text or null the threat is refused.
    QTest::newRow("signature number") << "signature" << "7";
    QTest::newRow("signature list") << "signature" << "[\"Eicar\"]";
}

void TestScanRecords::threatFromJsonRejects()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    Json json = parse(kGoodThreat);
    // Proves first that the unchanged threat is readable, so a refusal below can only come from
    // the one key that is altered.
    QVERIFY(ThreatInfo::fromJson(json));
    if (value.isEmpty())
        json.erase(key.toStdString());
    else
        json[key.toStdString()] = Json::parse(value.toStdString());
    QVERIFY(!ThreatInfo::fromJson(json));
}

// The shown form uses a 12-hour clock in which hours 0 and 12 both appear as 12. Month, day and
// minute keep two digits, while hour and year are not padded.
void TestScanRecords::formatScanDateTime_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("just after midnight") << "2025-03-07T00:05:00" << "2025-03-07 12:05 AM";
    // Seconds are dropped, not rounded: 13:40:59.999 is shown as 1:40 PM, not 1:41.
    QTest::newRow("afternoon") << "2025-03-07T13:40:59.999" << "2025-03-07 1:40 PM";
    QTest::newRow("noon") << "2025-03-07T12:00:00" << "2025-03-07 12:00 PM";
    QTest::newRow("before noon") << "2025-11-30T11:59:00" << "2025-11-30 11:59 AM";
    QTest::newRow("small year unpadded") << "0987-01-02T23:01:00" << "987-01-02 11:01 PM";
}

void TestScanRecords::formatScanDateTime()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    const auto when = ScanDateTime::fromText(stored);
    QVERIFY(when);
    // The qualified name is needed because inside this class the plain name means the test slot,
    // which hides the free function.
    QCOMPARE(ostrel::scanning::formatScanDateTime(*when), shown);
}

void TestScanRecords::threatTableAndPathSegments()
{
    const auto &table = threatTable();
    // Both lists are matched to the table by position, so a row added to the table or moved within
    // it needs the same change in each of them.
    const QStringList kinds = {"Malware", "Trojan", "Adware", "Spyware", "Suspicious", "Ransomware"};
    const QStringList severities = {"Critical", "High", "Low", "High", "Medium", "Critical"};
    for (std::size_t i = 0; i < table.size(); ++i) {
        QCOMPARE(QString::fromUtf8(table[i].threatType), kinds[qsizetype(i)]);
        QCOMPARE(QString::fromUtf8(table[i].severity), severities[qsizetype(i)]);
        QVERIFY(QString::fromUtf8(table[i].description).endsWith(QLatin1Char('.')));
    }
    QCOMPARE(QString::fromUtf8(table[5].description),
             QStringLiteral("Dangerous malware that encrypts your files and demands payment for decryption."));

    QCOMPARE(lastPathSegment(QStringLiteral("C:\\Program Files\\FakeApp\\suspicious.dll")), QStringLiteral("suspicious.dll"));
    QCOMPARE(lastPathSegment(QStringLiteral("/home/a b/Setup.EXE")), QStringLiteral("Setup.EXE"));
    // Slash and backslash both separate segments on every platform, and whichever comes last
    // decides. Here that is the backslash before y.bat, even though the path begins with a slash.
    QCOMPARE(lastPathSegment(QStringLiteral("/mixed\\dir/x\\y.bat")), QStringLiteral("y.bat"));
    QCOMPARE(lastPathSegment(QStringLiteral("plain")), QStringLiteral("plain"));
}

// A threat the engine found keeps its signature as a last key; the
// simulation's threats and older records have none, and still load.
void TestScanRecords::signatureKeyIsOptional()
{
    const auto plain = ThreatInfo::fromJson(parse(kGoodThreat));
    QVERIFY(plain && !plain->signature);
    QVERIFY(!plain->toJson().contains("signature"));
    Json withNull = parse(kGoodThreat);
    // A null signature is read as none, the same as a missing key.
    withNull["signature"] = nullptr;
    QVERIFY(!ThreatInfo::fromJson(withNull)->signature);

    ThreatInfo found = *plain;
    found.signature = QStringLiteral("Win.Trojan.Agent-1");
    const std::string text = found.toJson().dump();
    QVERIFY2(QByteArray::fromStdString(text).endsWith(R"("detectedAt":"2025-03-07T09:05:03.041","signature":"Win.Trojan.Agent-1"})"),
             text.c_str());
    // Reading returns an optional, and QCOMPARE wants the same type on both sides, so the expected
    // threat is wrapped in one.
    QCOMPARE(ThreatInfo::fromJson(Json::parse(text)), std::optional(found));
}

// The file the engine found and what was done with it: optional keys after
// the others, written only when set, round-tripping; a damaged one is left
// out and the threat stays.
void TestScanRecords::fileAndStatusKeys_data()
{
    QTest::addColumn<QString>("extra");   // JSON members appended to a good threat
    QTest::addColumn<bool>("hasFile");
    QTest::addColumn<QString>("status");  // the status read, "" for none
    QTest::newRow("none") << "" << false << "";
    // The inode is 2^64 - 1, the largest unsigned 64-bit value, so it must not be squeezed through
    // a signed type or a double.
    QTest::newRow("file") << R"("scannedFile":{"device":2049,"inode":18446744073709551615,"size":1000,"modifiedNs":1700000000123456789})" << true << "";
    QTest::newRow("file, bytes not UTF-8") << R"("scannedFile":{"device":1,"inode":2,"size":3,"modifiedNs":4,"nativePath":"YS9i/y5leGU="})" << true << "";
    QTest::newRow("status") << R"("status":"quarantined","statusAt":"2026-12-16T14:05:00.000")" << false << "quarantined";
    QTest::newRow("deleted and restored") << R"("status":"restored","statusAt":"2026-12-16T14:05:00.000")" << false << "restored";
    // A status counts only when its name is known and its time is present; this row lacks the
    // first and the next row the second. In both cases the threat loads without a status, unlike a
    // bad signature, which makes the whole threat unreadable.
    QTest::newRow("unknown status") << R"("status":"burnt","statusAt":"2026-12-16T14:05:00.000")" << false << "";
    QTest::newRow("status without time") << R"("status":"deleted")" << false << "";
    // A single bad member drops the whole file entry, so no half-filled one is kept.
    QTest::newRow("file with a negative inode") << R"("scannedFile":{"device":1,"inode":-2,"size":3,"modifiedNs":4})" << false << "";
    QTest::newRow("file not an object") << R"("scannedFile":[1,2])" << false << "";
}

void TestScanRecords::fileAndStatusKeys()
{
    QFETCH(QString, extra);
    QFETCH(bool, hasFile);
    QFETCH(QString, status);
    QByteArray text = kGoodThreat;
    // Takes off the closing brace, adds the extra members after a comma and closes the object
    // again. The row without extras must skip this, as a trailing comma is not valid JSON.
    if (!extra.isEmpty())
        text = text.chopped(1) + "," + extra.toUtf8() + "}";
    const auto threat = ThreatInfo::fromJson(Json::parse(text.constData()));
    QVERIFY(threat);
    QCOMPARE(bool(threat->scannedFile), hasFile);
    QCOMPARE(threat->status ? ThreatStatus::nameOf(threat->status->kind) : QString(), status);
    // The byte 0xff never occurs in valid UTF-8, so this path could not be stored as JSON text
    // directly. It is kept in encoded form and must come back as exactly these bytes.
    if (QTest::currentDataTag() == QLatin1String("file, bytes not UTF-8"))
        QCOMPARE(threat->scannedFile->nativePath, QByteArray("a/b\xff.exe"));
    // Written back in the same order, and only what was read.
    const Json written = threat->toJson();
    // An entry that was left out while reading must also be missing from the output, so a damaged
    // one does not survive a load and save.
    QCOMPARE(written.contains("scannedFile"), hasFile);
    QCOMPARE(written.contains("status"), !status.isEmpty());
    QCOMPARE(ThreatInfo::fromJson(written), threat);
    // The written text must begin with everything that stood before the first optional key. The
    // cut is made at the comma in front of scannedFile or, where a row has no file, at the one in
    // front of status.
    if (hasFile || !status.isEmpty())
        QVERIFY(QByteArray::fromStdString(written.dump()).startsWith(text.left(text.indexOf(",\"scannedFile\"") > 0 ? text.indexOf(",\"scannedFile\"") : text.indexOf(",\"status\""))));
}

// Letter case is ignored and most words match anywhere in the signature, as in TrojanDropper. PUA
// must be a whole part between dots or dashes, so Puabot does not count. A signature that matches
// nothing, the empty one included, falls back to Malware.
void TestScanRecords::threatKindForSignature_data()
{
    QTest::addColumn<QString>("signature");
    QTest::addColumn<QString>("kind");
    QTest::newRow("trojan") << "Win.Trojan.Agent-123" << "Trojan";
    QTest::newRow("trojan, other case") << "Unix.TROJAN.Mirai-1" << "Trojan";
    QTest::newRow("trojan within a word") << "Win.Downloader.TrojanDropper-2" << "Trojan";
    QTest::newRow("ransomware") << "Win.Ransomware.WannaCry-6313787-0" << "Ransomware";
    // Holds both words, so it fixes the order of the checks: ransom has to be looked for before
    // trojan.
    QTest::newRow("ransom before trojan") << "Win.Trojan.Ransom-77" << "Ransomware";
    QTest::newRow("adware") << "Win.Adware.Agent-1" << "Adware";
    QTest::newRow("PUA first") << "PUA.Win.Packer.Upx-1" << "Adware";
    QTest::newRow("PUA part after a dash") << "Win.Tool.Miner-PUA" << "Adware";
    QTest::newRow("PUA inside a word is not PUA") << "Win.Worm.Puabot-1" << "Malware";
    QTest::newRow("spyware") << "Win.Spyware.Agent-2" << "Spyware";
    QTest::newRow("keylogger") << "Unix.Keylogger.Logkeys-1" << "Spyware";
    QTest::newRow("heuristics") << "Heuristics.Encrypted.Zip" << "Suspicious";
    QTest::newRow("heuristic, singular") << "Win.Heuristic.Packed-3" << "Suspicious";
    QTest::newRow("suspicious") << "Doc.Suspicious.Macro-1" << "Suspicious";
    QTest::newRow("EICAR") << "Eicar-Test-Signature" << "Malware";
    QTest::newRow("virus") << "Win.Virus.Sality-1" << "Malware";
    QTest::newRow("empty") << "" << "Malware";
}

void TestScanRecords::threatKindForSignature()
{
    QFETCH(QString, signature);
    QFETCH(QString, kind);
    // Held by reference on purpose: the check below compares addresses, and a copy of the row
    // would never be found in the table.
    const ThreatKind &row = ostrel::scanning::threatKindForSignature(signature);
    QCOMPARE(QString::fromUtf8(row.threatType), kind);
    // Severity and description come from the same row of the table.
    const auto &table = threatTable();
    // Comparing addresses instead of contents shows that the result is one of the table's own
    // rows, so its severity and description cannot drift from those in the table.
    const auto it = std::find_if(table.begin(), table.end(), [&](const ThreatKind &k) { return &k == &row; });
    QVERIFY(it != table.end());
}

void TestScanRecords::qmlReadsRecords()
{
    QQmlEngine engine;
    // Lets the engine find the module's files among the compiled-in resources, so the import
    // inside the component resolves.
    engine.addImportPath(QStringLiteral("qrc:/"));
    ostrel::testing::services()->attachTo(engine);
    QQmlComponent component(&engine);
    // The bindings gather many properties into a few strings, so one comparison covers them all.
    // The strict === null checks matter: an absent path or duration must reach QML as null, and
    // undefined would fail them.
    component.setData(R"(
        import QtQml
        import Ostrel
        QtObject {
            property var result
            readonly property var threats: result.detectedThreats
            readonly property string summary: [result.type, result.dateTime.text, result.scannedFiles,
                result.threatsFound, result.targetPath, result.durationMs, result.threatCount,
                threats.length, threats[0].fileName, threats[0].fileSize, threats[0].detectedAt.microsecond,
                threats[0].detectedAt.utc, result.threatAt(0).severity, result.dateTime.toLocal().minute].join("|")
            property var empty
            readonly property bool nulls: empty.targetPath === null && empty.durationMs === null
                && empty.detectedThreats.length === 0
            readonly property string coverage: [result.skippedFiles, result.skippedFolders, result.partlyScanned,
                result.simulated, result.nothingScanned, empty.simulated, empty.nothingScanned].join("|")
        })", QUrl(QStringLiteral("qrc:/records.qml")));
    QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    ScanResult quick;
    quick.type = QStringLiteral("Quick Scan");
    ScanResult sample = sampleResult();
    sample.skippedFiles = 3;
    sample.skippedFolders = 1;
    sample.partlyScanned = 2;
    sample.simulated = true;
    // Initial properties are set before the bindings are first evaluated. Setting them after
    // creation would have the bindings read members of undefined values first.
    const std::unique_ptr<QObject> object(component.createWithInitialProperties(
        {{"result", QVariant::fromValue(sample)}, {"empty", QVariant::fromValue(quick)}}));
    QVERIFY2(object, qPrintable(component.errorString()));
    // JavaScript numbers are doubles, so the largest 64-bit file size becomes 2^63 and prints as
    // 9223372036854776000. The final 5 is the minute of the scan's time, which is already local
    // and so is not shifted by toLocal.
    QCOMPARE(object->property("summary").toString(),
             QStringLiteral("Folder Scan|2025-03-07T09:05:03.041250|12|1|C:\\Data|187|1|1|Setup.EXE|"
                            "9223372036854776000|999999|true|High|5"));
    QVERIFY(object->property("nulls").toBool());
    // An empty quick scan examined nothing; the sample (one threat found) did.
    QCOMPARE(object->property("coverage").toString(), QStringLiteral("3|1|2|true|false|false|true"));
}

// Written out instead of using a Qt Test main macro so that the process can be prepared after the
// application object exists and before the first test runs. The result of qExec becomes the exit
// code, which is nonzero when a test fails.
int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    ostrel::testing::prepareTestProcess(app);
    TestScanRecords test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scan_records.moc"
