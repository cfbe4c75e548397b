#include "scanning/scan_page_state.h"

#include <QtConcurrent/QtConcurrentRun>

#include <array>

#include "style/app_theme.h"
#include "style/theme.h"
#include "platform/background_work.h"
#include "ui/snack_bar.h"

namespace ostrel::scanning {

namespace {

// The fixed locations the quick scan walks; its n-th threat gets the n-th one.
const std::array<QString, ScanPageState::kQuickScanMaxThreats> kSamplePaths{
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

} // namespace

const QString ScanPageState::kQuickScanType = QStringLiteral("Quick Scan");
const QString ScanPageState::kFolderScanType = QStringLiteral("Folder Scan");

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

ScanPageState::ScanPageState(QObject *parent)
    : QObject(parent), m_random(&m_systemRandom)
{
    m_stepTimer.setSingleShot(true);
    // Precise: the coarse default may stretch each 15 ms pause by up to 5 %.
    m_stepTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_stepTimer, &QTimer::timeout, this, &ScanPageState::runStep);
    connect(&m_history, &ScanHistoryModel::countChanged, this, &ScanPageState::lastResultChanged);
    connect(&m_loadWatcher, &QFutureWatcherBase::finished, this, &ScanPageState::historyRead);
    connect(&m_listingWatcher, &QFutureWatcherBase::finished, this, &ScanPageState::listingFinished);
}

ScanPageState::~ScanPageState()
{
    // A listing still running on a worker stops at its next folder; its
    // result has nowhere to go.
    if (m_listingCancelled)
        m_listingCancelled->store(true);
}

ScanResult ScanPageState::lastResult() const
{
    return m_history.results().isEmpty() ? ScanResult() : m_history.results().constFirst();
}

void ScanPageState::setRandomSource(platform::RandomSource *source)
{
    platform::RandomSource *next = source ? source : &m_systemRandom;
    if (m_random == next)
        return;
    m_random = next;
    emit randomSourceChanged();
}

void ScanPageState::setProgress(double progress)
{
    if (qFuzzyCompare(m_progress + 1.0, progress + 1.0) && m_progress == progress)
        return;
    m_progress = progress;
    emit progressChanged();
}

void ScanPageState::setListing(bool listing)
{
    if (m_listing == listing)
        return;
    m_listing = listing;
    emit listingChanged();
}

void ScanPageState::startScan(const QString &type, const std::optional<QString> &targetPath)
{
    if (m_run)
        return;
    m_run.emplace();
    m_run->type = type;
    m_run->targetPath = targetPath;
    m_run->clock.start();
    if (!m_random)
        m_random = &m_systemRandom;
    m_random->restart();
    emit isScanningChanged();
    setProgress(0.0);

    if (!targetPath) {
        scheduleStep();
        return;
    }
    setListing(true);
    if (m_listingCancelled)
        m_listingCancelled->store(true);
    m_listingCancelled = std::make_shared<std::atomic_bool>(false);
    // The worker holds its own reference to the flag, so it stays valid if
    // this state goes away mid-listing.
    m_listingWatcher.setFuture(QtConcurrent::run(platform::backgroundPool(),
        [folder = *targetPath, recursive = m_settings.deepScan, cancelled = m_listingCancelled] {
            return listFolderFiles(folder, recursive, cancelled.get());
        }));
}

void ScanPageState::startQuickScan()
{
    startScan(kQuickScanType);
}

void ScanPageState::startFolderScan()
{
    if (m_run)
        return;
    emit folderPickerRequested();
}

void ScanPageState::startUsbScan()
{
    startFolderScan();
}

void ScanPageState::folderChosen(const QUrl &folder)
{
    if (m_run)
        return;
    if (!folder.isLocalFile()) {
        folderPickerFailed(tr("Not a local folder: %1").arg(folder.toDisplayString()));
        return;
    }
    QString path = folder.toLocalFile();
    if (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    startScan(kFolderScanType, path);
}

void ScanPageState::folderPickerFailed(const QString &error)
{
    showError(tr("Could not open folder: "), error);
}

void ScanPageState::showError(const QString &prefix, const QString &error)
{
    m_services->snackBar->show({prefix + error, SnackBar::Error});
}

void ScanPageState::scheduleStep()
{
    const bool quick = !m_run->targetPath;
    m_stepTimer.start(quick ? (m_settings.deepScan ? kQuickStepDeep : kQuickStep)
                            : (m_settings.deepScan ? kFileStepDeep : kFileStep));
}

void ScanPageState::runStep()
{
    if (!m_run)
        return;
    if (m_run->targetPath)
        fileStep();
    else
        quickScanStep();
}

ThreatInfo ScanPageState::drawThreat(const QString &path, std::optional<qint64> size)
{
    const ThreatKind &kind = threatTable()[std::size_t(m_random->bounded(int(kThreatKindCount)))];
    ThreatInfo threat;
    threat.filePath = path;
    threat.fileName = lastPathSegment(path);
    threat.threatType = QString::fromUtf8(kind.threatType);
    threat.severity = QString::fromUtf8(kind.severity);
    threat.description = QString::fromUtf8(kind.description);
    threat.fileSize = size ? *size : kRandomSizeBase + m_random->bounded(kRandomSizeRange);
    threat.detectedAt = ScanDateTime::nowLocal();
    return threat;
}

void ScanPageState::quickScanStep()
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
        finishScan();
}

void ScanPageState::listingFinished()
{
    if (!m_run || !m_run->targetPath || !m_listing)
        return;
    const FolderListing listing = m_listingWatcher.result();
    m_run->files = listing.files;
    m_run->error = listing.error;
    setListing(false);
    if (!m_run->error.isEmpty()) {
        showError(tr("Could not scan folder: "), m_run->error);
        finishScan();
        return;
    }
    if (m_run->files.isEmpty())
        finishScan();
    else
        scheduleStep();
}

void ScanPageState::fileStep()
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
        finishScan();
}

void ScanPageState::finishScan()
{
    Run run = std::move(*m_run);
    m_run.reset();

    ScanResult result;
    result.type = run.type;
    result.dateTime = ScanDateTime::nowLocal();
    result.scannedFiles = run.count;
    result.threatsFound = run.threats.size();
    result.targetPath = run.targetPath;
    result.durationMs = run.clock.elapsed();
    result.detectedThreats = run.threats;

    emit isScanningChanged();
    setProgress(1.0);
    m_history.prepend(result);
    recordResult(result);

    if (!result.detectedThreats.isEmpty())
        emit threatDetailsRequested(result);
    else if (run.error.isEmpty())
        emit noThreatsFound(result.scannedFiles);
    // A scan that stopped on an error said so already; it does not claim a clean system.
}

void ScanPageState::recordResult(const ScanResult &result)
{
    if (m_loadPending) {
        // Saving now would overwrite a history that is still being read.
        m_unsavedResults.append(result);
        return;
    }
    saveHistory();
    appendScanLog(result);
}

void ScanPageState::saveHistory()
{
    // A file that did not load completely holds records the list lacks.
    if (m_copyHistoryBeforeSave) {
        if (!keepHistoryCopy())
            return; // the file stays as it is; the next save tries again
        m_copyHistoryBeforeSave = false;
    }
    saveHistoryFile(m_history.results());
}

void ScanPageState::loadHistory()
{
    m_loadPending = true;
    m_loadWatcher.setFuture(QtConcurrent::run(platform::backgroundPool(), loadHistoryFile));
}

void ScanPageState::historyRead()
{
    if (!m_loadPending)
        return; // dropped by clearHistory
    m_loadPending = false;
    const LoadedHistory read = m_loadWatcher.result();
    m_copyHistoryBeforeSave = !read.complete;
    const std::optional<QList<ScanResult>> &loaded = read.entries;
    if (loaded) {
        // Scans finished during the read go in front of what was read.
        QList<ScanResult> history;
        history.reserve(m_unsavedResults.size() + loaded->size());
        for (auto it = m_unsavedResults.crbegin(); it != m_unsavedResults.crend(); ++it)
            history.append(*it);
        history.append(*loaded);
        m_history.reset(std::move(history));
    }
    if (!m_unsavedResults.isEmpty()) {
        saveHistory();
        for (const ScanResult &result : std::as_const(m_unsavedResults))
            appendScanLog(result);
        m_unsavedResults.clear();
    }
    emit historyLoaded();
}

void ScanPageState::clearHistory()
{
    if (m_loadPending) {
        // The read is dropped; scans that finished meanwhile still get their log lines.
        m_loadPending = false;
        for (const ScanResult &result : std::as_const(m_unsavedResults))
            appendScanLog(result);
        m_unsavedResults.clear();
    }
    if (deleteHistoryFile())
        m_copyHistoryBeforeSave = false;
    m_history.reset({});
    m_services->snackBar->show({tr("Scan history cleared"), SnackBar::BrandSuccess, kClearedMessageDuration});
}

void ScanPageState::setScanSettings(const ScanSettings &settings)
{
    if (settings == m_settings)
        return;
    m_settings = settings;
    emit settingsChanged();
}

void ScanPageState::applySettings(const ScanSettings &settings)
{
    setScanSettings(settings);
    loadHistory();
}

QString ScanPageState::formatDateTime(const ScanDateTime &dateTime) const
{
    return formatScanDateTime(dateTime);
}

ScanResult ScanPageState::resultAt(int index) const
{
    return index >= 0 && index < m_history.rowCount() ? m_history.results().at(index) : ScanResult();
}

bool ScanPageState::hasThreatDetails(const ScanResult &result) const
{
    return result.threatsFound > 0 && !result.detectedThreats.isEmpty();
}

} // namespace ostrel::scanning
