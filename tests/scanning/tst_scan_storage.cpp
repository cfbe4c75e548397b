// The history file and the scan log: decoding rules, atomic saves, the log
// line and silent failures.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/app_folders.h"
#include "scanning/scan_storage.h"
#include "support/test_support.h"

using namespace ostrel::scanning;

namespace {

const QByteArray kEntry = R"({"type":"Quick Scan","dateTime":"2025-03-07T09:05:03.041","scannedFiles":600,"threatsFound":0})";
const QByteArray kOtherEntry = R"({"type":"Folder Scan","dateTime":"2025-03-07T10:00:00Z","scannedFiles":2,"threatsFound":0,"targetPath":"/d"})";

ScanResult result(const QString &type, std::optional<QString> target, qint64 files, qint64 threats)
{
    ScanResult r;
    r.type = type;
    r.dateTime = ScanDateTime(2025, 3, 7, 9, 5, 3, 41000);
    r.targetPath = std::move(target);
    r.scannedFiles = files;
    r.threatsFound = threats;
    r.durationMs = 5;
    return r;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

class TestScanStorage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void decodeHistory_data();
    void decodeHistory();
    void saveWritesCompactUtf8AndLoadsBack();
    void loadKeepsOrIgnoresFiles_data();
    void loadKeepsOrIgnoresFiles();
    void unusableDataFolderFailsQuietly();
    void logLine_data();
    void logLine();
    void logAppendsLines();

private:
    std::unique_ptr<QTemporaryDir> m_support;
    QString dataDir() const { return m_support->path() + QStringLiteral("/ostrel"); }
};

void TestScanStorage::init()
{
    m_support = std::make_unique<QTemporaryDir>();
    QVERIFY(m_support->isValid());
    ostrel::platform::overrideSupportDirectory(m_support->path());
}

void TestScanStorage::cleanup()
{
    ostrel::platform::overrideSupportDirectory({});
    m_support.reset();
}

void TestScanStorage::decodeHistory_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("entries"); // -1: the history is kept as it was

    QTest::newRow("empty file") << QByteArray() << 0;
    QTest::newRow("empty array") << QByteArray("[]") << 0;
    QTest::newRow("two entries") << "[" + kEntry + "," + kOtherEntry + "]" << 2;
    QTest::newRow("spaces and newlines") << "\n[ " + kEntry + " ]\n" << 1;
    QTest::newRow("not JSON") << QByteArray("history") << -1;
    QTest::newRow("truncated") << "[" + kEntry << -1;
    QTest::newRow("object, not array") << kEntry << -1;
    QTest::newRow("a number") << QByteArray("3") << -1;
    QTest::newRow("invalid UTF-8 in a string") << QByteArray("[{\"type\":\"Q\xff\xfe\"}]") << -1;
    QTest::newRow("UTF-16 surrogate bytes") << QByteArray("[\"\xed\xa0\x80\"]") << -1;
    QTest::newRow("first element a string") << "[\"x\"," + kEntry + "]" << 0;
    QTest::newRow("first element with 3.0")
        << "[" + QByteArray(kEntry).replace("600", "600.0") + "," + kEntry + "]" << 0;
    QTest::newRow("bad element after good ones") << "[" + kEntry + "," + kOtherEntry + ",{}," + kEntry + "]" << 2;
    QTest::newRow("null element") << "[" + kEntry + ",null]" << 1;

    const int depth = 100000;
    QTest::newRow("deeply nested arrays") << QByteArray(depth, '[') + QByteArray(depth, ']') << 0;
    QTest::newRow("deeply nested and cut off") << QByteArray(depth, '[') << -1;
    QTest::newRow("deep nesting inside an entry")
        << "[" + kEntry + R"(,{"type":)" + QByteArray(depth, '[') + QByteArray(depth, ']') + "}]" << 1;
    QTest::newRow("huge string in an entry")
        << "[" + QByteArray(kEntry).replace("Quick Scan", QByteArray(20 << 20, 'x')) + "]" << 1;
}

void TestScanStorage::decodeHistory()
{
    QFETCH(QByteArray, content);
    QFETCH(int, entries);
    const auto history = ostrel::scanning::decodeHistory(content);
    QCOMPARE(history ? int(history->size()) : -1, entries);
}

void TestScanStorage::saveWritesCompactUtf8AndLoadsBack()
{
    ScanResult withThreat = result(QStringLiteral("Folder Scan"), QStringLiteral("C:\\Data\\\u00fcber"), 12, 1);
    ThreatInfo threat;
    threat.filePath = QStringLiteral("C:\\Data\\\u00fcber\\<b>x</b>.exe");
    threat.fileName = QStringLiteral("<b>x</b>.exe");
    threat.threatType = QStringLiteral("Malware");
    threat.severity = QStringLiteral("Critical");
    threat.description = QStringLiteral("d");
    threat.fileSize = 1;
    threat.detectedAt = ScanDateTime(2025, 1, 1, 0, 0, 0, 1);
    withThreat.detectedThreats = {threat};
    const QList<ScanResult> history{withThreat, result(QStringLiteral("Quick Scan"), std::nullopt, 600, 0)};

    QVERIFY(!QFile::exists(dataDir()));
    QVERIFY(saveHistoryFile(history));
    const QByteArray written = readFile(dataDir() + QStringLiteral("/history.json"));
    QCOMPARE(written, encodeHistory(history));
    QVERIFY(written.startsWith("[{\"type\":\"Folder Scan\",\"dateTime\":\"2025-03-07T09:05:03.041\","));
    QVERIFY(written.contains("\"targetPath\":\"C:\\\\Data\\\\\xc3\xbc" "ber\""));
    QVERIFY(!written.endsWith('\n'));
    QVERIFY(!written.contains(": ") && !written.contains(", "));

    const auto loaded = loadHistoryFile();
    QVERIFY(loaded);
    QVERIFY(*loaded == history);

    // Saving again replaces the whole content, shorter or not.
    QVERIFY(saveHistoryFile({history.at(1)}));
    QCOMPARE(readFile(dataDir() + QStringLiteral("/history.json")), encodeHistory({history.at(1)}));
    QVERIFY(QDir(dataDir()).entryList(QDir::Files | QDir::Hidden) == QStringList{QStringLiteral("history.json")});

    QVERIFY(deleteHistoryFile());
    QVERIFY(!QFile::exists(dataDir() + QStringLiteral("/history.json")));
    QVERIFY(deleteHistoryFile()); // nothing to delete is fine
    QCOMPARE(loadHistoryFile(), std::optional<QList<ScanResult>>(QList<ScanResult>()));
}

void TestScanStorage::loadKeepsOrIgnoresFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("replaces");
    QTest::newRow("empty") << QByteArray() << true;
    QTest::newRow("corrupt") << QByteArray("[{") << false;
    QTest::newRow("latin-1") << QByteArray("[\"\xe9\"]") << false;
}

void TestScanStorage::loadKeepsOrIgnoresFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, replaces);
    QVERIFY(QDir().mkpath(dataDir()));
    QFile file(dataDir() + QStringLiteral("/history.json"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
    file.close();
    QCOMPARE(bool(loadHistoryFile()), replaces);
    // A bad file is left as it is until the next save.
    QCOMPARE(readFile(file.fileName()), content);
}

void TestScanStorage::unusableDataFolderFailsQuietly()
{
    // A file where the support folder should be: nothing can be created.
    const QString blocker = m_support->path() + QStringLiteral("/blocker");
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    ostrel::platform::overrideSupportDirectory(blocker);
    QVERIFY(!saveHistoryFile({result(QStringLiteral("Quick Scan"), std::nullopt, 600, 0)}));
    QVERIFY(!appendScanLog(result(QStringLiteral("Quick Scan"), std::nullopt, 600, 0)));
    QVERIFY(!loadHistoryFile());

    // history.json taken by a folder: the save fails and leaves it alone.
    ostrel::platform::overrideSupportDirectory(m_support->path());
    QVERIFY(QDir().mkpath(dataDir() + QStringLiteral("/history.json/inner")));
    QVERIFY(!saveHistoryFile({}));
    QVERIFY(QFileInfo(dataDir() + QStringLiteral("/history.json/inner")).isDir());
    QVERIFY(!loadHistoryFile());
}

void TestScanStorage::logLine_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("target"); // "<none>": no target
    QTest::addColumn<qint64>("files");
    QTest::addColumn<qint64>("threats");
    QTest::addColumn<QString>("line");

    QTest::newRow("quick scan") << "Quick Scan" << "<none>" << qint64(600) << qint64(2)
                                << "[2025-03-07T09:05:03.041] Quick Scan on -: 600 files, 2 threats\n";
    QTest::newRow("windows folder") << "Folder Scan" << "C:\\Data" << qint64(12) << qint64(0)
                                    << "[2025-03-07T09:05:03.041] Folder Scan on C:\\Data: 12 files, 0 threats\n";
    QTest::newRow("one threat stays plural") << "Folder Scan" << "/home/u" << qint64(1) << qint64(1)
                                             << "[2025-03-07T09:05:03.041] Folder Scan on /home/u: 1 files, 1 threats\n";
    QTest::newRow("control characters escaped")
        << "Folder Scan" << QStringLiteral("/a\nb\rc\td\x1b" "e\x7f" "f\u0085g") << qint64(0) << qint64(0)
        << "[2025-03-07T09:05:03.041] Folder Scan on /a\\nb\\rc\\td\\x1be\\x7ff\\x85g: 0 files, 0 threats\n";
    QTest::newRow("unicode and markup kept") << "Folder Scan" << QStringLiteral("/\u00e9t\u00e9 <b>x</b>") << qint64(3) << qint64(0)
                                             << QStringLiteral("[2025-03-07T09:05:03.041] Folder Scan on /\u00e9t\u00e9 <b>x</b>: 3 files, 0 threats\n");
}

void TestScanStorage::logLine()
{
    QFETCH(QString, type);
    QFETCH(QString, target);
    QFETCH(qint64, files);
    QFETCH(qint64, threats);
    QFETCH(QString, line);
    const std::optional<QString> path = target == QLatin1String("<none>") ? std::nullopt : std::optional(target);
    QCOMPARE(scanLogLine(result(type, path, files, threats)), line);
}

void TestScanStorage::logAppendsLines()
{
    const ScanResult quick = result(QStringLiteral("Quick Scan"), std::nullopt, 600, 2);
    const ScanResult folder = result(QStringLiteral("Folder Scan"), QStringLiteral("/x\ny"), 1, 0);
    QVERIFY(appendScanLog(quick));
    QVERIFY(appendScanLog(folder));
    QCOMPARE(readFile(dataDir() + QStringLiteral("/scan.log")), (scanLogLine(quick) + scanLogLine(folder)).toUtf8());
    QCOMPARE(readFile(dataDir() + QStringLiteral("/scan.log")).count('\n'), 2);
}

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    ostrel::testing::prepareTestProcess(app);
    TestScanStorage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scan_storage.moc"
