#pragma once

#include <QJSEngine>

class QObject;
class QQmlEngine;

namespace ostrel {

class AppClock;
class AppTheme;
class SnackBar;
class ScanRequests;
namespace platform {
class Clipboard;
}
namespace network {
class NetworkService;
class WifiSource;
}
namespace performance {
class PerformanceSource;
}
namespace scanning {
class DetectionService;
class SettingsStore;
class StartupScan;
}
namespace security {
class EncryptionCheck;
}

// The services that outlive every screen. The composition root
// (app/application.h) makes them, in order, and chooses between real and
// simulated sources; nothing makes one of its own. QML reaches each as a
// singleton of the engine they are attached to, and a screen's state reaches
// them through the engine that created it, or through the Services handed to
// it (tests that build a state in C++).
struct Services
{
    // Every timed wait runs on it.
    AppClock *clock = nullptr;
    AppTheme *theme = nullptr;
    SnackBar *snackBar = nullptr;
    platform::Clipboard *clipboard = nullptr;
    network::NetworkService *network = nullptr;
    // Where the performance screen's figures come from: the device or the simulation.
    performance::PerformanceSource *performanceSource = nullptr;
    network::WifiSource *wifi = nullptr;
    scanning::DetectionService *detection = nullptr;
    ScanRequests *scanRequests = nullptr;
    // The settings the user saved, and the scan a start runs when they say so.
    scanning::SettingsStore *settings = nullptr;
    scanning::StartupScan *startupScan = nullptr;
    // Whether the home folder lies on an encrypted disk (nothing checked under the demonstration).
    security::EncryptionCheck *encryptionCheck = nullptr;

    // Makes these the services of everything the engine creates from now on.
    // They must outlive the engine.
    void attachTo(QQmlEngine &engine) const;

    // The services attached to the engine; a missing attachment is a
    // programming error and stops the process with a message.
    static const Services &of(const QQmlEngine *engine);
    // The services of the engine that created `qmlObject`.
    static const Services &of(const QObject *qmlObject);

    // What a service's QML singleton is (its static create()): the engine's
    // service of that kind, which the engine must not delete.
    template<typename T>
    static T *singleton(QQmlEngine *engine, T *Services::*member)
    {
        T *service = of(engine).*member;
        QJSEngine::setObjectOwnership(service, QJSEngine::CppOwnership);
        return service;
    }
};

// A screen state's way to its services: those handed in with use(), else
// those of the engine that created the state. Looked up at each use, so a
// state may reach them from its first action or when QML completes it, never
// in its constructor.
class ServiceAccess
{
public:
    explicit ServiceAccess(const QObject *owner) : m_owner(owner) {}
    void use(const Services &services) { m_services = &services; }
    const Services &operator*() const { return m_services ? *m_services : Services::of(m_owner); }
    const Services *operator->() const { return &**this; }

private:
    const QObject *m_owner;
    const Services *m_services = nullptr;
};

} // namespace ostrel
