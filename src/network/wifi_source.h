#pragma once

#include <QList>
#include <QObject>
#include <chrono>
#include <functional>
#include <optional>

#include "network/wifi_networks.h"

namespace ostrel {
class AppClock;
}

namespace ostrel::network {

class NetworkManagerProfiles;

// How a Wi-Fi scan ended.
struct WifiScanOutcome
{
    enum class Kind {
        Networks,  // `networks` lists what was found (possibly nothing)
        NoAdapter, // the device has no Wi-Fi adapter to scan with
        TimedOut,  // the scan gave up at its time limit
    };
    Kind kind = Kind::Networks;
    QList<WiFiNetwork> networks;
    // The networks are the built-in samples, not the device's surroundings.
    bool simulated = false;
    // The samples stand in because NetworkManager is not running (it is not
    // on the system bus, or there is no system bus).
    bool serviceMissing = false;
};

// The device's Wi-Fi connection, as far as the source can tell.
struct WifiConnection
{
    enum class Kind {
        Known,          // `network` is the network the device is on, or nothing: on none
        ServiceMissing, // NetworkManager is not running: nothing is known
        Unreadable,     // NetworkManager answered with an error: nothing is known
    };
    Kind kind = Kind::Known;
    std::optional<WiFiNetwork> network;
};

// One scan under way, a child of the object that asked for it: deleting it
// (or its parent) cancels it, and nothing is reported after that.
class WifiScan : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // Once, when the scan is over.
    void finished(const ostrel::network::WifiScanOutcome &outcome);
    // After finished, when the source learnt of a fresher list: the whole list anew.
    void updated(const QList<ostrel::network::WiFiNetwork> &networks);
};

// Where the Wi-Fi tab's networks come from: the device (NetworkManager) or
// the simulation. The composition root chooses one; it outlives the screens.
class WifiSource : public QObject
{
    Q_OBJECT
public:
    using DiagnosticOutput = std::function<void(const QString &line)>;
    using ConnectionDone = std::function<void(const WifiConnection &connection)>;

    using QObject::QObject;

    // Starts a scan as a child of `owner`; its answer always comes later.
    virtual WifiScan *startScan(QObject *owner) = 0;

    // The network this device is connected to over Wi-Fi, if any, or why
    // that is not known; `done` runs once, later, unless `context` is
    // destroyed first.
    virtual void readConnection(QObject *context, ConnectionDone done) = 0;

    // The system's saved Wi-Fi profiles, or nothing when this source has
    // none to offer (the simulation: the Saved tab shows its samples).
    virtual NetworkManagerProfiles *profiles() { return nullptr; }

    // Where diagnostic lines go; standard output unless replaced (tests).
    void setDiagnosticOutput(DiagnosticOutput output);
    const DiagnosticOutput &diagnosticOutput() const { return m_output; }

    // The app clock that times the waits a source makes up itself (the
    // simulation's scan). AppServices hands its own clock to the source it
    // takes. Waits on the system (NetworkManager's answers) keep real time.
    void setClock(AppClock &clock) { m_clock = &clock; }
    AppClock *clock() const { return m_clock; }

private:
    DiagnosticOutput m_output;
    AppClock *m_clock = nullptr;
};

// The simulation: two seconds on the app clock, then the same six sample
// networks every time. It is never connected to any of them.
class SimulatedWifiSource : public WifiSource
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kScanDuration{2000};

    explicit SimulatedWifiSource(QObject *parent = nullptr);

    WifiScan *startScan(QObject *owner) override;
    void readConnection(QObject *context, ConnectionDone done) override;

    // The simulation stands in because NetworkManager cannot be reached (no
    // system bus), not by choice (--demo): its scans and readings say so,
    // and the device's connection is unknown rather than none.
    void setNetworkManagerMissing(bool missing) { m_networkManagerMissing = missing; }
    bool isNetworkManagerMissing() const { return m_networkManagerMissing; }

    // What a simulated scan ends with.
    static WifiScanOutcome outcome();

private:
    bool m_networkManagerMissing = false;
};

// Writes one diagnostic line to `output`, or to standard output when it is empty.
void writeDiagnostic(const WifiSource::DiagnosticOutput &output, const QString &line);

} // namespace ostrel::network
