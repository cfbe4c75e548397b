#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <chrono>

namespace ostrel::network {

// The app's built-in network settings: the only hosts it ever talks to.

// Latency probe: the time to resolve this host name.
inline constexpr char kProbeHost[] = "www.google.com";

// Speed-test downloads, fetched in this order over HTTPS: a small PNG logo on
// the same web host, then a small plain-text diagnostics page of a large
// content-delivery network.
inline constexpr char kLogoDownloadUrl[] = "https://www.google.com/images/branding/googlelogo/2x/googlelogo_color_272x92dp.png";
inline constexpr char kTraceDownloadUrl[] = "https://www.cloudflare.com/cdn-cgi/trace";

// The most each download may take, whole response included.
inline constexpr std::chrono::seconds kDownloadTimeLimit{10};

// The most the latency probe's host lookup may take; past it the lookup fails.
inline constexpr std::chrono::seconds kLookupTimeLimit{5};

// Where users report security problems (help section).
inline constexpr char kSecurityContactAddress[] = "security@kovard.com";

// The endpoints one service instance measures against. The app uses
// builtIn(); tests point an instance at 127.0.0.1 and may shorten the limit.
struct NetworkEndpoints
{
    QString probeHost;
    QList<QUrl> downloadUrls;
    std::chrono::milliseconds downloadTimeLimit{kDownloadTimeLimit};

    static NetworkEndpoints builtIn()
    {
        return {QString::fromLatin1(kProbeHost),
                {QUrl(QString::fromLatin1(kLogoDownloadUrl)), QUrl(QString::fromLatin1(kTraceDownloadUrl))},
                kDownloadTimeLimit};
    }
};

} // namespace ostrel::network
