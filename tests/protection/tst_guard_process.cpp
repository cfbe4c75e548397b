// The app's binary run as the background guard (--background) in a fixture
// home: one per user however they start, following the saved settings, and
// never watching under the simulation.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <memory>

#include "scanning/saved_settings.h"

using ostrel::scanning::SavedSettings;

namespace {

// Bounds waits on another process, which has to start, read its settings and load its signatures
// before it says anything.
constexpr int kWaitMs = 30000;

} // namespace

// Each test saves settings, starts the real binary with its folders set through the environment,
// and judges it by its exit code and by what it prints. Guards started within one test share the
// home, the configuration and the runtime folder, so they meet as two starts by one user would.
// Since the tests look for exact phrases in the output, a change to the guard's wording has to be
// made here too.
class TestGuardProcess : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void twoStartedAtOnceOneRuns();
    void underSimulationNothingIsWatched();
    void noBackgroundSettingNoGuard();

private:
    std::unique_ptr<QProcess> startGuard(const QString &signatures);
    void saveSettings(bool realTime, const QString &schedule = QStringLiteral("Never"));
    static QString output(QProcess &process);

    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<QTemporaryDir> m_runtime;
    QString m_runtimePath;
    QString m_database;
    QString m_empty;
    QList<QProcess *> m_started;
};

void TestGuardProcess::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    QDir root(m_root->path());
    for (const char *folder : {"home/Downloads", "config", "data", "cache", "run", "tmp", "signatures", "empty"})
        QVERIFY(root.mkpath(QString::fromLatin1(folder)));
    // Only the owner may enter, as the XDG specification demands of a runtime folder.
    QVERIFY(QFile::setPermissions(root.filePath("run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    // The guard's socket lies in the runtime folder, and a socket's path has
    // at most 107 bytes: under a deep build folder the runtime folder is a
    // short one of its own in /tmp.
    m_runtime.reset();
    m_runtimePath = root.filePath("run");
    // The name has 34 characters and sizeof adds its closing zero, so 35 are added: a folder path
    // of 65 characters still gives 100 and is kept, while 66 brings the short folder.
    if (m_runtimePath.size() + int(sizeof("/ostrel-security-guard.socket.lock")) > 100) {
        m_runtime = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/ostrel-run-XXXXXX"));
        QVERIFY(m_runtime->isValid());
        m_runtimePath = m_runtime->path();
        QVERIFY(QFile::setPermissions(m_runtimePath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    }
    m_database = root.filePath("signatures");
    m_empty = root.filePath("empty");
    const QByteArray payload = "ostrel signed payload: not a real program\n";
    QFile database(m_database + "/guard.hdb");
    QVERIFY(database.open(QIODevice::WriteOnly));
    // One valid entry makes this folder a usable database. That is the difference between
    // m_database and m_empty, which decides whether the guard has anything to work with.
    database.write(QCryptographicHash::hash(payload, QCryptographicHash::Md5).toHex() + ':'
                   + QByteArray::number(payload.size()) + ":Win.Trojan.OstrelPayload-1\n");
}

void TestGuardProcess::cleanup()
{
    for (QProcess *process : std::as_const(m_started)) {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished();
        }
    }
    m_started.clear();
}

std::unique_ptr<QProcess> TestGuardProcess::startGuard(const QString &signatures)
{
    auto process = std::make_unique<QProcess>();
    // Begins with the test's own environment, so the binary still finds its libraries, and then
    // replaces the entries that would lead to the user's folders.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QDir root(m_root->path());
    environment.insert("HOME", root.filePath("home"));
    environment.insert("XDG_CONFIG_HOME", root.filePath("config"));
    environment.insert("XDG_DATA_HOME", root.filePath("data"));
    environment.insert("XDG_CACHE_HOME", root.filePath("cache"));
    // The same for each start within a test, so that the second guard finds the claim of the
    // first.
    environment.insert("XDG_RUNTIME_DIR", m_runtimePath);
    environment.insert("TMPDIR", root.filePath("tmp"));
    // No session bus: the guard says so once and shows no notification.
    environment.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + root.filePath("no-bus"));
    process->setProcessEnvironment(environment);
    // Errors and normal output arrive in one stream, so output() finds a line whichever way it was
    // written.
    process->setProcessChannelMode(QProcess::MergedChannels);
    // Returns before the program runs. That it did start shows in the waits of the tests.
    process->start(QStringLiteral(OSTREL_APP_BINARY),
                   {QStringLiteral("--background"), QStringLiteral("--verbose"), QStringLiteral("--signatures"), signatures});
    m_started.append(process.get());
    return process;
}

void TestGuardProcess::saveSettings(bool realTime, const QString &schedule)
{
    // The settings not named here keep their defaults. With the schedule at "Never", real-time
    // protection is the one background setting a test switches.
    SavedSettings settings;
    settings.scan.realTimeProtection = realTime;
    settings.scan.scanSchedule = schedule;
    QDir root(m_root->path());
    QVERIFY(root.mkpath("config/ostrel-security"));
    // Replaced by a rename, as the app saves it.
    const QString path = root.filePath("config/ostrel-security/settings.json");
    QFile file(path + ".new");
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(ostrel::scanning::encodeSettings(settings)) > 0);
    // Closed before the rename, so that the whole content is in the file when it takes its final
    // name.
    file.close();
    // The rename swaps the file in one step: a running guard reads either the old settings or the
    // new ones, not half of them.
    QVERIFY(::rename(QFile::encodeName(path + ".new").constData(), QFile::encodeName(path).constData()) == 0);
}

// Takes the text out of the process, so each call gives only what came since the last. Tests that
// poll have to add the pieces up.
QString TestGuardProcess::output(QProcess &process)
{
    return QString::fromUtf8(process.readAll());
}

void TestGuardProcess::twoStartedAtOnceOneRuns()
{
    saveSettings(true);
    auto first = startGuard(m_database);
    auto second = startGuard(m_database);
    QVERIFY(first->waitForStarted() && second->waitForStarted());
    // Which of the two gets the claim is left open, so the test waits for either to end and then
    // sorts out which it was.
    QTRY_VERIFY_WITH_TIMEOUT(first->state() == QProcess::NotRunning || second->state() == QProcess::NotRunning, kWaitMs);
    QProcess &ended = first->state() == QProcess::NotRunning ? *first : *second;
    QProcess &running = first->state() == QProcess::NotRunning ? *second : *first;
    QCOMPARE(ended.exitStatus(), QProcess::NormalExit);
    QCOMPARE(ended.exitCode(), 0);
    QVERIFY2(output(ended).contains("another guard runs already"), "the second start did not yield");
    // The one that runs protects: its watch is in place.
    QString said;
    // Each try adds the new output to what was read before, so the phrase is found even when it
    // arrives in pieces.
    QTRY_VERIFY_WITH_TIMEOUT((said += output(running)).contains("watching " + QDir(m_root->path()).filePath("home/Downloads")),
                             kWaitMs);
    QCOMPARE(running.state(), QProcess::Running);

    // Turned off in the settings: it ends by itself.
    saveSettings(false);
    // Nothing is sent to the process: it has to notice the changed settings file and end on its
    // own.
    QTRY_COMPARE_WITH_TIMEOUT(running.state(), QProcess::NotRunning, kWaitMs);
    QCOMPARE(running.exitStatus(), QProcess::NormalExit);
    QCOMPARE(running.exitCode(), 0);
    QVERIFY2((said + output(running)).contains("no background setting is on; ending"), qPrintable(said));

    // The claim went with it: the next start runs.
    saveSettings(true);
    // Uses the same runtime folder, so a claim left behind by the ended guard would make this one
    // yield instead of watching.
    auto next = startGuard(m_database);
    QString nextSaid;
    QTRY_VERIFY_WITH_TIMEOUT((nextSaid += output(*next)).contains("watching "), kWaitMs);
}

void TestGuardProcess::underSimulationNothingIsWatched()
{
    // No database: nothing for the guard to do, a schedule included (its
    // verdicts would be simulated).
    saveSettings(true, QStringLiteral("Weekly"));
    // The folder exists but holds no signatures, so the guard starts although both settings are
    // on, finds nothing it may do and ends.
    auto guard = startGuard(m_empty);
    QVERIFY(guard->waitForFinished(kWaitMs));
    QCOMPARE(guard->exitCode(), 0);
    const QString said = output(*guard);
    QVERIFY2(said.contains("scheduled scans are off: without a signature database"), qPrintable(said));
    // The process has ended, so its output is complete and a missing line is proof.
    QVERIFY2(!said.contains("watching "), qPrintable(said));
}

void TestGuardProcess::noBackgroundSettingNoGuard()
{
    saveSettings(false);
    // A full database is given, so the settings alone are the reason for ending.
    auto guard = startGuard(m_database);
    QVERIFY(guard->waitForFinished(kWaitMs));
    QCOMPARE(guard->exitCode(), 0);
    QVERIFY(output(*guard).contains("nothing to do"));
}

QTEST_GUILESS_MAIN(TestGuardProcess)
#include "tst_guard_process.moc"
