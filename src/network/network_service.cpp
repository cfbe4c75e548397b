/*
 * Takes connectivity readings and runs speed tests, keeping the latest result as the shared
 * current status and announcing it through queued signals. A reading that finds a link asks for a
 * test, which resolves the probe host, fetches the download URLs one after another and then merges
 * the figures into the status. Each step passes its result on through a callback. The testing flag
 * keeps tests from overlapping, while connectivity changes may still arrive and replace the link
 * facts in the middle of one.
 */
#include "network/network_service.h"

#include <QJSEngine>
#include <QTextStream>
#include <QTimer>

#include "core/services.h"

namespace ostrel::network {

namespace {

qint64 elapsedMs(std::chrono::steady_clock::time_point start, std::chrono::steady_clock::time_point stop)
{
    // The cast drops fractions, so 12.9 ms counts as 12 and anything under one millisecond as 0.
    return std::chrono::duration_cast<std::chrono::milliseconds>(stop - start).count();
}

} // namespace

// The running totals of one download measurement, shared by the callbacks of its successive
// fetches.
struct NetworkService::DownloadRun
{
    std::chrono::steady_clock::time_point start;
    qint64 totalBytes = 0;
    qsizetype next = 0;
};

NetworkPlatform NetworkPlatform::system()
{
    return {std::make_unique<platform::SystemConnectivityMonitor>(),
            std::make_unique<platform::SystemHostResolver>(kLookupTimeLimit),
            std::make_unique<platform::NetworkHttpClient>(),
            [] { return std::chrono::steady_clock::now(); }};
}

NetworkService::NetworkService(NetworkPlatform platform, NetworkEndpoints endpoints, QObject *parent)
    : QObject(parent), m_platform(std::move(platform)), m_endpoints(std::move(endpoints)),
      m_current(false, QStringLiteral("Unknown"), std::nullopt, std::nullopt, std::nullopt, now())
{
}

NetworkService::~NetworkService() = default;

NetworkService *NetworkService::create(QQmlEngine *engine, QJSEngine *)
{
    return Services::singleton(engine, &Services::network);
}

void NetworkService::setDiagnosticOutput(DiagnosticOutput output)
{
    m_diagnosticOutput = std::move(output);
}

void NetworkService::initialize()
{
    if (m_initialized)
        return;
    // Set before the reading starts, so a second call made while it is still running returns
    // instead of connecting the monitor twice.
    m_initialized = true;
    checkConnectivity([this] {
        // Changes are applied one by one without waiting for each other.
        connect(m_platform.connectivity.get(), &platform::ConnectivityMonitor::connectivityChanged, this,
                [this](const platform::ConnectionKinds &kinds) { handleConnectivityChange(kinds, {}); });
        m_initializeFinished = true;
        emit initializeFinished();
    });
}

void NetworkService::refresh()
{
    refresh(Done());
}

void NetworkService::refresh(Done done)
{
    checkConnectivity([this, done = std::move(done)]() mutable {
        // A failed reading also comes here and leaves the status as it was, so the last known link
        // decides whether to test.
        if (m_current.isConnected())
            testNetworkSpeed(std::move(done));
        else if (done)
            done();
    });
}

void NetworkService::testNetworkSpeed(const QJSValue &callback)
{
    testNetworkSpeed([callback] {
        if (!callback.isCallable())
            return;
        // A script exception comes back as an error value, not as a C++ exception, and would go
        // unnoticed without the check below.
        const QJSValue result = callback.call();
        if (result.isError())
            qWarning().noquote() << "testNetworkSpeed callback failed:" << result.toString();
    });
}

void NetworkService::testNetworkSpeed(Done done)
{
    // The flag doubles as the lock between tests: a connectivity change during one gets its `done`
    // posted and starts no second measurement.
    if (m_testingSpeed || !m_current.isConnected()) {
        later(std::move(done));
        return;
    }
    setTestingSpeed(true);
    publish(m_current); // listeners redraw while the flag is set
    measureLatency([this, done = std::move(done)](std::optional<int> latency) mutable {
        measureDownloadSpeed([this, latency, done = std::move(done)](std::optional<double> download) mutable {
            finishSpeedTest(latency, download, std::move(done));
        });
    });
}

// Figures that could not be measured replace the old ones as absent, unlike in
// handleConnectivityChange, which carries them over.
void NetworkService::finishSpeedTest(std::optional<int> latency, std::optional<double> download, Done done)
{
    // A change may have arrived during the test: the link facts are the current ones.
    const NetworkStatus measured(m_current.isConnected(), m_current.connectionType(), download,
                                 uploadSpeedFrom(download), latency, now());
    setCurrentStatus(measured);
    publish(measured);
    // Cleared before the result is delivered, since delivery is queued.
    setTestingSpeed(false);
    if (done)
        done();
}

void NetworkService::checkConnectivity(Done done)
{
    const platform::ConnectivityReading reading = m_platform.connectivity->checkConnectivity();
    if (!reading.error.isEmpty()) {
        // `done` still runs after a failure, so initialize() can finish and start following the
        // monitor.
        diagnose(QStringLiteral("Error checking connectivity: ") + reading.error);
        if (done)
            done();
        return;
    }
    handleConnectivityChange(reading.kinds, std::move(done));
}

void NetworkService::handleConnectivityChange(const platform::ConnectionKinds &kinds, Done done)
{
    const bool connected = isConnectedReading(kinds);
    // The figures stay: a disconnection keeps the last measured ones.
    const NetworkStatus reading(connected, connectionTypeText(kinds), m_current.downloadSpeed(),
                                m_current.uploadSpeed(), m_current.latency(), now());
    setCurrentStatus(reading);
    publish(reading);
    if (connected)
        testNetworkSpeed(std::move(done));
    else if (done)
        done();
}

void NetworkService::measureLatency(std::function<void(std::optional<int>)> done)
{
    const auto start = m_platform.clock();
    m_platform.resolver->lookup(m_endpoints.probeHost, [this, start, done = std::move(done)](const platform::HostLookup &lookup) {
        // Read before anything else, so the handling below does not add to the measured time.
        const auto stop = m_platform.clock();
        if (!lookup.error.isEmpty()) {
            diagnose(QStringLiteral("Latency test failed: ") + lookup.error);
            done(std::nullopt);
            return;
        }
        // An answer without a usable address gives no latency, but unlike a failed lookup it
        // writes no diagnostic line.
        if (lookup.addresses.isEmpty() || lookup.addresses.constFirst().isNull()) {
            done(std::nullopt);
            return;
        }
        done(int(elapsedMs(start, stop)));
    });
}

void NetworkService::measureDownloadSpeed(std::function<void(std::optional<double>)> done)
{
    auto run = std::make_shared<DownloadRun>();
    run->start = m_platform.clock();
    fetchNextEndpoint(std::move(run), std::move(done));
}

void NetworkService::fetchNextEndpoint(std::shared_ptr<DownloadRun> run, std::function<void(std::optional<double>)> done)
{
    if (run->next >= m_endpoints.downloadUrls.size()) {
        // The time covers every endpoint, skipped ones included.
        done(downloadSpeedFrom(run->totalBytes, elapsedMs(run->start, m_platform.clock())));
        return;
    }
    // The index moves on before the request starts, so whatever the outcome, the callback
    // continues with the next URL and the chain ends.
    const QUrl url = m_endpoints.downloadUrls.at(run->next++);
    m_platform.http->get(url, m_endpoints.downloadTimeLimit,
                         [this, run, done = std::move(done)](const platform::HttpResponse &response) mutable {
                             // Failures, time-outs and answers other than 200 are skipped.
                             if (response.completed() && response.statusCode == 200)
                                 run->totalBytes += response.bodyBytes;
                             fetchNextEndpoint(std::move(run), std::move(done));
                         });
}

void NetworkService::setCurrentStatus(const NetworkStatus &status)
{
    m_current = status;
    emit currentStatusChanged();
}

void NetworkService::setTestingSpeed(bool testing)
{
    if (m_testingSpeed == testing)
        return;
    m_testingSpeed = testing;
    emit isTestingSpeedChanged();
}

// Listeners get the status as it was at this call, since the lambda holds a copy that later
// changes to m_current do not touch.
void NetworkService::publish(const NetworkStatus &status)
{
    // Posted, so every listener hears of it after the current step is over,
    // and in the order of publishing.
    QMetaObject::invokeMethod(this, [this, status] { emit statusPublished(status); }, Qt::QueuedConnection);
}

void NetworkService::later(Done done)
{
    // Posting keeps `done` from running inside the caller's own call; an empty one is dropped, as
    // invoking it would throw.
    if (done)
        QMetaObject::invokeMethod(this, std::move(done), Qt::QueuedConnection);
}

void NetworkService::diagnose(const QString &line) const
{
    if (m_diagnosticOutput) {
        m_diagnosticOutput(line);
        return;
    }
    QTextStream(stdout) << line << Qt::endl;
}

QDateTime NetworkService::now() const
{
    // Wall-clock time, for the stamp on a reading; durations use m_platform.clock, whose steady
    // time points do not jump when the system time is set.
    return QDateTime::currentDateTime();
}

} // namespace ostrel::network
