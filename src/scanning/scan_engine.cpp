#include "scanning/scan_engine.h"

#include <QMutex>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <array>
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

} // namespace

// The shared state of one signature scan: its workers take the next file
// until none is left or the scan is abandoned. The UI thread reads the
// counters once a frame and collects the findings when the last worker ends.
struct SignatureRun
{
    std::shared_ptr<const platform::SignatureEngine> engine;
    QStringList files;
    QList<QByteArray> nativeFiles; // what opens them
    std::atomic<qsizetype> next{0};
    std::atomic<qsizetype> done{0};
    std::atomic<int> working{0};
    std::atomic_bool abandoned{false};

    QMutex mutex; // guards what follows
    std::vector<std::pair<qsizetype, ThreatInfo>> threats; // by listing position
    qint64 skipped = 0;
    qsizetype firstSkipIndex = -1;
    QString firstSkipError;

    void work()
    {
        const qsizetype count = files.size();
        while (!abandoned.load(std::memory_order_relaxed)) {
            const qsizetype index = next.fetch_add(1);
            if (index >= count)
                break;
            const QString &path = files.at(index);
            const platform::SignatureScan scan = engine->scanFile(nativeFiles.at(index), path);
            if (scan.outcome == platform::SignatureScan::Outcome::Found) {
                ThreatInfo threat = threatFrom(threatKindForSignature(scan.signature), path, scan.size);
                threat.signature = scan.signature;
                threat.scannedFile = ScannedFile{nativeFiles.at(index), scan.identity};
                const QMutexLocker lock(&mutex);
                threats.emplace_back(index, std::move(threat));
            } else if (scan.outcome == platform::SignatureScan::Outcome::Failed) {
                const QMutexLocker lock(&mutex);
                ++skipped;
                if (firstSkipIndex < 0 || index < firstSkipIndex) {
                    firstSkipIndex = index;
                    firstSkipError = scan.error;
                }
            }
            done.fetch_add(1, std::memory_order_relaxed);
        }
        working.fetch_sub(1);
    }
};

struct ScanEngine::Run
{
    Request request;
    bool signatures = false;
    qint64 count = 0;
    QList<ThreatInfo> threats;
    std::chrono::milliseconds startedAt{0};
    int step = 0;
    QStringList files;
    QList<QByteArray> nativeFiles;
    QString error;
    qint64 skipped = 0;
    QString firstSkipError;
};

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
    // workers after their current file; their results have nowhere to go.
    if (m_listingCancelled)
        m_listingCancelled->store(true);
    if (m_signatureRun)
        m_signatureRun->abandoned.store(true);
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

void ScanEngine::start(const Request &request, DetectionService *detection)
{
    if (m_run)
        return;
    m_run = std::make_unique<Run>();
    m_run->request = request;
    m_run->startedAt = m_stepTimer.clock()->now();
    m_random->restart();
    m_detection = detection;
    emit runningChanged();
    setProgress(0.0);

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
    m_run->signatures = m_detection && m_detection->engine();
    const Request &request = m_run->request;
    if (!m_run->signatures && !request.targetPath && request.paths.isEmpty())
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
    const Request &request = m_run->request;
    // The worker holds its own reference to the flag, so it stays valid if
    // the engine goes away mid-listing.
    auto list = [request, locations = m_quickLocations.value_or(quickScanLocations()),
                 cancelled = m_listingCancelled]() -> FolderListing {
        if (!request.paths.isEmpty())
            return listScanTargets(request.paths, request.deepScan, cancelled.get());
        if (request.targetPath)
            return listFolderFiles(*request.targetPath, request.deepScan, cancelled.get());
        return listQuickScanFiles(locations, cancelled.get());
    };
    m_listingWatcher.setFuture(QtConcurrent::run(platform::backgroundPool(), std::move(list)));
}

void ScanEngine::listingFinished()
{
    if (!m_run || !m_listing)
        return;
    FolderListing listing = m_listingWatcher.result();
    m_run->files = std::move(listing.files);
    m_run->nativeFiles = std::move(listing.nativeFiles);
    m_run->error = std::move(listing.error);
    setListing(false);
    if (!m_run->error.isEmpty() || m_run->files.isEmpty())
        finish();
    else if (m_run->signatures)
        startSignatureWorkers();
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
    const QString &path = run.files.at(run.count);
    ++run.count;
    if (hasFlaggedExtension(path) && m_random->bounded(kFolderThreatOdds) == 0) {
        // A file that cannot be sized (gone since listing) still counts, with a drawn size.
        run.threats.append(drawThreat(path, fileSizeOf(path)));
    }
    // Progress runs over every listed file, so it ends at exactly 1.0.
    setProgress(double(run.count) / double(run.files.size()));
    if (run.count < run.files.size())
        scheduleStep();
    else
        finish();
}

void ScanEngine::startSignatureWorkers()
{
    auto run = std::make_shared<SignatureRun>();
    run->engine = m_detection->engine();
    run->files = m_run->files;
    run->nativeFiles = m_run->nativeFiles;
    const int workers = int(std::min<qsizetype>(m_workers, run->files.size()));
    run->working.store(workers);
    m_signatureRun = run;
    for (int i = 0; i < workers; ++i)
        platform::scanWorkerPool()->start([run] { run->work(); });
    m_progressTimer.start();
}

void ScanEngine::signatureTick()
{
    if (!m_run || !m_signatureRun)
        return;
    SignatureRun &run = *m_signatureRun;
    setProgress(double(run.done.load()) / double(run.files.size()));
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
        m_run->firstSkipError = run.firstSkipError;
    }
    m_run->count = run.files.size() - m_run->skipped;
    m_signatureRun.reset();
    finish();
}

void ScanEngine::finish()
{
    const std::unique_ptr<Run> run = std::move(m_run);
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
    outcome.simulated = !run->signatures;

    emit runningChanged();
    setProgress(1.0);
    emit finished(outcome);
}

} // namespace ostrel::scanning
