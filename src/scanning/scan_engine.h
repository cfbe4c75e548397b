#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>

#include "core/app_clock.h"
#include "platform/random_source.h"
#include "scanning/folder_listing.h"
#include "scanning/scan_records.h"

namespace ostrel::scanning {

class DetectionService;
struct SignatureRun;

// How a scan ended, for the screen to record and tell.
struct ScanOutcome
{
    ScanResult result;
    // Listing stopped on this error, or the detector broke (the scanner
    // daemon went away); the result holds what was counted before it.
    QString error;
    // Files the signature engine could not read, and the first one's error
    // (or the first unreadable folder's, whichever was met first).
    qint64 skipped = 0;
    QString firstSkipError;
    // Folders a signature scan could not enter; it went on without them.
    qint64 skippedFolders = 0;
    // Files the signature engine examined only in part (beyond its size limits).
    qint64 partlyScanned = 0;
    // The detection was the simulation, not the signature engine.
    bool simulated = false;
    // The detector broke during the scan (`error` says how): what it
    // covered is not the whole of what was asked.
    bool detectorBroken = false;
};

// The history record of a finished scan: its result, with what it could not
// cover and how it detected.
ScanResult recordOf(const ScanOutcome &outcome);

// Runs one scan at a time and turns it into a ScanResult. Each listed file
// goes to the detector the DetectionService chose:
// - the simulation: a flagged extension is hit at random, one file every
//   15 ms (40 ms with deep scan); the quick scan walks 30 timed steps over
//   the built-in sample paths;
// - the signature engine: every file is scanned for real by one worker per
//   core, without pacing, while a listing worker walks the tree and hands
//   them its files through a bounded queue (a tree of any size holds at most
//   kQueueCapacity paths in memory); the quick scan lists the places where
//   downloads and start-up items live. A file the engine cannot read, or a
//   folder the listing cannot enter, is counted as skipped and the scan goes
//   on; a file beyond the engine's size limits counts as scanned in part.
//   The scanner daemon, when the DetectionService chose it, takes the
//   engine's place under the same rules, each worker with a connection of
//   its own; a daemon that goes away or stops answering ends the scan with
//   an error (never a clean result).
// The simulation lists first and keeps its list, as it always has; a listing
// error ends it.
// Destroying the engine abandons a running scan: the engine breaks off the
// file each worker has in hand, and nothing is reported.
class ScanEngine : public QObject
{
    Q_OBJECT

public:
    static constexpr int kQuickScanSteps = 30;
    static constexpr int kQuickScanFilesPerStep = 20;
    static constexpr int kQuickScanThreatOdds = 12; // a threat when the draw below this is 0
    static constexpr int kQuickScanMaxThreats = 5;
    static constexpr int kFolderThreatOdds = 3;
    static constexpr int kRandomSizeRange = 500000;
    static constexpr qint64 kRandomSizeBase = 1000;
    static constexpr std::chrono::milliseconds kQuickStep{40};
    static constexpr std::chrono::milliseconds kQuickStepDeep{80};
    static constexpr std::chrono::milliseconds kFileStep{15};
    static constexpr std::chrono::milliseconds kFileStepDeep{40};
    // How often a signature scan's progress reaches the screen: once a frame.
    static constexpr std::chrono::milliseconds kProgressInterval{16};
    // Paths listed ahead of the scan workers at most.
    static constexpr qsizetype kQueueCapacity = 4096;

    // What to scan: the quick scan without a target and paths; a folder scan
    // of `targetPath`, or of `paths` (files and folders) when they are given.
    struct Request
    {
        QString type{};
        std::optional<QString> targetPath{};
        QStringList paths{};
        bool deepScan = false;
    };

    explicit ScanEngine(QObject *parent = nullptr);
    ~ScanEngine() override;

    bool isRunning() const { return m_run != nullptr; }
    double progress() const { return m_progress; }
    bool isListing() const { return m_listing; }
    // Files found so far by the listing of the running scan.
    qint64 listedCount() const { return m_listedCount; }

    // Where simulated outcomes draw their numbers (never null while a scan runs).
    void setRandomSource(platform::RandomSource *source) { m_random = source; }
    // What the simulation's steps wait on and a scan's duration is measured
    // by (never null while a scan runs).
    void setClock(AppClock *clock) { m_stepTimer.setClock(clock); }
    // The places the quick scan lists with the signature engine; quickScanLocations() unless replaced.
    void setQuickScanLocations(QList<ScanLocation> locations) { m_quickLocations = std::move(locations); }
    // Workers of a signature scan; one per core unless set (at least 1).
    void setWorkerCount(int workers) { m_workers = std::max(1, workers); }

    // Starts a scan with the detector `detection` chooses (the simulation
    // when it is null); does nothing while one runs.
    void start(const Request &request, DetectionService *detection);

    // Tells every signature scan of the process to stop and waits, at most
    // `limit`, until their workers have let go of the engine (at quit: the
    // process must not end under them). True when they all did.
    static bool stopAllScans(std::chrono::milliseconds limit);

signals:
    void runningChanged();
    void progressChanged();
    void listingChanged();
    void listedCountChanged();
    // The scan ended; the engine is idle again when this arrives.
    void finished(const ostrel::scanning::ScanOutcome &outcome);

private:
    struct Run;

    void begin();
    void setProgress(double progress);
    void setListing(bool listing);
    void setListedCount(qint64 count);
    void startListing();
    void listingFinished();
    void scheduleStep();
    void runStep();
    void quickScanStep();
    void fileStep();
    void lookUpSize(qsizetype threat, const QString &path);
    void startSignatureScan();
    void signatureTick();
    void finish();
    ThreatInfo drawThreat(const QString &path, std::optional<qint64> size);

    std::unique_ptr<Run> m_run;
    double m_progress = 0.0;
    bool m_listing = false;
    qint64 m_listedCount = 0;
    int m_workers;
    QPointer<platform::RandomSource> m_random;
    QPointer<DetectionService> m_detection;
    QMetaObject::Connection m_readyConnection;
    std::optional<QList<ScanLocation>> m_quickLocations;
    ClockTimer m_stepTimer;
    // Polls the workers of a signature scan, on real time: their work is real.
    QTimer m_progressTimer;
    // One listing at a time: a new one replaces the watcher's future, so a
    // stale listing is never delivered.
    QFutureWatcher<FolderListing> m_listingWatcher;
    std::shared_ptr<std::atomic_bool> m_listingCancelled;
    std::shared_ptr<std::atomic<qint64>> m_listingCount;
    std::shared_ptr<SignatureRun> m_signatureRun;
};

} // namespace ostrel::scanning

Q_DECLARE_METATYPE(ostrel::scanning::ScanOutcome)
