#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <optional>

#include "core/services.h"
#include "platform/random_source.h"
#include "scanning/scan_engine.h"
#include "scanning/scan_history.h"
#include "scanning/scan_records.h"
#include "scanning/scan_settings.h"

namespace ostrel::scanning {

// The device scans screen's state: the scan history, the six scan settings
// and the scan engine, which scans with the detector of the services'
// DetectionService. Its settings start as saved (SettingsStore). The view creates it, so closing the screen destroys it
// together with its engine: a running scan is then abandoned without a trace.
class ScanPageState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool isScanning READ isScanning NOTIFY isScanningChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    // The folder scan is gathering its list of files (progress stays 0.0).
    Q_PROPERTY(bool listing READ isListing NOTIFY listingChanged)
    // How many files the running scan's listing has found so far.
    Q_PROPERTY(qint64 listedCount READ listedCount NOTIFY listedCountChanged)
    Q_PROPERTY(ostrel::scanning::ScanHistoryModel *scanHistory READ scanHistory CONSTANT)
    Q_PROPERTY(bool hasLastResult READ hasLastResult NOTIFY lastResultChanged)
    Q_PROPERTY(ostrel::scanning::ScanResult lastResult READ lastResult NOTIFY lastResultChanged)
    // Read-only for views: saved settings come back through applySettings.
    Q_PROPERTY(ostrel::scanning::ScanSettings scanSettings READ scanSettings NOTIFY settingsChanged)
    // Where scans draw their simulated outcomes; the platform's generator unless replaced.
    Q_PROPERTY(ostrel::platform::RandomSource *randomSource READ randomSource WRITE setRandomSource
                   NOTIFY randomSourceChanged)

public:
    static constexpr std::chrono::milliseconds kFileStep = ScanEngine::kFileStep;
    static constexpr std::chrono::milliseconds kClearedMessageDuration{4000};

    static const QString kQuickScanType;
    static const QString kFolderScanType;

    explicit ScanPageState(QObject *parent = nullptr);

    // The services it uses: those of the QML engine that made it, unless
    // handed in. Either way it starts from the saved scan settings.
    void useServices(const Services &services);
    ~ScanPageState() override;

    void classBegin() override {}
    void componentComplete() override;

    bool isScanning() const { return m_engine.isRunning(); }
    double progress() const { return m_engine.progress(); }
    bool isListing() const { return m_engine.isListing(); }
    qint64 listedCount() const { return m_engine.listedCount(); }
    ScanHistoryModel *scanHistory() { return m_history.model(); }
    bool hasLastResult() const { return !m_history.results().isEmpty(); }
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
    // One folder scan over absolute paths of files and folders: a file is
    // scanned as it is, a folder listed as the folder scan lists it. Does
    // nothing while a scan runs.
    Q_INVOKABLE void scanPaths(const QStringList &paths);
    // The places the quick scan lists when it scans with signatures (tests).
    void setQuickScanLocations(QList<ScanLocation> locations) { m_engine.setQuickScanLocations(std::move(locations)); }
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
    // Keeps the statuses the threat details screen gave the threats of one
    // scan (the result as that screen holds it) in the history.
    Q_INVOKABLE void keepThreatStatuses(const ostrel::scanning::ScanResult &result);

    Q_INVOKABLE QString formatDateTime(const ostrel::scanning::ScanDateTime &dateTime) const;

    // The one message a scan ends with when it could not examine everything:
    // folders and files it could not read (with the first error met) and
    // files it examined only in part. Empty when there is nothing to say.
    static QString problemsMessage(qint64 skippedFolders, qint64 skippedFiles, qint64 partlyScanned,
                                   const QString &firstError);
    Q_INVOKABLE ostrel::scanning::ScanResult resultAt(int index) const;
    // Whether tapping this history entry opens its threats.
    Q_INVOKABLE bool hasThreatDetails(const ostrel::scanning::ScanResult &result) const;

signals:
    void isScanningChanged();
    void progressChanged();
    void listingChanged();
    void listedCountChanged();
    void lastResultChanged();
    void settingsChanged();
    void randomSourceChanged();
    void folderPickerRequested();
    // The outcome of a finished scan, after it was recorded: threats to review,
    void threatDetailsRequested(const ostrel::scanning::ScanResult &result);
    // or a clean scan,
    void noThreatsFound(qint64 scannedFiles);
    // or a scan that examined no file (an empty target, or none readable).
    void noFilesScanned(qint64 skippedFiles);
    // A history read finished (whether or not it changed the list).
    void historyLoaded();

private:
    void startRequest(const ScanEngine::Request &request);
    void scanFinished(const ScanOutcome &outcome);
    void showError(const QString &prefix, const QString &error);

    ServiceAccess m_services{this};
    ScanHistoryStore m_history;
    ScanEngine m_engine;
    platform::SystemRandom m_systemRandom;
    QPointer<platform::RandomSource> m_random;
    ScanSettings m_settings;
};

} // namespace ostrel::scanning
