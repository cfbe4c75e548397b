// The scan engine of the scan screen's state, with real folders, real
// timings and a scripted random source.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/app_folders.h"
#include "platform/background_work.h"
#include "platform/random_source.h"
#include "scanning/folder_listing.h"
#include "scanning/scan_page_state.h"
#include "scanning/scan_storage.h"
#include "support/scripted_random.h"
#include "support/test_support.h"
#include "ui/snack_bar.h"

using namespace ostrel::scanning;
using ostrel::testing::ScriptedRandom;
using namespace std::chrono_literals;

namespace {

// An upper bound for waits on real worker threads; they return as soon as their condition holds.
constexpr int kScanTimeoutMs = 10000;

// Creates missing parent folders and fills the file with `size` bytes. A check that fails in here
// marks the test as failed but returns only from this helper, so the caller runs on.
void writeFile(const QString &path, qint64 size = 0)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(QByteArray(size, 'x')), size);
}

// A file that cannot be opened reads as empty, so a comparison with expected content fails instead
// of stopping the test. Missing and empty files look the same here.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Sorted, so that expectations do not depend on the order in which a folder lists its files. The
// sort is case-sensitive: SCRIPT.CMD, Setup.EXE, inner.dll.
QStringList names(const QList<ThreatInfo> &threats)
{
    QStringList list;
    for (const ThreatInfo &threat : threats)
        list << threat.fileName;
    list.sort();
    return list;
}

// Takes the list by value and rewrites that copy, then sorts it for the same reason as names().
QStringList relative(const QString &root, QStringList paths)
{
    for (QString &path : paths)
        path = QDir(root).relativeFilePath(path);
    paths.sort();
    return paths;
}

} // namespace

class TestScanEngine : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void quickScanDrawsAtEveryStep();
    void quickScanWithoutThreatsReportsClean();
    void listingKeepsRegularFilesOnly_data();
    void listingKeepsRegularFilesOnly();
    void listingStopsAtUnreadableSubfolder();
    void folderScanFlagsExecutablesWithRealSizes_data();
    void folderScanFlagsExecutablesWithRealSizes();
    void missingOrEmptyFolderScansNothing();
    void scanPathsRunsOneFolderScan();
    void vanishedFileGetsDrawnSize();
    void listingErrorIsReportedNotClean();
    void oneScanAtATime();
    void closingMidScanLeavesNoTrace();
    void unwritableDataFolderStaysSilent();
    void historyLoadsAndReloads();
    void historyThatDidNotLoadIsKeptBeforeTheFirstSave_data();
    void historyThatDidNotLoadIsKeptBeforeTheFirstSave();
    void backgroundWorkNeedsNoGlobalWorker();
    void pickerAnswers();
    void problemsMessage_data();
    void problemsMessage();

private:
    static ostrel::AppClock *clock() { return ostrel::testing::services()->clock; }
    void waitForScan(ScanPageState &state);
    void expectPacing(ScanPageState &state, QSignalSpy &listing, qint64 files, std::chrono::milliseconds step);
    QString dataFile(const char *name) const { return m_support->path() + "/ostrel/" + name; }

    // The app's own data and the scanned tree live in separate folders, so the history and log
    // files never turn up in a listing.
    std::unique_ptr<QTemporaryDir> m_support;
    std::unique_ptr<QTemporaryDir> m_tree;
};

void TestScanEngine::init()
{
    m_support = std::make_unique<QTemporaryDir>();
    m_tree = std::make_unique<QTemporaryDir>();
    QVERIFY(m_support->isValid() && m_tree->isValid());
    ostrel::platform::overrideSupportDirectory(m_support->path());
    ostrel::testing::services()->snackBar->clear();
    // The simulation's steps wait on the app clock, which only the test moves.
    clock()->setManual(true);
}

void TestScanEngine::cleanup()
{
    // Writes still queued land in this test's folder, not the next one's.
    ScanHistoryStore::waitForFiles();
    ostrel::platform::overrideSupportDirectory({});
    ostrel::testing::services()->snackBar->clear();
    clock()->setManual(false);
}

// Lets the listing (real work on a worker) run and moves the clock on
// whenever it is not listing, until the scan ends.
void TestScanEngine::waitForScan(ScanPageState &state)
{
    // qWaitFor runs the event loop between calls, which lets results from the worker arrive. The
    // clock stands still during the listing, so a slow disk adds nothing to the scan's measured
    // time.
    QVERIFY(QTest::qWaitFor(
        [&state] {
            if (!state.isListing())
                clock()->advance(1000ms);
            return !state.isScanning();
        },
        kScanTimeoutMs));
}

// Once the listing has ended (`listing` saw it start and end), the
// simulation takes `step` for each of `files`: the last step is taken exactly
// then, and the scan ends as soon as the sizes of its threats, read off the
// UI thread, are in (no time passes on the app clock meanwhile).
void TestScanEngine::expectPacing(ScanPageState &state, QSignalSpy &listing, qint64 files,
                                  std::chrono::milliseconds step)
{
    // listingChanged is expected twice, at the start and at the end of the listing. Moving the
    // clock earlier would count time before the first step.
    QTRY_COMPARE_WITH_TIMEOUT(listing.count(), 2, kScanTimeoutMs);
    // With 5 files the clock stops 1 ms before the fifth step, where progress must be 4/5. The
    // last millisecond brings it to 1.0.
    clock()->advance(step * files - 1ms);
    QVERIFY(state.isScanning());
    QCOMPARE(state.progress(), double(files - 1) / double(files));
    clock()->advance(1ms);
    QCOMPARE(state.progress(), 1.0);
    QTRY_VERIFY_WITH_TIMEOUT(!state.isScanning(), kScanTimeoutMs);
    // The app clock did not move while the sizes were read, so the duration is exactly the steps'
    // time.
    QCOMPARE(state.lastResult().durationMs, std::optional<qint64>((step * files).count()));
}

void TestScanEngine::quickScanDrawsAtEveryStep()
{
    ScanPageState state;
    state.useServices(*ostrel::testing::services());
    ScriptedRandom random;
    // Each step: the 1-in-12 draw, then (on 0) the kind and the size.
    random.setDraws({0, 1, 7});
    // The script starts over when it runs out: three numbers serve all five threats. The state
    // keeps a pointer to this local object, which outlives the scan since the scan ends within the
    // test.
    state.setRandomSource(&random);
    QSignalSpy details(&state, &ScanPageState::threatDetailsRequested);
    QSignalSpy progress(&state, &ScanPageState::progressChanged);

    state.startQuickScan();
    QVERIFY(state.isScanning());
    QCOMPARE(state.progress(), 0.0);
    clock()->advance(ScanEngine::kQuickStep - 1ms);
    QCOMPARE(progress.count(), 0);
    clock()->advance(1ms);
    QCOMPARE(progress.count(), 1);
    // A quick scan has 30 steps, and each adds 1/30. One step has run here, the next 28 make 29,
    // and the scan must still be going.
    QCOMPARE(state.progress(), 1.0 / 30);
    clock()->advance(ScanEngine::kQuickStep * 28);
    QVERIFY(state.isScanning());
    // The thirtieth step ends the scan inside advance() itself. No files are listed or measured,
    // so there is no worker to wait for.
    clock()->advance(ScanEngine::kQuickStep);
    QVERIFY(!state.isScanning());

    QCOMPARE(details.count(), 1);
    const ScanResult result = details.at(0).at(0).value<ScanResult>();
    QCOMPARE(result.type, QStringLiteral("Quick Scan"));
    QCOMPARE(result.scannedFiles, 600);
    // Five is the cap. The sixth step draws the script's 0 again, which would be a hit, yet no
    // further threat is added.
    QCOMPARE(result.threatsFound, 5);
    QVERIFY(!result.targetPath);
    // Spells out the step as 40 ms, so 30 steps last 1200 ms. A change of kQuickStep has to be
    // made here too.
    QCOMPARE(result.durationMs, std::optional<qint64>(30 * 40));
    const QStringList paths = {"C:\\Windows\\System32\\malware.exe", "C:\\Users\\Public\\Downloads\\trojan.exe",
                               "C:\\Program Files\\FakeApp\\suspicious.dll", "C:\\Temp\\adware.exe",
                               "C:\\Users\\User\\AppData\\Roaming\\spyware.bat"};
    for (int i = 0; i < 5; ++i) {
        const ThreatInfo &threat = result.detectedThreats.at(i);
        QCOMPARE(threat.filePath, paths.at(i));
        QCOMPARE(threat.fileName, lastPathSegment(paths.at(i)));
        QCOMPARE(threat.threatType, QStringLiteral("Trojan"));
        QCOMPARE(threat.severity.text(), QStringLiteral("High"));
        // The drawn 7 is added to a base of 1000.
        QCOMPARE(threat.fileSize, 1007);
    }
    // Five threats took three draws each; the other 25 steps still drew once.
    QCOMPARE(random.taken(), 5 * 3 + 25);
    QCOMPARE(state.progress(), 1.0);
    QVERIFY(state.hasLastResult());
    QVERIFY(state.lastResult() == result);
    // Recorded before the outcome opened: history first, then the log (both
    // written off the UI thread), marked as the simulation's.
    QVERIFY(result.simulated);
    ScanHistoryStore::waitForFiles();
    // The newest scan stands first in the file.
    QCOMPARE(loadHistoryFile().entries->constFirst(), result);
    // The folder was new, so the whole log is this single line.
    QCOMPARE(readFile(dataFile(kScanLogFileName)), scanLogLine(result).toUtf8());
}

void TestScanEngine::quickScanWithoutThreatsReportsClean()
{
    ScanPageState state;
    state.useServices(*ostrel::testing::services());
    ScriptedRandom random;
    // Each draw gives 5, and only 0 is a hit, so none of the 30 steps finds a threat.
    random.setDraws({5});
    state.setRandomSource(&random);
    // Deep scan changes only the pace of a quick scan here: there are still 30 steps and 600
    // files.
    state.setScanSettings({.deepScan = true});
    QSignalSpy clean(&state, &ScanPageState::noThreatsFound);
    state.startQuickScan();
    // One call may cover many steps; each step that falls due within the span is taken.
    clock()->advance(ScanEngine::kQuickStepDeep * 30 - 1ms);
    QVERIFY(state.isScanning());
    clock()->advance(1ms);
    QVERIFY(!state.isScanning());
    QCOMPARE(clean.count(), 1);
    QCOMPARE(clean.at(0).at(0).toLongLong(), 600);
    QCOMPARE(state.lastResult().threatsFound, 0);
}

void TestScanEngine::listingKeepsRegularFilesOnly_data()
{
    QTest::addColumn<bool>("recursive");
    QTest::addColumn<QStringList>("expected");
    // Listed in the order relative() sorts them: the dot first, then capitals, then small letters.
    // The names cover a hidden file, a capital extension, markup characters and a non-ASCII
    // letter.
    const QStringList top = {".hidden.bat", "README.TXT", "Setup.EXE", "a b <b>c&amp; \u00fc.dll"};
    QTest::newRow("top level") << false << top;
    QTest::newRow("recursive") << true << (top + QStringList{"sub/.deeper/x.scr", "sub/inner.exe"});
}

void TestScanEngine::listingKeepsRegularFilesOnly()
{
    QFETCH(bool, recursive);
    QFETCH(QStringList, expected);
    const QString root = m_tree->path();
    for (const char *name : {".hidden.bat", "README.TXT", "Setup.EXE", "a b <b>c&amp; \u00fc.dll",
                                "sub/inner.exe", "sub/.deeper/x.scr"})
        writeFile(root + "/" + QString::fromUtf8(name));
    // A folder without files must add no entry, not even in the recursive listing.
    QVERIFY(QDir().mkpath(root + "/empty"));
    // Links are never listed or entered, a loop included.
    QVERIFY(QFile::link(root + "/Setup.EXE", root + "/link.exe"));
    // Points back at the root, so a recursive listing that followed links would enter the same
    // tree again and again.
    QVERIFY(QFile::link(root, root + "/sub/loop"));
    QVERIFY(QFile::link(root + "/nowhere", root + "/dangling.exe"));
    // A named pipe is no regular file despite its .exe name. Opening one for reading normally
    // blocks until a writer comes, so it must not get into the list.
    QVERIFY(::mkfifo(QFile::encodeName(root + "/pipe.exe").constData(), 0600) == 0);

    const FolderListing listing = listFolderFiles(root, recursive);
    QCOMPARE(listing.error, QString());
    // Joined into one string so that a failure prints both lists in full. No name here contains
    // the separator.
    QCOMPARE(relative(root, listing.files).join("|"), expected.join("|"));
}

void TestScanEngine::listingStopsAtUnreadableSubfolder()
{
    // Root reads every folder; the check runs as an unprivileged user then.
    OSTREL_RUN_UNPRIVILEGED();
    // Made after the switch of user and not in init(), so that the user running the check owns the
    // tree and may change its permissions.
    QTemporaryDir tree;
    const QString root = tree.path();
    writeFile(root + "/a.exe");
    writeFile(root + "/locked/b.exe");
    QVERIFY(QFile::setPermissions(root + "/locked", QFileDevice::Permissions()));

    // A top-level listing does not enter the locked folder, so it succeeds and returns a.exe.
    const FolderListing top = listFolderFiles(root, false);
    QCOMPARE(top.error, QString());
    QCOMPARE(relative(root, top.files), QStringList{"a.exe"});

    const FolderListing deep = listFolderFiles(root, true);
    // The error has to name the folder that stopped the listing as well as the system's reason.
    QVERIFY2(deep.error.contains(root + "/locked") && deep.error.contains("Permission denied"), qPrintable(deep.error));

    QVERIFY(QFile::setPermissions(root, QFileDevice::Permissions()));
    QVERIFY(listFolderFiles(root, false).error.contains("Permission denied"));
    // The root comes first, since nothing below it can be reached while it may not be entered.
    // Both need their permissions back before the temporary folder can be removed.
    QVERIFY(QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QVERIFY(QFile::setPermissions(root + "/locked", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}

void TestScanEngine::folderScanFlagsExecutablesWithRealSizes_data()
{
    QTest::addColumn<bool>("deep");
    QTest::addColumn<int>("files");
    QTest::addColumn<QStringList>("flagged");
    // `files` counts every file examined, flagged or not. The top level holds five; deep scan adds
    // sub/inner.dll as the sixth.
    QTest::newRow("top level") << false << 5 << QStringList{"SCRIPT.CMD", "Setup.EXE"};
    QTest::newRow("deep") << true << 6 << QStringList{"SCRIPT.CMD", "Setup.EXE", "inner.dll"};
}

void TestScanEngine::folderScanFlagsExecutablesWithRealSizes()
{
    QFETCH(bool, deep);
    QFETCH(int, files);
    QFETCH(QStringList, flagged);
    const QString root = m_tree->path();
    writeFile(root + "/README.TXT", 10);
    writeFile(root + "/Setup.EXE", 1234);
    // Only the last extension decides. This file and notes.exe.bak count as scanned but must not
    // be flagged.
    writeFile(root + "/archive.exe.txt", 10);
    writeFile(root + "/SCRIPT.CMD", 7);
    writeFile(root + "/notes.exe.bak", 1);
    writeFile(root + "/sub/inner.dll", 99);
    ScanPageState state;
    state.useServices(*ostrel::testing::services());
    state.setScanSettings({.deepScan = deep});
    ScriptedRandom random;
    // A threat takes two draws, since its size comes from the real file. Files that are not
    // flagged must draw nothing, or the pairs in the script would fall out of step.
    random.setDraws({0, 2}); // every flagged file hit, kind Adware
    state.setRandomSource(&random);
    QSignalSpy details(&state, &ScanPageState::threatDetailsRequested);
    QSignalSpy listing(&state, &ScanPageState::listingChanged);
    // The chosen folder ends in a slash, while the target path expected below does not.
    state.folderChosen(QUrl::fromLocalFile(root + "/"));
    QVERIFY(state.isScanning());
    // Deep scan both widens the listing and changes the time per file, so the expected pace
    // depends on the row.
    expectPacing(state, listing, files, deep ? ScanEngine::kFileStepDeep : ScanEngine::kFileStep);

    QCOMPARE(details.count(), 1);
    const ScanResult result = details.at(0).at(0).value<ScanResult>();
    QCOMPARE(result.type, QStringLiteral("Folder Scan"));
    QCOMPARE(result.targetPath, std::optional(root));
    QCOMPARE(result.scannedFiles, files);
    QCOMPARE(names(result.detectedThreats), flagged);
    for (const ThreatInfo &threat : result.detectedThreats) {
        QCOMPARE(threat.threatType, QStringLiteral("Adware"));
        // Compared with the size on disk. The flagged files have different sizes (1234, 7 and 99),
        // so a size given to the wrong threat shows.
        QCOMPARE(threat.fileSize, QFileInfo(threat.filePath).size());
    }
    QCOMPARE(state.progress(), 1.0);
}

// A scan that examined no file is not called clean: it says that nothing was scanned.
void TestScanEngine::missingOrEmptyFolderScansNothing()
{
    // First a folder that does not exist, then one that exists but is empty. Both have to end the
    // same way.
    for (const QString &folder : {m_tree->path() + "/missing", m_tree->path()}) {
        ScanPageState state;
        state.useServices(*ostrel::testing::services());
        QSignalSpy clean(&state, &ScanPageState::noThreatsFound);
        QSignalSpy nothing(&state, &ScanPageState::noFilesScanned);
        state.folderChosen(QUrl::fromLocalFile(folder));
        waitForScan(state);
        QCOMPARE(clean.count(), 0);
        QCOMPARE(nothing.count(), 1);
        QCOMPARE(nothing.at(0).at(0).toLongLong(), 0); // no file skipped either
        QVERIFY(state.lastResult().nothingScanned());
        QCOMPARE(state.progress(), 1.0);
        // A missing folder is not treated as a failed listing, so no error message appears.
        // Compare listingErrorIsReportedNotClean().
        QVERIFY(!ostrel::testing::services()->snackBar->isShowing());
    }
    ScanHistoryStore::waitForFiles();
    // Both passes share one data folder, so the log holds one line for each of the two scans.
    QCOMPARE(readFile(dataFile(kScanLogFileName)).count("Folder Scan on "), 2);
}

// Files and folders handed in together (from the file manager) make one
// folder scan, simulated here as any other, at the simulation's pace.
void TestScanEngine::scanPathsRunsOneFolderScan()
{
    const QString root = m_tree->path();
    writeFile(root + "/a/Setup.EXE", 10);
    writeFile(root + "/a/sub/inner.dll", 20);
    writeFile(root + "/b/readme.txt", 30);
    writeFile(root + "/loose.bat", 40);
    ScanPageState state;
    state.useServices(*ostrel::testing::services());
    ScriptedRandom random;
    random.setDraws({0, 1}); // every flagged file hit, kind Trojan
    state.setRandomSource(&random);
    QSignalSpy details(&state, &ScanPageState::threatDetailsRequested);
    QSignalSpy running(&state, &ScanPageState::isScanningChanged);
    QSignalSpy listing(&state, &ScanPageState::listingChanged);
    const QStringList paths{root + "/a", root + "/loose.bat", root + "/b"};
    state.scanPaths(paths);
    QVERIFY(state.isScanning());
    // This request and the next come while a scan runs and must be dropped, not queued. The two
    // isScanning changes and the single history row below prove it.
    state.scanPaths({root + "/b"});
    state.folderChosen(QUrl::fromLocalFile(root));
    // Three files: Setup.EXE and readme.txt from the folders, and loose.bat, which was handed in
    // by itself.
    expectPacing(state, listing, 3, ScanEngine::kFileStep);
    QCOMPARE(running.count(), 2);
    QCOMPARE(state.scanHistory()->rowCount(), 1);
    QCOMPARE(details.count(), 1);
    const ScanResult result = details.at(0).at(0).value<ScanResult>();
    QCOMPARE(result.type, QStringLiteral("Folder Scan"));
    // The target joins the paths in the order they were given, not in sorted order.
    QCOMPARE(result.targetPath, std::optional(paths.join("; ")));
    QCOMPARE(result.scannedFiles, 3); // a/sub waits for deep scan
    QCOMPARE(names(result.detectedThreats), (QStringList{"Setup.EXE", "loose.bat"}));
    for (const ThreatInfo &threat : result.detectedThreats)
        QVERIFY(!threat.signature); // the simulation names no signature

    // An empty list must not start a scan, which would otherwise end as one that examined nothing.
    state.scanPaths({});
    QVERIFY(!state.isScanning());
}

void TestScanEngine::vanishedFileGetsDrawnSize()
{
    writeFile(m_tree->path() + "/gone.exe", 50);
    ScanPageState state;
    state.useServices(*ostrel::testing::services());
    ScriptedRandom random;
    // A hit, a kind and a size. The third number is used only because the file can no longer be
    // measured: 1000 + 42 gives 1042.
    random.setDraws({0, 0, 42});
    state.setRandomSource(&random);
    QSignalSpy details(&state, &ScanPageState::threatDetailsRequested);
    // Deletes the file at the moment the listing ends. It is then already in the list, but gone
    // before the clock moves and the simulation reaches it.
    connect(&state, &ScanPageState::listingChanged, this, [&] {
        if (!state.isListing())
            QFile::remove(m_tree->path() + "/gone.exe");
    });
    state.folderChosen(QUrl::fromLocalFile(m_tree->path()));
    waitForScan(state);
    QCOMPARE(details.count(), 1);
    const ScanResult result = details.at(0).at(0).value<ScanResult>();
    // The vanished file still counts as scanned, since the count comes from the listing.
    QCOMPARE(result.scannedFiles, 1);
    QCOMPARE(result.detectedThreats.at(0).fileSize, 1042);
}

void TestScanEngine::listingErrorIsReportedNotClean()
{
    // A path too long to open fails for every user, root included.
    const QString tooLong = m_tree->path() + "/" + QString(5000, QLatin1Char('a'));
    ScanPageState state;
    state.useServices(*ostrel::testing::services());
    QSignalSpy clean(&state, &ScanPageState::noThreatsFound);
    QSignalSpy details(&state, &ScanPageState::threatDetailsRequested);
    state.folderChosen(QUrl::fromLocalFile(tooLong));
    waitForScan(state);
    QVERIFY(ostrel::testing::services()->snackBar->isShowing());
    // The path has over 5000 characters, so a failure prints only the first 80 of the message.
    QVERIFY2(ostrel::testing::services()->snackBar->text().startsWith("Could not scan folder: Cannot list"),
             qPrintable(ostrel::testing::services()->snackBar->text().left(80)));
    // Neither outcome may be announced: a folder that could not be read says nothing about
    // threats.
    QCOMPARE(clean.count(), 0);
    QCOMPARE(details.count(), 0);
    // Recorded and logged all the same.
    QCOMPARE(state.lastResult().scannedFiles, 0);
    ScanHistoryStore::waitForFiles();
    // Only the end is compared, because the scan's time and the long path stand before it.
    QVERIFY(readFile(dataFile(kScanLogFileName)).endsWith(": 0 files, 0 threats (simulated)\n"));
}

void TestScanEngine::oneScanAtATime()
{
    ScanPageState state;
    state.useServices(*ostrel::testing::services());
    QSignalSpy picker(&state, &ScanPageState::folderPickerRequested);
    QSignalSpy finished(&state, &ScanPageState::isScanningChanged);
    // No random source is scripted here, so the scan may or may not find threats. The checks below
    // hold either way.
    state.startQuickScan();
    state.startQuickScan();
    state.startFolderScan();
    state.startUsbScan();
    state.folderChosen(QUrl::fromLocalFile(m_tree->path()));
    // With no scan running, startUsbScan() would ask for a folder at once, as pickerAnswers()
    // shows.
    QCOMPARE(picker.count(), 0);
    waitForScan(state);
    // One change to scanning and one back. A second scan would have made four.
    QCOMPARE(finished.count(), 2);
    QCOMPARE(state.scanHistory()->rowCount(), 1);
    QCOMPARE(state.lastResult().type, QStringLiteral("Quick Scan"));
}

void TestScanEngine::closingMidScanLeavesNoTrace()
{
    // One file keeps the folder scan going after its listing: it needs a step of the app clock,
    // which this test never moves.
    writeFile(m_tree->path() + "/a.exe");
    for (bool quick : {true, false}) {
        auto state = std::make_unique<ScanPageState>();
        state->useServices(*ostrel::testing::services());
        if (quick)
            state->startQuickScan();
        else
            state->folderChosen(QUrl::fromLocalFile(m_tree->path()));
        // Real time passes so that the listing worker can get going. The scan itself cannot end
        // meanwhile.
        QTest::qWait(5);
        QVERIFY(state->isScanning());
        state.reset();
        // Gives a worker that is still busy time to finish and deliver its result after the state
        // is gone. Such a late result must neither crash nor write anything.
        QTest::qWait(200);
    }
    ScanHistoryStore::waitForFiles();
    QVERIFY(!QFile::exists(dataFile(kHistoryFileName)));
    QVERIFY(!QFile::exists(dataFile(kScanLogFileName)));
    QVERIFY(!ostrel::testing::services()->snackBar->isShowing());
}

void TestScanEngine::unwritableDataFolderStaysSilent()
{
    // A regular file takes the place of the data folder, so no directory can be made below it.
    // Unlike a permission bit, this stops the superuser as well.
    const QString blocker = m_support->path() + "/blocker";
    writeFile(blocker);
    ostrel::platform::overrideSupportDirectory(blocker);
    ScanPageState state;
    state.useServices(*ostrel::testing::services());
    // The tree is empty: the scan ends as one that examined nothing.
    QSignalSpy ended(&state, &ScanPageState::noFilesScanned);
    state.folderChosen(QUrl::fromLocalFile(m_tree->path()));
    waitForScan(state);
    QCOMPARE(ended.count(), 1);
    // The scan still appears in the list on screen, although it could not be stored.
    QCOMPARE(state.scanHistory()->rowCount(), 1);
    QVERIFY(!ostrel::testing::services()->snackBar->isShowing());
}

void TestScanEngine::historyLoadsAndReloads()
{
    QVERIFY(QDir().mkpath(m_support->path() + "/ostrel"));
    const QByteArray entry = R"({"type":"Quick Scan","dateTime":"2025-03-07T09:05:03.041","scannedFiles":600,"threatsFound":0})";
    {
        QFile file(dataFile(kHistoryFileName));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Reading stops at the record whose type is a number, so the valid one after it is not
        // loaded. The two before it are identical and both stay, which gives two rows.
        QVERIFY(file.write("[" + entry + "," + entry + ",{\"type\":1}," + entry + "]") > 0);
    }
    ScanPageState state;
    state.useServices(*ostrel::testing::services());
    QSignalSpy loaded(&state, &ScanPageState::historyLoaded);
    QCOMPARE(state.scanHistory()->rowCount(), 0);
    state.loadHistory();
    QVERIFY(loaded.wait());
    QCOMPARE(state.scanHistory()->rowCount(), 2);

    // A scan finishing while a read is under way waits for it, then goes in
    // front. The history's worker is held, so the read cannot land before
    // the quick scan (which needs none) ends.
    const QByteArray before = readFile(dataFile(kHistoryFileName));
    // Occupies every worker of the pool the history uses, so a read queued after them has to wait.
    // The tasks refer to the local `gate`, so they must be released before this function ends.
    QThreadPool *pool = ostrel::platform::orderedWorkPool();
    QSemaphore gate;
    const int workers = pool->maxThreadCount();
    for (int i = 0; i < workers; ++i)
        pool->start([&gate] { gate.acquire(); });
    state.loadHistory();
    state.startQuickScan();
    waitForScan(state);
    // Only the first load has been reported; the second is still queued behind the held workers.
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(readFile(dataFile(kHistoryFileName)), before); // not saved over a read under way
    gate.release(workers);
    QVERIFY(loaded.wait());
    // The two stored entries and the new scan. Had the scan been added before the read landed, the
    // read could have replaced it.
    QCOMPARE(state.scanHistory()->rowCount(), 3);
    // The stored entries carry no duration, so a value here shows that the new scan is the one in
    // front.
    QVERIFY(state.lastResult().durationMs.has_value()); // the scan, not a stored entry
    ScanHistoryStore::waitForFiles();
    QCOMPARE(loadHistoryFile().entries->size(), 3);

    // The settings screen deleted the file; saving settings reloads an empty list.
    QVERIFY(QFile::remove(dataFile(kHistoryFileName)));
    const ScanSettings saved{.deepScan = true, .scanSchedule = QStringLiteral("Weekly")};
    // Applying settings also reads the history again, so the list follows the deletion of the
    // file.
    state.applySettings(saved);
    QVERIFY(loaded.wait());
    QCOMPARE(state.scanHistory()->rowCount(), 0);
    QVERIFY(state.scanSettings() == saved);

    state.clearHistory();
    QCOMPARE(ostrel::testing::services()->snackBar->text(), QStringLiteral("Scan history cleared"));
}

void TestScanEngine::historyThatDidNotLoadIsKeptBeforeTheFirstSave_data()
{
    const QByteArray entry = R"({"type":"Quick Scan","dateTime":"2025-03-07T09:05:03.041","scannedFiles":600,"threatsFound":0})";
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("loaded");
    // The first record is whole, but the text as a whole does not parse as JSON, so nothing is
    // loaded.
    QTest::newRow("cut mid-record") << "[" + entry + "," + entry.left(30) << 0;
    QTest::newRow("random bytes") << QByteArray("\x8f\x01\xffjunk\x7f") << 0;
    QTest::newRow("invalid UTF-8") << "[" + QByteArray(entry).replace("Quick", "Q\xff") + "]" << 0;
    // Loading ends at the empty record and keeps only the one before it. The valid record behind
    // it would be lost without the copy.
    QTest::newRow("loads in part") << "[" + entry + ",{}," + entry + "]" << 1;
    // One character over the limit. The record still counts as loaded, yet the copy is expected
    // here too, since it alone keeps the full text.
    QTest::newRow("a text too long to show")
        << "[" + QByteArray(entry).replace("Quick Scan", QByteArray(kMaxRecordTextLength + 1, 'q')) + "]" << 1;
}

// The screen shows what loaded; the next save mirrors the list, but the
// records it could not show survive in a copy beside the file.
void TestScanEngine::historyThatDidNotLoadIsKeptBeforeTheFirstSave()
{
    QFETCH(QByteArray, content);
    QFETCH(int, loaded);
    QVERIFY(QDir().mkpath(m_support->path() + "/ostrel"));
    {
        // The inner block closes the file, which writes out its buffer before the state reads it.
        QFile file(dataFile(kHistoryFileName));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
    }
    ScanPageState state;
    state.useServices(*ostrel::testing::services());
    QSignalSpy historyRead(&state, &ScanPageState::historyLoaded);
    state.loadHistory();
    QVERIFY(historyRead.wait());
    QCOMPARE(state.scanHistory()->rowCount(), loaded);

    // Two scans of the empty tree cause two saves. A copy made at each save would leave two files
    // instead of one.
    for (int scan = 0; scan < 2; ++scan) {
        state.folderChosen(QUrl::fromLocalFile(m_tree->path()));
        waitForScan(state);
    }
    ScanHistoryStore::waitForFiles();
    // The stored list is what loaded plus the new scans: the row that loads in part gives 1 + 2 =
    // 3.
    QCOMPARE(loadHistoryFile().entries->size(), loaded + 2);
    const QStringList copies = QDir(m_support->path() + "/ostrel")
                                   .entryList({QString::fromLatin1(kHistoryCopyPrefix) + '*'}, QDir::Files);
    QCOMPARE(copies.size(), 1); // made before the first save only
    // The copy must equal the original byte for byte, broken parts included.
    QCOMPARE(readFile(m_support->path() + "/ostrel/" + copies.constFirst()), content);
}

// Listings and history reads run in the app's own pool: with every worker of
// Qt's global pool stuck, they still finish.
void TestScanEngine::backgroundWorkNeedsNoGlobalWorker()
{
    // A named local, so it stays in force until the test returns; a temporary would end on this
    // line.
    const ostrel::testing::GlobalPoolBlocker blocked;

    // Not an executable type, so it is never flagged. The result is clean without a scripted
    // random source.
    writeFile(m_tree->path() + "/a.txt");
    ScanPageState state;
    state.useServices(*ostrel::testing::services());
    QSignalSpy historyRead(&state, &ScanPageState::historyLoaded);
    QSignalSpy clean(&state, &ScanPageState::noThreatsFound);
    state.loadHistory();
    QVERIFY(historyRead.wait());
    state.folderChosen(QUrl::fromLocalFile(m_tree->path()));
    waitForScan(state);
    QCOMPARE(clean.count(), 1);
    QCOMPARE(clean.at(0).at(0).toLongLong(), 1);
}

void TestScanEngine::pickerAnswers()
{
    ScanPageState state;
    state.useServices(*ostrel::testing::services());
    QSignalSpy picker(&state, &ScanPageState::folderPickerRequested);
    state.startUsbScan();
    QCOMPARE(picker.count(), 1);
    state.folderPickerFailed(QStringLiteral("no portal"));
    QCOMPARE(ostrel::testing::services()->snackBar->text(), QStringLiteral("Could not open folder: no portal"));
    // The next message starts with the same words, so without this the check below could pass on
    // the old text.
    ostrel::testing::services()->snackBar->clear();
    // A web address is no local folder: it must give a message and start no scan.
    state.folderChosen(QUrl(QStringLiteral("https://example.invalid/x")));
    QVERIFY(ostrel::testing::services()->snackBar->text().startsWith("Could not open folder: "));
    QVERIFY(!state.isScanning());
    QVERIFY(!state.hasLastResult());
}

void TestScanEngine::problemsMessage_data()
{
    QTest::addColumn<qint64>("folders");
    QTest::addColumn<qint64>("files");
    QTest::addColumn<qint64>("partly");
    QTest::addColumn<QString>("message");
    const QString error = "/a: Permission denied";
    // The LL suffix matches the qint64 columns. A plain 0 is an int, and QTest stops on a value
    // whose type differs from its column's.
    QTest::newRow("nothing") << 0LL << 0LL << 0LL << QString();
    QTest::newRow("one file") << 0LL << 1LL << 0LL << "Could not scan 1 file: " + error;
    QTest::newRow("files") << 0LL << 3LL << 0LL << "Could not scan 3 files: " + error;
    QTest::newRow("one folder") << 1LL << 0LL << 0LL << "Could not scan 1 folder: " + error;
    QTest::newRow("folders and a file") << 2LL << 1LL << 0LL << "Could not scan 2 folders and 1 file: " + error;
    QTest::newRow("a folder and files") << 1LL << 3LL << 0LL << "Could not scan 1 folder and 3 files: " + error;
    // A file scanned only in part is no failure, so these rows expect no error text, although the
    // test passes one in every time.
    QTest::newRow("one too large") << 0LL << 0LL << 1LL << "1 file was too large to scan fully";
    QTest::newRow("too large") << 0LL << 0LL << 4LL << "4 files were too large to scan fully";
    // The files scanned in part come first, as a sentence of their own, and the failures follow
    // with the error at the end.
    QTest::newRow("everything") << 2LL << 3LL << 1LL
                                << "1 file was too large to scan fully. Could not scan 2 folders and 3 files: " + error;
}

// The one message at the end of a scan that could not examine everything,
// with the English plural forms the app loads.
void TestScanEngine::problemsMessage()
{
    QFETCH(qint64, folders);
    QFETCH(qint64, files);
    QFETCH(qint64, partly);
    QFETCH(QString, message);
    QCOMPARE(ScanPageState::problemsMessage(folders, files, partly, "/a: Permission denied"), message);
}

int main(int argc, char *argv[])
{
    // The application object must exist before the tests run, since their waits and the results
    // from workers depend on its event loop.
    QGuiApplication app(argc, argv);
    ostrel::testing::prepareTestProcess(app);
    TestScanEngine test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scan_engine.moc"
