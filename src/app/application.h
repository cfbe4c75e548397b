#pragma once

#include "core/services.h"
#include "network/network_service.h"
#include "performance/device_performance_page_state.h"
#include "platform/clipboard.h"
#include "style/app_theme.h"
#include "ui/snack_bar.h"

class QQmlApplicationEngine;

namespace ostrel {

// Where the app is put together. It makes the services that outlive every
// screen, in order, over the sources it is given (the system's unless a tool
// or a test hands in others), and attaches them to the QML engine, from which
// QML's singletons and every screen's state take them. Nothing else makes a
// service. It must outlive the engine it is attached to.
class Application
{
public:
    // What the services run on.
    struct Sources
    {
        network::NetworkPlatform network;
        network::NetworkEndpoints endpoints;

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
    };

    // (Options is complete only in function bodies, hence no `= {}` default.)
    Application() : Application(Options{}) {}
    explicit Application(Options options, Sources sources = Sources::system());
    Application(const Application &) = delete;
    Application &operator=(const Application &) = delete;

    const Services &services() const { return m_services; }

    // Takes the network service's first reading and waits for it, at most
    // kStartupWaitLimit (see startup.h); true when it came in time.
    bool awaitNetwork(bool verbose = false);

    // Attaches the services to the engine and loads the root window into it;
    // false when the root failed to load.
    bool load(QQmlApplicationEngine &engine);

    const Options &options() const { return m_options; }

private:
    Options m_options;
    AppTheme m_theme{nullptr};
    SnackBar m_snackBar{m_theme};
    platform::Clipboard m_clipboard{nullptr};
    network::NetworkService m_network;
    performance::SamplingClock m_samplingClock{nullptr};
    Services m_services;
};

} // namespace ostrel
