#pragma once

#include <QTimer>
#include <chrono>

#include "network/network_service.h"
#include "platform/connectivity_monitor.h"
#include "platform/host_resolver.h"

namespace ostrel::testing {

// The platform's connectivity, played by the test.
class FakeConnectivityMonitor : public platform::ConnectivityMonitor
{
    Q_OBJECT
public:
    platform::ConnectivityReading reading;
    int queries = 0;

    platform::ConnectivityReading checkConnectivity() override
    {
        ++queries;
        return reading;
    }
    void change(const platform::ConnectionKinds &kinds)
    {
        reading.kinds = kinds;
        emit connectivityChanged(kinds);
    }
    int subscribers() const
    {
        return receivers(SIGNAL(connectivityChanged(ostrel::platform::ConnectionKinds)));
    }
};

// Answers every lookup with `answer`, on the next turn of the event loop, or,
// while `held`, only when release() is called.
class FakeHostResolver : public platform::HostResolver
{
    Q_OBJECT
public:
    platform::HostLookup answer{{QHostAddress(QHostAddress::LocalHost)}, {}};
    bool held = false;
    QStringList hosts;

    void lookup(const QString &host, Done done) override
    {
        hosts.append(host);
        m_pending.append(std::move(done));
        if (!held)
            QTimer::singleShot(0, this, &FakeHostResolver::release);
    }
    void release()
    {
        const auto pending = std::exchange(m_pending, {});
        for (const Done &done : pending)
            done(answer);
    }

private:
    QList<Done> m_pending;
};

// A stopwatch source that moves on by `step` every time it is read, so every
// measurement takes exactly `step`.
struct SteppingClock
{
    std::chrono::milliseconds step{250};
    std::chrono::steady_clock::time_point now{};
    std::chrono::steady_clock::time_point operator()() { return now += step; }
};

} // namespace ostrel::testing
