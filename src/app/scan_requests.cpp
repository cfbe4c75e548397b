/*
 * Merges incoming paths into one waiting list, with a set beside it for quick duplicate checks;
 * both change together.
 */
#include "app/scan_requests.h"

#include <QDebug>
#include <QJSEngine>

#include "core/services.h"

namespace ostrel {

ScanRequests *ScanRequests::create(QQmlEngine *engine, QJSEngine *)
{
    return Services::singleton(engine, &Services::scanRequests);
}

bool ScanRequests::request(const QStringList &paths)
{
    if (paths.isEmpty())
        return true;
    QStringList added;
    QSet<QString> addedSet;
    for (const QString &path : paths) {
        if (!m_seen.contains(path) && !addedSet.contains(path)) {
            addedSet.insert(path);
            added.append(path);
        }
    }
    // Nothing has been stored yet, so a refusal changes nothing. Only new paths count: with 9999
    // waiting, two new ones are refused, but one new and one already waiting fit.
    if (m_pending.size() + added.size() > kMaxPendingPaths) {
        qWarning().noquote() << "Scan request: refused" << added.size() << "paths;" << m_pending.size()
                             << "wait already and at most" << kMaxPendingPaths << "may";
        return false;
    }
    const bool wasPending = hasPending();
    m_pending += added;
    m_seen.unite(addedSet);
    if (!wasPending && hasPending())
        emit pendingChanged();
    emit requested();
    return true;
}

QStringList ScanRequests::takePending()
{
    if (!hasPending())
        return {};
    // Emptied before the signal, so a slot that asks again finds nothing waiting.
    const QStringList taken = std::exchange(m_pending, {});
    m_seen.clear();
    emit pendingChanged();
    return taken;
}

} // namespace ostrel
