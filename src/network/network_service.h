#pragma once

#include <QJSValue>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "network/network_settings.h"
#include "network/network_status.h"
#include "platform/connectivity_monitor.h"
#include "platform/host_resolver.h"
#include "platform/http_client.h"

class QQmlEngine;
class QJSEngine;

namespace ostrel::network {

// What the service needs from the platform. system() gives the real ones;
// tests and tools hand in fakes.
struct NetworkPlatform
{
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    std::unique_ptr<platform::ConnectivityMonitor> connectivity;
    std::unique_ptr<platform::HostResolver> resolver;
    std::unique_ptr<platform::HttpClient> http;
    Clock clock; // the stopwatch's time source

    static NetworkPlatform system();
};

// The process-wide source of network facts: whether and how the machine is
// connected, and on request (and after every reading that finds it connected)
// the latency and download speed, with an upload figure derived from it.
// Every new reading becomes currentStatus and is published, in order and
// always asynchronously, through statusPublished. Failures never reach a
// caller: they leave figures absent and write one diagnostic line.
class NetworkService : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(ostrel::network::NetworkStatus currentStatus READ currentStatus NOTIFY currentStatusChanged)
    Q_PROPERTY(bool isTestingSpeed READ isTestingSpeed NOTIFY isTestingSpeedChanged)

public:
    using Done = std::function<void()>;
    using DiagnosticOutput = std::function<void(const QString &line)>;

    // QML's NetworkService: the one the composition root made (see core/services.h).
    static NetworkService *create(QQmlEngine *engine, QJSEngine *);

    NetworkService(NetworkPlatform platform, NetworkEndpoints endpoints, QObject *parent = nullptr);
    ~NetworkService() override;

    // The first call takes one connectivity reading (with a full measurement
    // when connected), then follows the monitor's changes; initializeFinished
    // is emitted once, when that first reading is done. Later calls return.
    void initialize();
    bool isInitialized() const { return m_initialized; }
    bool isInitializeFinished() const { return m_initializeFinished; }

    NetworkStatus currentStatus() const { return m_current; }
    bool isTestingSpeed() const { return m_testingSpeed; }

    // A connectivity reading and, when it finds the machine connected, a
    // speed test; `done` runs when both are over.
    Q_INVOKABLE void refresh();
    void refresh(Done done);

    // Measures latency and download speed unless a test runs already or the
    // machine is disconnected (then it publishes nothing). The callback runs
    // when this call is over, always later than the call itself.
    Q_INVOKABLE void testNetworkSpeed(const QJSValue &callback = QJSValue());
    void testNetworkSpeed(Done done);

    static QString getConnectionType(const platform::ConnectionKinds &kinds) { return connectionTypeText(kinds); }

    // Where diagnostic lines go; standard output unless replaced (tests).
    void setDiagnosticOutput(DiagnosticOutput output);

signals:
    void initializeFinished();
    void currentStatusChanged();
    void isTestingSpeedChanged();
    // Every published reading; delivered queued, in publish order.
    void statusPublished(const ostrel::network::NetworkStatus &status);

private:
    struct DownloadRun;

    void checkConnectivity(Done done);
    void handleConnectivityChange(const platform::ConnectionKinds &kinds, Done done);
    void measureLatency(std::function<void(std::optional<int>)> done);
    void measureDownloadSpeed(std::function<void(std::optional<double>)> done);
    void fetchNextEndpoint(std::shared_ptr<DownloadRun> run, std::function<void(std::optional<double>)> done);
    void finishSpeedTest(std::optional<int> latency, std::optional<double> download, Done done);

    void setCurrentStatus(const NetworkStatus &status);
    void setTestingSpeed(bool testing);
    void publish(const NetworkStatus &status);
    void later(Done done);
    void diagnose(const QString &line) const;
    QDateTime now() const;

    NetworkPlatform m_platform;
    NetworkEndpoints m_endpoints;
    DiagnosticOutput m_diagnosticOutput;
    NetworkStatus m_current;
    bool m_testingSpeed = false;
    bool m_initialized = false;
    bool m_initializeFinished = false;
};

} // namespace ostrel::network
