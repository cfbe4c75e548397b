#include "app/scan_requests.h"

#include <QDebug>
#include <QJSEngine>

#include "core/services.h"

namespace ostrel {

ScanRequests *ScanRequests::create(QQmlEngine *engine, QJSEngine *)
{
    return Services::singleton(engine, &Services::scanRequests);
}

void ScanRequests::request(const QStringList &paths)
{
    const bool wasPending = hasPending();
    qsizetype dropped = 0;
    for (const QString &path : paths) {
        if (m_pending.size() == kMaxPendingPaths) {
            dropped += !m_seen.contains(path);
            continue;
        }
        if (!m_seen.contains(path)) {
            m_seen.insert(path);
            m_pending.append(path);
        }
    }
    if (dropped > 0)
        qWarning().noquote() << "Scan request:" << dropped << "paths dropped, more than" << kMaxPendingPaths << "wait";
    if (paths.isEmpty())
        return;
    if (!wasPending && hasPending())
        emit pendingChanged();
    emit requested();
}

QStringList ScanRequests::takePending()
{
    if (!hasPending())
        return {};
    const QStringList taken = std::exchange(m_pending, {});
    m_seen.clear();
    emit pendingChanged();
    return taken;
}

} // namespace ostrel
