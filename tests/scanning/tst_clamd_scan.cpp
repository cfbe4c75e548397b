// Scans through a real scanner daemon (clamd) that the test starts with a
// configuration of its own: its socket, a database the test writes and its
// temporary files in a folder of the test's. As root, the daemon drops to
// the user "nobody", so a file only root can read shows that the app hands
// it the open file rather than its path.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/app_folders.h"
#include "platform/clamd_client.h"
#include "scanning/detection_service.h"
#include "scanning/scan_engine.h"
#include "scanning/scan_page_state.h"
#include "scanning/scan_storage.h"
#include "ui/snack_bar.h"
#include "support/test_support.h"

using namespace ostrel;
using namespace ostrel::scanning;
using ostrel::testing::md5SignatureLine;
using State = DetectionService::State;
using Reason = DetectionService::Reason;
using Outcome = platform::SignatureScan::Outcome;

namespace {

// Bounds the slow steps: the daemon loading its database, a whole scan and the choice of a
// detector.
constexpr int kWaitMs = 60000;
// The daemon ends a session idle for this long (seconds): the scanners must
// open a new one by themselves.
constexpr int kIdleTimeoutSeconds = 1;
// A Unix socket's path holds at most 107 bytes.
constexpr qsizetype kMaxSocketPath = 100;

// 42 bytes. The size matters in two tests: it is compared with what a scan reports, and it has to
// be above the limit of 8 bytes in the row about the size limit.
const QByteArray kPayload = "ostrel daemon payload: not a real program\n";
const QByteArray kPayloadSignature = "Unix.Test.OstrelDaemon-1";
// The name as clamd reports it: ClamAV adds ".UNOFFICIAL" to signatures from databases it has not
// signed.
const QString kPayloadFound = QStringLiteral("Unix.Test.OstrelDaemon-1.UNOFFICIAL");

// A failed check ends this function and marks the test as failed, but the caller goes on. Without
// permissions given, the file keeps those it was made with.
void writeFile(const QString &path, const QByteArray &content, QFile::Permissions permissions = {})
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(content), content.size());
    file.close();
    if (permissions)
        QVERIFY(file.setPermissions(permissions));
}

// Whether every folder above `path` lets others through (the daemon's user must reach its socket).
bool othersReach(const QString &path)
{
    // Goes from the folder itself up to the root, which is left out: for "/tmp/a" it looks at
    // "/tmp/a" and "/tmp". A folder that cannot be examined counts as closed.
    for (QDir dir(path); !dir.isRoot(); dir.cdUp()) {
        struct stat info = {};
        // The execute bit for others is what lets them pass through a folder. Being able to list
        // it is not needed.
        if (::stat(QFile::encodeName(dir.absolutePath()).constData(), &info) != 0 || !(info.st_mode & S_IXOTH))
            return false;
    }
    return true;
}

// A folder of the test's own: under the test's temporary folder when its
// path leaves room for the socket's name (and, as root, the daemon's user can
// reach it), else a short one in /tmp.
QString makeWorkFolder(bool forOthers)
{
    // mkdtemp wants the name to end in six X's and replaces them in place, so the length checked
    // next is also the final one.
    QByteArray pattern = QFile::encodeName(QDir::tempPath() + QStringLiteral("/clamd-XXXXXX"));
    // The 16 cover the 15 bytes of "/run/clamd.sock" that initTestCase appends. A pattern of up to
    // 84 bytes passes, and a longer one falls back to /tmp.
    if (pattern.size() + 16 > kMaxSocketPath || (forOthers && !othersReach(QDir::tempPath())))
        pattern = "/tmp/ostrel-clamd-XXXXXX";
    // Afterwards the pattern holds the name of the new folder. mkdtemp lets only the owner in, so
    // the mode is widened for the daemon's user.
    if (!::mkdtemp(pattern.data()))
        return {};
    ::chmod(pattern.constData(), 0755);
    return QFile::decodeName(pattern);
}

// Runs one whole scan and waits for its end. The detection need not be prepared: an unloaded one
// makes its choice as part of the scan.
ScanOutcome runScan(DetectionService &detection, const QString &folder)
{
    ScanEngine engine;
    platform::SystemRandom random;
    AppClock clock(nullptr);
    engine.setRandomSource(&random);
    engine.setClock(&clock);
    // Two workers, so the files of a scan are shared between two threads.
    engine.setWorkerCount(2);
    // Has to be connected before the start, or a quick end of the scan could be missed.
    QSignalSpy finished(&engine, &ScanEngine::finished);
    engine.start({.type = QStringLiteral("Custom Scan"), .targetPath = folder, .paths = {}, .deepScan = true},
                 &detection);
    // A scan that does not end in time gives an empty outcome. Callers therefore check counts or
    // errors they expect, which an empty outcome does not have.
    if (!finished.wait(kWaitMs))
        return {};
    return finished.constFirst().constFirst().value<ScanOutcome>();
}

} // namespace

// One daemon serves the whole class, and init() starts it again when a test has killed it. Some
// tests talk to it through a ClamdDetector alone, others through the DetectionService, which
// chooses between the daemon, signatures loaded in this process and the simulation. The last tests
// break the daemon during use, where the result must be an error and not a clean scan. Paths are
// fixed in initTestCase, and the socket, the configuration and the database stay the same across
// restarts.
class TestClamdScan : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void scansFiles_data();
    void scansFiles();
    void sessionEndedByTheDaemonIsOpenedAgain();
    void scanEngineScansThroughTheDaemon();
    void detectorChoice_data();
    void detectorChoice();
    void silentSocket();
    void daemonKilledMidScan();
    void daemonStopsAnsweringMidScan();

private:
    void startDaemon();
    void stopDaemon();
    // The settings the tests begin with, each changing what it needs in its own copy.
    DetectionService::Choice choice(std::chrono::milliseconds answerLimit = std::chrono::milliseconds(30000)) const;
    std::shared_ptr<const platform::FileDetector> daemonDetector() const
    {
        return std::make_shared<platform::ClamdDetector>(platform::ClamdDetector::Settings{.socketPath = m_socket});
    }

    // Whether the test runs as root. It decides who the daemon runs as, where the work folder may
    // lie and whether the private payload row can run.
    bool m_root = false;
    QString m_work;
    QString m_socket;
    QString m_config;
    QString m_database;
    QString m_empty; // a folder without signatures
    QString m_tree;  // files to scan
    QProcess m_daemon;
    // The end of what the daemon printed, shown when it dies while starting.
    QByteArray m_daemonOutput;
};

void TestClamdScan::initTestCase()
{
    // Skipping here skips every test of the class. cleanupTestCase still runs, which is why it
    // checks whether a work folder was made.
    if (!QFileInfo(QStringLiteral(OSTREL_CLAMD)).isExecutable())
        QSKIP("clamd is not installed (Debian package clamav-daemon)");
    m_root = ::geteuid() == 0;
    // Looked up for root alone, since no other user can hand the socket's folder to someone else
    // or change the daemon's user.
    const passwd *nobody = m_root ? ::getpwnam("nobody") : nullptr;
    if (m_root)
        QVERIFY2(nobody, "root without the user nobody cannot start the daemon as another user");
    m_work = makeWorkFolder(m_root);
    QVERIFY(!m_work.isEmpty());
    m_socket = m_work + QStringLiteral("/run/clamd.sock");
    // Checks the finished path, in case the names added here and the room kept in makeWorkFolder()
    // ever drift apart.
    QVERIFY(m_socket.size() <= kMaxSocketPath);
    m_database = m_work + QStringLiteral("/db");
    m_empty = m_work + QStringLiteral("/empty");
    m_tree = m_work + QStringLiteral("/tree");
    for (const QString &folder : {m_work + QStringLiteral("/run"), m_database, m_empty, m_tree + QStringLiteral("/sub")})
        QVERIFY(QDir().mkpath(folder));
    // The daemon's user writes its socket and temporary files here.
    if (m_root)
        QCOMPARE(::chown(QFile::encodeName(m_work + QStringLiteral("/run")).constData(), nobody->pw_uid, nobody->pw_gid), 0);
    // In place before the daemon starts, as that is when clamd loads its database.
    writeFile(m_database + QStringLiteral("/ostrel.hdb"), md5SignatureLine(kPayload, kPayloadSignature));
    writeFile(m_tree + QStringLiteral("/clean.txt"), "nothing to see\n");
    writeFile(m_tree + QStringLiteral("/sub/payload.bin"), kPayload);
    // With clean.txt and payload.bin these make 22 files, the number
    // scanEngineScansThroughTheDaemon expects.
    for (int i = 0; i < 20; ++i)
        writeFile(m_tree + QStringLiteral("/sub/file%1.txt").arg(i), QByteArray::number(i));
    // "Foreground yes" keeps clamd in the process that was started. Otherwise it would detach, and
    // the state, the process id and the signals used by the tests would belong to a process
    // already gone.
    QByteArray config = "Foreground yes\n"
                        "LocalSocket " + QFile::encodeName(m_socket) + "\n"
                        "DatabaseDirectory " + QFile::encodeName(m_database) + "\n"
                        "TemporaryDirectory " + QFile::encodeName(m_work + QStringLiteral("/run")) + "\n"
                        "IdleTimeout " + QByteArray::number(kIdleTimeoutSeconds) + "\n"
                        "LogSyslog no\n"
                        "LogTime no\n";
    // Makes clamd give up root after starting. It is then unable to read files closed to others,
    // which the private payload row depends on.
    if (m_root)
        config += "User nobody\n";
    m_config = m_work + QStringLiteral("/clamd.conf");
    writeFile(m_config, config);
    m_daemon.setProcessChannelMode(QProcess::MergedChannels);
    // Reading all along keeps the pipe from filling up, which would block the daemon. The last
    // 8192 bytes are kept.
    connect(&m_daemon, &QProcess::readyRead, this, [this] { m_daemonOutput = (m_daemonOutput + m_daemon.readAll()).right(8192); });
    startDaemon();
}

// Expects the daemon not to be running. It returns once the socket answers, so a test can scan
// right after it.
void TestClamdScan::startDaemon()
{
    m_daemon.start(QStringLiteral(OSTREL_CLAMD), {QStringLiteral("-c"), m_config});
    QVERIFY2(m_daemon.waitForStarted(), qPrintable(m_daemon.errorString()));
    // The daemon loads its database before it listens: a bounded wait for PING.
    QElapsedTimer waited;
    waited.start();
    while (!platform::probeClamd(m_socket, std::chrono::milliseconds(500)).reachable) {
        // A daemon that has exited fails the test at once with its own output, instead of after
        // the full wait.
        QVERIFY2(m_daemon.state() == QProcess::Running, m_daemonOutput.constData());
        QVERIFY2(waited.elapsed() < kWaitMs, "clamd did not answer in time");
        // Runs the event loop too, so the daemon's output is collected meanwhile.
        QTest::qWait(100);
    }
}

// Wakes the process before asking it to end: one held by SIGSTOP does not act on SIGTERM until it
// is continued. That matters when a test stops the daemon and fails before it lets it go on.
void TestClamdScan::stopDaemon()
{
    if (m_daemon.state() == QProcess::NotRunning)
        return;
    ::kill(pid_t(m_daemon.processId()), SIGCONT);
    m_daemon.terminate();
    // Ten seconds for an orderly end, then it is killed, so that the test run cannot hang here.
    if (!m_daemon.waitForFinished(10000)) {
        m_daemon.kill();
        m_daemon.waitForFinished();
    }
}

void TestClamdScan::init()
{
    // Keeps the tests independent of their order: daemonKilledMidScan leaves no daemon behind, and
    // the next test gets a new one.
    if (m_daemon.state() == QProcess::NotRunning)
        startDaemon();
}

void TestClamdScan::cleanupTestCase()
{
    stopDaemon();
    if (!m_work.isEmpty())
        QDir(m_work).removeRecursively();
}

// Both signature folders are the empty one and the system is not asked, so with these settings
// only the daemon can detect anything. A test that wants signatures to fall back on puts
// m_database in.
DetectionService::Choice TestClamdScan::choice(std::chrono::milliseconds answerLimit) const
{
    return {.verbose = false,
            .output = [](const QString &) {},
            .systemFolder = m_empty,
            .appFolder = m_empty,
            .askSystem = false,
            .clamdConfig = m_config,
            .clamdAnswerLimit = answerLimit};
}

void TestClamdScan::scansFiles_data()
{
    QTest::addColumn<QString>("kind");
    // The limit given to the detector on the app's side. The daemon's own configuration is the
    // same for all rows.
    QTest::addColumn<qint64>("maxFileSize");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("detail"); // the signature found, or a part of the error
    QTest::newRow("found") << "payload" << platform::kClamdDefaultMaxFileSize << int(Outcome::Found) << kPayloadFound;
    QTest::newRow("clean") << "clean" << platform::kClamdDefaultMaxFileSize << int(Outcome::Clean) << "";
    QTest::newRow("readable only to the app") << "private payload" << platform::kClamdDefaultMaxFileSize
                                              << int(Outcome::Found) << kPayloadFound;
    // The link leads to a signed payload, so following it would give Found instead of this
    // failure.
    QTest::newRow("a link is not followed") << "link" << platform::kClamdDefaultMaxFileSize << int(Outcome::Failed)
                                            << "a link";
    QTest::newRow("a FIFO is not opened") << "fifo" << platform::kClamdDefaultMaxFileSize << int(Outcome::Failed)
                                          << "not a regular file";
    // The 42 bytes of the payload exceed the limit of 8, so the file counts as partly scanned:
    // neither clean nor found, although its signature is known.
    QTest::newRow("beyond the daemon's size limit") << "payload" << qint64(8) << int(Outcome::Partly)
                                                    << "larger than the 8 bytes";
}

void TestClamdScan::scansFiles()
{
    QFETCH(QString, kind);
    QFETCH(qint64, maxFileSize);
    QFETCH(int, outcome);
    QFETCH(QString, detail);
    // Named after the row, so no row meets the file of another: "a FIFO is not opened" becomes
    // "a_FIFO_is_not_opened".
    const QString path = m_work + QStringLiteral("/files/") + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_');
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    if (kind == QLatin1String("payload")) {
        writeFile(path, kPayload);
    } else if (kind == QLatin1String("clean")) {
        writeFile(path, "plain text\n");
    } else if (kind == QLatin1String("private payload")) {
        // Without root, clamd runs as the same user as the test and can read whatever the test
        // can.
        if (!m_root)
            QSKIP("The daemon runs as this user here: only as root can a file be kept from it");
        writeFile(path, kPayload, QFile::ReadOwner | QFile::WriteOwner);
        // By its path the daemon cannot read it.
        QLocalSocket socket;
        socket.connectToServer(m_socket);
        QVERIFY(socket.waitForConnected());
        // The "z" in front says that the command ends in a zero byte, which is why one is added
        // here.
        socket.write("zSCAN " + QFile::encodeName(path) + '\0');
        QVERIFY(socket.waitForReadyRead(kWaitMs));
        // This makes the row mean something: the daemon fails on the path, so a match found below
        // must come from the open file it was handed.
        QVERIFY2(socket.readAll().contains("ERROR"), "the daemon read the file by its path");
    } else if (kind == QLatin1String("link")) {
        writeFile(path + QStringLiteral(".target"), kPayload);
        QVERIFY(QFile::link(path + QStringLiteral(".target"), path));
    } else if (kind == QLatin1String("fifo")) {
        // Has no writer, so a scanner that opened it in the ordinary way would wait without end.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }
    const platform::ClamdDetector detector({.socketPath = m_socket, .maxFileSize = maxFileSize});
    const std::unique_ptr<platform::FileScanner> scanner = detector.scanner();
    // The path goes in twice, as the bytes the system uses and as text. The null pointer stands
    // where silentSocket passes its stop flag.
    const platform::SignatureScan scan = scanner->scanFile(QFile::encodeName(path), path, nullptr);
    QCOMPARE(int(scan.outcome), outcome);
    if (outcome == int(Outcome::Found)) {
        QCOMPARE(scan.signature, detail);
        // Size and identity are reported with the find, so that the file can be recognised later
        // as the one that was scanned.
        QCOMPARE(scan.size, kPayload.size());
        QCOMPARE(scan.identity.size, kPayload.size());
        QVERIFY(scan.identity.inode != 0);
    } else {
        QVERIFY2(scan.error.contains(detail), qPrintable(scan.error));
    }
}

void TestClamdScan::sessionEndedByTheDaemonIsOpenedAgain()
{
    const std::unique_ptr<platform::FileScanner> scanner = daemonDetector()->scanner();
    const QString path = m_tree + QStringLiteral("/sub/payload.bin");
    // Opens the session that is left idle next.
    QCOMPARE(int(scanner->scanFile(QFile::encodeName(path), path, nullptr).outcome), int(Outcome::Found));
    // The daemon ends the idle session meanwhile.
    QTest::qWait(kIdleTimeoutSeconds * 1000 + 1500);
    // The same scanner as before, so it has to notice the ended session and connect again without
    // reporting an error.
    const platform::SignatureScan again = scanner->scanFile(QFile::encodeName(path), path, nullptr);
    QCOMPARE(int(again.outcome), int(Outcome::Found));
    QCOMPARE(again.signature, kPayloadFound);
}

void TestClamdScan::scanEngineScansThroughTheDaemon()
{
    QStringList lines;
    DetectionService::Choice settings = choice();
    // The service tells its choice of detector through the output, and the test reads it there.
    settings.verbose = true;
    settings.output = [&lines](const QString &line) { lines << line; };
    DetectionService detection(settings);
    // The detection was not prepared, so the choice is made during the scan and can be checked
    // only after it.
    const ScanOutcome outcome = runScan(detection, m_tree);
    QVERIFY(detection.usesDaemon());
    QCOMPARE(detection.state(), State::Signatures);
    QVERIFY(!detection.engine()); // nothing loaded in this process
    QVERIFY2(lines.constLast().contains(QLatin1String("scanner daemon (clamd")), qPrintable(lines.join('\n')));
    QVERIFY2(outcome.error.isEmpty(), qPrintable(outcome.error));
    QVERIFY(!outcome.simulated);
    QCOMPARE(outcome.skipped, qint64(0));
    // clean.txt, payload.bin and the 20 numbered files.
    QCOMPARE(outcome.result.scannedFiles, qint64(22));
    QCOMPARE(outcome.result.threatsFound, qint64(1));
    const ThreatInfo &threat = outcome.result.detectedThreats.constFirst();
    QCOMPARE(threat.signature, kPayloadFound);
    QCOMPARE(threat.filePath, m_tree + QStringLiteral("/sub/payload.bin"));
    // The identity of the file must be there for a scan through the daemon as well, not just for
    // one by signatures loaded here.
    QVERIFY(threat.scannedFile.has_value());
    // The screen says what detects, truthfully: no signature count the app does not know.
    QVERIFY(detection.engineDescription().startsWith(QLatin1String("clamd ")));
    QCOMPARE(detection.signatureCount(), 0);
    QCOMPARE(detection.daemonDatabaseVersion(), 0); // an own database has no version
    QVERIFY(detection.freshnessText().isEmpty());
}

void TestClamdScan::detectorChoice_data()
{
    QTest::addColumn<QString>("config");   // "test": the test daemon's; "missing"
    QTest::addColumn<QString>("socket");   // --clamd: "", "daemon", "file", "silent", "other"
    QTest::addColumn<bool>("signatures");  // --signatures names the test's database
    QTest::addColumn<bool>("demo");
    QTest::addColumn<bool>("database");    // the engine's folder holds the test's database
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("daemon");
    QTest::addColumn<QString>("line");     // a part of the last line said

    const int signatures = int(State::Signatures);
    const int simulated = int(State::Simulated);
    // The engine's folder holds signatures too, so this row shows that a daemon that answers is
    // preferred to loading them.
    QTest::newRow("the daemon its configuration names")
        << "test" << "" << false << false << true << signatures << true << "scanner daemon (clamd";
    QTest::newRow("the daemon --clamd names")
        << "missing" << "daemon" << false << false << false << signatures << true << "it answered PING";
    // A folder named with --signatures wins over the daemon, and in the next row --demo wins over
    // both the daemon and the signatures in the engine's folder.
    QTest::newRow("--signatures over a daemon")
        << "test" << "" << true << false << false << signatures << false << "(--signatures)";
    QTest::newRow("--demo over a daemon") << "test" << "" << false << true << true << simulated << false << "--demo";
    // In this row and the next four no usable daemon is found but signatures are there, so the
    // engine is used. The last line must give the reason for passing the daemon over.
    QTest::newRow("no configuration: the engine")
        << "missing" << "" << false << false << true << signatures << false << "does not exist";
    QTest::newRow("a regular file as the socket")
        << "missing" << "file" << false << false << true << signatures << false << "not a socket";
    QTest::newRow("a socket that never answers")
        << "missing" << "silent" << false << false << true << signatures << false << "no answer within";
    QTest::newRow("a socket that is not clamd")
        << "missing" << "other" << false << false << true << signatures << false << "not clamd";
    // Neither a daemon nor signatures: what is left is the simulation.
    QTest::newRow("nothing at all") << "missing" << "" << false << false << false << simulated << false
                                    << "no scanner daemon";
}

void TestClamdScan::detectorChoice()
{
    QFETCH(QString, config);
    QFETCH(QString, socket);
    QFETCH(bool, signatures);
    QFETCH(bool, demo);
    QFETCH(bool, database);
    QFETCH(int, state);
    QFETCH(bool, daemon);
    QFETCH(QString, line);

    // Stand-ins at other paths: a regular file, a socket nobody answers on,
    // and a server that answers something else.
    const QString standIn = m_work + QStringLiteral("/standin");
    // The rows share this path. A file left from an earlier one would make listen() fail.
    QFile::remove(standIn);
    QLocalServer server;
    if (socket == QLatin1String("file")) {
        // The content is the very answer a daemon gives to PING, so what rules this one out is
        // that it is a regular file.
        writeFile(standIn, "PONG");
    } else if (socket == QLatin1String("silent") || socket == QLatin1String("other")) {
        // Connecting works in both cases. The silent server sends nothing back, so only the time
        // limit ends the attempt.
        QVERIFY(server.listen(standIn));
        if (socket == QLatin1String("other")) {
            // Sends a greeting of another kind of server to whoever connects. The loop takes every
            // waiting connection, since one signal may stand for several.
            connect(&server, &QLocalServer::newConnection, &server, [&server] {
                while (QLocalSocket *peer = server.nextPendingConnection())
                    peer->write("220 ready\n");
            });
        }
    }
    QStringList lines;
    DetectionService::Choice settings = choice();
    settings.demo = demo;
    settings.verbose = true;
    settings.output = [&lines](const QString &said) { lines << said; };
    settings.clamdConfig = config == QLatin1String("test") ? m_config : m_work + QStringLiteral("/missing.conf");
    settings.clamdSocket = socket.isEmpty() ? QString() : socket == QLatin1String("daemon") ? m_socket : standIn;
    // Keeps the row with the silent socket short, as it waits for the whole of this limit.
    settings.clamdProbeLimit = std::chrono::milliseconds(500);
    if (signatures)
        settings.signatureFolder = m_database;
    if (database)
        settings.systemFolder = m_database;
    DetectionService detection(settings);
    // Connected before prepare(), because the answer arrives by signal and the state is not to be
    // read before it.
    QSignalSpy ready(&detection, &DetectionService::ready);
    detection.prepare();
    QVERIFY(ready.wait(kWaitMs));
    QCOMPARE(int(detection.state()), state);
    QCOMPARE(detection.usesDaemon(), daemon);
    // There is a detector exactly when signatures are in use. The simulation has none.
    QCOMPARE(bool(detection.detector()), state == int(State::Signatures));
    QVERIFY2(lines.constLast().contains(line), qPrintable(lines.join('\n')));
}

void TestClamdScan::silentSocket()
{
    const QString path = m_work + QStringLiteral("/silent");
    QLocalServer server;
    // The listening socket accepts the connection, but nothing reads the request, so the scanner
    // gets no further than waiting.
    QVERIFY(server.listen(path));
    const platform::ClamdDetector detector({.socketPath = path, .answerLimit = std::chrono::milliseconds(300)});
    const std::unique_ptr<platform::FileScanner> scanner = detector.scanner();
    const QString file = m_tree + QStringLiteral("/clean.txt");
    const platform::SignatureScan scan = scanner->scanFile(QFile::encodeName(file), file, nullptr);
    // Broken and not Failed: the trouble lies with the daemon and not with this one file.
    QCOMPARE(int(scan.outcome), int(Outcome::Broken));
    QVERIFY2(scan.error.contains(QLatin1String("no answer within 0.3 s")), qPrintable(scan.error));
    // A stop while waiting breaks off at once, and is not a broken daemon.
    std::atomic_bool stop{true};
    // The flag is set before the call, so the scanner has to look at it while it waits and must
    // not sit out the 300 ms and report a broken daemon.
    QCOMPARE(int(scanner->scanFile(QFile::encodeName(file), file, &stop).outcome), int(Outcome::Stopped));
}

void TestClamdScan::daemonKilledMidScan()
{
    // A session in use when the daemon dies.
    const std::unique_ptr<platform::FileScanner> scanner = daemonDetector()->scanner();
    const QString path = m_tree + QStringLiteral("/sub/payload.bin");
    // Opens the session, so that the daemon dies with a connection in use.
    QCOMPARE(int(scanner->scanFile(QFile::encodeName(path), path, nullptr).outcome), int(Outcome::Found));
    m_daemon.kill();
    QVERIFY(m_daemon.waitForFinished());
    const platform::SignatureScan scan = scanner->scanFile(QFile::encodeName(path), path, nullptr);
    QCOMPARE(int(scan.outcome), int(Outcome::Broken));
    // The error names the socket, which tells the user which daemon is meant.
    QVERIFY2(scan.error.contains(m_socket), qPrintable(scan.error));

    // A whole scan over a daemon gone since it was chosen: it ends with the
    // error, never clean, and the next scan chooses again.
    startDaemon();
    DetectionService::Choice settings = choice();
    // Signatures to fall back on: the daemon is still chosen first, and the second scan below has
    // something to load once it is gone.
    settings.systemFolder = m_database;
    DetectionService detection(settings);
    QSignalSpy ready(&detection, &DetectionService::ready);
    detection.prepare();
    QVERIFY(ready.wait(kWaitMs));
    QVERIFY(detection.usesDaemon());
    // Killed after the choice is made, so the scan starts out trusting a daemon that is no longer
    // there.
    m_daemon.kill();
    QVERIFY(m_daemon.waitForFinished());
    const ScanOutcome outcome = runScan(detection, m_tree);
    QVERIFY2(outcome.error.contains(QLatin1String("scanner daemon stopped working")), qPrintable(outcome.error));
    QVERIFY(outcome.detectorBroken);
    // No threats are counted, but the error and detectorBroken say that this is not a clean
    // result.
    QCOMPARE(outcome.result.threatsFound, qint64(0));
    // The broken choice has been dropped. Without this the next scan would turn to the dead daemon
    // again.
    QCOMPARE(detection.state(), State::Unloaded);
    const ScanOutcome next = runScan(detection, m_tree);
    QVERIFY(!detection.usesDaemon());
    QVERIFY(detection.engine());
    QVERIFY2(next.error.isEmpty(), qPrintable(next.error));
    // The same folder now gives its one threat, found by the engine loaded in this process.
    QCOMPARE(next.result.threatsFound, qint64(1));
}

void TestClamdScan::daemonStopsAnsweringMidScan()
{
    // The scan screen's state, over the test's services with this detection.
    QTemporaryDir support;
    QVERIFY(support.isValid());
    // The history of this scan goes to a folder of the test's own.
    platform::overrideSupportDirectory(support.path());
    // One second instead of the usual 30, so the stopped daemon is given up on quickly.
    DetectionService detection(choice(std::chrono::milliseconds(1000)));
    QSignalSpy ready(&detection, &DetectionService::ready);
    detection.prepare();
    QVERIFY(ready.wait(kWaitMs));
    QVERIFY(detection.usesDaemon());
    // A copy in which the detection alone is replaced. The snack bar is still the shared one,
    // which is why it is emptied before and after.
    Services services = *testing::services();
    services.detection = &detection;
    services.snackBar->clear();
    ScanPageState state;
    state.useServices(services);
    QSignalSpy clean(&state, &ScanPageState::noThreatsFound);

    // Still there, accepting, but answering nothing.
    QCOMPARE(::kill(pid_t(m_daemon.processId()), SIGSTOP), 0);
    state.scanPaths({m_tree});
    QTRY_VERIFY_WITH_TIMEOUT(!state.isScanning(), kWaitMs);
    ::kill(pid_t(m_daemon.processId()), SIGCONT);
    const QString message = services.snackBar->text();
    QVERIFY2(message.startsWith(QLatin1String("Could not scan folder: the scanner daemon stopped working (clamd at ")),
             qPrintable(message));
    // The limit of 1000 ms as the message puts it.
    QVERIFY2(message.contains(QLatin1String("no answer within 1 s")), qPrintable(message));
    // Never called clean, nor kept as the newest result.
    QCOMPARE(clean.count(), 0);
    // A broken scan must leave no result behind, or the screen would show it as the latest one.
    QVERIFY(!state.hasLastResult());
    QCOMPARE(detection.state(), State::Unloaded);
    // History files may still be being written. They must be finished before the override ends and
    // the temporary folder goes.
    ScanHistoryStore::waitForFiles();
    services.snackBar->clear();
    platform::overrideSupportDirectory({});
}

// Written out instead of using a QTEST macro, because the process has to be prepared after the
// application exists and before the first test runs.
int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    ostrel::testing::prepareTestProcess(app);
    TestClamdScan test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_clamd_scan.moc"
