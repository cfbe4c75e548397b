// Real-time protection over a signature database the test makes, in fixture
// folders, announcing threats to a notification server played by
// python3-dbusmock on a private session bus.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

#include "app/startup.h"
#include "notification_daemon_mock.h"
#include "platform/app_folders.h"
#include "platform/desktop_notifications.h"
#include "platform/signature_engine.h"
#include "protection/guard.h"
#include "protection/guard_scans.h"
#include "scanning/detection_service.h"
#include "scanning/scan_schedule.h"
#include "scanning/scan_storage.h"

using ostrel::platform::DesktopNotifications;
using ostrel::platform::SignatureEngine;
using ostrel::protection::Guard;
using ostrel::scanning::ScanResult;

namespace {

// Generous bounds for what should come within a second or two: a loaded CI
// machine may be slow, and timing is measured by the benchmark, not here.
constexpr int kWaitMs = 20000;
// Over 20000 files this leaves 9 ms a file on average, which has to cover the scan as well as the
// sweeps that find files again.
constexpr int kManyFilesWaitMs = 180000;
// Has to stay far above the 512 entries that manyFilesAtOnceAreAllSeen gives the queue, or the
// overflow it is about would not happen.
constexpr int kManyFiles = 20000;

// The signature is made from this text's MD5 and its length of 42 bytes, so a file matches only
// when it holds the whole text. The text may change freely: initTestCase works the signature out
// again.
const QByteArray kPayload = "ostrel signed payload: not a real program\n";
const QByteArray kSignature = "Win.Trojan.OstrelPayload-1";
// The engine adds ".UNOFFICIAL" to names from databases that ClamAV has not signed, such as the
// test's own. The part before it must stay equal to kSignature.
const QString kFound = QStringLiteral("Win.Trojan.OstrelPayload-1.UNOFFICIAL");

// The folder must exist already. The file is closed when the function returns, so a watch that
// waits for the close sees the content whole. A short write counts as a failure.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Reads the file again on each call, so a test can poll it until the guard has written. A history
// that cannot be loaded counts as empty, so check the size before taking the first entry.
QList<ScanResult> history()
{
    return ostrel::scanning::loadHistoryFile().entries.value_or(QList<ScanResult>());
}

} // namespace

// The signature engine, the mock server and the notification sender are made once and shared by
// the tests, while the home and the support folder are new for each one. A test starts a guard,
// writes into Downloads and then waits in QTRY macros, which run the event loop that delivers the
// guard's signals. Results are read from three places: the guard's signals, the history file and
// the calls the mock server received.
class TestGuard : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the tests, and init() and cleanup() around each test function,
    // or around each row where there is a _data function.
    void initTestCase();
    void init();
    void cleanup();

    void signedFileIsRecordedAndAnnounced();
    void cleanFileGivesNothing();
    void fileWrittenSlowlyIsScannedOnceClosed();
    void linksAndFifosArePassedOver();
    void manyFilesAtOnceAreAllSeen();
    void folderMadeAgainIsWatchedAgain();
    void notificationsOffSendNone();
    void noNotificationServerIsSilent();
    void quarantineActionMovesTheFile();
    void driveScansAreRecordedAndTold_data();
    void driveScansAreRecordedAndTold();
    void missedScheduledScanRunsOnceAtStart();

private:
    // The guard comes back started and belongs to the caller. It is given a plain pointer to the
    // notifications, so they must outlive it.
    std::unique_ptr<Guard> makeGuard(DesktopNotifications *notifications, qsizetype capacity = Guard::kQueueCapacity);
    // Worked out on each call, because init() puts a new folder into m_home.
    QString downloads() const { return m_home->filePath(QStringLiteral("Downloads")); }

    // Stays for the whole run: the drive and schedule tests load their signatures from this folder
    // again instead of using m_engine.
    QTemporaryDir m_database;
    std::shared_ptr<const SignatureEngine> m_engine;
    ostrel::testing::NotificationDaemonMock m_daemon;
    // Works on the mock's bus, so it is declared after m_daemon and is destroyed before it.
    std::unique_ptr<DesktopNotifications> m_notifications;
    std::unique_ptr<QTemporaryDir> m_home;
    // The support folder of the current test, which holds its history and schedule state.
    std::unique_ptr<QTemporaryDir> m_data;
    QStringList m_lines;
};

// The order matters: the signature file must be written before the engine loads the folder, and
// the mock must be started before its bus can be handed to the notifications.
void TestGuard::initTestCase()
{
    // Sends the standard writable locations to test folders, so that nothing here touches the
    // user's own files.
    QStandardPaths::setTestModeEnabled(true);
    // The English texts with their plural forms, as the guard process installs them.
    QVERIFY(ostrel::installTranslation(*QCoreApplication::instance(), QLocale(QLocale::English)));
    QVERIFY(m_database.isValid());
    const QByteArray md5 = QCryptographicHash::hash(kPayload, QCryptographicHash::Md5).toHex();
    // A line of an .hdb file is hash, size and name: 32 hex digits, then
    // ":42:Win.Trojan.OstrelPayload-1". The size has to match as well as the hash.
    QVERIFY(writeFile(m_database.filePath("guard.hdb"), md5 + ':' + QByteArray::number(kPayload.size()) + ':' + kSignature + '\n'));
    SignatureEngine::Loaded loaded = SignatureEngine::load(m_database.path());
    QVERIFY2(loaded.engine, qPrintable(loaded.error));
    m_engine = loaded.engine;
    QString error;
    // True puts a notification server on the bus; noNotificationServerIsSilent passes false to get
    // a bus without one.
    QVERIFY2(m_daemon.start(QStringLiteral("guard-test-session"), true, &error), qPrintable(error));
    m_notifications = std::make_unique<DesktopNotifications>(m_daemon.bus(), nullptr);
}

void TestGuard::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    m_data = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid() && m_data->isValid());
    // Both watched folders exist before a guard starts, so a test can expect isWatching() to hold
    // right after makeGuard().
    QVERIFY(QDir(m_home->path()).mkpath(QStringLiteral("Downloads")));
    QVERIFY(QDir(m_home->path()).mkpath(QStringLiteral("Desktop")));
    // History and schedule state now go to the new folder, so each test begins with none and can
    // compare against exact counts.
    ostrel::platform::overrideSupportDirectory(m_data->path());
    // The mock is shared, so calls left from the test before would be counted in this one.
    m_daemon.clearCalls();
    m_lines.clear();
}

void TestGuard::cleanup()
{
    // An empty path ends the override. The folder itself stays until init() replaces it.
    ostrel::platform::overrideSupportDirectory({});
}

std::unique_ptr<Guard> TestGuard::makeGuard(DesktopNotifications *notifications, qsizetype capacity)
{
    Guard::Options options{
        .locations = {{downloads(), false}, {m_home->filePath(QStringLiteral("Desktop")), false}},
        .linkRoot = m_home->path(),
        .vaultFolder = m_data->filePath(QStringLiteral("quarantine")),
        .queueCapacity = capacity,
        .show = [](const ScanResult &) {},
        .output = [this](const QString &line) { m_lines.append(line); },
    };
    // The same engine serves for both engine parameters, so every verdict in these tests comes
    // from the one signature in guard.hdb.
    auto guard = std::make_unique<Guard>(m_engine, m_engine, options, notifications);
    guard->start();
    return guard;
}

void TestGuard::signedFileIsRecordedAndAnnounced()
{
    auto guard = makeGuard(m_notifications.get());
    QVERIFY(guard->isWatching(downloads()));
    // Connected before the file is written, since a spy does not see signals sent earlier.
    QSignalSpy notified(guard.get(), &Guard::notified);
    // The name has a space and the characters &, < and >, which markup treats specially, so that
    // plain and escaped text can be told apart below.
    const QString path = downloads() + QStringLiteral("/invoice & <co>.exe");
    QVERIFY(writeFile(path, kPayload));

    // Runs the event loop until the record is on disk. The lines after it take the first entry
    // without asking whether there is one.
    QTRY_COMPARE_WITH_TIMEOUT(history().size(), 1, kWaitMs);
    const ScanResult record = history().constFirst();
    QCOMPARE(record.type, QStringLiteral("Real-time protection"));
    QCOMPARE(record.scannedFiles, qint64(1));
    QCOMPARE(record.threatsFound, qint64(1));
    QCOMPARE(record.threatCount(), 1);
    const auto &threat = record.detectedThreats.constFirst();
    QCOMPARE(threat.filePath, path);
    QCOMPARE(threat.fileName, QStringLiteral("invoice & <co>.exe"));
    QCOMPARE(threat.signature, std::optional<QString>(kFound));
    // The file's identity is optional, so it is checked before it is used.
    QVERIFY(threat.scannedFile);
    QCOMPARE(threat.scannedFile->nativePath, QFile::encodeName(path));
    struct stat status {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
    // The recorded inode is compared with a fresh stat, which shows that the record points at this
    // very file and not just at its name.
    QCOMPARE(threat.scannedFile->identity.inode, quint64(status.st_ino));
    QCOMPARE(threat.scannedFile->identity.size, qint64(kPayload.size()));

    QTRY_COMPARE_WITH_TIMEOUT(m_daemon.notifyCalls().size(), 1, kWaitMs);
    // The arguments stand in the order of the Notify method: 0 is the application name, 3 the
    // summary and 4 the body.
    const QVariantList call = m_daemon.notifyCalls().constFirst();
    QCOMPARE(call.value(0).toString(), QStringLiteral("Ostrel Security"));
    // The summary is plain text: the name as it is.
    QCOMPARE(call.value(3).toString(), QStringLiteral("Threat found: invoice & <co>.exe"));
    // This server reads markup in the body: the path is escaped there.
    QVERIFY2(call.value(4).toString().contains(QStringLiteral("invoice &amp; &lt;co&gt;.exe")),
             qPrintable(call.value(4).toString()));
    // Waited for by itself, because the mock can have the call on record before its reply has
    // reached the guard.
    QTRY_COMPARE_WITH_TIMEOUT(notified.size(), 1, kWaitMs);
}

void TestGuard::cleanFileGivesNothing()
{
    auto guard = makeGuard(m_notifications.get());
    QSignalSpy scanned(guard.get(), &Guard::fileScanned);
    QSignalSpy recorded(guard.get(), &Guard::threatRecorded);
    const QString path = downloads() + QStringLiteral("/notes.txt");
    QVERIFY(writeFile(path, "nothing to see here\n"));
    // The scan has to be seen first. Without it, the checks for nothing below would also pass with
    // a guard that had not looked at the file yet.
    QTRY_VERIFY_WITH_TIMEOUT(!scanned.isEmpty(), kWaitMs);
    QCOMPARE(scanned.constFirst().constFirst().toString(), path);
    // Whatever came would have come with the scan's own answer.
    QTest::qWait(200);
    QCOMPARE(recorded.size(), 0);
    QVERIFY(history().isEmpty());
    QCOMPARE(m_daemon.notifyCalls().size(), 0);
}

void TestGuard::fileWrittenSlowlyIsScannedOnceClosed()
{
    auto guard = makeGuard(m_notifications.get());
    QSignalSpy scanned(guard.get(), &Guard::fileScanned);
    const QString path = downloads() + QStringLiteral("/slow.bin");
    {
        QFile file(path);
        // Unbuffered, so each piece reaches the file at once and the guard has something to notice
        // while the file is still open.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        // Rounds up so that four writes are enough: 42 / 4 + 1 = 11, which gives pieces of 11, 11,
        // 11 and 9 bytes.
        const qsizetype chunk = kPayload.size() / 4 + 1;
        for (qsizetype at = 0; at < kPayload.size(); at += chunk) {
            QCOMPARE(file.write(kPayload.mid(at, chunk)), kPayload.mid(at, chunk).size());
            // Runs the event loop, so that a scan started too early would have time to show up in
            // the spy.
            QTest::qWait(150);
            QVERIFY2(scanned.isEmpty(), "scanned while still open for writing");
        }
    }
    // A file written after it is scanned after it: once that one is in, the
    // slow file's scans are all in.
    QVERIFY(writeFile(downloads() + QStringLiteral("/after.txt"), "after\n"));
    // Exactly two: one scan for the slow file and one for the file after it. A second scan of the
    // slow file would make it three, and the comparison would fail.
    QTRY_COMPARE_WITH_TIMEOUT(scanned.size(), 2, kWaitMs);
    QCOMPARE(scanned.at(0).at(0).toString(), path);
    QCOMPARE(guard->scannedCount(), qint64(2));
    // Scanned once it was whole: the threat was found.
    QTRY_COMPARE_WITH_TIMEOUT(history().size(), 1, kWaitMs);
}

void TestGuard::linksAndFifosArePassedOver()
{
    auto guard = makeGuard(m_notifications.get());
    QSignalSpy scanned(guard.get(), &Guard::fileScanned);
    // Made outside and moved in: the watch reports them as moved in.
    const QString signedFile = m_home->filePath(QStringLiteral("elsewhere.exe"));
    // The home folder itself is not among the guard's locations, so what is made here stays
    // unnoticed until it is moved into Downloads.
    QVERIFY(writeFile(signedFile, kPayload));
    const QString link = m_home->filePath(QStringLiteral("link.exe"));
    QVERIFY(QFile::link(signedFile, link));
    // Renaming acts on the link and not on its target. Both paths lie in one temporary folder, so
    // this is a plain move without copying.
    QCOMPARE(::rename(QFile::encodeName(link).constData(), QFile::encodeName(downloads() + "/link.exe").constData()), 0);
    const QString fifo = m_home->filePath(QStringLiteral("pipe"));
    // Opening a FIFO for reading blocks until someone writes to it. A guard that opened this one
    // would hang and not get to after.txt.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QCOMPARE(::rename(QFile::encodeName(fifo).constData(), QFile::encodeName(downloads() + "/pipe").constData()), 0);
    const QString after = downloads() + QStringLiteral("/after.txt");
    QVERIFY(writeFile(after, "after\n"));
    // The ordinary file comes last and serves as a marker: once it is scanned, the link and the
    // FIFO have had their turn.
    QTRY_COMPARE_WITH_TIMEOUT(scanned.size(), 1, kWaitMs);
    QCOMPARE(scanned.constFirst().constFirst().toString(), after);
    QVERIFY(history().isEmpty());
}

void TestGuard::manyFilesAtOnceAreAllSeen()
{
    // A small queue, and more files than the kernel keeps events for: both
    // overflow, and the sweeps find what the events did not carry.
    constexpr qsizetype kCapacity = 512;
    auto guard = makeGuard(m_notifications.get(), kCapacity);
    // A set, because a file may be met by an event and again by a sweep. What counts is that each
    // path turns up at least once.
    QSet<QString> seen;
    connect(guard.get(), &Guard::fileScanned, this, [&seen](const QString &path) { seen.insert(path); });
    // The loop does not run the event loop, so whatever the guard handles on this thread waits
    // until all 20000 files are there.
    for (int i = 0; i < kManyFiles; ++i)
        QVERIFY(writeFile(downloads() + QStringLiteral("/file-%1.txt").arg(i), QByteArray::number(i)));
    QTRY_COMPARE_WITH_TIMEOUT(seen.size(), kManyFiles, kManyFilesWaitMs);
    QVERIFY2(guard->queueHighWater() <= kCapacity, qPrintable(QString::number(guard->queueHighWater())));
    // Shows that files did go through the queue, since a mark of 0 would satisfy the limit above
    // without testing anything.
    QVERIFY(guard->queueHighWater() > 0);
    QVERIFY(guard->sweepCount() > 0);
}

void TestGuard::folderMadeAgainIsWatchedAgain()
{
    auto guard = makeGuard(m_notifications.get());
    QVERIFY(guard->isWatching(downloads()));
    QVERIFY(QDir(downloads()).removeRecursively());
    // The guard learns of the removal through its events, so the change is waited for. Making the
    // folder again before that could hide the gap this test is about.
    QTRY_VERIFY_WITH_TIMEOUT(!guard->isWatching(downloads()), kWaitMs);
    QVERIFY(QDir().mkdir(downloads()));
    // The file is written once the new watch is in place, so that finding it shows the new watch
    // at work.
    QTRY_VERIFY_WITH_TIMEOUT(guard->isWatching(downloads()), kWaitMs);
    QVERIFY(writeFile(downloads() + QStringLiteral("/again.exe"), kPayload));
    QTRY_COMPARE_WITH_TIMEOUT(history().size(), 1, kWaitMs);

    // Its parent too: the home folder's Downloads, gone with its parent and made again.
    const QString nested = m_home->filePath(QStringLiteral("a/b"));
    QVERIFY(QDir().mkpath(nested));
    // The options left out keep their defaults, and the guard gets no notifications: this part
    // looks at isWatching() alone.
    Guard::Options options{.locations = {{nested, false}}, .linkRoot = m_home->path()};
    Guard second(m_engine, m_engine, options, nullptr);
    second.start();
    QVERIFY(second.isWatching(nested));
    // Takes both levels away at once, so the guard has to notice "a" coming back before it can
    // watch "a/b" again.
    QVERIFY(QDir(m_home->filePath(QStringLiteral("a"))).removeRecursively());
    QTRY_VERIFY_WITH_TIMEOUT(!second.isWatching(nested), kWaitMs);
    QVERIFY(QDir().mkpath(nested));
    QTRY_VERIFY_WITH_TIMEOUT(second.isWatching(nested), kWaitMs);
}

void TestGuard::notificationsOffSendNone()
{
    auto guard = makeGuard(m_notifications.get());
    guard->setNotificationsEnabled(false);
    QVERIFY(writeFile(downloads() + QStringLiteral("/quiet.exe"), kPayload));
    // The record shows that the threat was found and handled. Switching notifications off must not
    // stop the recording.
    QTRY_COMPARE_WITH_TIMEOUT(history().size(), 1, kWaitMs);
    // Leaves time for a notification that would come after the record.
    QTest::qWait(300);
    QCOMPARE(m_daemon.notifyCalls().size(), 0);
}

void TestGuard::noNotificationServerIsSilent()
{
    ostrel::testing::NotificationDaemonMock empty;
    QString error;
    QVERIFY2(empty.start(QStringLiteral("guard-test-empty"), false, &error), qPrintable(error));
    // Declared before the guard, as is the list its lambda fills, so that both are still there
    // while the guard is taken down.
    DesktopNotifications notifications(empty.bus(), nullptr);
    QStringList diagnostics;
    notifications.setDiagnostics([&diagnostics](const QString &line) { diagnostics.append(line); });
    auto guard = makeGuard(&notifications);
    QSignalSpy notified(guard.get(), &Guard::notified);
    QVERIFY(writeFile(downloads() + QStringLiteral("/one.exe"), kPayload));
    // A second threat makes a second attempt to notify, which is needed to show that the missing
    // server is reported once and not for each threat.
    QVERIFY(writeFile(downloads() + QStringLiteral("/two.exe"), kPayload));
    QTRY_COMPARE_WITH_TIMEOUT(history().size(), 2, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(diagnostics.size(), 1, kWaitMs);
    QTest::qWait(300);
    // One line for both, and nothing claimed as shown.
    QCOMPARE(diagnostics.size(), 1);
    QVERIFY2(diagnostics.constFirst().contains(QStringLiteral("no notification server")), qPrintable(diagnostics.constFirst()));
    QCOMPARE(notified.size(), 0);
}

void TestGuard::quarantineActionMovesTheFile()
{
    auto guard = makeGuard(m_notifications.get());
    QSignalSpy notified(guard.get(), &Guard::notified);
    QSignalSpy finished(guard.get(), &Guard::quarantineFinished);
    const QString path = downloads() + QStringLiteral("/bad.exe");
    QVERIFY(writeFile(path, kPayload));
    QTRY_COMPARE_WITH_TIMEOUT(notified.size(), 1, kWaitMs);
    // The signal's first argument is the id the notification has on the server, and the action
    // must come back with the same one.
    const uint id = notified.constFirst().constFirst().toUInt();
    QVERIFY(m_daemon.invokeAction(id, QStringLiteral("quarantine")));
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, kWaitMs);
    // The second argument is the error text, which is empty when the file was moved.
    QCOMPARE(finished.constFirst().at(1).toString(), QString());
    QVERIFY(!QFileInfo::exists(path));
    // Read again from disk: the new status has to be in the saved record and not just in the
    // guard's memory.
    const ScanResult record = history().constFirst();
    QVERIFY(record.detectedThreats.constFirst().status);
    QCOMPARE(record.detectedThreats.constFirst().status->kind, ostrel::scanning::ThreatStatus::Kind::Quarantined);
    // An action on a notification that is not the guard's own does nothing.
    QVERIFY(m_daemon.invokeAction(id + 1000, QStringLiteral("quarantine")));
    QTest::qWait(300);
    QCOMPARE(finished.size(), 1);
}


namespace {

// The guard's whole scans over the test's database, the quick scan covering `quick`.
struct Scans
{
    // Loads the signatures from the folder itself and does not ask the system for others, so the
    // results depend on the test's database alone.
    Scans(const QString &database, DesktopNotifications *notifications, const QString &quick)
        : detection({.signatureFolder = database, .output = [](const QString &) {}, .askSystem = false}),
          scans(&detection, notifications, {.quickLocations = {{quick, false}}})
    {
    }
    // GuardScans keeps a pointer to this, so it must stay declared first: members are made in this
    // order and destroyed in reverse.
    ostrel::scanning::DetectionService detection;
    ostrel::protection::GuardScans scans;
};

} // namespace

void TestGuard::driveScansAreRecordedAndTold_data()
{
    // The column names and types must match the QFETCH lines of the test.
    QTest::addColumn<QByteArrayList>("files");
    QTest::addColumn<int>("threats");
    QTest::addColumn<QString>("told");
    QTest::newRow("a threat in a subfolder") << QByteArrayList{"docs/a.txt", "tools/deep/setup.exe"} << 1
                                             << "USB drive KINGSTON: 1 threat found";
    QTest::newRow("clean") << QByteArrayList{"docs/a.txt"} << 0 << "USB drive KINGSTON: no threats found";
    // No files at all has a wording of its own, so an empty drive is not reported as one without
    // threats.
    QTest::newRow("empty") << QByteArrayList{} << 0 << "USB drive KINGSTON: no files were scanned";
}

void TestGuard::driveScansAreRecordedAndTold()
{
    QFETCH(QByteArrayList, files);
    QFETCH(int, threats);
    QFETCH(QString, told);
    const QString drive = m_home->filePath(QStringLiteral("media/KINGSTON"));
    QVERIFY(QDir().mkpath(drive));
    for (const QByteArray &name : std::as_const(files)) {
        const QString path = drive + QLatin1Char('/') + QString::fromUtf8(name);
        // writeFile() makes no folders: for "tools/deep/setup.exe" this makes "tools/deep" first.
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        // The ending decides the content, so the number of .exe names in a row must equal its
        // threats column.
        QVERIFY(writeFile(path, name.endsWith(".exe") ? kPayload : QByteArray("notes\n")));
    }
    Scans scans(m_database.path(), m_notifications.get(), downloads());
    QSignalSpy recorded(&scans.scans, &ostrel::protection::GuardScans::scanRecorded);
    scans.scans.scanDrive(drive, QStringLiteral("KINGSTON"));
    QVERIFY(recorded.wait(kWaitMs));

    const QList<ScanResult> records = history();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().targetPath.value_or(QString()), drive);
    // Counts files and not folders: 2, 1 and 0 for the three rows.
    QCOMPARE(records.first().scannedFiles, qint64(files.size()));
    QCOMPARE(records.first().threatsFound, threats);
    QVERIFY(!records.first().simulated);
    QTRY_COMPARE_WITH_TIMEOUT(m_daemon.notifyCalls().size(), 1, kWaitMs);
    QCOMPARE(m_daemon.notifyCalls().constFirst().value(3).toString(), told);
}

// A run missed while the guard was not running starts at once, and only once:
// the next start finds it done.
void TestGuard::missedScheduledScanRunsOnceAtStart()
{
    // Lies in the one quick location, so the scheduled run has a threat to find.
    QVERIFY(writeFile(downloads() + QStringLiteral("/setup.exe"), kPayload));
    const QDateTime threeDaysAgo = QDateTime::currentDateTimeUtc().addDays(-3);
    // Three days back is more than one daily period, so a run is overdue. The call returns an
    // error text, empty when the state was written.
    QCOMPARE(ostrel::scanning::writeScheduleState({threeDaysAgo}), QString());
    {
        Scans scans(m_database.path(), m_notifications.get(), downloads());
        QSignalSpy recorded(&scans.scans, &ostrel::protection::GuardScans::scanRecorded);
        // Setting the schedule is what sets off the overdue run. The spy has to be connected by
        // then.
        scans.scans.setSchedule(QStringLiteral("Daily"));
        QVERIFY(recorded.wait(kWaitMs));
        // The run is recorded as a quick scan. That it was scheduled shows in the notification's
        // summary below.
        QCOMPARE(recorded.first().first().value<ScanResult>().type, QStringLiteral("Quick Scan"));
    }
    QCOMPARE(history().size(), 1);
    QCOMPARE(history().first().threatsFound, 1);
    QTRY_COMPARE_WITH_TIMEOUT(m_daemon.notifyCalls().size(), 1, kWaitMs);
    QCOMPARE(m_daemon.notifyCalls().constFirst().value(3).toString(), QStringLiteral("Scheduled scan: 1 threat found"));
    QVERIFY(ostrel::scanning::readScheduleState().lastRun > threeDaysAgo);

    // The first pair is gone by now, as after a restart. What this one knows of the earlier run
    // comes from the state on disk.
    Scans again(m_database.path(), m_notifications.get(), downloads());
    QSignalSpy recorded(&again.scans, &ostrel::protection::GuardScans::scanRecorded);
    again.scans.setSchedule(QStringLiteral("Daily"));
    // An overdue run would start straight from setSchedule(), so this shows at once that none did.
    // The wait below covers a later start.
    QVERIFY(!again.scans.isScanning());
    QVERIFY(!recorded.wait(500));
    QCOMPARE(history().size(), 1);
}

// Makes a QCoreApplication, whose instance initTestCase gives the translation to. The .moc file
// below is needed because the class with Q_OBJECT is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestGuard)
#include "tst_guard.moc"
