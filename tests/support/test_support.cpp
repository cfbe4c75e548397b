/*
 * Gives a test process its surroundings. prepareTestProcess() sets process-wide state at the
 * start, and services() then hands out one shared set of services whose network is played by
 * stubs. The resolver and HTTP stubs answer through the event loop, so a test has to run one to
 * see their errors. The remaining helpers stand alone and can be used without the services.
 */
#include "support/test_support.h"

#include <QCryptographicHash>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>

#include <unistd.h>

#include "app/startup.h"
#include "platform/app_folders.h"
#include "platform/loopback_guard.h"

namespace ostrel::testing {

void prepareTestProcess(QGuiApplication &app)
{
    // Comes before configureApplication(), so a standard path looked up there is already a test
    // one.
    QStandardPaths::setTestModeEnabled(true);
    platform::restrictToLoopback(true);
    configureApplication(app);
    // Saved settings go to a folder of this process (tests point them elsewhere as they need).
    static QTemporaryDir config;
    // The directory object is static because a local one would delete the folder as soon as this
    // function returned.
    platform::overrideConfigDirectory(config.filePath(QStringLiteral("ostrel-security")));
}

namespace {

class NeverConnected : public platform::ConnectivityMonitor
{
public:
    platform::ConnectivityReading checkConnectivity() override { return {}; }
};

class FailingResolver : public platform::HostResolver
{
public:
    void lookup(const QString &, Done done) override
    {
        // The answer comes after lookup() has returned, as a real one would, and is dropped if
        // this resolver is destroyed first.
        QTimer::singleShot(0, this, [done] { done({{}, QStringLiteral("No network in this test")}); });
    }
};

class FailingHttp : public platform::HttpClient
{
public:
    void get(const QUrl &, std::chrono::milliseconds, Done done) override
    {
        QTimer::singleShot(0, this, [done] { done({0, 0, QStringLiteral("No network in this test")}); });
    }
};

} // namespace

// offlineNetwork() can be called while the base is still being built because it is static and
// touches no member.
TestServices::TestServices()
    : AppServices({.network = offlineNetwork(),
                   .performance = std::make_unique<performance::SimulatedSource>(),
                   .wifi = std::make_unique<network::SimulatedWifiSource>(),
                   .detection = {.demo = true},
                   // Nothing to read there: a test that looks at the check hands in a machine of its own.
                   .encryption = {.demo = false, .root = QStringLiteral("/nonexistent/ostrel-test-machine"), .folder = {}}})
{
}

std::unique_ptr<network::NetworkService> TestServices::offlineNetwork()
{
    network::NetworkPlatform platform{std::make_unique<NeverConnected>(), std::make_unique<FailingResolver>(),
                                      std::make_unique<FailingHttp>(),
                                      [] { return std::chrono::steady_clock::now(); }};
    auto service = std::make_unique<network::NetworkService>(
        std::move(platform), network::NetworkEndpoints{QStringLiteral("probe.localhost"), {}, std::chrono::seconds(1)});
    service->setDiagnosticOutput([](const QString &) {});
    return service;
}

TestServices &services()
{
    // Being never deleted, the services are not torn down during static destruction, when main's
    // application object is already gone.
    static TestServices *process = new TestServices; // lives until the process ends
    return *process;
}

// The old limit is read in the initialiser, before the body lowers it.
GlobalPoolBlocker::GlobalPoolBlocker() : m_threads(QThreadPool::globalInstance()->maxThreadCount())
{
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    // The semaphore starts at zero, so this task holds the single worker and later tasks queue
    // behind it.
    QThreadPool::globalInstance()->start([this] { m_stuck.acquire(); });
}

GlobalPoolBlocker::~GlobalPoolBlocker()
{
    // The release must come first, or waitForDone() would wait forever. The wait also keeps
    // m_stuck alive until the task has left it, and queued work runs here, still on one worker.
    m_stuck.release();
    QThreadPool::globalInstance()->waitForDone();
    QThreadPool::globalInstance()->setMaxThreadCount(m_threads);
}

UnprivilegedRun runUnprivileged(const char *function)
{
    static const char *const kChildVariable = "OSTREL_UNPRIVILEGED_CHILD";
    // The variable marks the child, so a rerun does not start another one.
    if (::getuid() != 0 || !qEnvironmentVariableIsEmpty(kChildVariable))
        return {};
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty())
        return {.status = UnprivilegedRun::Status::Impossible, .output = {}};
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
    // The build's own temporary folder is root's: the child gets the system's.
    env.insert(QStringLiteral("TMPDIR"), QStringLiteral("/tmp"));
    env.insert(QStringLiteral("HOME"), QStringLiteral("/tmp"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // The function name is the child's only argument, which makes Qt Test run just that function.
    child.start(setpriv, {"--reuid=65534", "--regid=65534", "--clear-groups", QCoreApplication::applicationFilePath(),
                          QString::fromLatin1(function)});
    // After 120000 ms, two minutes, the run counts as failed, with the output read so far.
    const bool ended = child.waitForFinished(120000);
    const bool passed = ended && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    return {.status = passed ? UnprivilegedRun::Status::Passed : UnprivilegedRun::Status::Failed,
            .output = child.readAll()};
}

QByteArray md5SignatureLine(const QByteArray &content, const QByteArray &name)
{
    // For the content "abc" and the name X the line is 900150983cd24fb0d6963f7d28e17f72:3:X.
    return QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex() + ':' + QByteArray::number(content.size())
           + ':' + name + '\n';
}

} // namespace ostrel::testing
