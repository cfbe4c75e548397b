#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The network service of the network screen tests: its connectivity and its
// latency look-ups are played by the test, its downloads come from a loopback
// HTTP server (20,000 bytes). Every reading takes 250 ms on the service's
// stopwatch, so a measurement gives 1.3 Mbps and 250 ms.
class NetworkTesting : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Makes the test process's network service over the fakes (connected over
    // WiFi) and waits for its first reading; before any QML runs.
    static bool install();
    static NetworkTesting *create(QQmlEngine *, QJSEngine *);

    // A connectivity change to WiFi or to no connection; nothing when the
    // reading is that already.
    Q_INVOKABLE void setConnected(bool connected);
    // While held, latency look-ups wait for releaseLookups().
    Q_INVOKABLE void holdLookups(bool held);
    Q_INVOKABLE void releaseLookups();
    // Look-ups asked for so far.
    Q_INVOKABLE int lookups() const;
};
