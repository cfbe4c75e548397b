#pragma once

#include <chrono>
#include <memory>

#include "app/app_services.h"

class QQmlApplicationEngine;

namespace ostrel::platform {
class InstanceServer;
}

namespace ostrel {

// Where the app is put together. It chooses the sources (the system's unless
// a tool or a test hands in others), makes the services that outlive every
// screen over them (app/app_services.h) and attaches them to the QML engine,
// from which QML's singletons and every screen's state take them. Nothing
// else makes a service. It must outlive the engine it is attached to.
class Application
{
public:
    // What the services run on.
    struct Sources
    {
        network::NetworkPlatform network;
        network::NetworkEndpoints endpoints;
        // The device's performance figures; empty for the machine's own (or
        // the simulation where the machine's cannot be read).
        std::unique_ptr<performance::PerformanceSource> performance;
        // Where the Wi-Fi tab's networks come from; when absent, the root
        // chooses by the options and by what the system offers (see Application()).
        std::unique_ptr<network::WifiSource> wifi;

        // The machine's own: connectivity, look-ups and downloads, the built-in endpoints.
        static Sources system();
    };

    // What the user asked for at start.
    struct Options
    {
        // Simulated sources everywhere, whatever the device offers.
        bool demo = false;
        // Each service says which source it chose and why, on standard output.
        bool verbose = false;
        // Where the signature database lies; empty for the engine's own folder.
        QString signatureFolder;
        // The scanner daemon's socket; empty for the one its configuration names.
        QString clamdSocket{};
        // Files and folders to scan at once, absolute; the window opens on the scan screen.
        QStringList scanPaths;
        // Puts the saved background settings into effect at start and after
        // each save: the guard's autostart entry, and the guard itself (the
        // window app's own start; never under demo mode, never in tests).
        bool runGuard = false;
    };

    // (No default argument for the options: GCC cannot make one from a nested
    // type whose members have defaults before this class is complete.)
    // How long quitting waits for scan workers to let go of the engine.
    static constexpr std::chrono::milliseconds kQuitWaitLimit{1500};

    Application();
    explicit Application(Options options, Sources sources = Sources::system());
    // Runs after the screens are gone: stops every scan still running and
    // waits for its workers (at most kQuitWaitLimit) before the engine and
    // the process go; a worker that does not stop in time ends the process
    // at once, without running what exit would run under it.
    ~Application();
    Application(const Application &) = delete;
    Application &operator=(const Application &) = delete;

    const Services &services() const { return m_services.services(); }

    // Takes the network service's first reading and waits for it, at most
    // kStartupWaitLimit (see startup.h); true when it came in time.
    bool awaitNetwork(bool verbose = false);

    // Attaches the services to the engine and loads the root window into it;
    // false when the root failed to load.
    bool load(QQmlApplicationEngine &engine);

    const Options &options() const { return m_options; }

    // Which Wi-Fi source runs without one handed in: the simulation under
    // --demo or when there is no system bus, else NetworkManager (whose scans
    // fall back to the simulation while it is away). `why` says why.
    static std::unique_ptr<network::WifiSource> chooseWifiSource(const Options &options, QString *why);
    // Takes the scan requests of later starts (see platform/instance_channel.h)
    // at `socketPath`; false with one diagnostic line when it cannot, for
    // instance when another app takes them there.
    bool acceptScanRequests(const QString &socketPath);
    // The same through a server that listens already (the start claimed the
    // socket before it made the app).
    void acceptScanRequests(std::unique_ptr<platform::InstanceServer> server);

private:
    // The sources the services run on; `why` gets a line on each choice, for --verbose.
    static AppServices::Sources chooseSources(const Options &options, Sources given, QStringList &why);

    Options m_options;
    QStringList m_sourceChoices;
    AppServices m_services;
    std::unique_ptr<platform::InstanceServer> m_instanceServer;
};

} // namespace ostrel
