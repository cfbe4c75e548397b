// The history file and the scan log: decoding rules, atomic saves, the log
// line and silent failures, also on a full disk and with hostile files.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/app_folders.h"
#include "platform/background_work.h"
#include "scanning/scan_history.h"
#include "scanning/scan_storage.h"
#include "support/test_support.h"

using namespace ostrel::scanning;

namespace {

// Rows below derive variants by replacing parts of this text. QByteArray::replace changes every
// match, so "600", "Quick Scan", the time and the closing brace must each occur just once. The
// time has no zone, while the other entry's is UTC.
const QByteArray kEntry = R"({"type":"Quick Scan","dateTime":"2025-03-07T09:05:03.041","scannedFiles":600,"threatsFound":0})";
const QByteArray kOtherEntry = R"({"type":"Folder Scan","dateTime":"2025-03-07T10:00:00Z","scannedFiles":2,"threatsFound":0,"targetPath":"/d"})";

ScanResult result(const QString &type, std::optional<QString> target, qint64 files, qint64 threats)
{
    ScanResult r;
    r.type = type;
    // The last argument is in microseconds: 41000 is the .041 seen in the expected log lines and
    // JSON.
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
    // The marker keeps a missing or unreadable file from comparing equal to an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A failed check in here returns from this helper only. The calling test is marked as failed but
// carries on.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

// A full disk, as this process sees it: while it lives, no file can grow past
// `bytes` (writes beyond fail with EFBIG instead of raising SIGXFSZ).
class FileSizeLimit
{
public:
    // Acts on the whole process, so it belongs in a small scope around the one write under test.
    // Only the soft limit is lowered; the hard limit stays, which lets the destructor raise the
    // soft one again without privileges.
    explicit FileSizeLimit(rlim_t bytes)
    {
        // Comes before the limit is lowered, since the signal's default action would end the
        // process at the first write that is too long.
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        if (::getrlimit(RLIMIT_FSIZE, &m_old) != 0)
            qFatal("getrlimit failed");
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            qFatal("setrlimit failed");
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        // Restored after the limit, so there is no moment with the low limit in force and the
        // signal at its old action.
        std::signal(SIGXFSZ, m_signal);
    }
    // A copy would restore the limit and the signal handler a second time, possibly while another
    // scope still relies on them.
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_old{};
    void (*m_signal)(int) = nullptr;
};

} // namespace

// Qt Test calls init and cleanup around each test and each data row, so every row starts with an
// empty support folder of its own. Tests may thus leave corrupt files, FIFOs or full archives
// behind without affecting the next row.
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
    void fullDiskKeepsTheSavedHistory();
    void fullDiskLeavesNoCutLogLine();
    void hostileFilesAreRefusedAtOnce_data();
    void hostileFilesAreRefusedAtOnce();
    void historyCopiesKeepTheBytesAndAFew();
    void historyEntriesWithin_data();
    void historyEntriesWithin();
    void historyAtTheBudgetMovesTheOldestToTheArchive();
    void archiveAddsOnlyToItsOwnArrays_data();
    void archiveAddsOnlyToItsOwnArrays();
    void oversizedHistoryIsArchivedWhole();
    void savesRunOffTheUiThreadInOrder();

private:
    std::unique_ptr<QTemporaryDir> m_support;
    // Only a path: the folder does not exist until a save creates it or a test calls mkpath. Valid
    // between init and cleanup, while m_support is set.
    QString dataDir() const { return m_support->path() + QStringLiteral("/ostrel"); }
};

void TestScanStorage::init()
{
    // A pointer, because each row needs a new directory object and the old one deletes its folder
    // when it is destroyed.
    m_support = std::make_unique<QTemporaryDir>();
    QVERIFY(m_support->isValid());
    ostrel::platform::overrideSupportDirectory(m_support->path());
}

void TestScanStorage::cleanup()
{
    // Writes may still be queued on the background thread. They have to finish before the override
    // is lifted and the folder is deleted, or they would run against a different or vanished
    // folder.
    ScanHistoryStore::waitForFiles();
    ostrel::platform::overrideSupportDirectory({});
    m_support.reset();
}

// The rows separate two kinds of damage. Text that is not a complete JSON array gives no list at
// all (-1). A well-formed array gives its leading good entries, up to the first bad one, and
// complete tells whether anything was lost.
void TestScanStorage::decodeHistory_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("entries"); // -1: the history is kept as it was
    QTest::addColumn<bool>("complete"); // the file holds nothing beyond the entries

    QTest::newRow("empty file") << QByteArray() << 0 << true;
    QTest::newRow("empty array") << QByteArray("[]") << 0 << true;
    QTest::newRow("two entries") << "[" + kEntry + "," + kOtherEntry + "]" << 2 << true;
    QTest::newRow("spaces and newlines") << "\n[ " + kEntry + " ]\n" << 1 << true;
    QTest::newRow("not JSON") << QByteArray("history") << -1 << false;
    QTest::newRow("truncated") << "[" + kEntry << -1 << false;
    QTest::newRow("object, not array") << kEntry << -1 << false;
    QTest::newRow("a number") << QByteArray("3") << -1 << false;
    // The bytes ff and fe never occur in UTF-8. The next row holds the three-byte form of a
    // surrogate, U+D800, which UTF-8 forbids as well. Either one rejects the whole file, not just
    // the entry.
    QTest::newRow("invalid UTF-8 in a string") << QByteArray("[{\"type\":\"Q\xff\xfe\"}]") << -1 << false;
    QTest::newRow("UTF-16 surrogate bytes") << QByteArray("[\"\xed\xa0\x80\"]") << -1 << false;
    QTest::newRow("first element a string") << "[\"x\"," + kEntry + "]" << 0 << false;
    // 600.0 is a floating-point number in JSON, not an integer, so the entry is bad. As it comes
    // first, the good entry after it is not taken either.
    QTest::newRow("first element with 3.0")
        << "[" + QByteArray(kEntry).replace("600", "600.0") + "," + kEntry + "]" << 0 << false;
    // Decoding stops at the third element, so the good fourth entry does not count: 2 entries,
    // incomplete.
    QTest::newRow("bad element after good ones") << "[" + kEntry + "," + kOtherEntry + ",{}," + kEntry + "]" << 2 << false;
    QTest::newRow("null element") << "[" + kEntry + ",null]" << 1 << false;

    const int depth = 100000;
    // Balanced brackets are a valid array whose first element is no scan, hence 0 and not -1. A
    // decoder that used one stack frame per level could overflow the stack at this depth.
    QTest::newRow("deeply nested arrays") << QByteArray(depth, '[') + QByteArray(depth, ']') << 0 << false;
    QTest::newRow("deeply nested and cut off") << QByteArray(depth, '[') << -1 << false;
    QTest::newRow("deep nesting inside an entry")
        << "[" + kEntry + R"(,{"type":)" + QByteArray(depth, '[') + QByteArray(depth, ']') + "}]" << 1 << false;
    // The type is 20 MiB long. The entry is kept with its text cut to the length limit, as the
    // loop in decodeHistory checks, and the cut makes the result incomplete.
    QTest::newRow("huge string in an entry")
        << "[" + QByteArray(kEntry).replace("Quick Scan", QByteArray(20 << 20, 'x')) + "]" << 1 << false;
    // The replaced brace is the entry's only one, so the threat list lands inside the entry. A
    // path of 1,048,576 characters is cut like any other text, and the scan and its threat stay.
    QTest::newRow("1 MB path in a threat")
        << "[" + QByteArray(kEntry).replace("}", R"(,"detectedThreats":[{"filePath":")" + QByteArray(1 << 20, 'p')
                                                       + R"(","fileName":"x","threatType":"Malware","severity":"Low","description":"d","fileSize":1,"detectedAt":"2025-03-07T09:05:03"}]})") + "]"
        << 1 << false;
    // The limit is inclusive: a text of exactly kMaxRecordTextLength is not cut, so the result is
    // complete.
    QTest::newRow("text at the length limit")
        << "[" + QByteArray(kEntry).replace("Quick Scan", QByteArray(kMaxRecordTextLength, 'x')) + "]" << 1 << true;

    // Moments whose UTC form leaves the years 0000-9999 cannot be written back.
    const auto at = [](const QByteArray &when) {
        return "[" + QByteArray(kEntry).replace("2025-03-07T09:05:03.041", when) + "]";
    };
    // 00:30 at +01:00 is 23:30 UTC on the last day of the year before 0000, so the entry is
    // refused. At -01:00 it is 01:30 UTC on the same day and stays.
    QTest::newRow("year 0000, offset east") << at("0000-01-01T00:30+01:00") << 0 << false;
    QTest::newRow("year 0000, offset west") << at("0000-01-01T00:30-01:00") << 1 << true;
    QTest::newRow("year 0000, UTC") << at("0000-01-01T00:00:00Z") << 1 << true;
    // 23:30 at -01:00 is 00:30 UTC on the first day of the year 10000, one digit too many. At
    // +01:00 it is 22:30 UTC, still in 9999.
    QTest::newRow("year 9999, offset west") << at("9999-12-31T23:30-01:00") << 0 << false;
    QTest::newRow("year 9999, offset east") << at("9999-12-31T23:30+01:00") << 1 << true;
    QTest::newRow("year 9999, local") << at("9999-12-31T23:59:59.999999") << 1 << true;
}

void TestScanStorage::decodeHistory()
{
    QFETCH(QByteArray, content);
    QFETCH(int, entries);
    QFETCH(bool, complete);
    const LoadedHistory history = ostrel::scanning::decodeHistory(content);
    // The -1 keeps a missing list apart from an empty one. Callers need that difference, since an
    // empty list may be saved over the file while a missing one means the file holds something
    // unread.
    QCOMPARE(history.entries ? int(history.entries->size()) : -1, entries);
    QCOMPARE(history.complete, complete);
    if (!history.entries)
        return;
    // What loads saves to a file that loads again, to the same list.
    const LoadedHistory again = ostrel::scanning::decodeHistory(encodeHistory(*history.entries));
    QVERIFY(again.entries);
    QVERIFY(again.complete);
    QVERIFY(*again.entries == *history.entries);
    // Shows that overlong texts were cut while decoding, for scans and for their threats alike.
    for (const ScanResult &result : *history.entries) {
        QVERIFY(result.type.size() <= kMaxRecordTextLength);
        for (const ThreatInfo &threat : result.detectedThreats)
            QVERIFY(threat.filePath.size() <= kMaxRecordTextLength);
    }
}

void TestScanStorage::saveWritesCompactUtf8AndLoadsBack()
{
    // The path has backslashes, which JSON must escape, and a non-ASCII letter, which must be
    // written as UTF-8. The threat's name adds markup, which has to come back unchanged.
    ScanResult withThreat = result(QStringLiteral("Folder Scan"), QStringLiteral("C:\\Data\\\u00fcber"), 12, 1);
    ThreatInfo threat;
    threat.filePath = QStringLiteral("C:\\Data\\\u00fcber\\<b>x</b>.exe");
    threat.fileName = QStringLiteral("<b>x</b>.exe");
    threat.threatType = QStringLiteral("Malware");
    threat.severity = QStringLiteral("Critical");
    threat.description = QStringLiteral("d");
    threat.fileSize = 1;
    // One microsecond after midnight: the comparison with the loaded list fails if saving rounds
    // to milliseconds.
    threat.detectedAt = ScanDateTime(2025, 1, 1, 0, 0, 0, 1);
    withThreat.detectedThreats = {threat};
    const QList<ScanResult> history{withThreat, result(QStringLiteral("Quick Scan"), std::nullopt, 600, 0)};

    // The data folder must not exist yet, so this first save also shows that saving creates it.
    QVERIFY(!QFile::exists(dataDir()));
    QVERIFY(saveHistoryFile(history));
    const QByteArray written = readFile(dataDir() + QStringLiteral("/history.json"));
    QCOMPARE(written, encodeHistory(history));
    QVERIFY(written.startsWith("[{\"type\":\"Folder Scan\",\"dateTime\":\"2025-03-07T09:05:03.041\","));
    // c3 bc is the letter's UTF-8 form. The literal is split there because the b that follows is a
    // hex digit and would be read as part of the escape.
    QVERIFY(written.contains("\"targetPath\":\"C:\\\\Data\\\\\xc3\xbc" "ber\""));
    QVERIFY(!written.endsWith('\n'));
    // None of the test's texts contains a colon or comma followed by a space, so a match could
    // come only from formatting between the JSON tokens.
    QVERIFY(!written.contains(": ") && !written.contains(", "));

    const auto loaded = loadHistoryFile();
    QVERIFY(loaded.entries);
    QVERIFY(loaded.complete);
    QVERIFY(*loaded.entries == history);

    // Saving again replaces the whole content, shorter or not.
    QVERIFY(saveHistoryFile({history.at(1)}));
    QCOMPARE(readFile(dataDir() + QStringLiteral("/history.json")), encodeHistory({history.at(1)}));
    QVERIFY(QDir(dataDir()).entryList(QDir::Files | QDir::Hidden) == QStringList{QStringLiteral("history.json")});

    QVERIFY(deleteHistoryFile());
    QVERIFY(!QFile::exists(dataDir() + QStringLiteral("/history.json")));
    QVERIFY(deleteHistoryFile()); // nothing to delete is fine
    // No file at all loads as an empty list, not as a failure; otherwise a first start would look
    // like a damaged history.
    QCOMPARE(loadHistoryFile().entries, std::optional<QList<ScanResult>>(QList<ScanResult>()));
}

void TestScanStorage::loadKeepsOrIgnoresFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    // True where a list comes back, even an empty one, that may take the place of the current
    // history; false where the file gives no list.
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
    // Closing flushes the buffered bytes, so the load below sees the full content.
    file.close();
    QCOMPARE(bool(loadHistoryFile().entries), replaces);
    // A bad file is left as it is until the next save.
    QCOMPARE(readFile(file.fileName()), content);
}

void TestScanStorage::unusableDataFolderFailsQuietly()
{
    // A file where the support folder should be: nothing can be created.
    const QString blocker = m_support->path() + QStringLiteral("/blocker");
    // A path below a regular file cannot be created, whoever runs the test. Removed write
    // permission would not stop root.
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    ostrel::platform::overrideSupportDirectory(blocker);
    QVERIFY(!saveHistoryFile({result(QStringLiteral("Quick Scan"), std::nullopt, 600, 0)}));
    QVERIFY(!appendScanLog(result(QStringLiteral("Quick Scan"), std::nullopt, 600, 0)));
    QVERIFY(!loadHistoryFile().entries);

    // history.json taken by a folder: the save fails and leaves it alone.
    ostrel::platform::overrideSupportDirectory(m_support->path());
    // The inner folder keeps history.json from being empty, so neither a plain remove nor a rename
    // of a file over it can succeed.
    QVERIFY(QDir().mkpath(dataDir() + QStringLiteral("/history.json/inner")));
    QVERIFY(!saveHistoryFile({}));
    QVERIFY(QFileInfo(dataDir() + QStringLiteral("/history.json/inner")).isDir());
    QVERIFY(!loadHistoryFile().entries);
}

void TestScanStorage::logLine_data()
{
    QTest::addColumn<QString>("type");
    // The column holds plain strings, so a marker stands for the absent target; logLine turns it
    // back into nullopt, which is logged as "-".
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
    // An escape ends up as visible text: a line feed becomes a backslash and n, 0x1b becomes \x1b
    // and U+0085, also a line break to some readers, becomes \x85. The input literals are split so
    // that the letters e and f are not read as hex digits.
    QTest::newRow("control characters escaped")
        << "Folder Scan" << QStringLiteral("/a\nb\rc\td\x1b" "e\x7f" "f\u0085g") << qint64(0) << qint64(0)
        << "[2025-03-07T09:05:03.041] Folder Scan on /a\\nb\\rc\\td\\x1be\\x7ff\\x85g: 0 files, 0 threats\n";
    // Chained QString::arg calls would fill in markers brought along by an earlier argument. With
    // a path holding %3, a later count would land inside the path, so inserted text must not be
    // scanned again.
    QTest::newRow("placeholders in the path stay as they are")
        << "Folder Scan" << "/d/%1%2%3%4%5%9 %% %L1" << qint64(12) << qint64(3)
        << "[2025-03-07T09:05:03.041] Folder Scan on /d/%1%2%3%4%5%9 %% %L1: 12 files, 3 threats\n";
    QTest::newRow("placeholders in the type stay as they are")
        << "%4 Scan %5" << "<none>" << qint64(600) << qint64(0)
        << "[2025-03-07T09:05:03.041] %4 Scan %5 on -: 600 files, 0 threats\n";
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
    // The line feed in the path would make three lines of two records. The count of exactly two at
    // the end shows that it was escaped.
    const ScanResult folder = result(QStringLiteral("Folder Scan"), QStringLiteral("/x\ny"), 1, 0);
    QVERIFY(appendScanLog(quick));
    QVERIFY(appendScanLog(folder));
    QCOMPARE(readFile(dataDir() + QStringLiteral("/scan.log")), (scanLogLine(quick) + scanLogLine(folder)).toUtf8());
    QCOMPARE(readFile(dataDir() + QStringLiteral("/scan.log")).count('\n'), 2);
}

void TestScanStorage::fullDiskKeepsTheSavedHistory()
{
    QList<ScanResult> history;
    // Prepending gives the newest-first order that the history uses throughout.
    for (int i = 0; i < 3; ++i)
        history.prepend(result(QStringLiteral("Quick Scan"), std::nullopt, 600, i));
    QVERIFY(saveHistoryFile(history));
    const QByteArray saved = readFile(dataDir() + QStringLiteral("/history.json"));

    // Far below Qt's write buffer: the write itself succeeds into the buffer,
    // and only the flush finds the disk full.
    history.prepend(result(QStringLiteral("Folder Scan"), QStringLiteral("/d"), 1, 0));
    {
        // The new list is longer than the saved one, so half the saved size cannot hold it. The
        // scope lifts the limit as soon as the save has failed, before the checks that follow.
        const FileSizeLimit full(saved.size() / 2);
        // An expected message that does not arrive fails the test, so this also checks that the
        // failure is logged.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Could not save the scan history"));
        QVERIFY(!saveHistoryFile(history));
    }
    QCOMPARE(readFile(dataDir() + QStringLiteral("/history.json")), saved);
    QCOMPARE(loadHistoryFile().entries->size(), 3);
    QCOMPARE(QDir(dataDir()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("history.json")});
}

void TestScanStorage::fullDiskLeavesNoCutLogLine()
{
    const ScanResult first = result(QStringLiteral("Quick Scan"), std::nullopt, 600, 2);
    const ScanResult second = result(QStringLiteral("Folder Scan"), QStringLiteral("/data"), 12, 0);
    QVERIFY(appendScanLog(first));
    const QByteArray logged = readFile(dataDir() + QStringLiteral("/scan.log"));
    {
        // Room for part of the next line only.
        const FileSizeLimit full(logged.size() + 10);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Could not write the scan log"));
        QVERIFY(!appendScanLog(second));
    }
    QCOMPARE(readFile(dataDir() + QStringLiteral("/scan.log")), logged);
    // With space available again, the same record is appended directly after the first, with no
    // trace of the failed attempt.
    QVERIFY(appendScanLog(second));
    QCOMPARE(readFile(dataDir() + QStringLiteral("/scan.log")), (scanLogLine(first) + scanLogLine(second)).toUtf8());
}

void TestScanStorage::hostileFilesAreRefusedAtOnce_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("link to /dev/zero") << "zero";
    QTest::newRow("folder") << "folder";
    QTest::newRow("beyond the size limit") << "huge";
}

// Neither a read nor an append may block on, or swallow, something that is
// not a regular file; none of them may be taken for an empty history.
void TestScanStorage::hostileFilesAreRefusedAtOnce()
{
    QFETCH(QString, kind);
    QVERIFY(QDir().mkpath(dataDir()));
    // Both files get the same obstacle, so one row covers the read of the history and the append
    // to the log.
    for (const QString &name : {QStringLiteral("history.json"), QStringLiteral("scan.log")}) {
        const QString path = dataDir() + QLatin1Char('/') + name;
        if (kind == "fifo") {
            // A plain open of a FIFO for reading waits until someone opens the other end. Nobody
            // does here, so a reader without a check of the file type would hang the test.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == "zero") {
            // The device never reaches an end, so reading it all would go on until memory runs
            // out. Reached through a link, it also shows that the target's type is what counts.
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        } else if (kind == "folder") {
            QVERIFY(QDir().mkpath(path));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(kMaxHistoryFileBytes + 1)); // sparse: costs no disk
        }
    }

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Could not read the scan history"));
    const LoadedHistory loaded = loadHistoryFile();
    QVERIFY(!loaded.entries);
    QVERIFY(!loaded.complete);

    // An oversized log is still a regular file, so that row makes no claim about appending to it.
    if (kind != "huge") {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Could not write the scan log"));
        QVERIFY(!appendScanLog(result(QStringLiteral("Quick Scan"), std::nullopt, 600, 0)));
    }
}

void TestScanStorage::historyCopiesKeepTheBytesAndAFew()
{
    // Nothing to keep: no file.
    QVERIFY(keepHistoryCopy());
    QVERIFY(QDir().mkpath(dataDir()));
    QDir dir(dataDir());
    const QStringList copyPattern{QString::fromLatin1(kHistoryCopyPrefix) + QLatin1Char('*')};
    QVERIFY(dir.entryList(copyPattern, QDir::Files).isEmpty());

    const QString path = dataDir() + QStringLiteral("/history.json");
    QStringList contents;
    // Two rounds more than the number of copies kept, so the copies of rounds 0 and 1 must be
    // pruned on the way.
    for (int i = 0; i < kKeptHistoryCopies + 2; ++i) {
        const QByteArray junk = "[{\"type\": broken " + QByteArray::number(i);
        contents << QString::fromLatin1(junk);
        writeFile(path, junk);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^The scan history did not load completely"));
        QVERIFY(keepHistoryCopy());
        // Saving afterwards replaces history.json, never the copy.
        QVERIFY(saveHistoryFile({result(QStringLiteral("Quick Scan"), std::nullopt, 600, 0)}));
    }
    // Sorting by name must give the order of creation, even for copies made in quick succession.
    // After two prunings, copy i then belongs to round i + 2.
    const QStringList copies = dir.entryList(copyPattern, QDir::Files, QDir::Name);
    QCOMPARE(copies.size(), kKeptHistoryCopies);
    // The newest copies stay, each with the bytes it was made from.
    for (int i = 0; i < kKeptHistoryCopies; ++i)
        QCOMPARE(readFile(dir.filePath(copies.at(i))), contents.at(i + 2).toLatin1());
}

void TestScanStorage::historyEntriesWithin_data()
{
    QTest::addColumn<QList<int>>("sizes"); // of the encoded entries, newest first
    QTest::addColumn<qint64>("budget");
    QTest::addColumn<int>("kept");
    // A file of n entries takes 2 bytes of brackets and n - 1 commas besides them.
    QTest::newRow("no entries") << QList<int>{} << qint64(100) << 0;
    // Three entries of 10 bytes, two brackets and two commas make 34 bytes, exactly the budget.
    // With 33, only two entries stay, taking 23 bytes.
    QTest::newRow("all fit exactly") << QList<int>{10, 10, 10} << qint64(2 + 30 + 2) << 3;
    QTest::newRow("one byte short") << QList<int>{10, 10, 10} << qint64(2 + 30 + 1) << 2;
    // The first two entries take 23 bytes and the third does not fit. The last one would, but
    // keeping stops at the first misfit, so the history has no gap in time.
    QTest::newRow("an old large scan") << QList<int>{10, 10, 500, 10} << qint64(100) << 2;
    // The budget gives way for the newest scan, so a finished scan is not missing from the history
    // just for being large.
    QTest::newRow("newest alone above the budget stays") << QList<int>{500, 10} << qint64(100) << 1;
    // The entry alone is as large as a loadable file may be, and the two brackets push it over.
    // Such a file could not be read again, so not even the newest entry stays.
    QTest::newRow("newest alone too large to load again")
        << QList<int>{int(kMaxHistoryFileBytes), 10} << qint64(100) << 0;
}

void TestScanStorage::historyEntriesWithin()
{
    QFETCH(QList<int>, sizes);
    QFETCH(qint64, budget);
    QFETCH(int, kept);
    QList<QByteArray> encoded;
    for (const int size : sizes)
        encoded.append(QByteArray(size, 'x'));
    QCOMPARE(ostrel::scanning::historyEntriesWithin(encoded, budget), kept);
}

namespace {

// Scans of equal encoded size, told apart by their file counts.
ScanResult numbered(int number)
{
    // Starting at 100 keeps the count at three digits for numbers 0 to 899, so the encoded sizes
    // agree and a budget can be given in whole scans.
    return result(QStringLiteral("Quick Scan"), std::nullopt, 100 + number, 0);
}

// Sorted by name, so the first archive of a day comes ahead of its numbered successors.
QStringList archiveFiles(const QString &folder)
{
    return QDir(folder).entryList({QString::fromLatin1(kHistoryArchivePrefix) + QLatin1Char('*')}, QDir::Files,
                                  QDir::Name);
}

// Returns the numbers given to numbered(), newest first. Content that cannot be decoded gives an
// empty list, which then fails the comparison with the expected numbers.
QList<qint64> filesOf(const QByteArray &content)
{
    QList<qint64> files;
    const LoadedHistory loaded = decodeHistory(content);
    if (loaded.entries) {
        for (const ScanResult &entry : *loaded.entries)
            files.append(entry.scannedFiles - 100);
    }
    return files;
}

} // namespace

// A history at its budget: the next scan pushes the oldest one, whole, into
// the archive; each scan is kept once, in the history or in the archive, and
// both load again.
void TestScanStorage::historyAtTheBudgetMovesTheOldestToTheArchive()
{
    const QList<ScanResult> three{numbered(3), numbered(2), numbered(1)};
    // The budget is the exact size of three scans, so three fit and a fourth of equal size pushes
    // one out.
    HistoryFile file(encodeHistory(three).size());
    // In these calls the second argument is the number of scans put in front since the previous
    // save: all three here, one at a time later.
    QVERIFY(file.save(three, 3));
    const QString history = dataDir() + QStringLiteral("/history.json");
    QCOMPARE(readFile(history), encodeHistory(three));
    QVERIFY(archiveFiles(dataDir()).isEmpty());

    QList<ScanResult> list = three;
    list.prepend(numbered(4));
    QVERIFY(file.save(list, 1));
    const QStringList archives = archiveFiles(dataDir());
    QCOMPARE(archives.size(), 1);
    QCOMPARE(archives.first(),
             QStringLiteral("history-archive-%1.json").arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
    const QString archive = dataDir() + QLatin1Char('/') + archives.first();
    QCOMPARE(filesOf(readFile(history)), (QList<qint64>{4, 3, 2}));
    QCOMPARE(filesOf(readFile(archive)), (QList<qint64>{1}));

    // The screen still lists every scan; the one archived is not archived again.
    list.prepend(numbered(5));
    // The list now holds 5 to 1 and the budget again keeps three. Scan 2 drops out and goes in
    // front of scan 1 in the archive, while scan 1, already archived, must not appear there twice.
    QVERIFY(file.save(list, 1));
    QCOMPARE(filesOf(readFile(history)), (QList<qint64>{5, 4, 3}));
    QCOMPARE(filesOf(readFile(archive)), (QList<qint64>{2, 1}));
    QVERIFY(ostrel::scanning::decodeHistory(readFile(archive)).complete);

    // The next screen loads the bounded history and bounds it in turn.
    HistoryFile next(encodeHistory(three).size());
    const LoadedHistory loaded = next.load();
    QVERIFY(loaded.entries && loaded.complete);
    QCOMPARE(loaded.entries->size(), 3);
    QList<ScanResult> reloaded = *loaded.entries;
    reloaded.prepend(numbered(6));
    QVERIFY(next.save(reloaded, 1));
    QCOMPARE(filesOf(readFile(history)), (QList<qint64>{6, 5, 4}));
    QCOMPARE(filesOf(readFile(archive)), (QList<qint64>{3, 2, 1}));
}

void TestScanStorage::archiveAddsOnlyToItsOwnArrays_data()
{
    // Markers stand for the cases that bytes cannot express, a missing file and one too large to
    // hold in a test table.
    QTest::addColumn<QByteArray>("existing"); // today's first archive file; "<none>": no file
    QTest::addColumn<bool>("addedToIt");
    QTest::newRow("no archive yet") << QByteArray("<none>") << true;
    QTest::newRow("an empty array") << QByteArray(" [ ]\n") << true;
    QTest::newRow("an archive of scans") << "[" + kEntry + "]" << true;
    QTest::newRow("not JSON") << QByteArray("[{\"type\":") << false;
    QTest::newRow("a JSON object") << kEntry << false;
    QTest::newRow("too large to read again") << QByteArray("<sparse>") << false;
}

// An archive file is never overwritten blind: scans go in front of an array
// that keeps its bytes, or to the next archive file of the day.
void TestScanStorage::archiveAddsOnlyToItsOwnArrays()
{
    QFETCH(QByteArray, existing);
    QFETCH(bool, addedToIt);
    QVERIFY(QDir().mkpath(dataDir()));
    const QString day = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QString first = dataDir() + QStringLiteral("/history-archive-%1.json").arg(day);
    const QString second = dataDir() + QStringLiteral("/history-archive-%1-2.json").arg(day);
    if (existing == "<sparse>") {
        QFile file(first);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(kMaxHistoryFileBytes + 1)); // costs no disk
    } else if (existing != "<none>") {
        writeFile(first, existing);
    }
    // Encoding a list of one gives the entry in brackets; dropping the first and last byte leaves
    // the bare entry, the form in which archiveEncodedScans takes its scans.
    const QByteArray scan = encodeHistory({numbered(7)}).mid(1).chopped(1);

    QVERIFY(archiveEncodedScans({scan}));
    if (addedToIt) {
        const QByteArray merged = readFile(first);
        // Json::accept parses without building a document, so it checks the syntax of the whole
        // file apart from decodeHistory's own rules.
        QVERIFY(Json::accept(merged.cbegin(), merged.cend()));
        QVERIFY(merged.startsWith("[" + scan));
        // An array [E] becomes [S,E]: everything after its opening bracket stays byte for byte.
        // The empty array is left out because no comma may follow the new scan there.
        if (existing != "<none>" && existing.contains('{'))
            QVERIFY(merged.endsWith("," + existing.mid(1)));
        QCOMPARE(filesOf(merged).constFirst(), 7);
        QVERIFY(!QFile::exists(second));
    } else {
        // Comparing the size is enough for the sparse file and avoids reading all of it into
        // memory.
        if (existing == "<sparse>")
            QCOMPARE(QFileInfo(first).size(), kMaxHistoryFileBytes + 1);
        else
            QCOMPARE(readFile(first), existing);
        QCOMPARE(readFile(second), "[" + scan + "]");
    }
}

// A history too large to load (saved before histories were bounded) is not
// replaced by the next save: it moves, whole, to an archive file first.
void TestScanStorage::oversizedHistoryIsArchivedWhole()
{
    QVERIFY(QDir().mkpath(dataDir()));
    const QString history = dataDir() + QStringLiteral("/history.json");
    {
        QFile file(history);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(kMaxHistoryFileBytes + 1)); // sparse: costs no disk
    }
    // The same object loads and then saves, as a screen would, so the save can act on what the
    // load found.
    HistoryFile file;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Could not read the scan history"));
    const LoadedHistory loaded = file.load();
    QVERIFY(!loaded.entries);
    // Sets this case apart from a file that is unreadable for other reasons: here the content may
    // be fine and only its size stops the load.
    QVERIFY(loaded.oversized);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^The scan history was too large to load"));
    QVERIFY(file.save({numbered(1)}, 1));
    const QStringList archives = archiveFiles(dataDir());
    QCOMPARE(archives.size(), 1);
    // The size equals the original's to the byte, so the file was neither cut nor re-encoded on
    // its way to the archive.
    QCOMPARE(QFileInfo(dataDir() + QLatin1Char('/') + archives.first()).size(), kMaxHistoryFileBytes + 1);
    QCOMPARE(loadHistoryFile().entries->size(), 1);
    // No copy of it among the few bad copies, which are pruned.
    QVERIFY(QDir(dataDir()).entryList({QString::fromLatin1(kHistoryCopyPrefix) + QLatin1Char('*')}).isEmpty());
}

// The store hands the history's writes to one background thread: the UI
// thread goes on at once, saves land in the order asked for, each followed by
// its log line, and those asked for just before the screen closes complete.
void TestScanStorage::savesRunOffTheUiThreadInOrder()
{
    const QString history = dataDir() + QStringLiteral("/history.json");
    QSemaphore hold;
    QSemaphore held;
    ostrel::platform::orderedWorkPool()->start([&] {
        held.release();
        hold.acquire(); // the disk is busy
    });
    // Returns only once the blocking task is running, so everything the store queues from here on
    // has to wait behind it.
    held.acquire();
    {
        ScanHistoryStore store;
        for (int i = 1; i <= 4; ++i)
            store.record(numbered(i));
        // The list in memory is up to date at once, although not one write has run.
        QCOMPARE(store.results().size(), 4);
        QVERIFY(!QFile::exists(history)); // nothing waited for the disk
        // Goes through the same queue as the saves. Run out of order, it could delete scans 5 and
        // 6 or leave scans 1 to 4 in the file.
        store.clear();
        store.record(numbered(5));
        store.record(numbered(6));
    } // the screen closes
    // The store is already destroyed when the queued work begins, so that work must own its data
    // and not reach back into the store.
    hold.release();
    // The blocking task uses the two semaphores by reference, so it must also have ended before
    // this function returns.
    ScanHistoryStore::waitForFiles();
    // Clearing removed scans 1 to 4 from the history only. The log is not cleared and lists all
    // six in the order they were recorded.
    QCOMPARE(filesOf(readFile(history)), (QList<qint64>{6, 5}));
    QStringList expectedLog;
    for (int i = 1; i <= 6; ++i)
        expectedLog << scanLogLine(numbered(i));
    QCOMPARE(QString::fromUtf8(readFile(dataDir() + QStringLiteral("/scan.log"))), expectedLog.join(QString()));

    // The next screen reads what the last one saved.
    ScanHistoryStore next;
    // Created before load() so that the signal cannot be missed.
    QSignalSpy loaded(&next, &ScanHistoryStore::loaded);
    next.load();
    next.record(numbered(7)); // finished while the read runs: it goes in front
    // Runs the event loop until the signal arrives. The list must then hold scan 7 in front of the
    // loaded 6 and 5: neither the early record nor the file's content may replace the other.
    QVERIFY(loaded.wait());
    QCOMPARE(next.results().size(), 3);
    QCOMPARE(next.results().constFirst().scannedFiles, 107);
    ScanHistoryStore::waitForFiles();
    QCOMPARE(filesOf(readFile(history)), (QList<qint64>{7, 6, 5}));
}

// Written out instead of using a Qt Test main macro because prepareTestProcess needs the
// application object and has to run before the first test.
int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    ostrel::testing::prepareTestProcess(app);
    TestScanStorage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scan_storage.moc"
