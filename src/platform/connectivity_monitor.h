#pragma once

#include <QList>
#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>

namespace ostrel::platform {

// The kinds of link a connectivity reading lists; None means "no network".
enum class ConnectionKind { Bluetooth, Wifi, Ethernet, Mobile, Vpn, Other, None };
using ConnectionKinds = QList<ConnectionKind>;

// One answer of the monitor's one-shot query: the kinds, or the error text
// when the platform could not be read.
struct ConnectivityReading
{
    ConnectionKinds kinds;
    QString error;
};

// The platform's connectivity: a one-shot query and a stream of changes, each
// carrying the full new list.
class ConnectivityMonitor : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual ConnectivityReading checkConnectivity() = 0;

signals:
    // Sent only when the list differs from the last one the monitor gave out
    // (by a query or by an earlier change).
    void connectivityChanged(const ostrel::platform::ConnectionKinds &kinds);
};

// What the monitor needs to know of one network interface.
struct InterfaceFacts
{
    QString name;
    QNetworkInterface::InterfaceType type = QNetworkInterface::Unknown;
    bool upAndRunning = false;
    bool loopback = false;
};

// How the platform maps onto connection kinds (see connectivity_monitor.cpp).
ConnectionKinds connectionKindsFrom(QNetworkInformation::Reachability reachability,
                                    const QList<InterfaceFacts> &interfaces);

// The monitor over Qt's network information and the interface list.
class SystemConnectivityMonitor : public ConnectivityMonitor
{
    Q_OBJECT
public:
    // How often the interface list is looked at while someone listens.
    static constexpr std::chrono::seconds kPollInterval{2};

    explicit SystemConnectivityMonitor(QObject *parent = nullptr);
    ConnectivityReading checkConnectivity() override;

protected:
    void connectNotify(const QMetaMethod &signal) override;

private:
    ConnectivityReading read() const;
    void recheck();

    ConnectionKinds m_lastKinds;
    QTimer m_poll;
    bool m_watching = false;
};

} // namespace ostrel::platform
