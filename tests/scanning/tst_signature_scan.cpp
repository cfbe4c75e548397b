// Scans with the real signature engine (libclamav) over a tiny database that
// the test writes into its temporary folder, and fixture trees it makes.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/application.h"
#include "platform/app_folders.h"
#include "platform/background_work.h"
#include "scanning/detection_service.h"
#include "scanning/scan_engine.h"
#include "scanning/scan_page_state.h"
#include "scanning/scan_storage.h"
#include "support/test_support.h"
#include "ui/snack_bar.h"

using namespace ostrel::scanning;
using ostrel::testing::md5SignatureLine;
using State = DetectionService::State;
using Reason = DetectionService::Reason;

namespace {

constexpr int kScanTimeoutMs = 60000;

// What the database knows: a file by its MD5 (.hdb), a byte pattern anywhere
// in a file (.ndb) and the EICAR test file by its MD5.
// The engine reports a signature of a database that is not the official one
// with ".UNOFFICIAL" after its name, as clamscan shows it.
const QByteArray kPayload = "ostrel signed payload: not a real program\n";
const QByteArray kPayloadSignature = "Win.Trojan.OstrelPayload-1";
const QByteArray kPayloadFound = kPayloadSignature + ".UNOFFICIAL";
const QByteArray kBodyPattern = "OSTREL-BODY-PATTERN-7f3a";
const QByteArray kBodySignature = "Unix.Ransomware.OstrelBody-1";
const QByteArray kBodyFound = kBodySignature + ".UNOFFICIAL";
// The EICAR test string, 68 bytes, that every engine knows as a test file.
const QByteArray kEicar = "X5O!P%@AP[4\\PZX54(P^)7CC)7}$EICAR-STANDARD-ANTIVIRUS-TEST-FILE!$H+H*";
const QByteArray kEicarSignature = "Eicar-Test-Signature";
const QByteArray kEicarFound = kEicarSignature + ".UNOFFICIAL";

void writeFile(const QString &path, const QByteArray &content)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(content), content.size());
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeDatabase(const QString &folder)
{
    writeFile(folder + "/ostrel.hdb", md5SignatureLine(kPayload, kPayloadSignature) + md5SignatureLine(kEicar, kEicarSignature));
    writeFile(folder + "/ostrel.ndb", kBodySignature + ":0:*:" + kBodyPattern.toHex() + '\n');
}

// Zips `files` (name -> content) into `zipPath` with Python's zipfile.
void writeZip(const QString &zipPath, const QMap<QString, QByteArray> &files)
{
    QVERIFY(QDir().mkpath(QFileInfo(zipPath).path()));
    QProcess python;
    QStringList arguments{"-c",
                          "import sys,zipfile\n"
                          "z=zipfile.ZipFile(sys.argv[1],'w',zipfile.ZIP_DEFLATED)\n"
                          "for i in range(2,len(sys.argv),2): z.write(sys.argv[i+1],sys.argv[i])\n"
                          "z.close()\n",
                          zipPath};
    QTemporaryDir parts;
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QString part = parts.path() + "/" + QString::number(arguments.size());
        writeFile(part, it.value());
        arguments << it.key() << part;
    }
    python.start("python3", arguments);
    QVERIFY(python.waitForFinished(30000));
    QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
}

// Zips `size` bytes of zeros, written in pieces (the fixture stays small: zeros pack
// tightly), under `member`, and `extra` members beside it. The member is
// stored as zip64 does, its size beyond the 32-bit field: the engine passes it
// over at once instead of unpacking it.
void writeZeroZip(const QString &zipPath, const QString &member, qint64 size, const QMap<QString, QByteArray> &extra = {})
{
    QVERIFY(QDir().mkpath(QFileInfo(zipPath).path()));
    QProcess python;
    QStringList arguments{"-c",
                          "import sys,zipfile\n"
                          "z=zipfile.ZipFile(sys.argv[1],'w',zipfile.ZIP_DEFLATED)\n"
                          "with z.open(sys.argv[2],'w',force_zip64=True) as f:\n"
                          "  left=int(sys.argv[3]); chunk=bytes(1<<20)\n"
                          "  while left>0: f.write(chunk[:min(left,len(chunk))]); left-=len(chunk)\n"
                          "for i in range(4,len(sys.argv),2): z.writestr(sys.argv[i],bytes.fromhex(sys.argv[i+1]))\n"
                          "z.close()\n",
                          zipPath, member, QString::number(size)};
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        arguments << it.key() << QString::fromLatin1(it.value().toHex());
    python.start("python3", arguments);
    QVERIFY(python.waitForFinished(60000));
    QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
}

// A zip bomb in the manner of 42.zip: four levels of zips, each holding
// four of the level below, a 20 MB run of zeros at the bottom (5 GB when
// everything is unpacked); `salt` makes each bomb's bytes its own.
void writeZipBomb(const QString &zipPath, const QByteArray &salt)
{
    QVERIFY(QDir().mkpath(QFileInfo(zipPath).path()));
    QProcess python;
    python.start("python3", {"-c",
                             "import io,sys,zipfile\n"
                             "def pack(members):\n"
                             "  b=io.BytesIO(); z=zipfile.ZipFile(b,'w',zipfile.ZIP_DEFLATED)\n"
                             "  for name,data in members: z.writestr(name,data)\n"
                             "  z.close(); return b.getvalue()\n"
                             "level=pack([('zeros.bin',bytes(20<<20)),('salt.txt',sys.argv[2].encode())])\n"
                             "for l in range(3): level=pack([('%d-%d.zip'%(l,i),level) for i in range(4)])\n"
                             "open(sys.argv[1],'wb').write(pack([('%d.zip'%i,level) for i in range(4)]))\n",
                             zipPath, QString::fromLatin1(salt)});
    QVERIFY(python.waitForFinished(60000));
    QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
}

// Makes `count` empty files, 500 to a folder, under `root`.
void writeEmptyTree(const QString &root, int count)
{
    const QByteArray base = QFile::encodeName(root);
    for (int i = 0; i < count; ++i) {
        const QByteArray folder = base + "/d" + QByteArray::number(i / 500);
        if (i % 500 == 0)
            QVERIFY(::mkdir(folder.constData(), 0700) == 0);
        const int file = ::open((folder + "/e" + QByteArray::number(i)).constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        QVERIFY(file >= 0);
        ::close(file);
    }
}

// Every file and folder under `folder`, as paths relative to it.
QStringList entriesUnder(const QString &folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << QDir(folder).relativeFilePath(it.next());
    return entries;
}

QStringList names(const QList<ThreatInfo> &threats)
{
    QStringList list;
    for (const ThreatInfo &threat : threats)
        list << threat.fileName + "=" + threat.threatType + "/" + threat.signature.value_or("-");
    list.sort();
    return list;
}

} // namespace

class TestSignatureScan : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void detectorChoice_data();
    void detectorChoice();
    void databaseLoadsOnceAtTheFirstScan();
    void folderScanFindsSignatures_data();
    void folderScanFindsSignatures();
    void filesThatCannotBeReadAreSkipped();
    void everyFileSkippedScansNothing();
    void scanPathsScansFilesAndFolders();
    void quickScanListsTheUserPlaces();
    void leavingMidScanRecordsNothing();
    void hostileInputs();
    void databaseFolderDeletedWhileLoading();
    void folderOfManyEmptyFiles();
    void unreadableFoldersAreSkipped();
    void filesBeyondTheSizeLimit();
    void listingShowsProgressFromTheStart();
    void quitDuringAScan();

private:
    // A state over services whose detection loads `databaseFolder`.
    struct Scanner
    {
        explicit Scanner(const QString &databaseFolder, QStringList *lines = nullptr)
            : detection({.signatureFolder = databaseFolder,
                         .output = [lines](const QString &line) { if (lines) lines->append(line); }})
        {
            services = *ostrel::testing::services();
            services.detection = &detection;
            state.useServices(services);
        }
        DetectionService detection;
        ostrel::Services services;
        ScanPageState state;
    };

    void waitForScan(ScanPageState &state) { QTRY_VERIFY_WITH_TIMEOUT(!state.isScanning(), kScanTimeoutMs); }
    // Runs one scan with a bare engine over the test's database; its outcome.
    ScanOutcome runEngine(const ScanEngine::Request &request);
    QString dataFile(const char *name) const { return m_support->path() + "/ostrel/" + name; }

    QTemporaryDir m_database;
    std::unique_ptr<QTemporaryDir> m_support;
    std::unique_ptr<QTemporaryDir> m_tree;
};

void TestSignatureScan::initTestCase()
{
    QVERIFY(m_database.isValid());
    writeDatabase(m_database.path());
}

void TestSignatureScan::init()
{
    m_support = std::make_unique<QTemporaryDir>();
    m_tree = std::make_unique<QTemporaryDir>();
    QVERIFY(m_support->isValid() && m_tree->isValid());
    ostrel::platform::overrideSupportDirectory(m_support->path());
    ostrel::testing::services()->snackBar->clear();
}

void TestSignatureScan::cleanup()
{
    // Writes still queued land in this test's folder, not the next one's.
    ScanHistoryStore::waitForFiles();
    ostrel::platform::overrideSupportDirectory({});
    ostrel::testing::services()->snackBar->clear();
}

void TestSignatureScan::detectorChoice_data()
{
    QTest::addColumn<QString>("folder"); // how the test makes the database folder
    QTest::addColumn<bool>("demo");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("reason");
    QTest::addColumn<QString>("line"); // a part of the one line said
    QTest::newRow("engine") << "database" << false << int(State::Signatures) << int(Reason::None) << "3 signatures";
    QTest::newRow("--demo over a database") << "database" << true << int(State::Simulated) << int(Reason::Demo) << "--demo";
    QTest::newRow("missing") << "missing" << false << int(State::Simulated) << int(Reason::NoDatabase) << "does not exist";
    QTest::newRow("empty") << "empty" << false << int(State::Simulated) << int(Reason::NoDatabase) << "no signature file";
    QTest::newRow("corrupt") << "corrupt" << false << int(State::Simulated) << int(Reason::LoadFailed) << "bad.ndb";
    QTest::newRow("a FIFO named like a database") << "fifo" << false << int(State::Simulated) << int(Reason::NoDatabase)
                                                  << "no signature file";
    QTest::newRow("a FIFO beside a database") << "fifo+database" << false << int(State::Signatures) << int(Reason::None)
                                              << "3 signatures";
}

void TestSignatureScan::detectorChoice()
{
    QFETCH(QString, folder);
    QFETCH(bool, demo);
    QFETCH(int, state);
    QFETCH(int, reason);
    QFETCH(QString, line);
    QTemporaryDir scratch;
    const QString path = scratch.path() + "/db";
    if (folder != "missing")
        QVERIFY(QDir().mkpath(path));
    if (folder.endsWith("database"))
        writeDatabase(path);
    if (folder == "corrupt")
        writeFile(path + "/bad.ndb", "not:a signature line at all\n\x01\x02\n");
    if (folder.startsWith("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path + "/daily.hdb").constData(), 0600), 0);

    QStringList lines;
    DetectionService detection({.demo = demo, .signatureFolder = path, .verbose = true,
                                .output = [&lines](const QString &said) { lines << said; }});
    // Before any load, the look at the folder's names says whether signatures are there.
    QCOMPARE(detection.databaseFound(), !demo && (folder.endsWith("database") || folder == "corrupt"));
    QSignalSpy ready(&detection, &DetectionService::ready);
    detection.prepare();
    QVERIFY(ready.wait(kScanTimeoutMs));
    QCOMPARE(int(detection.state()), state);
    QCOMPARE(int(detection.reason()), reason);
    QCOMPARE(bool(detection.engine()), state == int(State::Signatures));
    // The line at the start, then (unless in demo mode) the one of the load.
    QCOMPARE(lines.size(), demo ? 1 : 2);
    QVERIFY2(lines.constLast().contains(line), qPrintable(lines.constLast()));

    // Without --verbose only a database that did not load is told.
    lines.clear();
    DetectionService quiet({.demo = demo, .signatureFolder = path,
                            .output = [&lines](const QString &said) { lines << said; }});
    QSignalSpy quietReady(&quiet, &DetectionService::ready);
    quiet.prepare();
    QVERIFY(quietReady.wait(kScanTimeoutMs));
    QCOMPARE(lines.size(), state == int(State::Simulated) && !demo ? 1 : 0);
}

void TestSignatureScan::databaseLoadsOnceAtTheFirstScan()
{
    writeFile(m_tree->path() + "/a.txt", "a");
    Scanner scanner(m_database.path());
    QCOMPARE(scanner.detection.state(), State::Unloaded); // nothing read before a scan asks
    QSignalSpy states(&scanner.detection, &DetectionService::stateChanged);
    QSignalSpy clean(&scanner.state, &ScanPageState::noThreatsFound);
    for (int scan = 0; scan < 3; ++scan) {
        scanner.state.folderChosen(QUrl::fromLocalFile(m_tree->path()));
        if (scan == 0)
            QCOMPARE(scanner.detection.state(), State::Loading);
        waitForScan(scanner.state);
    }
    QCOMPARE(clean.count(), 3);
    QCOMPARE(states.count(), 2); // Loading, then Signatures: loaded once
    QCOMPARE(scanner.detection.state(), State::Signatures);
}

void TestSignatureScan::folderScanFindsSignatures_data()
{
    QTest::addColumn<bool>("deep");
    QTest::addColumn<QStringList>("found");
    const QStringList top = {"archive.zip=Trojan/" + kPayloadFound, "eicar.com=Malware/" + kEicarFound,
                             "notes.txt=Ransomware/" + kBodyFound};
    QTest::newRow("top level") << false << top;
    QTest::newRow("deep") << true << (top + QStringList{"payload.bin=Trojan/" + kPayloadFound});
}

void TestSignatureScan::folderScanFindsSignatures()
{
    QFETCH(bool, deep);
    QFETCH(QStringList, found);
    found.sort();
    const QString root = m_tree->path();
    writeFile(root + "/nested/deeper/payload.bin", kPayload);
    writeFile(root + "/eicar.com", kEicar);
    writeFile(root + "/notes.txt", "some text, then " + kBodyPattern + " and more text");
    writeZip(root + "/archive.zip", {{"inside/payload.bin", kPayload}, {"readme.txt", "hello"}});
    // A clean program with an executable's name: never flagged by the engine.
    writeFile(root + "/Setup.EXE", QByteArray("MZ") + QByteArray(4096, '\x90'));
    writeFile(root + "/SCRIPT.CMD", "echo hello\r\n");

    Scanner scanner(m_database.path());
    scanner.state.setScanSettings({.deepScan = deep});
    QSignalSpy details(&scanner.state, &ScanPageState::threatDetailsRequested);
    scanner.state.folderChosen(QUrl::fromLocalFile(root));
    waitForScan(scanner.state);

    QCOMPARE(details.count(), 1);
    const ScanResult result = details.at(0).at(0).value<ScanResult>();
    QCOMPARE(result.type, QStringLiteral("Folder Scan"));
    QCOMPARE(result.scannedFiles, deep ? 6 : 5);
    QCOMPARE(names(result.detectedThreats), found);
    for (const ThreatInfo &threat : result.detectedThreats) {
        QCOMPARE(threat.fileSize, QFileInfo(threat.filePath).size());
        QVERIFY(threat.filePath.startsWith(root + "/"));
    }
    QVERIFY(!ostrel::testing::services()->snackBar->isShowing());
    // The signature is stored with the threat; the engine's verdicts are not marked simulated.
    QVERIFY(!result.simulated);
    ScanHistoryStore::waitForFiles();
    QVERIFY(!readFile(dataFile(kScanLogFileName)).contains("simulated"));
    const ScanResult stored = loadHistoryFile().entries->constFirst();
    QCOMPARE(stored, result);
    QVERIFY(readFile(dataFile(kHistoryFileName)).contains("\"signature\":\"" + kEicarFound + "\""));
}

void TestSignatureScan::filesThatCannotBeReadAreSkipped()
{
    // Root reads every file; the check runs as an unprivileged user then.
    OSTREL_RUN_UNPRIVILEGED();
    const QString root = m_tree->path();
    writeFile(root + "/eicar.com", kEicar);
    writeFile(root + "/a-locked.exe", kEicar);
    QVERIFY(QFile::setPermissions(root + "/a-locked.exe", QFileDevice::WriteOwner));
    writeFile(root + "/clean.txt", "clean");
    QCOMPARE(::mkfifo(QFile::encodeName(root + "/pipe").constData(), 0600), 0);
    Scanner scanner(m_database.path());
    QSignalSpy details(&scanner.state, &ScanPageState::threatDetailsRequested);
    // The folder lists no FIFO; named on its own, it is taken as a file to scan.
    scanner.state.scanPaths({root, root + "/pipe", root + "/missing.exe"});
    waitForScan(scanner.state);

    QCOMPARE(details.count(), 1);
    const ScanResult result = details.at(0).at(0).value<ScanResult>();
    QCOMPARE(result.scannedFiles, 2); // eicar.com and clean.txt; three could not be read
    QCOMPARE(result.threatsFound, 1);
    // The first error in listing order, whichever worker met it first.
    const QString message = ostrel::testing::services()->snackBar->text();
    QCOMPARE(message, "Could not scan 3 files: " + root + "/a-locked.exe: Permission denied");
    QCOMPARE(ostrel::testing::services()->snackBar->background(),
             ostrel::testing::services()->theme->scheme().error());
    QCOMPARE(scanner.state.lastResult(), result); // recorded all the same
}

// A scan that could read none of its files is not called clean, and its
// record keeps how many it skipped.
void TestSignatureScan::everyFileSkippedScansNothing()
{
    OSTREL_RUN_UNPRIVILEGED();
    const QString root = m_tree->path();
    for (const char *name : {"/a.exe", "/b.txt"}) {
        writeFile(root + name, kEicar);
        QVERIFY(QFile::setPermissions(root + name, QFileDevice::WriteOwner));
    }
    Scanner scanner(m_database.path());
    QSignalSpy clean(&scanner.state, &ScanPageState::noThreatsFound);
    QSignalSpy nothing(&scanner.state, &ScanPageState::noFilesScanned);
    scanner.state.folderChosen(QUrl::fromLocalFile(root));
    waitForScan(scanner.state);

    QCOMPARE(clean.count(), 0);
    QCOMPARE(nothing.count(), 1);
    QCOMPARE(nothing.at(0).at(0).toLongLong(), 2);
    const ScanResult result = scanner.state.lastResult();
    QVERIFY(result.nothingScanned());
    QCOMPARE(result.skippedFiles, 2);
    QVERIFY(!result.simulated);
    ScanHistoryStore::waitForFiles();
    QVERIFY(readFile(dataFile(kHistoryFileName)).endsWith(R"("detectedThreats":[],"skippedFiles":2}])"));
    QCOMPARE(loadHistoryFile().entries->constFirst(), result);
}

void TestSignatureScan::scanPathsScansFilesAndFolders()
{
    const QString root = m_tree->path();
    writeFile(root + "/one/eicar.com", kEicar);
    writeFile(root + "/one/sub/payload.bin", kPayload);
    writeFile(root + "/two/notes.txt", "x" + kBodyPattern);
    writeFile(root + "/loose.bin", kPayload);
    Scanner scanner(m_database.path());
    QSignalSpy details(&scanner.state, &ScanPageState::threatDetailsRequested);
    QSignalSpy running(&scanner.state, &ScanPageState::isScanningChanged);
    const QStringList paths{root + "/one", root + "/loose.bin"};
    scanner.state.scanPaths(paths);
    scanner.state.scanPaths({root + "/two"}); // ignored: a scan runs
    scanner.state.startQuickScan();           // ignored too
    waitForScan(scanner.state);
    QCOMPARE(running.count(), 2);
    QCOMPARE(scanner.state.scanHistory()->rowCount(), 1);
    QCOMPARE(details.count(), 1);
    const ScanResult result = details.at(0).at(0).value<ScanResult>();
    QCOMPARE(result.type, QStringLiteral("Folder Scan"));
    QCOMPARE(result.targetPath, std::optional(paths.join("; ")));
    QCOMPARE(result.scannedFiles, 2); // deep scan off: one/sub is not entered
    QCOMPARE(names(result.detectedThreats),
             (QStringList{"eicar.com=Malware/" + kEicarFound, "loose.bin=Trojan/" + kPayloadFound}));
}

void TestSignatureScan::quickScanListsTheUserPlaces()
{
    const QString root = m_tree->path();
    writeFile(root + "/Downloads/eicar.com", kEicar);
    writeFile(root + "/Downloads/unpacked/payload.bin", kPayload);
    writeFile(root + "/Downloads/unpacked/deeper/eicar.com", kEicar); // two levels down: not looked at
    writeFile(root + "/autostart/start.desktop", "[Desktop Entry]\n");
    Scanner scanner(m_database.path());
    scanner.state.setQuickScanLocations({{root + "/Downloads"}, {root + "/autostart"}, {root + "/missing"}});
    QSignalSpy details(&scanner.state, &ScanPageState::threatDetailsRequested);
    scanner.state.startQuickScan();
    waitForScan(scanner.state);
    QCOMPARE(details.count(), 1);
    const ScanResult result = details.at(0).at(0).value<ScanResult>();
    QCOMPARE(result.type, QStringLiteral("Quick Scan"));
    QVERIFY(!result.targetPath);
    QCOMPARE(result.scannedFiles, 3);
    QCOMPARE(names(result.detectedThreats),
             (QStringList{"eicar.com=Malware/" + kEicarFound, "payload.bin=Trojan/" + kPayloadFound}));
    QCOMPARE(result.detectedThreats.at(0).filePath, root + "/Downloads/eicar.com");
}

void TestSignatureScan::leavingMidScanRecordsNothing()
{
    // Enough files that the scan is still under way when the screen goes.
    constexpr int kFiles = 2000;
    for (int i = 0; i < kFiles; ++i)
        writeFile(QStringLiteral("%1/f%2.bin").arg(m_tree->path()).arg(i), QByteArray(32 * 1024, char(i)));
    auto scanner = std::make_unique<Scanner>(m_database.path());
    scanner->state.folderChosen(QUrl::fromLocalFile(m_tree->path()));
    QTRY_VERIFY_WITH_TIMEOUT(scanner->state.progress() > 0.0, kScanTimeoutMs);
    QVERIFY(scanner->state.progress() < 1.0);
    scanner.reset();
    // The workers stop after the file each has in hand.
    QVERIFY(ostrel::platform::scanWorkerPool()->waitForDone(10000));
    QTest::qWait(100);
    ostrel::scanning::ScanHistoryStore::waitForFiles();
    QVERIFY(!QFile::exists(dataFile(kHistoryFileName)));
    QVERIFY(!QFile::exists(dataFile(kScanLogFileName)));
    QVERIFY(!ostrel::testing::services()->snackBar->isShowing());
}

// Each ends with a clear outcome in time: nothing hangs, nothing is lost.
void TestSignatureScan::hostileInputs()
{
    const QString root = m_tree->path();
    // A 4 GB sparse file: beyond the engine's size limit, passed over at once.
    {
        QFile sparse(root + "/sparse.img");
        QVERIFY(sparse.open(QIODevice::WriteOnly));
        QVERIFY(sparse.resize(4LL * 1024 * 1024 * 1024));
    }
    // A zip bomb in the manner of 42.zip: four levels of zips, each holding
    // four of the level below, a 20 MB run of zeros at the bottom (5 GB when
    // everything is unpacked).
    QString bomb = root + "/bomb/level0.zip";
    writeZip(bomb, {{"zeros.bin", QByteArray(20 * 1024 * 1024, '\0')}});
    for (int level = 1; level <= 3; ++level) {
        QMap<QString, QByteArray> copies;
        const QByteArray below = readFile(bomb);
        for (int i = 0; i < 4; ++i)
            copies.insert(QStringLiteral("%1-%2.zip").arg(level - 1).arg(i), below);
        bomb = root + QStringLiteral("/bomb/level%1.zip").arg(level);
        writeZip(bomb, copies);
    }
    const QByteArray top = readFile(bomb);
    QDir(root + "/bomb").removeRecursively();
    writeZip(root + "/42.zip", {{"0.zip", top}, {"1.zip", top}, {"2.zip", top}, {"3.zip", top}});
    // Names with invalid UTF-8, a line feed and "%1", each holding a payload.
    const QByteArray invalidName = QFile::encodeName(root) + "/bad-\xff\xfe.bin";
    {
        QFile file;
        QVERIFY(file.open(::fopen(invalidName.constData(), "wb"), QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
        QCOMPARE(file.write(kPayload), kPayload.size());
    }
    writeFile(root + "/line\nfeed.bin", kPayload);
    writeFile(root + "/percent %1 %2.bin", kPayload);

    Scanner scanner(m_database.path());
    QSignalSpy details(&scanner.state, &ScanPageState::threatDetailsRequested);
    scanner.state.folderChosen(QUrl::fromLocalFile(root));
    waitForScan(scanner.state);
    QCOMPARE(details.count(), 1);
    const ScanResult result = details.at(0).at(0).value<ScanResult>();
    QCOMPARE(result.scannedFiles, 5);
    QCOMPARE(result.threatsFound, 3);
    QStringList paths;
    for (const ThreatInfo &threat : result.detectedThreats) {
        paths << threat.filePath;
        QCOMPARE(threat.signature, std::optional<QString>(QString::fromLatin1(kPayloadFound)));
    }
    QVERIFY(paths.contains(root + "/line\nfeed.bin"));
    QVERIFY(paths.contains(root + "/percent %1 %2.bin"));
    // Found through its exact name; shown with the bytes that are not text replaced.
    QVERIFY(paths.contains(QFile::decodeName(invalidName)));
    // The sparse file is beyond the size limit: not read, and said so.
    QCOMPARE(ostrel::testing::services()->snackBar->text(), QStringLiteral("1 file was too large to scan fully"));
    // One scan, one log line, whatever the names hold.
    ostrel::scanning::ScanHistoryStore::waitForFiles();
    QCOMPARE(readFile(dataFile(kScanLogFileName)).count('\n'), 1);
    // QTemporaryDir cannot remove a name that is not text.
    QCOMPARE(::unlink(invalidName.constData()), 0);
}

// The folder goes while the first scan loads it: the scan ends with whichever
// detector the load gave, and one line says so when it is the simulation.
void TestSignatureScan::databaseFolderDeletedWhileLoading()
{
    // Enough signature files that the load is still under way when the folder goes.
    QTemporaryDir scratch;
    const QString folder = scratch.path() + "/db";
    for (int file = 0; file < 100; ++file) {
        QByteArray lines;
        for (int line = 0; line < 1000; ++line) {
            const QByteArray content = QByteArray::number(file * 1000 + line);
            lines += md5SignatureLine(content, "Test.Sig-" + content);
        }
        writeFile(QStringLiteral("%1/part%2.hdb").arg(folder).arg(file), lines);
    }
    writeFile(m_tree->path() + "/eicar.com", kEicar);
    QStringList lines;
    Scanner scanner(folder, &lines);
    QSignalSpy details(&scanner.state, &ScanPageState::threatDetailsRequested);
    QSignalSpy clean(&scanner.state, &ScanPageState::noThreatsFound);
    scanner.state.folderChosen(QUrl::fromLocalFile(m_tree->path()));
    QCOMPARE(scanner.detection.state(), State::Loading);
    QVERIFY(QDir(folder).removeRecursively());
    waitForScan(scanner.state);

    QCOMPARE(details.count() + clean.count(), 1);
    QCOMPARE(scanner.state.scanHistory()->rowCount(), 1);
    if (scanner.detection.state() == State::Signatures) { // the load had finished
        QVERIFY(lines.isEmpty());
        return;
    }
    QCOMPARE(scanner.detection.state(), State::Simulated);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.constFirst().startsWith("detection: simulated, no signature database loaded: " + folder),
             qPrintable(lines.constFirst()));
}

// 100 000 empty files: all counted, and progress reaches the UI thread at most
// once a frame however fast the files go.
void TestSignatureScan::folderOfManyEmptyFiles()
{
    constexpr int kFiles = 100000;
    const QByteArray root = QFile::encodeName(m_tree->path());
    for (int i = 0; i < kFiles; ++i) {
        const int file = ::open((root + "/e" + QByteArray::number(i)).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        QVERIFY(file >= 0);
        ::close(file);
    }
    Scanner scanner(m_database.path());
    // Loaded before the clock starts: only the scan is timed.
    QSignalSpy ready(&scanner.detection, &DetectionService::ready);
    scanner.detection.prepare();
    QVERIFY(ready.wait(kScanTimeoutMs));
    QSignalSpy clean(&scanner.state, &ScanPageState::noThreatsFound);
    QSignalSpy progress(&scanner.state, &ScanPageState::progressChanged);
    QElapsedTimer clock;
    clock.start();
    scanner.state.folderChosen(QUrl::fromLocalFile(m_tree->path()));
    // A plain event loop: QTRY_VERIFY's pauses between rounds would hide a flood.
    QSignalSpy ended(&scanner.state, &ScanPageState::isScanningChanged);
    QVERIFY(ended.wait(kScanTimeoutMs));
    const qint64 elapsed = clock.elapsed();
    qInfo("%d empty files scanned in %lld ms, %lld progress updates", kFiles, elapsed, qint64(progress.count()));

    QCOMPARE(clean.count(), 1);
    QCOMPARE(scanner.state.lastResult().scannedFiles, kFiles);
    QVERIFY(!ostrel::testing::services()->snackBar->isShowing());
    // A few for the start and the end beside one a frame.
    constexpr qint64 kFrameMs = 16; // at 60 frames a second
    const qint64 frames = elapsed / kFrameMs;
    QVERIFY2(progress.count() <= frames + 4, qPrintable(QString::number(progress.count())));
}

ScanOutcome TestSignatureScan::runEngine(const ScanEngine::Request &request)
{
    DetectionService detection({.signatureFolder = m_database.path()});
    ScanEngine engine;
    ostrel::platform::SystemRandom random;
    engine.setRandomSource(&random);
    engine.setClock(ostrel::testing::services()->clock);
    QSignalSpy finished(&engine, &ScanEngine::finished);
    engine.start(request, &detection);
    if (finished.isEmpty() && !finished.wait(kScanTimeoutMs))
        return {};
    return finished.at(0).at(0).value<ScanOutcome>();
}

// A folder the user cannot enter is passed over, counted and told; every
// other file is examined. The simulation keeps its rule: the listing error
// ends it.
void TestSignatureScan::unreadableFoldersAreSkipped()
{
    OSTREL_RUN_UNPRIVILEGED();
    const QString root = m_tree->path();
    writeFile(root + "/eicar.com", kEicar);
    writeFile(root + "/sub/clean.txt", "clean");
    writeFile(root + "/sub/deeper/payload.bin", kPayload);
    writeFile(root + "/locked/hidden.exe", kEicar);
    writeFile(root + "/sub/shut/inside.txt", "x");
    writeFile(root + "/unreadable.bin", kPayload);
    const QFileDevice::Permissions open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    QVERIFY(QFile::setPermissions(root + "/locked", {}));
    QVERIFY(QFile::setPermissions(root + "/sub/shut", {}));
    QVERIFY(QFile::setPermissions(root + "/unreadable.bin", QFileDevice::WriteOwner));
    auto reopen = qScopeGuard([&] {
        QFile::setPermissions(root + "/locked", open);
        QFile::setPermissions(root + "/sub/shut", open);
    });

    const ScanOutcome outcome = runEngine({.type = "Folder Scan", .targetPath = root, .deepScan = true});
    QCOMPARE(outcome.skippedFolders, 2);
    QCOMPARE(outcome.skipped, 1);
    QCOMPARE(outcome.partlyScanned, 0);
    QCOMPARE(outcome.error, QString());
    QVERIFY(!outcome.simulated);
    QCOMPARE(outcome.result.scannedFiles, 3);
    QCOMPARE(names(outcome.result.detectedThreats),
             (QStringList{"eicar.com=Malware/" + kEicarFound, "payload.bin=Trojan/" + kPayloadFound}));
    const QStringList possible{"Cannot list \"" + root + "/locked\": Permission denied",
                               "Cannot list \"" + root + "/sub/shut\": Permission denied",
                               root + "/unreadable.bin: Permission denied"};
    QVERIFY2(possible.contains(outcome.firstSkipError), qPrintable(outcome.firstSkipError));

    // The screen says it in one message, and records the scan.
    Scanner scanner(m_database.path());
    scanner.state.setScanSettings({.deepScan = true});
    scanner.state.folderChosen(QUrl::fromLocalFile(root));
    waitForScan(scanner.state);
    QCOMPARE(ostrel::testing::services()->snackBar->text(),
             "Could not scan 2 folders and 1 file: " + outcome.firstSkipError);
    QCOMPARE(scanner.state.lastResult().scannedFiles, 3);

    // Chosen paths: a folder that cannot be read is one of them.
    ostrel::testing::services()->snackBar->clear();
    scanner.state.scanPaths({root + "/locked", root + "/eicar.com"});
    waitForScan(scanner.state);
    QCOMPARE(ostrel::testing::services()->snackBar->text(),
             "Could not scan 1 folder: Cannot list \"" + root + "/locked\": Permission denied");
    QCOMPARE(scanner.state.lastResult().scannedFiles, 1);
    QCOMPARE(scanner.state.lastResult().threatsFound, 1);

    // The simulation stops at the first folder it cannot list.
    ostrel::testing::services()->snackBar->clear();
    ScanPageState simulated;
    simulated.useServices(*ostrel::testing::services());
    simulated.setScanSettings({.deepScan = true});
    QSignalSpy clean(&simulated, &ScanPageState::noThreatsFound);
    simulated.folderChosen(QUrl::fromLocalFile(root));
    waitForScan(simulated);
    QVERIFY2(ostrel::testing::services()->snackBar->text().startsWith("Could not scan folder: Cannot list"),
             qPrintable(ostrel::testing::services()->snackBar->text()));
    QCOMPARE(clean.count(), 0);
}

// A file beyond the engine's size limit, alone or packed in an archive, is
// never passed as clean: it counts as scanned in part, and the end says so.
// A signature elsewhere in the same archive is still found.
void TestSignatureScan::filesBeyondTheSizeLimit()
{
    const ostrel::platform::SignatureEngine::Loaded loaded = ostrel::platform::SignatureEngine::load(m_database.path());
    QVERIFY(loaded.engine);
    const qint64 limit = loaded.engine->maxFileSize();
    QVERIFY(limit > 0);
    const QString root = m_tree->path();
    {
        // Sparse: beyond the limit without taking the disk space.
        QFile sparse(root + "/huge.img");
        QVERIFY(sparse.open(QIODevice::WriteOnly));
        QVERIFY(sparse.resize(limit + 1));
    }
    writeZeroZip(root + "/packed.zip", "zeros.bin", limit + 1);
    writeZeroZip(root + "/packed-eicar.zip", "zeros.bin", limit + 1, {{"eicar.com", kEicar}});
    writeFile(root + "/eicar.com", kEicar);
    writeFile(root + "/clean.txt", "clean");

    const ScanOutcome outcome = runEngine({.type = "Folder Scan", .targetPath = root});
    QCOMPARE(outcome.partlyScanned, 2); // huge.img and packed.zip
    QCOMPARE(outcome.skipped, 0);
    QCOMPARE(outcome.result.scannedFiles, 5);
    QCOMPARE(names(outcome.result.detectedThreats),
             (QStringList{"eicar.com=Malware/" + kEicarFound, "packed-eicar.zip=Malware/" + kEicarFound}));

    Scanner scanner(m_database.path());
    scanner.state.folderChosen(QUrl::fromLocalFile(root));
    waitForScan(scanner.state);
    QCOMPARE(ostrel::testing::services()->snackBar->text(), QStringLiteral("2 files were too large to scan fully"));
}

// The listing runs beside the scan: the count of files found shows while it
// runs (progress stays indeterminate), then files done over files listed.
void TestSignatureScan::listingShowsProgressFromTheStart()
{
    // More files than the queue holds, so the listing waits on the scan.
    constexpr int kFiles = 30000;
    writeEmptyTree(m_tree->path(), kFiles);
    Scanner scanner(m_database.path());
    QSignalSpy ready(&scanner.detection, &DetectionService::ready);
    scanner.detection.prepare();
    QVERIFY(ready.wait(kScanTimeoutMs));
    scanner.state.setScanSettings({.deepScan = true});
    // The first count shown while listing: the last one may already be the total.
    qint64 countWhileListing = 0;
    double progressWhileListing = 0.0;
    connect(&scanner.state, &ScanPageState::listedCountChanged, this, [&] {
        if (scanner.state.isListing() && countWhileListing == 0)
            countWhileListing = scanner.state.listedCount();
    });
    connect(&scanner.state, &ScanPageState::progressChanged, this, [&] {
        if (scanner.state.isListing())
            progressWhileListing = std::max(progressWhileListing, scanner.state.progress());
    });
    QSignalSpy clean(&scanner.state, &ScanPageState::noThreatsFound);
    scanner.state.folderChosen(QUrl::fromLocalFile(m_tree->path()));
    QVERIFY(scanner.state.isListing());
    waitForScan(scanner.state);
    QVERIFY2(countWhileListing > 0 && countWhileListing < kFiles, qPrintable(QString::number(countWhileListing)));
    QCOMPARE(progressWhileListing, 0.0);
    QCOMPARE(clean.count(), 1);
    QCOMPARE(scanner.state.lastResult().scannedFiles, kFiles);
    QCOMPARE(scanner.state.listedCount(), kFiles);
}

namespace {

const char *const kQuitChild = "OSTREL_QUIT_CHILD";

// The app as main() runs it, scanning the tree it was started with; once
// the scan is under way it quits by the app's own path, then ends as main()
// does.
int runQuitChild(QGuiApplication &app)
{
    ostrel::Application application({.signatureFolder = qEnvironmentVariable("OSTREL_QUIT_DATABASE"),
                                     .scanPaths = {qEnvironmentVariable("OSTREL_QUIT_TREE")}});
    {
        QQmlApplicationEngine engine;
        if (!application.load(engine))
            return 3;
        QTimer poll;
        QElapsedTimer underWay;
        constexpr int kScanningMs = 300; // well inside the scan before quitting
        QObject::connect(&poll, &QTimer::timeout, &app, [&] {
            auto *state = engine.rootObjects().isEmpty()
                              ? nullptr
                              : engine.rootObjects().constFirst()->findChild<ScanPageState *>();
            if (!state || !state->isScanning() || state->listedCount() == 0)
                return;
            if (!underWay.isValid())
                underWay.start();
            if (underWay.elapsed() < kScanningMs)
                return;
            poll.stop();
            QTextStream(stdout) << "quitting" << Qt::endl;
            QCoreApplication::quit();
        });
        poll.start(10);
        if (app.exec() != 0)
            return 4;
    }
    return 0;
}

} // namespace

// Quitting while the engine is deep in archives: the app's quit path stops
// the workers and waits for them, so the process ends in time, cleanly, and
// leaves none of the engine's temporary files.
void TestSignatureScan::quitDuringAScan()
{
    const QString root = m_tree->path();
    for (int i = 0; i < 4; ++i)
        writeZipBomb(QStringLiteral("%1/bomb%2.zip").arg(root).arg(i), QByteArray::number(i));
    for (int i = 0; i < 500; ++i)
        writeFile(QStringLiteral("%1/f%2.bin").arg(root).arg(i), QByteArray(16 * 1024, char(i)));
    QTemporaryDir childTemp;
    QVERIFY(childTemp.isValid());

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kQuitChild, "1");
    env.insert("OSTREL_QUIT_DATABASE", m_database.path());
    env.insert("OSTREL_QUIT_TREE", root);
    env.insert("TMPDIR", childTemp.path());
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    QByteArray said;
    QElapsedTimer waiting;
    waiting.start();
    while (!said.contains("quitting\n") && child.state() != QProcess::NotRunning && waiting.elapsed() < kScanTimeoutMs) {
        child.waitForReadyRead(100);
        said += child.readAllStandardOutput();
    }
    QVERIFY2(said.contains("quitting\n"), (said + child.readAllStandardError()).constData());
    QElapsedTimer quitting;
    quitting.start();
    QVERIFY(child.waitForFinished(kScanTimeoutMs));
    const qint64 took = quitting.elapsed();
    qInfo("the app ended %lld ms after it began to quit", took);
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             child.readAllStandardError().constData());
    constexpr qint64 kQuitLimitMs = 2000;
    QVERIFY2(took < kQuitLimitMs, qPrintable(QString::number(took)));
    // The engine unpacked into the app's own folder, and nothing of it is left.
    QCOMPARE(entriesUnder(childTemp.path()).filter(QRegularExpression("/.+")), QStringList());
}

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    ostrel::testing::prepareTestProcess(app);
    if (qEnvironmentVariableIsSet(kQuitChild))
        return runQuitChild(app);
    TestSignatureScan test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_signature_scan.moc"
