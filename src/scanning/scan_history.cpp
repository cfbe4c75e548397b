#include "scanning/scan_history.h"

#include <QtConcurrent/QtConcurrentRun>

#include "platform/background_work.h"

namespace ostrel::scanning {

int ScanHistoryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_results.size());
}

QVariant ScanHistoryModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) || role != ResultRole)
        return {};
    return QVariant::fromValue(m_results.at(index.row()));
}

QHash<int, QByteArray> ScanHistoryModel::roleNames() const
{
    return {{ResultRole, "result"}};
}

void ScanHistoryModel::reset(QList<ScanResult> results)
{
    beginResetModel();
    m_results = std::move(results);
    endResetModel();
    emit countChanged();
}

void ScanHistoryModel::prepend(const ScanResult &result)
{
    beginInsertRows({}, 0, 0);
    m_results.prepend(result);
    endInsertRows();
    emit countChanged();
}

void ScanHistoryModel::replace(int row, const ScanResult &result)
{
    if (row < 0 || row >= m_results.size())
        return;
    m_results[row] = result;
    emit dataChanged(index(row), index(row), {ResultRole});
}

ScanHistoryStore::ScanHistoryStore(QObject *parent) : QObject(parent)
{
    connect(&m_loadWatcher, &QFutureWatcherBase::finished, this, &ScanHistoryStore::read);
}

void ScanHistoryStore::load()
{
    m_loadPending = true;
    m_loadWatcher.setFuture(QtConcurrent::run(platform::backgroundPool(), loadHistoryFile));
}

void ScanHistoryStore::record(const ScanResult &result)
{
    m_model.prepend(result);
    if (m_loadPending) {
        // Saving now would overwrite a history that is still being read.
        m_unsaved.append(result);
        return;
    }
    save();
    appendScanLog(result);
}

void ScanHistoryStore::save()
{
    // A file that did not load completely holds records the list lacks.
    if (m_copyBeforeSave) {
        if (!keepHistoryCopy())
            return; // the file stays as it is; the next save tries again
        m_copyBeforeSave = false;
    }
    saveHistoryFile(m_model.results());
}

void ScanHistoryStore::read()
{
    if (!m_loadPending)
        return; // dropped by clear
    m_loadPending = false;
    const LoadedHistory read = m_loadWatcher.result();
    m_copyBeforeSave = !read.complete;
    const std::optional<QList<ScanResult>> &entries = read.entries;
    if (entries) {
        // Scans finished during the read go in front of what was read.
        QList<ScanResult> history;
        history.reserve(m_unsaved.size() + entries->size());
        for (auto it = m_unsaved.crbegin(); it != m_unsaved.crend(); ++it)
            history.append(*it);
        history.append(*entries);
        m_model.reset(std::move(history));
    }
    bool statusApplied = false;
    for (const PendingStatus &pending : std::as_const(m_pendingStatuses))
        statusApplied = applyStatus(pending) || statusApplied;
    m_pendingStatuses.clear();
    if (!m_unsaved.isEmpty() || statusApplied) {
        save();
        for (const ScanResult &result : std::as_const(m_unsaved))
            appendScanLog(result);
        m_unsaved.clear();
    }
    emit loaded();
}

bool ScanHistoryStore::applyStatus(const PendingStatus &pending)
{
    const QList<ScanResult> &history = m_model.results();
    for (int row = 0; row < history.size(); ++row) {
        const ScanResult &result = history.at(row);
        if (result.dateTime != pending.scanTime)
            continue;
        if (pending.threatIndex < 0 || pending.threatIndex >= result.detectedThreats.size())
            return false;
        ScanResult changed = result;
        changed.detectedThreats[pending.threatIndex].status = pending.status;
        m_model.replace(row, changed);
        return true;
    }
    return false;
}

bool ScanHistoryStore::setThreatStatus(const ScanDateTime &scanTime, int threatIndex, const ThreatStatus &status)
{
    if (m_loadPending) {
        m_pendingStatuses.append({scanTime, threatIndex, status});
        return true;
    }
    if (!applyStatus({scanTime, threatIndex, status}))
        return false;
    save();
    return true;
}

void ScanHistoryStore::clear()
{
    if (m_loadPending) {
        // The read is dropped; scans that finished meanwhile still get their log lines.
        m_loadPending = false;
        for (const ScanResult &result : std::as_const(m_unsaved))
            appendScanLog(result);
        m_unsaved.clear();
    }
    if (deleteHistoryFile())
        m_copyBeforeSave = false;
    m_model.reset({});
}

} // namespace ostrel::scanning
