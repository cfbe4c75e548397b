#pragma once

#include <QAbstractListModel>
#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>

#include "core/services.h"
#include "platform/random_source.h"
#include "scanning/folder_listing.h"
#include "scanning/scan_records.h"
#include "scanning/scan_settings.h"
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

signals:
    void countChanged();

private:
    QList<ScanResult> m_results;
};

// The device scans screen's state: the scan history, the six scan settings
// and the scan engine. The view creates it, so closing the screen destroys it
// together with its timers: a running scan is then abandoned without a trace.
class ScanPageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isScanning READ isScanning NOTIFY isScanningChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    // The folder scan is gathering its list of files (progress stays 0.0).
    Q_PROPERTY(bool listing READ isListing NOTIFY listingChanged)
    Q_PROPERTY(ostrel::scanning::ScanHistoryModel *scanHistory READ scanHistory CONSTANT)
    Q_PROPERTY(bool hasLastResult READ hasLastResult NOTIFY lastResultChanged)
    Q_PROPERTY(ostrel::scanning::ScanResult lastResult READ lastResult NOTIFY lastResultChanged)
    // Read-only for views: saved settings come back through applySettings.
    Q_PROPERTY(ostrel::scanning::ScanSettings scanSettings READ scanSettings NOTIFY settingsChanged)
    // Where scans draw their simulated outcomes; the platform's generator unless replaced.
    Q_PROPERTY(ostrel::platform::RandomSource *randomSource READ randomSource WRITE setRandomSource
                   NOTIFY randomSourceChanged)

public:
    static constexpr int kQuickScanSteps = 30;
    static constexpr int kQuickScanFilesPerStep = 20;
    static constexpr int kQuickScanThreatOdds = 12;  // a threat when the draw below this is 0
    static constexpr int kQuickScanMaxThreats = 5;
    static constexpr int kFolderThreatOdds = 3;
    static constexpr int kRandomSizeRange = 500000;
    static constexpr qint64 kRandomSizeBase = 1000;
    static constexpr std::chrono::milliseconds kQuickStep{40};
    static constexpr std::chrono::milliseconds kQuickStepDeep{80};
    static constexpr std::chrono::milliseconds kFileStep{15};
    static constexpr std::chrono::milliseconds kFileStepDeep{40};
    static constexpr std::chrono::milliseconds kClearedMessageDuration{4000};

    static const QString kQuickScanType;
    static const QString kFolderScanType;

    explicit ScanPageState(QObject *parent = nullptr);

    // The services it uses: those of the QML engine that made it, unless handed in.
    void useServices(const Services &services) { m_services.use(services); }
    ~ScanPageState() override;

    bool isScanning() const { return m_run.has_value(); }
    double progress() const { return m_progress; }
    bool isListing() const { return m_listing; }
    ScanHistoryModel *scanHistory() { return &m_history; }
    bool hasLastResult() const { return m_history.rowCount() > 0; }
    ScanResult lastResult() const;
    platform::RandomSource *randomSource() const { return m_random; }
    void setRandomSource(platform::RandomSource *source);
    const ScanSettings &scanSettings() const { return m_settings; }
    // Replaces the scan settings (settingsChanged when they differ).
    void setScanSettings(const ScanSettings &settings);

    // Runs one scan: the quick scan without a target, a folder scan with one.
    // Does nothing while a scan runs.
    void startScan(const QString &type, const std::optional<QString> &targetPath = std::nullopt);
    Q_INVOKABLE void startQuickScan();
    // Asks the view for a folder (folderPickerRequested); its answer comes
    // back through folderChosen, folderPickerFailed or nothing on cancel.
    Q_INVOKABLE void startFolderScan();
    Q_INVOKABLE void startUsbScan();
    Q_INVOKABLE void folderChosen(const QUrl &folder);
    Q_INVOKABLE void folderPickerFailed(const QString &error);

    // Reads the history file into the list, off the UI thread; the list
    // changes when the read finishes.
    Q_INVOKABLE void loadHistory();
    // Deletes the history file, empties the list and says so (the view asks first).
    Q_INVOKABLE void clearHistory();
    // Takes the scan settings the settings screen saved and reloads the
    // history, which that screen may have deleted.
    Q_INVOKABLE void applySettings(const ostrel::scanning::ScanSettings &settings);

    Q_INVOKABLE QString formatDateTime(const ostrel::scanning::ScanDateTime &dateTime) const;
    Q_INVOKABLE ostrel::scanning::ScanResult resultAt(int index) const;
    // Whether tapping this history entry opens its threats.
    Q_INVOKABLE bool hasThreatDetails(const ostrel::scanning::ScanResult &result) const;

signals:
    void isScanningChanged();
    void progressChanged();
    void listingChanged();
    void lastResultChanged();
    void settingsChanged();
    void randomSourceChanged();
    void folderPickerRequested();
    // The outcome of a finished scan, after it was recorded: threats to review,
    void threatDetailsRequested(const ostrel::scanning::ScanResult &result);
    // or a clean scan.
    void noThreatsFound(qint64 scannedFiles);
    // A history read finished (whether or not it changed the list).
    void historyLoaded();

private:
    ServiceAccess m_services{this};
    struct Run
    {
        QString type;
        std::optional<QString> targetPath;
        qint64 count = 0;
        QList<ThreatInfo> threats;
        QElapsedTimer clock;
        int step = 0;
        QStringList files;
        QString error;
    };

    void setProgress(double progress);
    void setListing(bool listing);
    void scheduleStep();
    void runStep();
    void quickScanStep();
    void fileStep();
    void listingFinished();
    void finishScan();
    void recordResult(const ScanResult &result);
    void saveHistory();
    void historyRead();
    void showError(const QString &prefix, const QString &error);
    ThreatInfo drawThreat(const QString &path, std::optional<qint64> size);

    ScanHistoryModel m_history;
    double m_progress = 0.0;
    bool m_listing = false;
    std::optional<Run> m_run;
    QTimer m_stepTimer;
    // One listing at a time: a new one replaces the watcher's future, so a
    // stale listing is never delivered.
    QFutureWatcher<FolderListing> m_listingWatcher;
    std::shared_ptr<std::atomic_bool> m_listingCancelled;
    QFutureWatcher<LoadedHistory> m_loadWatcher;
    bool m_loadPending = false;
    // The history file did not load completely: a copy of it is kept before
    // the first save replaces it.
    bool m_copyHistoryBeforeSave = false;
    // Results finished while a history read was under way; saved once it lands.
    QList<ScanResult> m_unsavedResults;
    platform::SystemRandom m_systemRandom;
    QPointer<platform::RandomSource> m_random;
    ScanSettings m_settings;
};

} // namespace ostrel::scanning
