#include "scanning/scan_history.h"

#include <QtConcurrent/QtConcurrentRun>

#include "platform/app_folders.h"
#include "platform/background_work.h"

#include <utility>

namespace ostrel::scanning {

namespace {

// The stores alive in the process (UI thread only).
QList<ScanHistoryStore *> &liveStores()
{
    static QList<ScanHistoryStore *> stores;
    return stores;
}

} // namespace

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

ScanHistoryStore::ScanHistoryStore(QObject *parent)
    : QObject(parent), m_file(std::make_shared<HistoryFile>())
{
    connect(&m_loadWatcher, &QFutureWatcherBase::finished, this, &ScanHistoryStore::read);
    liveStores().append(this);
    connect(&m_folderWatcher, &QFileSystemWatcher::directoryChanged, this, &ScanHistoryStore::folderChanged);
}

// Saves and log lines already asked for go on without the store.
ScanHistoryStore::~ScanHistoryStore()
{
    liveStores().removeOne(this);
}

void ScanHistoryStore::setThreatStatusEverywhere(const ScanDateTime &scanTime, int threatIndex,
                                                 const ThreatStatus &status)
{
    if (!liveStores().isEmpty()) {
        for (ScanHistoryStore *store : std::as_const(liveStores()))
            store->setThreatStatus(scanTime, threatIndex, status);
        return;
    }
    platform::orderedWorkPool()->start([scanTime, threatIndex, status] {
        changeThreatStatus(scanTime, threatIndex, status);
    });
}

void ScanHistoryStore::waitForFiles()
{
    platform::orderedWorkPool()->waitForDone();
}

void ScanHistoryStore::load()
{
    m_loadPending = true;
    m_loadWatcher.setFuture(QtConcurrent::run(platform::orderedWorkPool(), [file = m_file] { return file->load(); }));
}

void ScanHistoryStore::record(const ScanResult &result)
{
    m_model.prepend(result);
    if (m_loadPending) {
        // Saving now would overwrite a history that is still being read.
        m_unsaved.append(result);
        return;
    }
    save({result});
}

void ScanHistoryStore::save(const QList<ScanResult> &results)
{
    // The list is implicitly shared with the work, not copied: the model's
    // next change copies it and leaves the work's list as it was.
    platform::orderedWorkPool()->start([file = m_file, history = m_model.results(), results] {
        file->save(history, results.size());
        for (const ScanResult &result : results)
            appendScanLog(result);
    });
}

void ScanHistoryStore::logLines(const QList<ScanResult> &results)
{
    platform::orderedWorkPool()->start([results] {
        for (const ScanResult &result : results)
            appendScanLog(result);
    });
}

void ScanHistoryStore::folderChanged()
{
    if (m_loadPending)
        m_readAgain = true;
    else
        load();
}

void ScanHistoryStore::read()
{
    if (!m_loadPending)
        return; // dropped by clear
    m_loadPending = false;
    // The folder exists once a read has run (it makes it); from then on
    // changes from other processes come in.
    const QString folder = platform::dataDirectoryPath();
    if (!folder.isEmpty() && !m_folderWatcher.directories().contains(folder)) {
        if (!m_folderWatcher.directories().isEmpty())
            m_folderWatcher.removePaths(m_folderWatcher.directories());
        m_folderWatcher.addPath(folder);
    }
    const LoadedHistory read = m_loadWatcher.result();
    const std::optional<QList<ScanResult>> &entries = read.entries;
    if (entries && m_unsaved.isEmpty() && *entries == m_model.results()) {
        // Read again after a save of its own: nothing to show anew.
    } else if (entries) {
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
        save(m_unsaved);
        m_unsaved.clear();
    }
    emit loaded();
    if (std::exchange(m_readAgain, false))
        load();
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
    save({});
    return true;
}

void ScanHistoryStore::clear()
{
    if (m_loadPending) {
        // The read is dropped; scans that finished meanwhile still get their log lines.
        m_loadPending = false;
        logLines(m_unsaved);
        m_unsaved.clear();
    }
    platform::orderedWorkPool()->start([file = m_file] { file->clear(); });
    m_model.reset({});
}

} // namespace ostrel::scanning
