/*
 * Keeps one process-wide switch and, while it is on, answers a request for any host that is not
 * loopback with a refusal text; while it is off, every host passes.
 */
#include "platform/loopback_guard.h"

#include <QHostAddress>
#include <QtDebug>
#include <atomic>

namespace ostrel::platform {

namespace {
// Read from the resolver's worker threads too.
std::atomic_bool restrictedToLoopback{false};
} // namespace

void restrictToLoopback(bool restricted)
{
    restrictedToLoopback = restricted;
}

bool isRestrictedToLoopback()
{
    return restrictedToLoopback;
}

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // No name is looked up: text that is no literal address gives a null address and so counts as
    // not loopback.
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

std::optional<QString> refusalFor(const QString &host)
{
    if (!restrictedToLoopback || isLoopbackHost(host))
        return std::nullopt;
    const QString text = QStringLiteral("refused to reach %1: this process may only talk to loopback").arg(host);
    qWarning().noquote() << "Network guard:" << text;
    return text;
}

} // namespace ostrel::platform
