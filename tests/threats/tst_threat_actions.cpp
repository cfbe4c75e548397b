// The threat actions over a real scan: a signature database the test writes,
// files the engine finds, the vault in the test's folder. Quarantine and
// delete act on those files and keep each threat's status in the history;
// a file that cannot move gives one error and the rest still move; "restore
// and allow" makes the next scan pass the file; Open Location asks a
// FileManager1 played by dbusmock on a private session bus. Simulated
// threats are never touched.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

#include "platform/app_folders.h"
#include "platform/clipboard.h"
#include "platform/file_manager.h"
#include "platform/quarantine_vault.h"
#include "scanning/detection_service.h"
#include "scanning/scan_history.h"
#include "scanning/scan_page_state.h"
#include "scanning/scan_storage.h"
#include "support/test_support.h"
#include "threats/quarantine_page_state.h"
#include "threats/threat_actions.h"
#include "threats/threat_details_page_state.h"
#include "ui/snack_bar.h"

using namespace ostrel;
using namespace ostrel::scanning;
using namespace ostrel::threats;

namespace {

// An upper limit in milliseconds for each wait on a signal; a wait ends as soon as its signal
// arrives.
constexpr int kWaitMs = 60000;
// The bytes that make a test file a threat: init() writes them into the database, and the tests
// append them to file contents.
const QByteArray kPattern = "OSTREL-ACTION-PATTERN-3d9e";
// The name as scans report it. The database line in init() holds it without the ".UNOFFICIAL"
// ending.
const QString kSignature = QStringLiteral("Win.Trojan.OstrelAction-1.UNOFFICIAL");

// Replaces a file that already exists. A failed check is recorded and leaves only this helper, so
// the calling test runs on with the failure noted.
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
    // The marker keeps a missing file from comparing equal to an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

SnackBar &snackBar()
{
    return *ostrel::testing::services()->snackBar;
}

// A scan screen's state whose detection loads the test's database.
struct Scanner
{
    // Works on a copy of the shared services in which only the detection differs, so other tests
    // keep theirs. The copy points into this object, so a Scanner must stay where it was built.
    explicit Scanner(const DetectionService::Choice &choice) : detection(choice)
    {
        services = *ostrel::testing::services();
        services.detection = &detection;
        state.useServices(services);
    }
    ScanResult scan(const QString &folder)
    {
        // The spy is made before the scan is asked for, so a start signalled at once is not lost.
        QSignalSpy ended(&state, &ScanPageState::isScanningChanged);
        state.folderChosen(QUrl::fromLocalFile(folder));
        // Both conditions are needed. Before the start isScanning() is false but no signal has
        // come, so the loop waits; the start signal makes it true, so it waits again; the end
        // signal makes it false and the loop ends. On a timeout the last result is returned as it
        // stands.
        while (state.isScanning() || ended.isEmpty()) {
            if (!ended.wait(kWaitMs))
                break;
        }
        return state.lastResult();
    }
    // Declared before the state that uses it, so it is destroyed after that state.
    DetectionService detection;
    Services services;
    ScanPageState state;
};

// Runs `what` on the details state and waits for the action's end.
bool finishAction(ThreatDetailsPageState &details, const std::function<void()> &what)
{
    // The action has to signal its end after `what` returns, because wait() looks for a new signal
    // and would miss one sent during the call. False stands for a timeout as well as for an action
    // that did not fully succeed, so the tests check the message too.
    QSignalSpy finished(&details, &ThreatDetailsPageState::actionFinished);
    what();
    if (!finished.wait(kWaitMs))
        return false;
    return finished.first().first().toBool();
}

} // namespace

// Qt Test calls init() and cleanup() around each test function and each data row, so every run
// starts with its own root, database folder and files folder.
class ThreatActionsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_root;
    QString m_database;
    QString m_files;

private slots:
    void init()
    {
        m_root = std::make_unique<QTemporaryDir>();
        QVERIFY(m_root->isValid());
        // Places the app's data, and with it the vault and the history, below this test's root.
        // This must happen before a test builds a Scanner.
        platform::overrideSupportDirectory(m_root->filePath("support"));
        m_database = m_root->filePath("db");
        m_files = m_root->filePath("files");
        // The database format takes the content to look for as hexadecimal, hence toHex(). A file
        // holding the pattern is then found whatever stands before it.
        writeFile(m_database + "/test.ndb", "Win.Trojan.OstrelAction-1:0:*:" + kPattern.toHex() + "\n");
        // The snack bar belongs to the process-wide services, so a message of an earlier test
        // could still be showing.
        snackBar().clear();
    }
    void cleanup()
    {
        platform::overrideSupportDirectory({});
        snackBar().clear();
    }

    // Three threats, one changed since the scan: two move, one error names
    // the third, two statuses reach the history, and "Quarantine All" then
    // takes only what is left.
    void partialOutcome()
    {
        // Each file starts with a different letter, so the three have different contents although
        // they share the pattern.
        writeFile(m_files + "/a.exe", "a " + kPattern);
        writeFile(m_files + "/b.exe", "b " + kPattern);
        writeFile(m_files + "/report.pdf", "c " + kPattern);
        Scanner scanner({.signatureFolder = m_database, .output = [](const QString &) {}});
        const ScanResult result = scanner.scan(m_files);
        QCOMPARE(result.detectedThreats.size(), 3);
        // The engine's signature and the scanned file's record are what set a real threat apart
        // from a simulated one in these tests.
        for (const ThreatInfo &threat : result.detectedThreats) {
            QCOMPARE(threat.signature.value_or(QString()), kSignature);
            QVERIFY(threat.scannedFile);
        }
        // The rewrite keeps the length, so size cannot reveal it. The pause lets the modification
        // time differ even where the file system's clock is coarse.
        QTest::qSleep(10);
        writeFile(m_files + "/report.pdf", "C " + kPattern); // same size, other bytes

        ThreatDetailsPageState details;
        details.useServices(scanner.services);
        details.setScanResult(result);
        QVERIFY(details.actsOnFiles());
        QCOMPARE(details.remainingCount(), 3);
        // The details state only announces new statuses. This connection carries them to the scan
        // state, which keeps them in the history; without it the history checks below would find
        // none.
        connect(&details, &ThreatDetailsPageState::threatStatusesChanged, &scanner.state,
                &ScanPageState::keepThreatStatuses);
        // One file that cannot move makes the whole action report false, although the other two
        // were moved.
        QVERIFY(!finishAction(details, [&] { details.quarantineAll(); }));
        QCOMPARE(snackBar().text(),
                 QStringLiteral("Quarantined 2 of 3 threats. Could not move report.pdf: it changed since the scan"));
        QCOMPARE(snackBar().kind(), SnackBar::Error);
        QVERIFY(!QFile::exists(m_files + "/a.exe"));
        QVERIFY(!QFile::exists(m_files + "/b.exe"));
        // The refused file must be left with its new content, neither moved nor emptied.
        QCOMPARE(readFile(m_files + "/report.pdf"), QByteArray("C " + kPattern));
        // Three threats less the two quarantined; the refused one still counts.
        QCOMPARE(details.remainingCount(), 1);
        // The listing's order is the folder's, not the names'.
        for (int i = 0; i < result.detectedThreats.size(); ++i) {
            if (result.detectedThreats.at(i).fileName == QLatin1String("report.pdf"))
                QVERIFY(details.statusText(i).isEmpty());
            else
                QVERIFY(details.statusText(i).startsWith("Quarantined "));
        }

        // The history file holds the two statuses, after the threat's keys.
        ScanHistoryStore::waitForFiles();
        // Reads the file from disk, not the state in memory. The wait before it is needed because
        // history writes may still be under way.
        const LoadedHistory saved = loadHistoryFile();
        QVERIFY(saved.entries && !saved.entries->isEmpty());
        int withStatus = 0;
        // Adds one for each match: the test for a present status comes first, so a threat without
        // one adds zero and is not dereferenced.
        for (const ThreatInfo &threat : saved.entries->first().detectedThreats)
            withStatus += threat.status && threat.status->kind == ThreatStatus::Kind::Quarantined;
        QCOMPARE(withStatus, 2);
        const QByteArray json = readFile(platform::dataDirectoryPath() + "/history.json");
        // Checks the raw text as well, since loading the file back would succeed even if the key
        // names changed on both the writing and the reading side.
        QVERIFY(json.contains("\"status\":\"quarantined\",\"statusAt\":\""));
        QVERIFY(json.indexOf("\"detectedAt\"") < json.indexOf("\"status\""));

        // The file put back as it was scanned: "Delete All" takes it alone.
        writeFile(m_files + "/report.pdf", "c " + kPattern);
        // A new scan is needed because the old result describes the file before it was rewritten.
        // The two quarantined files are gone from the folder, so one threat is found.
        const ScanResult again = scanner.scan(m_files);
        details.setScanResult(again);
        QCOMPARE(details.remainingCount(), 1);
        snackBar().clear();
        QVERIFY(finishAction(details, [&] { details.deleteAll(); }));
        QCOMPARE(snackBar().text(), QStringLiteral("1 threat(s) deleted successfully"));
        QVERIFY(!QFile::exists(m_files + "/report.pdf"));
        // Still the two from before: the deleted file was removed outright and did not pass
        // through the vault.
        QCOMPARE(platform::QuarantineVault(platform::QuarantineVault::defaultFolder()).items()->size(), 2);
    }

    // Simulated threats (demo mode, no database) point at real files: no
    // action touches them, the vault is never made and nothing gains a status.
    void simulatedThreatsTouchNothing_data()
    {
        QTest::addColumn<bool>("demo");
        QTest::addColumn<QString>("action");
        // Two reasons for simulated verdicts times five actions make ten rows.
        for (const bool demo : {true, false}) {
            for (const char *action : {"quarantineAll", "deleteAll", "quarantineThreat", "deleteThreat", "openLocation"})
                QTest::addRow("%s, %s", demo ? "demo" : "no database", action) << demo << QString::fromLatin1(action);
        }
    }
    void simulatedThreatsTouchNothing()
    {
        QFETCH(bool, demo);
        QFETCH(QString, action);
        writeFile(m_files + "/clean.exe", "a clean program");
        // The folder "no-database" is never created, so the rows without demo mode have no
        // signatures to load.
        DetectionService::Choice choice{.demo = demo, .signatureFolder = m_root->filePath("no-database"),
                                        .output = [](const QString &) {}};
        Scanner scanner(choice);
        // Built by hand instead of by a scan, so the threat surely names the one real file. It has
        // neither a signature nor a scanned file's record.
        ScanResult result;
        result.type = "Folder Scan";
        result.dateTime = ScanDateTime::nowLocal();
        ThreatInfo threat;
        threat.filePath = m_files + "/clean.exe";
        threat.fileName = "clean.exe";
        threat.threatType = "Trojan";
        threat.severity = QStringLiteral("High");
        // The length of "a clean program", so the size gives no reason of its own to leave the
        // file alone.
        threat.fileSize = 15;
        threat.detectedAt = result.dateTime;
        result.detectedThreats = {threat};
        ThreatDetailsPageState details;
        details.useServices(scanner.services);
        details.setScanResult(result);
        // Both spies exist before the action, so even a signal sent during the call is counted.
        QSignalSpy statuses(&details, &ThreatDetailsPageState::threatStatusesChanged);
        QSignalSpy working(&details, &ThreatDetailsPageState::workingChanged);

        QVERIFY(!details.actsOnFiles());
        QVERIFY(!details.canActOn(0));
        if (action == "quarantineAll")
            details.quarantineAll();
        else if (action == "deleteAll")
            details.deleteAll();
        else if (action == "quarantineThreat")
            details.quarantineThreat(0);
        else if (action == "deleteThreat")
            details.deleteThreat(0);
        else
            details.openFileLocation(threat);
        // There is no signal to wait for when nothing should happen, so the event loop runs for 50
        // ms to let any wrongly started work show itself.
        QTest::qWait(50);
        QCOMPARE(working.count(), 0);
        QCOMPARE(statuses.count(), 0);
        QCOMPARE(readFile(m_files + "/clean.exe"), QByteArray("a clean program"));
        // Not even an empty vault may appear: an action that opened it before checking the threat
        // would leave the folder behind.
        QVERIFY(!QFileInfo::exists(platform::QuarantineVault::defaultFolder()));
        QVERIFY(details.scanResult().detectedThreats.first().status == std::nullopt);
    }

    // Restore and allow: the next scan passes the file and still finds
    // another file with the same signature.
    void restoreAndAllow()
    {
        // Both files match the same signature but differ in content, so allowing one must not let
        // the other pass.
        writeFile(m_files + "/mine.exe", "my tool " + kPattern);
        writeFile(m_files + "/theirs.exe", "their malware " + kPattern);
        Scanner scanner({.signatureFolder = m_database, .output = [](const QString &) {}});
        const ScanResult result = scanner.scan(m_files);
        QCOMPARE(result.detectedThreats.size(), 2);
        // The order of the threats follows the folder listing, so the index is looked up and then
        // used for the rest of the test.
        const int mine = result.detectedThreats.at(0).fileName == "mine.exe" ? 0 : 1;

        ThreatDetailsPageState details;
        details.useServices(scanner.services);
        details.setScanResult(result);
        QVERIFY(finishAction(details, [&] { details.quarantineThreat(mine); }));
        QCOMPARE(snackBar().text(), QStringLiteral("File quarantined successfully"));
        QCOMPARE(snackBar().actionText(), QStringLiteral("View")); // the way to the vault
        QVERIFY(!QFile::exists(m_files + "/mine.exe"));

        QuarantinePageState vault;
        vault.useServices(scanner.services);
        // The list is loaded in the background, so the vault's content may be read only after this
        // signal.
        QSignalSpy changed(&vault, &QuarantinePageState::itemsChanged);
        vault.reload();
        QVERIFY(changed.wait(kWaitMs));
        QCOMPARE(vault.count(), 1);
        // The item must carry the original name, folder and signature, since the file itself no
        // longer lies where it was found.
        const QVariantMap item = vault.items().first().toMap();
        QCOMPARE(item.value("name").toString(), QStringLiteral("mine.exe"));
        QCOMPARE(item.value("folder").toString(), m_files);
        QCOMPARE(item.value("signature").toString(), kSignature);
        changed.clear();
        snackBar().clear(); // the next message shows at once, not after this one's time
        // The second argument is the "allow" part; the first is the identifier the vault gave the
        // item.
        vault.restore(item.value("id").toString(), true);
        QVERIFY(changed.wait(kWaitMs));
        QCOMPARE(vault.count(), 0);
        QVERIFY2(snackBar().text().endsWith("and allowed in later scans"), qPrintable(snackBar().text()));
        QCOMPARE(readFile(m_files + "/mine.exe"), QByteArray("my tool " + kPattern));
        // The threat's record says it was restored, on the screen and in the file.
        ScanHistoryStore::waitForFiles();
        // Finds the scan by its time, then the threat by the same index, which relies on the
        // history keeping the threats in order. A history without that scan gives false.
        const auto restoredIn = [&](const QList<ScanResult> &history) {
            for (const ScanResult &scan : history) {
                if (scan.dateTime == result.dateTime) {
                    const auto &status = scan.detectedThreats.at(mine).status;
                    return status && status->kind == ThreatStatus::Kind::Restored;
                }
            }
            return false;
        };
        // First the history in memory, then a fresh load from disk. A failed load becomes an empty
        // list and so fails the check.
        QVERIFY(restoredIn({scanner.state.resultAt(0)}));
        QVERIFY(restoredIn(HistoryFile().load().entries.value_or(QList<ScanResult>())));

        // The restored file is back in the scanned folder and still holds the pattern, so only the
        // allowance can keep it out of the result.
        const ScanResult next = scanner.scan(m_files);
        QCOMPARE(next.detectedThreats.size(), 1);
        QCOMPARE(next.detectedThreats.first().fileName, QStringLiteral("theirs.exe"));
    }

    // Open Location copies the folder as before, and asks the desktop's file
    // manager to show the file when one is on the session bus.
    void openLocationShowsTheFile()
    {
        const QString daemon = QStandardPaths::findExecutable("dbus-daemon");
        QString python;
        // The system's interpreter is tried first, then the one on the PATH. execute() returns 0
        // only when the import worked, so an interpreter without the module is passed over.
        for (const QString &candidate : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
            if (QProcess::execute(candidate, {"-c", "import dbusmock"}) == 0) {
                python = candidate;
                break;
            }
        }
        if (daemon.isEmpty() || python.isEmpty())
            QFAIL("dbus-daemon and python3-dbusmock are needed (scripts/setup.sh installs them)");
        QProcess bus;
        // Staying in the foreground keeps the daemon a child of this test, so the kill at the end
        // reaches it. The address it prints is the only way to learn where it listens.
        bus.start(daemon, {"--session", "--nofork", "--nopidfile", "--print-address"});
        QVERIFY(bus.waitForStarted());
        // A started process may not have printed yet, and reading too early would give an empty
        // address.
        QTRY_VERIFY_WITH_TIMEOUT(bus.canReadLine(), 10000);
        const QString address = QString::fromUtf8(bus.readLine()).trimmed();
        // The test's own named connection, apart from the one the app opens, used to watch and set
        // up the mock.
        auto connection = QDBusConnection::connectToBus(address, "filemanager-test");
        QVERIFY(connection.isConnected());
        // Has to be set before the app's code opens the session bus, because Qt keeps that
        // connection once it is made.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());

        // The space and the percent sign both need escaping in a file URI, and %1 would also
        // expose text passed through QString::arg().
        writeFile(m_files + "/shown %1.exe", "x " + kPattern);
        Scanner scanner({.signatureFolder = m_database, .output = [](const QString &) {}});
        const ScanResult result = scanner.scan(m_files);
        QCOMPARE(result.detectedThreats.size(), 1);
        ThreatDetailsPageState details;
        details.useServices(scanner.services);
        details.setScanResult(result);
        // Made before the first request; it serves both rounds, so each answer is taken out of it
        // once checked.
        QSignalSpy answered(details.fileManager(), &platform::FileManager::answered);

        // Without a file manager: only the copy.
        details.openFileLocation(result.detectedThreats.first());
        // The folder is copied without waiting for any answer, so this holds before the bus is
        // heard from.
        QCOMPARE(scanner.services.clipboard->text(), m_files);
        QCOMPARE(snackBar().text(), QStringLiteral("Path copied: ") + m_files);
        QVERIFY(answered.wait(kWaitMs));
        // False because nobody owns the file manager's name on this bus yet. Taking the entry out
        // leaves the spy empty for the second request.
        QCOMPARE(answered.takeFirst().first().toBool(), false);

        QProcess mock;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DBUS_SESSION_BUS_ADDRESS", address);
        mock.setProcessEnvironment(environment);
        const QString log = m_root->filePath("filemanager.log");
        // The three last arguments are the bus name, the object path and the interface the mock
        // plays. Calls it receives are written to the log file, which is read below.
        mock.start(python, {"-m", "dbusmock", "--session", "--logfile", log, "org.freedesktop.FileManager1",
                            "/org/freedesktop/FileManager1", "org.freedesktop.FileManager1"});
        QVERIFY(mock.waitForStarted());
        // A running process does not own its name yet; a request sent before that would be
        // answered as in the first round.
        QTRY_VERIFY_WITH_TIMEOUT(connection.interface()->isServiceRegistered("org.freedesktop.FileManager1"), 10000);
        QDBusMessage add = QDBusMessage::createMethodCall("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                                          "org.freedesktop.DBus.Mock", "AddMethod");
        // The mock has no methods until they are added. "ass" is the D-Bus signature for a list of
        // strings followed by a string, and the two empty texts mean no return value and no code
        // to run.
        add.setArguments({"org.freedesktop.FileManager1", "ShowItems", "ass", "", ""});
        // The call blocks until the mock replies, so the method exists before the app asks for it;
        // an error reply has another type and fails here.
        QCOMPARE(connection.call(add).type(), QDBusMessage::ReplyMessage);

        details.openFileLocation(result.detectedThreats.first());
        QVERIFY(answered.wait(kWaitMs));
        // The same request as before now succeeds, the mock being the only difference.
        QCOMPARE(answered.takeFirst().first().toBool(), true);
        // The call named the file, selected in its folder.
        const QString expected = platform::FileManager::fileUri(QFile::encodeName(m_files + "/shown %1.exe"));
        // The space becomes %20 and the percent sign %25, so "shown %1.exe" ends as
        // "shown%20%251.exe". Checking this first keeps the log check from passing on a wrongly
        // built URI.
        QVERIFY(expected.endsWith("/shown%20%251.exe"));
        // The log is written by another process, so it is read again until the call shows up.
        QTRY_VERIFY_WITH_TIMEOUT(readFile(log).contains("ShowItems"), 10000);
        QVERIFY2(readFile(log).contains(expected.toUtf8()), readFile(log).constData());
        // The mock goes before the bus it is connected to, and each wait makes sure the process
        // has ended before its QProcess is destroyed.
        mock.kill();
        mock.waitForFinished();
        bus.kill();
        bus.waitForFinished();
    }
};

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    // Needs the application object, and comes before any test, since the snack bar and the
    // scanners use the shared services.
    ostrel::testing::prepareTestProcess(app);
    ThreatActionsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_threat_actions.moc"
