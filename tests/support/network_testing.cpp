/*
 * Runs the real network service over played connectivity and look-ups and a loopback HTTP server,
 * and lets QML steer them. One process-wide set of fakes links the two: install() fills it and
 * hands the service to the test services, and the other calls reach the fakes through it.
 * install() has to come first, since the monitor and resolver pointers are null until then.
 */
#include "network_testing.h"

#include <QJSEngine>
#include <QSignalSpy>

#include "loopback_http_server.h"
#include "network/network_service.h"
#include "network_fakes.h"
#include "support/test_support.h"

using namespace ostrel;

namespace {

struct Fakes
{
    testing::LoopbackHttpServer server;
    testing::FakeConnectivityMonitor *monitor = nullptr;
    testing::FakeHostResolver *resolver = nullptr;
};

Fakes &fakes()
{
    static auto *instance = new Fakes; // lives until the process ends
    return *instance;
}

constexpr std::chrono::seconds kDownloadLimit{2};
constexpr int kFirstReadingWaitMs = 10'000;

} // namespace

bool NetworkTesting::install()
{
    Fakes &f = fakes();
    if (!f.server.listening())
        return false;
    // 12,000 and 8,000 bytes: a reading that fetches both gets 20,000.
    f.server.route("/a", {200, QByteArray(12'000, 'a')});
    f.server.route("/b", {200, QByteArray(8'000, 'b')});
    f.monitor = new testing::FakeConnectivityMonitor;
    f.resolver = new testing::FakeHostResolver;
    f.monitor->reading.kinds = {platform::ConnectionKind::Wifi};
    // The service's platform owns both fakes from here; the pointers in Fakes only borrow them.
    network::NetworkPlatform platform{std::unique_ptr<platform::ConnectivityMonitor>(f.monitor),
                                      std::unique_ptr<platform::HostResolver>(f.resolver),
                                      std::make_unique<platform::NetworkHttpClient>(), testing::SteppingClock{}};
    testing::services().setNetwork(std::make_unique<network::NetworkService>(
        std::move(platform), network::NetworkEndpoints{"probe.localhost", {f.server.url("/a"), f.server.url("/b")}, kDownloadLimit}));
    auto *service = testing::services()->network;
    service->setDiagnosticOutput([](const QString &) {});
    // Watches before initialize() starts, so the signal cannot slip by. If it comes during the
    // call itself, wait() would not see it again, hence the isInitializeFinished() test first.
    QSignalSpy finished(service, &network::NetworkService::initializeFinished);
    service->initialize();
    return service->isInitializeFinished() || finished.wait(kFirstReadingWaitMs);
}

NetworkTesting *NetworkTesting::create(QQmlEngine *, QJSEngine *)
{
    return new NetworkTesting; // owned by the engine
}

void NetworkTesting::setConnected(bool connected)
{
    platform::ConnectionKinds kinds;
    if (connected)
        kinds = {platform::ConnectionKind::Wifi};
    if (fakes().monitor->reading.kinds != kinds)
        fakes().monitor->change(kinds);
}

void NetworkTesting::holdLookups(bool held)
{
    fakes().resolver->held = held;
}

void NetworkTesting::releaseLookups()
{
    fakes().resolver->release();
}

int NetworkTesting::lookups() const
{
    return int(fakes().resolver->hosts.size());
}
