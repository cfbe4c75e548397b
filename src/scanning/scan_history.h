#pragma once

#include <QAbstractListModel>
#include <QFileSystemWatcher>
#include <QFutureWatcher>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "scanning/scan_records.h"
#include "scanning/scan_storage.h"

namespace ostrel::scanning {

// The scan history as a list for views: one row per ScanResult, newest first,
// with the role "result" (a scanResult value).
class ScanHistoryModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The history belongs to ScanPageState")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role { ResultRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<ScanResult> &results() const { return m_results; }
    void reset(QList<ScanResult> results);
    void prepend(const ScanResult &result);
    void replace(int row, const ScanResult &result);

signals:
    void countChanged();

private:
    QList<ScanResult> m_results;
};

// The in-memory history and its files: reads "history.json", records each
// finished scan (history first, then the log line) and clears the history.
// The files are read and written off the UI thread, one operation at a time
// in the order asked for (platform::orderedWorkPool), so a save is never
// overtaken by a later one or by a read, and one under way completes even
// when the screen closes. A scan that finishes while a read is under way
// waits for it, then goes in front of what was read. Once read, the data
// folder is watched: when another process (the background guard) changes
// the history, it is read again, the scans of this store not yet saved kept
// in front.
class ScanHistoryStore : public QObject
{
    Q_OBJECT

public:
    explicit ScanHistoryStore(QObject *parent = nullptr);
    ~ScanHistoryStore() override;

    ScanHistoryModel *model() { return &m_model; }
    const ScanHistoryModel *model() const { return &m_model; }
    const QList<ScanResult> &results() const { return m_model.results(); }

    // Reads the history file into the list, off the UI thread; `loaded`
    // follows when the read finishes (whether or not it changed the list).
    void load();
    // Puts a finished scan at the front and saves it and its log line.
    void record(const ScanResult &result);
    // Deletes the history file and empties the list; a read under way is dropped.
    void clear();
    // Gives the threat at `threatIndex` of the scan that finished at
    // `scanTime` its status and saves the history; false when there is no
    // such scan or threat. Set while a read is under way, it is applied to
    // what is read.
    bool setThreatStatus(const ScanDateTime &scanTime, int threatIndex, const ThreatStatus &status);
    // The same for a threat acted on away from any scan screen (the
    // quarantine screen): every store of the process takes the status and
    // saves; without one, the history file itself is changed, in order with
    // the other file operations.
    static void setThreatStatusEverywhere(const ScanDateTime &scanTime, int threatIndex, const ThreatStatus &status);
    // Blocks until every file operation asked for so far is done (tests).
    static void waitForFiles();

signals:
    void loaded();

private:
    void read();
    // The data folder changed: the history is read again once any read under way lands.
    void folderChanged();
    // Saves the list, in which `results` are new, then logs them in order.
    void save(const QList<ScanResult> &results);
    void logLines(const QList<ScanResult> &results);

    ScanHistoryModel m_model;
    // The file's side, used only by the ordered work, which may outlive this store.
    std::shared_ptr<HistoryFile> m_file;
    QFutureWatcher<LoadedHistory> m_loadWatcher;
    bool m_loadPending = false;
    QFileSystemWatcher m_folderWatcher;
    bool m_readAgain = false;
    // Results finished while a history read was under way; saved once it lands.
    QList<ScanResult> m_unsaved;
    struct PendingStatus
    {
        ScanDateTime scanTime;
        int threatIndex;
        ThreatStatus status;
    };
    // Statuses set while a history read was under way; applied once it lands.
    QList<PendingStatus> m_pendingStatuses;
    bool applyStatus(const PendingStatus &pending);
};

} // namespace ostrel::scanning
