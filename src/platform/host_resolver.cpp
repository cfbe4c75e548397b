#include "platform/host_resolver.h"

#include <QFuture>
#include <QHostInfo>
#include <QPointer>
#include <QTimer>
#include <QtConcurrent>

#include "platform/background_work.h"
#include "platform/loopback_guard.h"

namespace ostrel::platform {

void SystemHostResolver::lookup(const QString &host, Done done)
{
    if (const auto refusal = refusalFor(host)) {
        QTimer::singleShot(0, this, [done = std::move(done), error = *refusal] { done({{}, error}); });
        return;
    }
    // A lookup that outlives the resolver finishes in the background; its
    // answer is dropped (the continuation's context is gone).
    QtConcurrent::run(backgroundPool(), [host] { return QHostInfo::fromName(host); })
        .then(this, [self = QPointer(this), done = std::move(done)](const QHostInfo &info) {
            if (!self)
                return;
            if (info.error() != QHostInfo::NoError)
                done({{}, info.errorString()});
            else
                done({info.addresses(), {}});
        });
}

} // namespace ostrel::platform
