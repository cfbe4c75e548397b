#include "platform/host_resolver.h"

#include <QFuture>
#include <QHostInfo>
#include <QPointer>
#include <QTimer>
#include <QtConcurrent>

#include "platform/background_work.h"
#include "platform/loopback_guard.h"

namespace ostrel::platform {

SystemHostResolver::SystemHostResolver(std::chrono::milliseconds timeLimit, BlockingLookup blockingLookup, QObject *parent)
    : HostResolver(parent), m_timeLimit(timeLimit),
      m_blockingLookup(blockingLookup ? std::move(blockingLookup) : BlockingLookup(&QHostInfo::fromName))
{
}

void SystemHostResolver::lookup(const QString &host, Done done)
{
    if (const auto refusal = refusalFor(host)) {
        QTimer::singleShot(0, this, [done = std::move(done), error = *refusal] { done({{}, error}); });
        return;
    }
    // Whichever comes first, the answer or the time limit, calls `done`.
    auto pending = std::make_shared<Done>(std::move(done));
    QTimer::singleShot(m_timeLimit, this, [pending, host] {
        if (const Done callback = std::exchange(*pending, {}))
            callback({{}, QStringLiteral("Host lookup for %1 timed out").arg(host)});
    });
    // A lookup that outlives the resolver finishes in the background; its
    // answer is dropped (the continuation's context is gone).
    QtConcurrent::run(backgroundPool(), [resolve = m_blockingLookup, host] { return resolve(host); })
        .then(this, [self = QPointer(this), pending](const QHostInfo &info) {
            const Done callback = std::exchange(*pending, {});
            if (!self || !callback)
                return;
            if (info.error() != QHostInfo::NoError)
                callback({{}, info.errorString()});
            else
                callback({info.addresses(), {}});
        });
}

} // namespace ostrel::platform
