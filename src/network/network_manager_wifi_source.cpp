/*
 * Reports Wi-Fi networks, the current connection and a line describing the source, all asked from
 * NetworkManager. A scan asks every device to scan, lists the access points after a set delay and
 * reports them through finished(). It then follows the devices' last-scan times and sends fresher
 * lists through updated() until its watch time is over. When NetworkManager fails before the first
 * list, the simulated networks are reported instead. The scan's calls, watches and limits share
 * one context object, so dropping that ends them together.
 */
#include "network/network_manager_wifi_source.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QTimer>

#include "network/wifi_decoding.h"

namespace ostrel::network {

namespace {

using platform::BusAnswer;
using platform::BusError;
using platform::WifiDeviceFacts;

// One scan through NetworkManager (see NetworkManagerWifiSource).
class NetworkManagerScan : public WifiScan
{
public:
    NetworkManagerScan(platform::NetworkManagerClient client, NetworkManagerWifiSource::Timing timing,
                       WifiSource::DiagnosticOutput output, QObject *owner)
        : WifiScan(owner), m_client(std::move(client)), m_timing(timing), m_output(std::move(output))
    {
    }

    void start()
    {
        m_clock.start();
        // Made before anything else, since the timers and calls below all hang on it.
        m_calls = new QObject(this);
        QTimer::singleShot(m_timing.timeLimit, m_calls, [this] { timedOut(); });
        // The first list needs both this delay to have passed and the devices to be known;
        // whichever comes second starts it. With a delay of 2000 ms, devices found after 50 ms are
        // listed at 2000 ms, and devices found after 2600 ms at once.
        QTimer::singleShot(m_timing.listAfter, m_calls, [this] {
            m_listDue = true;
            if (m_devicesFound)
                list();
        });
        // Counted from the start of the scan, not from the first list.
        QTimer::singleShot(m_timing.watchFor, m_calls, [this] { stopWatching(); });
        m_client.watchDeparture(m_calls, [this] { departed(QStringLiteral("NetworkManager left the system bus")); });
        m_client.wifiDevices(m_calls, [this](const BusAnswer<QList<WifiDeviceFacts>> &answer) { devicesFound(answer); });
    }

private:
    enum class Phase {
        Scanning, // before the first list
        Listed,   // listed; watching for a fresher scan
        Over,     // nothing more to report
    };

    void devicesFound(const BusAnswer<QList<WifiDeviceFacts>> &answer)
    {
        // The scan may have timed out or fallen back already: stop() only schedules the deletion
        // of the context, so an answer can still arrive before that happens. The Phase::Over tests
        // in the other callbacks are there for the same reason.
        if (m_phase != Phase::Scanning)
            return;
        if (answer.error) {
            fallBack(answer.error->text, answer.error->kind == BusError::Kind::Absent);
            return;
        }
        if (answer.value.isEmpty()) {
            end({WifiScanOutcome::Kind::NoAdapter, {}, false});
            return;
        }
        m_devicesFound = true;
        for (const WifiDeviceFacts &device : answer.value) {
            // Watched before the scan is requested, so that the change of scan time this request
            // causes is not missed.
            watch(device);
            m_client.requestScan(m_calls, device.path, [this](const std::optional<BusError> &error) {
                // A refused request does not end the scan, as the access points NetworkManager
                // already knows can still be listed. Only an absent service does.
                if (!error || m_phase == Phase::Over)
                    return;
                if (error->kind == BusError::Kind::Absent)
                    departed(error->text);
                else
                    diagnose(QStringLiteral("Wi-Fi scan request refused, listing the networks already known: ")
                             + error->text);
            });
        }
        if (m_listDue)
            list();
    }

    void watch(const WifiDeviceFacts &device)
    {
        // list() passes every device through here again, so one that appears during the scan gets
        // its watch and a known one is not watched twice.
        if (m_lastScan.contains(device.path))
            return;
        m_lastScan.insert(device.path, device.lastScan);
        const QString path = device.path;
        m_client.watchLastScan(m_calls, path, [this, path](qint64 lastScan) {
            // Only a scan time that differs from the last one seen counts as news; the first value
            // to compare with is the one the device was listed with.
            if (m_phase == Phase::Over || m_lastScan.value(path) == lastScan)
                return;
            m_lastScan.insert(path, lastScan);
            // A change during a listing may be too late for it, so another is noted. Before the
            // first listing nothing is done, as that one is still to come and will include the
            // change.
            if (m_listing)
                m_listAgain = true;
            else if (m_phase == Phase::Listed)
                list();
        });
    }

    void list()
    {
        // One listing at a time. However many requests come in meanwhile, they add up to a single
        // further listing, which listed() starts.
        if (m_listing) {
            m_listAgain = true;
            return;
        }
        m_listing = true;
        // The devices are asked for again, because their access points and the active one may have
        // changed since the scan began.
        m_client.wifiDevices(m_calls, [this](const BusAnswer<QList<WifiDeviceFacts>> &answer) {
            if (m_phase == Phase::Over)
                return;
            if (answer.error) {
                listFailed(answer.error->text);
                return;
            }
            QStringList paths;
            QSet<QString> active;
            for (const WifiDeviceFacts &device : answer.value) {
                watch(device);
                paths += device.accessPoints;
                // "/" is the D-Bus path that stands for no object: the device is active but names
                // no access point.
                if (device.activated && device.activeAccessPoint != QLatin1String("/"))
                    active.insert(device.activeAccessPoint);
            }
            // Bounds the work of one listing; the paths beyond the limit are left out, in the
            // order the devices gave them.
            if (paths.size() > NetworkManagerWifiSource::kMaxAccessPoints) {
                diagnose(QStringLiteral("Wi-Fi: %1 access points listed, reading the first %2")
                             .arg(paths.size())
                             .arg(NetworkManagerWifiSource::kMaxAccessPoints));
                paths = paths.mid(0, NetworkManagerWifiSource::kMaxAccessPoints);
            }
            // The devices went away between the first answer and this one. After a first list this
            // is no end: an empty list is sent as an update and the watch goes on.
            if (answer.value.isEmpty() && m_phase == Phase::Scanning) {
                end({WifiScanOutcome::Kind::NoAdapter, {}, false});
                return;
            }
            m_client.readAccessPoints(m_calls, paths, [this, active](const BusAnswer<QList<platform::AccessPointFacts>> &read) {
                if (m_phase == Phase::Over)
                    return;
                if (read.error) {
                    listFailed(read.error->text);
                    return;
                }
                // Cleared before listed(), which may call list() again at once; with the flag
                // still set that call would only note another listing and none would start.
                m_listing = false;
                listed(networksFromAccessPoints(read.value, active));
            });
        });
    }

    void listed(const QList<WiFiNetwork> &networks)
    {
        if (m_phase == Phase::Scanning) {
            // Set before the signal, so that from here on the time limit does nothing and a
            // failure ends the watch instead of bringing in the simulation.
            m_phase = Phase::Listed;
            emit finished({WifiScanOutcome::Kind::Networks, networks, false});
        } else {
            emit updated(networks);
        }
        // m_listAgain is cleared first, so that only a change during the new listing asks for yet
        // another.
        if (m_phase == Phase::Listed && m_listAgain) {
            m_listAgain = false;
            list();
        }
    }

    void listFailed(const QString &reason)
    {
        m_listing = false;
        if (m_phase == Phase::Scanning)
            fallBack(reason);
        else
            stopWatching(); // the list shown stays
    }

    // Before the first list the simulation takes over, marked as a missing service; after it the
    // networks already reported stay and only the watch ends.
    void departed(const QString &reason)
    {
        if (m_phase == Phase::Scanning)
            fallBack(reason, true);
        else
            stopWatching();
    }

    // NetworkManager cannot scan: the simulation answers, at the time a scan
    // would have ended, and says so once.
    void fallBack(const QString &reason, bool serviceMissing = false)
    {
        diagnose(QStringLiteral("Wi-Fi: NetworkManager unavailable, showing the sample networks: ") + reason);
        const auto elapsed = std::chrono::milliseconds(m_clock.elapsed());
        // Drops the time limit too, so no TimedOut can follow. The timer below therefore hangs on
        // `this`, not on m_calls. With listAfter at 2000 ms, a failure after 300 ms is answered
        // 1700 ms later, and one after 2500 ms without further delay.
        stop();
        // On real time, as the scan it stands in for.
        QTimer::singleShot(std::max(std::chrono::milliseconds(0), m_timing.listAfter - elapsed), this,
                           [this, serviceMissing] {
                               WifiScanOutcome outcome = SimulatedWifiSource::outcome();
                               outcome.serviceMissing = serviceMissing;
                               emit finished(outcome);
                           });
    }

    void timedOut()
    {
        // The limit covers the time up to the first list; once that is reported, the timer fires
        // without effect.
        if (m_phase != Phase::Scanning)
            return;
        diagnose(QStringLiteral("Wi-Fi scan timed out: NetworkManager did not answer within %1 ms")
                     .arg(m_timing.timeLimit.count()));
        end({WifiScanOutcome::Kind::TimedOut, {}, false});
    }

    void end(const WifiScanOutcome &outcome)
    {
        // Stopped before the signal, so whatever the receiver does, no later answer can report a
        // second outcome.
        stop();
        emit finished(outcome);
    }

    void stopWatching()
    {
        // While the first list is still awaited this does nothing; the scan then ends by its list,
        // a failure or the time limit.
        if (m_phase == Phase::Listed)
            stop();
    }

    // Drops every call and watch still under way; their answers never come.
    void stop()
    {
        // The phase changes at once and the context goes later, so callbacks that still run in
        // between see Over and return.
        m_phase = Phase::Over;
        if (m_calls) {
            m_calls->deleteLater(); // possibly inside one of its callbacks
            m_calls = nullptr;
        }
    }

    void diagnose(const QString &line) const { writeDiagnostic(m_output, line); }

    platform::NetworkManagerClient m_client;
    NetworkManagerWifiSource::Timing m_timing;
    WifiSource::DiagnosticOutput m_output;
    QElapsedTimer m_clock;
    QObject *m_calls = nullptr; // the context of every call and watch
    Phase m_phase = Phase::Scanning;
    // At least one device was found; without one the scan has already ended.
    bool m_devicesFound = false;
    bool m_listDue = false;
    // True from asking for the devices until their access points are read or the listing fails.
    bool m_listing = false;
    bool m_listAgain = false;
    // Its keys also tell which devices are being watched.
    QHash<QString, qint64> m_lastScan; // by device path
};

} // namespace

// The profiles copy m_client, not the parameter, which has been moved from by then.
NetworkManagerWifiSource::NetworkManagerWifiSource(platform::NetworkManagerClient client, Timing timing,
                                                   QObject *parent)
    : WifiSource(parent), m_client(std::move(client)), m_timing(timing),
      m_profiles(new NetworkManagerProfiles(m_client, this))
{
}

WifiScan *NetworkManagerWifiSource::startScan(QObject *owner)
{
    auto *scan = new NetworkManagerScan(m_client, m_timing, diagnosticOutput(), owner);
    scan->start();
    return scan;
}

void NetworkManagerWifiSource::readConnection(QObject *context, ConnectionDone done)
{
    const platform::NetworkManagerClient client = m_client;
    // An error is no answer: without NetworkManager the device may well be on
    // a Wi-Fi network, so that is not reported as none.
    const auto unknown = [](const BusError &error) {
        return WifiConnection{error.kind == BusError::Kind::Absent ? WifiConnection::Kind::ServiceMissing
                                                                   : WifiConnection::Kind::Unreadable,
                              std::nullopt};
    };
    // The first activated device with an access point gives the answer, and the others are not
    // read. `done` is called once on each path.
    m_client.wifiDevices(context, [client, context, done, unknown](const BusAnswer<QList<WifiDeviceFacts>> &answer) {
        if (answer.error) {
            done(unknown(*answer.error));
            return;
        }
        for (const WifiDeviceFacts &device : answer.value) {
            if (!device.activated || device.activeAccessPoint == QLatin1String("/"))
                continue;
            client.readAccessPoints(context, {device.activeAccessPoint},
                                    [done, unknown](const BusAnswer<QList<platform::AccessPointFacts>> &read) {
                                        // An error counts only when nothing was read. Empty
                                        // without an error means the access point is gone since
                                        // the devices were listed, and gets the same answer as
                                        // having no active device.
                                        if (read.value.isEmpty() && read.error)
                                            done(unknown(*read.error));
                                        else if (read.value.isEmpty())
                                            done(WifiConnection{});
                                        else
                                            done(WifiConnection{WifiConnection::Kind::Known,
                                                                wifiNetworkFrom(read.value.constFirst(), true)});
                                    });
            return;
        }
        done(WifiConnection{});
    });
}

void NetworkManagerWifiSource::describe(QObject *context, std::function<void(const QString &)> done) const
{
    // Only asks for the devices and starts no scan. An error is described as the simulation
    // because a scan started now would fall back to it.
    m_client.wifiDevices(context, [done](const BusAnswer<QList<WifiDeviceFacts>> &answer) {
        if (answer.error) {
            done(QStringLiteral("wifi: simulation (NetworkManager cannot be asked: %1; each scan asks again)")
                     .arg(answer.error->text));
            return;
        }
        if (answer.value.isEmpty()) {
            done(QStringLiteral("wifi: NetworkManager (it has no Wi-Fi device; the Scan tab says so)"));
            return;
        }
        QStringList names;
        for (const WifiDeviceFacts &device : answer.value)
            names.append(device.interfaceName);
        done(QStringLiteral("wifi: NetworkManager (Wi-Fi devices: %1)").arg(names.join(QStringLiteral(", "))));
    });
}

} // namespace ostrel::network
