#include "scanning/scan_engine.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <array>
#include <deque>
#include <vector>

#include "platform/background_work.h"
#include "platform/signature_engine.h"
#include "scanning/detection_service.h"

namespace ostrel::scanning {

namespace {

// The fixed locations the simulated quick scan walks; its n-th threat gets the n-th one.
const std::array<QString, ScanEngine::kQuickScanMaxThreats> kSamplePaths{
    QStringLiteral("C:\\Windows\\System32\\malware.exe"),
    QStringLiteral("C:\\Users\\Public\\Downloads\\trojan.exe"),
    QStringLiteral("C:\\Program Files\\FakeApp\\suspicious.dll"),
    QStringLiteral("C:\\Temp\\adware.exe"),
    QStringLiteral("C:\\Users\\User\\AppData\\Roaming\\spyware.bat"),
};

const std::array<QLatin1String, 5> kFlaggedExtensions{
    QLatin1String(".exe"), QLatin1String(".bat"), QLatin1String(".cmd"), QLatin1String(".dll"), QLatin1String(".scr"),
};

bool hasFlaggedExtension(const QString &path)
{
    const QString lower = path.toLower();
    for (const QLatin1String &extension : kFlaggedExtensions) {
        if (lower.endsWith(extension))
            return true;
    }
    return false;
}

ThreatInfo threatFrom(const ThreatKind &kind, const QString &path, qint64 size)
{
    ThreatInfo threat;
    threat.filePath = path;
    threat.fileName = lastPathSegment(path);
    threat.threatType = QString::fromUtf8(kind.threatType);
    threat.severity = QString::fromUtf8(kind.severity);
    threat.description = QString::fromUtf8(kind.description);
    threat.fileSize = size;
    threat.detectedAt = ScanDateTime::nowLocal();
    return threat;
}

// Where a scan's listing goes: the chosen paths, the chosen folder or the
// quick scan's places, by `rules`' depth and handling of unreadable folders.
QString listRequest(const ScanEngine::Request &request, const QList<ScanLocation> &locations, bool passUnreadable,
                    const ListingSink &sink, const std::atomic_bool *cancelled)
{
    const ListingRules rules{.depth = request.deepScan ? -1 : 0, .passUnreadable = passUnreadable};
    if (!request.paths.isEmpty())
        return streamScanTargets(request.paths, rules, sink, cancelled);
    if (request.targetPath)
        return streamFolderFiles(*request.targetPath, rules, sink, cancelled);
    streamQuickScanFiles(locations, sink, cancelled);
    return {};
}

} // namespace

// The shared state of one signature scan. One listing worker walks the tree
// and queues its files; the scan workers take them from the queue until the
// listing has ended and the queue is empty, or the scan is abandoned. The UI
// thread reads the counters once a frame and collects the findings when the
// last worker ends.
struct SignatureRun
{
    struct Queued
    {
        qint64 index = 0; // listing position
        QString path;
        QByteArray nativePath; // what opens it
    };

    std::shared_ptr<const platform::FileDetector> detector;
    std::atomic<qint64> listed{0};
    std::atomic<qint64> done{0};
    std::atomic<int> working{0}; // the listing and the scan workers still running
    std::atomic_bool listing{true};
    std::atomic_bool abandoned{false};
    // The detector broke (the daemon went away): the scan ends with brokenError.
    std::atomic_bool broken{false};

    QMutex mutex; // guards what follows
    QWaitCondition itemQueued;
    QWaitCondition roomLeft;
    std::deque<Queued> queue;
    bool listingEnded = false;
    std::vector<std::pair<qint64, ThreatInfo>> threats; // by listing position
    qint64 skipped = 0;
    qint64 skippedFolders = 0;
    qint64 partlyScanned = 0;
    // Where the first problem was met: 2 x the listing position, plus one for
    // a file (a folder passed over before file n was listed comes before it).
    qint64 firstSkipAt = -1;
    QString firstSkipError;
    QString brokenError;

    void abandon()
    {
        abandoned.store(true);
        const QMutexLocker lock(&mutex);
        itemQueued.wakeAll();
        roomLeft.wakeAll();
    }

    void noteProblem(qint64 at, const QString &error) // with the mutex held
    {
        if (firstSkipAt < 0 || at < firstSkipAt) {
            firstSkipAt = at;
            firstSkipError = error;
        }
    }

    void list(const ScanEngine::Request &request, const QList<ScanLocation> &locations)
    {
        const ListingSink sink{
            .file = [this](QString path, QByteArray nativePath) {
                QMutexLocker lock(&mutex);
                while (qsizetype(queue.size()) >= ScanEngine::kQueueCapacity && !abandoned.load())
                    roomLeft.wait(&mutex);
                if (abandoned.load())
                    return false;
                queue.push_back({listed.load(), std::move(path), std::move(nativePath)});
                listed.fetch_add(1);
                itemQueued.wakeOne();
                return true;
            },
            .unreadableFolder = [this](const QString &error) {
                const QMutexLocker lock(&mutex);
                ++skippedFolders;
                noteProblem(2 * listed.load(), error);
            },
        };
        listRequest(request, locations, true, sink, &abandoned);
        {
            const QMutexLocker lock(&mutex);
            listingEnded = true;
            itemQueued.wakeAll();
        }
        listing.store(false);
        working.fetch_sub(1);
    }

    void work()
    {
        const std::unique_ptr<platform::FileScanner> scanner = detector->scanner();
        while (true) {
            Queued item;
            {
                QMutexLocker lock(&mutex);
                while (queue.empty() && !listingEnded && !abandoned.load())
                    itemQueued.wait(&mutex);
                if (abandoned.load() || queue.empty())
                    break;
                item = std::move(queue.front());
                queue.pop_front();
                roomLeft.wakeOne();
            }
            const platform::SignatureScan scan = scanner->scanFile(item.nativePath, item.path, &abandoned);
            using Outcome = platform::SignatureScan::Outcome;
            if (scan.outcome == Outcome::Broken) {
                // Nothing more can be scanned: every worker and the listing stop.
                {
                    const QMutexLocker lock(&mutex);
                    if (brokenError.isEmpty())
                        brokenError = scan.error;
                }
                broken.store(true);
                abandon();
                break;
            }
            if (scan.outcome == Outcome::Stopped)
                break;
            if (scan.outcome == Outcome::Found) {
                ThreatInfo threat = threatFrom(threatKindForSignature(scan.signature), item.path, scan.size);
                threat.signature = scan.signature;
                threat.scannedFile = ScannedFile{item.nativePath, scan.identity};
                const QMutexLocker lock(&mutex);
                threats.emplace_back(item.index, std::move(threat));
            } else if (scan.outcome == Outcome::Failed) {
                const QMutexLocker lock(&mutex);
                ++skipped;
                noteProblem(2 * item.index + 1, scan.error);
            } else if (scan.outcome == Outcome::Partly) {
                const QMutexLocker lock(&mutex);
                ++partlyScanned;
            }
            done.fetch_add(1, std::memory_order_relaxed);
        }
        working.fetch_sub(1);
    }
};

namespace {

// Every signature scan of the process still running, so that quitting can
// stop them all and wait for them.
struct LiveRuns
{
    QMutex mutex;
    std::vector<std::weak_ptr<SignatureRun>> runs;

    void add(const std::shared_ptr<SignatureRun> &run)
    {
        const QMutexLocker lock(&mutex);
        std::erase_if(runs, [](const std::weak_ptr<SignatureRun> &live) { return live.expired(); });
        runs.push_back(run);
    }
};

LiveRuns &liveRuns()
{
    static LiveRuns *const runs = new LiveRuns; // never destroyed: workers may still look at it
    return *runs;
}

} // namespace

struct ScanEngine::Run
{
    Request request;
    quint64 id = 0;
    bool signatures = false;
    qint64 count = 0;
    QList<ThreatInfo> threats;
    std::chrono::milliseconds startedAt{0};
    int step = 0;
    QStringList files;
    QString error;
    qint64 skipped = 0;
    qint64 skippedFolders = 0;
    qint64 partlyScanned = 0;
    QString firstSkipError;
    bool detectorBroken = false;
    // Sizes of simulated threats still being read off the UI thread; the
    // scan ends once the last one is in.
    int pendingSizes = 0;
    bool stepsDone = false;
};

namespace {
quint64 nextRunId = 0; // UI thread only
} // namespace

ScanEngine::ScanEngine(QObject *parent) : QObject(parent), m_workers(std::max(1, QThread::idealThreadCount()))
{
    qRegisterMetaType<ScanOutcome>();
    m_stepTimer.setSingleShot(true);
    // Precise: the coarse default may stretch each 15 ms pause by up to 5 %.
    m_stepTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_stepTimer, &ClockTimer::timeout, this, &ScanEngine::runStep);
    m_progressTimer.setInterval(kProgressInterval);
    connect(&m_progressTimer, &QTimer::timeout, this, &ScanEngine::signatureTick);
    connect(&m_listingWatcher, &QFutureWatcherBase::finished, this, &ScanEngine::listingFinished);
}

ScanEngine::~ScanEngine()
{
    // A listing still running on a worker stops at its next folder, scan
    // workers break off the file in hand; their results have nowhere to go.
    if (m_listingCancelled)
        m_listingCancelled->store(true);
    if (m_signatureRun)
        m_signatureRun->abandon();
}

bool ScanEngine::stopAllScans(std::chrono::milliseconds limit)
{
    LiveRuns &live = liveRuns();
    std::vector<std::weak_ptr<SignatureRun>> runs;
    {
        const QMutexLocker lock(&live.mutex);
        runs = live.runs;
    }
    for (const std::weak_ptr<SignatureRun> &weak : runs) {
        if (const std::shared_ptr<SignatureRun> run = weak.lock())
            run->abandon();
    }
    // A run is gone once its last worker has ended and let go of it (and of
    // its share of the engine).
    QElapsedTimer waited;
    waited.start();
    constexpr unsigned long kPollMs = 5;
    while (std::any_of(runs.begin(), runs.end(), [](const auto &weak) { return !weak.expired(); })) {
        if (waited.elapsed() >= limit.count())
            return false;
        QThread::msleep(kPollMs);
    }
    return true;
}

void ScanEngine::setProgress(double progress)
{
    if (m_progress == progress)
        return;
    m_progress = progress;
    emit progressChanged();
}

void ScanEngine::setListing(bool listing)
{
    if (m_listing == listing)
        return;
    m_listing = listing;
    emit listingChanged();
}

void ScanEngine::setListedCount(qint64 count)
{
    if (m_listedCount == count)
        return;
    m_listedCount = count;
    emit listedCountChanged();
}

void ScanEngine::start(const Request &request, DetectionService *detection)
{
    if (m_run)
        return;
    m_run = std::make_unique<Run>();
    m_run->request = request;
    m_run->id = ++nextRunId;
    m_run->startedAt = m_stepTimer.clock()->now();
    m_random->restart();
    m_detection = detection;
    emit runningChanged();
    setProgress(0.0);
    setListedCount(0);

    if (detection && !detection->isReady()) {
        // The first scan of the run loads the database; this one goes on once
        // a detector is chosen.
        m_readyConnection = connect(detection, &DetectionService::ready, this, [this] {
            disconnect(m_readyConnection);
            begin();
        });
        detection->prepare();
        return;
    }
    begin();
}

void ScanEngine::begin()
{
    if (!m_run)
        return;
    m_run->signatures = m_detection && m_detection->detector();
    const Request &request = m_run->request;
    if (m_run->signatures)
        startSignatureScan();
    else if (!request.targetPath && request.paths.isEmpty())
        scheduleStep();
    else
        startListing();
}

void ScanEngine::startListing()
{
    setListing(true);
    if (m_listingCancelled)
        m_listingCancelled->store(true);
    m_listingCancelled = std::make_shared<std::atomic_bool>(false);
    m_listingCount = std::make_shared<std::atomic<qint64>>(0);
    // The worker holds its own references to the flag and the count, so they
    // stay valid if the engine goes away mid-listing.
    auto list = [request = m_run->request, cancelled = m_listingCancelled, count = m_listingCount]() {
        FolderListing listing;
        const ListingSink sink{.file = [&listing, &count](QString path, QByteArray) {
            listing.files.append(std::move(path));
            count->fetch_add(1, std::memory_order_relaxed);
            return true;
        }};
        // The simulation keeps its rule: a folder that cannot be read ends the listing.
        listing.error = listRequest(request, {}, false, sink, cancelled.get());
        return listing;
    };
    m_listingWatcher.setFuture(QtConcurrent::run(platform::backgroundPool(), std::move(list)));
    m_progressTimer.start();
}

void ScanEngine::listingFinished()
{
    if (!m_run || !m_listing)
        return;
    m_progressTimer.stop();
    FolderListing listing = m_listingWatcher.result();
    m_run->files = std::move(listing.files);
    m_run->error = std::move(listing.error);
    setListedCount(m_run->files.size());
    setListing(false);
    if (!m_run->error.isEmpty() || m_run->files.isEmpty())
        finish();
    else
        scheduleStep();
}

void ScanEngine::scheduleStep()
{
    const bool quick = !m_run->request.targetPath && m_run->request.paths.isEmpty();
    const bool deep = m_run->request.deepScan;
    m_stepTimer.start(quick ? (deep ? kQuickStepDeep : kQuickStep) : (deep ? kFileStepDeep : kFileStep));
}

void ScanEngine::runStep()
{
    if (!m_run)
        return;
    if (m_run->files.isEmpty())
        quickScanStep();
    else
        fileStep();
}

ThreatInfo ScanEngine::drawThreat(const QString &path, std::optional<qint64> size)
{
    const ThreatKind &kind = threatTable()[std::size_t(m_random->bounded(int(kThreatKindCount)))];
    return threatFrom(kind, path, size ? *size : kRandomSizeBase + m_random->bounded(kRandomSizeRange));
}

void ScanEngine::quickScanStep()
{
    Run &run = *m_run;
    run.count += kQuickScanFilesPerStep;
    // The draw happens at every step, also once the threat limit is reached.
    if (m_random->bounded(kQuickScanThreatOdds) == 0 && run.threats.size() < kQuickScanMaxThreats) {
        const QString &path = kSamplePaths[std::size_t(run.threats.size() % kQuickScanMaxThreats)];
        run.threats.append(drawThreat(path, std::nullopt));
    }
    ++run.step;
    setProgress(double(run.step) / kQuickScanSteps);
    if (run.step < kQuickScanSteps)
        scheduleStep();
    else
        finish();
}

void ScanEngine::fileStep()
{
    Run &run = *m_run;
    const QString path = run.files.at(run.count);
    ++run.count;
    if (hasFlaggedExtension(path) && m_random->bounded(kFolderThreatOdds) == 0) {
        run.threats.append(drawThreat(path, 0)); // its size comes in later
        lookUpSize(run.threats.size() - 1, path);
    }
    // Progress runs over every listed file, so it ends at exactly 1.0.
    setProgress(double(run.count) / double(run.files.size()));
    if (run.count < run.files.size())
        scheduleStep();
    else if (run.pendingSizes > 0)
        run.stepsDone = true; // ends when the last size is in
    else
        finish();
}

// Reads a flagged file's size on a worker (the disk may be slow or hung);
// the steps go on meanwhile.
void ScanEngine::lookUpSize(qsizetype threat, const QString &path)
{
    ++m_run->pendingSizes;
    auto *watcher = new QFutureWatcher<std::optional<qint64>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, threat, id = m_run->id] {
        watcher->deleteLater();
        if (!m_run || m_run->id != id)
            return;
        // A file that cannot be sized (gone since listing) still counts, with a drawn size.
        const std::optional<qint64> size = watcher->result();
        m_run->threats[threat].fileSize = size ? *size : kRandomSizeBase + m_random->bounded(kRandomSizeRange);
        if (--m_run->pendingSizes == 0 && m_run->stepsDone)
            finish();
    });
    watcher->setFuture(QtConcurrent::run(platform::backgroundPool(), [path] { return fileSizeOf(path); }));
}

void ScanEngine::startSignatureScan()
{
    setListing(true);
    auto run = std::make_shared<SignatureRun>();
    run->detector = m_detection->detector();
    run->working.store(m_workers + 1);
    m_signatureRun = run;
    liveRuns().add(run);
    platform::backgroundPool()->start(
        [run, request = m_run->request, locations = m_quickLocations.value_or(quickScanLocations())] {
            run->list(request, locations);
        });
    for (int i = 0; i < m_workers; ++i)
        platform::scanWorkerPool()->start([run] { run->work(); });
    m_progressTimer.start();
}

void ScanEngine::signatureTick()
{
    if (!m_run)
        return;
    if (!m_signatureRun) {
        // The simulation's listing: only its count moves.
        if (m_listing && m_listingCount)
            setListedCount(m_listingCount->load(std::memory_order_relaxed));
        return;
    }
    SignatureRun &run = *m_signatureRun;
    if (run.abandoned.load() && !run.broken.load()) {
        // Stopped from outside (the app quits): what it found is not the
        // whole of it, so nothing is reported.
        m_progressTimer.stop();
        return;
    }
    const bool listing = run.listing.load();
    const qint64 listed = run.listed.load();
    setListedCount(listed);
    if (!listing) {
        setListing(false);
        setProgress(listed > 0 ? double(run.done.load()) / double(listed) : 0.0);
    }
    if (run.working.load() > 0)
        return;
    m_progressTimer.stop();
    {
        const QMutexLocker lock(&run.mutex);
        std::sort(run.threats.begin(), run.threats.end(),
                  [](const auto &a, const auto &b) { return a.first < b.first; });
        for (auto &[index, threat] : run.threats)
            m_run->threats.append(std::move(threat));
        m_run->skipped = run.skipped;
        m_run->skippedFolders = run.skippedFolders;
        m_run->partlyScanned = run.partlyScanned;
        m_run->firstSkipError = run.firstSkipError;
        if (run.broken.load()) {
            m_run->error = tr("the scanner daemon stopped working (%1)").arg(run.brokenError);
            m_run->detectorBroken = true;
        }
    }
    m_run->count = run.done.load() - m_run->skipped;
    m_signatureRun.reset();
    // The next scan chooses its detector again.
    if (run.broken.load() && m_detection)
        m_detection->detectorBroken(run.detector);
    finish();
}

ScanResult recordOf(const ScanOutcome &outcome)
{
    ScanResult result = outcome.result;
    result.skippedFiles = outcome.skipped;
    result.skippedFolders = outcome.skippedFolders;
    result.partlyScanned = outcome.partlyScanned;
    result.simulated = outcome.simulated;
    return result;
}

void ScanEngine::finish()
{
    const std::unique_ptr<Run> run = std::move(m_run);
    m_progressTimer.stop();
    setListing(false);
    ScanOutcome outcome;
    ScanResult &result = outcome.result;
    result.type = run->request.type;
    result.dateTime = ScanDateTime::nowLocal();
    result.scannedFiles = run->count;
    result.threatsFound = run->threats.size();
    result.targetPath = run->request.targetPath;
    result.durationMs = (m_stepTimer.clock()->now() - run->startedAt).count();
    result.detectedThreats = run->threats;
    outcome.error = run->error;
    outcome.skipped = run->skipped;
    outcome.firstSkipError = run->firstSkipError;
    outcome.skippedFolders = run->skippedFolders;
    outcome.partlyScanned = run->partlyScanned;
    outcome.simulated = !run->signatures;
    outcome.detectorBroken = run->detectorBroken;

    emit runningChanged();
    setProgress(1.0);
    emit finished(outcome);
}

} // namespace ostrel::scanning
