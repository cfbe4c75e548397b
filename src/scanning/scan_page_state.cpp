/*
 * Turns what the view asks for into a single engine request, and what the engine reports back into
 * a history record, snack bar messages and at most one outcome signal. The ways of starting a scan
 * meet in startRequest, which gives the engine its random source, clock, detector and deep scan
 * setting; scanFinished is the way back. The engine's running state is the guard that keeps a
 * second scan from starting. Settings live in this object and are replaced through
 * setScanSettings, from the saved ones or from the settings screen.
 */
#include "scanning/scan_page_state.h"

#include "core/app_clock.h"
#include "scanning/detection_service.h"
#include "scanning/settings_store.h"
#include "ui/snack_bar.h"

namespace ostrel::scanning {

const QString ScanPageState::kQuickScanType = QStringLiteral("Quick Scan");
const QString ScanPageState::kFolderScanType = QStringLiteral("Folder Scan");

ScanPageState::ScanPageState(QObject *parent)
    : QObject(parent), m_random(&m_systemRandom)
{
    // The last result is the front of the history, not a field of its own, so its notification is
    // tied to the list's count.
    connect(m_history.model(), &ScanHistoryModel::countChanged, this, &ScanPageState::lastResultChanged);
    connect(&m_history, &ScanHistoryStore::loaded, this, &ScanPageState::historyLoaded);
    connect(&m_engine, &ScanEngine::runningChanged, this, &ScanPageState::isScanningChanged);
    connect(&m_engine, &ScanEngine::progressChanged, this, &ScanPageState::progressChanged);
    connect(&m_engine, &ScanEngine::listingChanged, this, &ScanPageState::listingChanged);
    connect(&m_engine, &ScanEngine::listedCountChanged, this, &ScanPageState::listedCountChanged);
    connect(&m_engine, &ScanEngine::finished, this, &ScanPageState::scanFinished);
}

ScanPageState::~ScanPageState() = default;

void ScanPageState::useServices(const Services &services)
{
    // The services must be in place before componentComplete runs, because it reads the saved
    // settings from them.
    m_services.use(services);
    componentComplete();
}

void ScanPageState::componentComplete()
{
    if (const SettingsStore *saved = m_services->settings)
        setScanSettings(saved->scanSettings());
}

ScanResult ScanPageState::lastResult() const
{
    // constFirst must not be called on an empty list, so an empty history gives a default
    // ScanResult.
    return m_history.results().isEmpty() ? ScanResult() : m_history.results().constFirst();
}

void ScanPageState::setRandomSource(platform::RandomSource *source)
{
    // Null stands for the built-in generator. It is replaced before the comparison, so passing
    // null while that generator is in use emits nothing.
    platform::RandomSource *next = source ? source : &m_systemRandom;
    if (m_random == next)
        return;
    m_random = next;
    emit randomSourceChanged();
}

void ScanPageState::startScan(const QString &type, const std::optional<QString> &targetPath)
{
    startRequest({.type = type, .targetPath = targetPath});
}

void ScanPageState::startRequest(const ScanEngine::Request &request)
{
    if (m_engine.isRunning())
        return;
    // m_random is a QPointer and turns null when a source handed in from outside is destroyed; the
    // scan then falls back to the built-in generator.
    if (!m_random)
        m_random = &m_systemRandom;
    m_engine.setRandomSource(m_random);
    m_engine.setClock(m_services->clock);
    ScanEngine::Request withSettings = request;
    // The setting is copied into the request here, so settings changed while the scan runs do not
    // alter this request.
    withSettings.deepScan = m_settings.deepScan;
    m_engine.start(withSettings, m_services->detection);
}

void ScanPageState::startQuickScan()
{
    startScan(kQuickScanType);
}

void ScanPageState::scanPaths(const QStringList &paths)
{
    if (m_engine.isRunning() || paths.isEmpty())
        return;
    // One path is the scan's target as a chosen folder is; several are named together.
    const QString target = paths.join(QStringLiteral("; "));
    // For "/a" and "/b" the target reads "/a; /b", while the separate list still travels in paths.
    startRequest({.type = kFolderScanType, .targetPath = target, .paths = paths});
}

void ScanPageState::startFolderScan()
{
    if (m_engine.isRunning())
        return;
    emit folderPickerRequested();
}

void ScanPageState::startUsbScan()
{
    startFolderScan();
}

void ScanPageState::folderChosen(const QUrl &folder)
{
    // Checked again although startFolderScan did so: the picker answers later, and a scan may have
    // started in between.
    if (m_engine.isRunning())
        return;
    if (!folder.isLocalFile()) {
        folderPickerFailed(tr("Not a local folder: %1").arg(folder.toDisplayString()));
        return;
    }
    QString path = folder.toLocalFile();
    // "/home/docs/" becomes "/home/docs"; the size test keeps the root "/" from becoming an empty
    // path.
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


void ScanPageState::scanFinished(const ScanOutcome &outcome)
{
    // Made once, so that the history and the signals below tell of the same record.
    const ScanResult result = recordOf(outcome);
    if (!outcome.error.isEmpty())
        showError(tr("Could not scan folder: "), outcome.error);
    // A scan cut short by its detector is no record of a clean device; what
    // it found is kept.
    if (!outcome.detectorBroken || !result.detectedThreats.isEmpty())
        m_history.record(result);
    // What a real scan could not read, or read only in part, does not end
    // it; it is told once, at the end.
    const QString problems =
        problemsMessage(outcome.skippedFolders, outcome.skipped, outcome.partlyScanned, outcome.firstSkipError);
    if (!problems.isEmpty())
        m_services->snackBar->show({problems, SnackBar::Error});
    // Threats come first, so a scan that found something before it failed still opens its details.
    // The branches exclude one another, and an error without threats emits none of the three
    // signals.
    if (!result.detectedThreats.isEmpty())
        emit threatDetailsRequested(result);
    else if (outcome.error.isEmpty() && result.nothingScanned())
        emit noFilesScanned(result.skippedFiles); // nothing was examined: nothing is called clean
    else if (outcome.error.isEmpty())
        emit noThreatsFound(result.scannedFiles);
    // A scan that stopped on an error said so already; it does not claim a clean system.
}

void ScanPageState::loadHistory()
{
    m_history.load();
}

void ScanPageState::clearHistory()
{
    m_history.clear();
    m_services->snackBar->show({tr("Scan history cleared"), SnackBar::BrandSuccess, kClearedMessageDuration});
}

void ScanPageState::setScanSettings(const ScanSettings &settings)
{
    // Equal settings stop here, which lets callers pass the same ones again without waking the
    // view's bindings.
    if (settings == m_settings)
        return;
    m_settings = settings;
    emit settingsChanged();
}

void ScanPageState::applySettings(const ScanSettings &settings)
{
    // The settings apply at once, while the history is only asked for here; historyLoaded tells
    // when it has been read.
    setScanSettings(settings);
    loadHistory();
}

// With 2 folders, 3 files, 1 partly scanned file and the error "Permission denied", the
// untranslated text is "1 file(s) too large to scan fully. Could not scan 2 folder(s) and 3
// file(s): Permission denied".
QString ScanPageState::problemsMessage(qint64 skippedFolders, qint64 skippedFiles, qint64 partlyScanned,
                                      const QString &firstError)
{
    QString message;
    if (skippedFolders > 0 || skippedFiles > 0) {
        const QString folders = tr("%n folder(s)", nullptr, int(skippedFolders));
        const QString files = tr("%n file(s)", nullptr, int(skippedFiles));
        const QString what = skippedFolders == 0 ? files
                             : skippedFiles == 0 ? folders
                                                 : tr("%1 and %2", "folders and files").arg(folders, files);
        message = tr("Could not scan %1: %2").arg(what, firstError);
    }
    if (partlyScanned > 0) {
        const QString partly = tr("%n file(s) too large to scan fully", nullptr, int(partlyScanned));
        message = message.isEmpty() ? partly : tr("%1. %2", "partly scanned, then what could not be scanned").arg(partly, message);
    }
    return message;
}

QString ScanPageState::formatDateTime(const ScanDateTime &dateTime) const
{
    return formatScanDateTime(dateTime);
}

ScanResult ScanPageState::resultAt(int index) const
{
    // An index out of range, such as -1 for no selection, gives a default result.
    return index >= 0 && index < m_history.model()->rowCount() ? m_history.results().at(index) : ScanResult();
}

bool ScanPageState::hasThreatDetails(const ScanResult &result) const
{
    // The count and the list are separate fields of a saved record, so a record may count threats
    // without describing them; such an entry has nothing to open.
    return result.threatsFound > 0 && !result.detectedThreats.isEmpty();
}

} // namespace ostrel::scanning

namespace ostrel::scanning {

void ScanPageState::keepThreatStatuses(const ScanResult &result)
{
    // The scan's time and the position in the list together name a threat, so the result must hold
    // its threats in the same order as the history. Threats without a status are passed over, and
    // so is a scan the history no longer has.
    for (int i = 0; i < result.detectedThreats.size(); ++i) {
        if (const auto &status = result.detectedThreats.at(i).status)
            m_history.setThreatStatus(result.dateTime, i, *status);
    }
}

} // namespace ostrel::scanning
