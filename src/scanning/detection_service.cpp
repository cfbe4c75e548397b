#include "scanning/detection_service.h"

#include <QDateTime>
#include <QDir>
#include <QTextStream>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <chrono>

#include "core/services.h"
#include "platform/app_folders.h"
#include "platform/background_work.h"
#include "platform/systemd_units.h"
#include "scanning/signature_freshness.h"

namespace ostrel::scanning {

namespace {

constexpr auto kLoadPollInterval = std::chrono::milliseconds(100);

qint64 nowSeconds()
{
    return QDateTime::currentSecsSinceEpoch();
}

// The folder scans take their signatures from: the one given, else the one of
// the two holding the newer official database (the engine's own when neither
// says, or when only it holds signatures). Reads headers only.
QString chooseFolder(const QString &given, const QString &system, const QString &app)
{
    if (!given.isEmpty())
        return given;
    const qint64 now = nowSeconds();
    const std::optional<qint64> systemBuild = platform::newestBuildTime(system, now);
    const std::optional<qint64> appBuild = platform::newestBuildTime(app, now);
    if (appBuild && (!systemBuild || *appBuild > *systemBuild))
        return app;
    return system;
}

} // namespace

DetectionService::DetectionService(Choice choice, QObject *parent)
    : QObject(parent), m_givenFolder(choice.signatureFolder),
      m_systemFolder(choice.systemFolder.isEmpty() ? platform::SignatureEngine::defaultFolder() : choice.systemFolder),
      m_appFolder(choice.appFolder.isEmpty() ? platform::dataDirectoryPath() + QStringLiteral("/signatures")
                                             : choice.appFolder),
      m_freshclam(choice.freshclamProgram),
      m_mirror(choice.mirror.isEmpty() ? QString::fromLatin1(kDefaultMirror) : choice.mirror),
      m_verbose(choice.verbose), m_output(std::move(choice.output))
{
    m_folder = m_givenFolder.isEmpty() ? m_systemFolder : m_givenFolder;
    connect(&m_loading, &QFutureWatcherBase::finished, this, &DetectionService::loaded);
    connect(&m_facts, &QFutureWatcherBase::finished, this, [this] { factsArrived(m_facts.result()); });
    m_progressTimer.setInterval(kLoadPollInterval);
    connect(&m_progressTimer, &QTimer::timeout, this, &DetectionService::pollLoad);
    connect(&m_update, &platform::FreshclamUpdate::progress, this, [this](const QString &line) {
        m_updateProgress = line;
        emit updateChanged();
    });
    connect(&m_update, &platform::FreshclamUpdate::finished, this, &DetectionService::updateEnded);
    if (choice.demo) {
        m_state = State::Simulated;
        m_reason = Reason::Demo;
        m_updateMode = UpdateMode::NotUsed;
    } else {
        // Headers and names only: the database loads at the first scan.
        m_folder = chooseFolder(m_givenFolder, m_systemFolder, m_appFolder);
        m_databaseFound = platform::SignatureEngine::holdsDatabase(m_folder, &m_noDatabaseWhy);
        if (!m_givenFolder.isEmpty()) {
            m_updateMode = UpdateMode::FixedFolder;
        } else if (choice.askSystem) {
            platform::SystemdUnits().unitActivity(QString::fromLatin1(kUpdaterUnit), this,
                                                  [this](platform::SystemdUnits::Activity activity) {
                                                      m_systemAnswered = true;
                                                      m_systemUpdates = activity == platform::SystemdUnits::Activity::Active;
                                                      if (m_factsRead)
                                                          factsArrived({});
                                                  });
        } else {
            m_systemAnswered = true;
        }
        refreshFacts();
    }
    if (m_verbose)
        say(QStringLiteral("detection: %1").arg(expectedDetector()));
}

DetectionService::~DetectionService()
{
    // A load still running stops at its next file; nothing waits for it
    // (the pool is never destroyed, and quitting does not wait on it).
    m_progress->cancel = true;
}

DetectionService *DetectionService::create(QQmlEngine *engine, QJSEngine *)
{
    return Services::singleton(engine, &Services::detection);
}

QString DetectionService::engineVersion() const
{
    return platform::SignatureEngine::libraryVersion();
}

QString DetectionService::expectedDetector() const
{
    if (m_reason == Reason::Demo)
        return QStringLiteral("simulation (--demo)");
    if (m_databaseFound)
        return QStringLiteral("signature engine, database at %1 (loads at the first scan)").arg(m_folder);
    return QStringLiteral("simulation (no signature database: %1)").arg(m_noDatabaseWhy);
}

void DetectionService::prepare()
{
    if (m_state == State::Unloaded) {
        m_state = State::Loading;
        emit stateChanged();
        m_progressTimer.start();
        m_loading.setFuture(QtConcurrent::run(
            platform::backgroundPool(),
            [given = m_givenFolder, system = m_systemFolder, app = m_appFolder, progress = m_progress] {
                LoadResult result;
                result.folder = chooseFolder(given, system, app);
                const std::optional<QString> temp = platform::appTempDirectory();
                result.loaded = platform::SignatureEngine::load(result.folder, {.tempFolder = temp.value_or(QString()),
                                                                                .progress = progress});
                return result;
            }));
        return;
    }
    if (isReady()) {
        // Always after the caller has returned, as when loading.
        QTimer::singleShot(0, this, &DetectionService::ready);
    }
}

void DetectionService::pollLoad()
{
    const int loadedFiles = m_progress->filesLoaded;
    const int total = m_progress->filesTotal;
    if (loadedFiles == m_filesLoaded && total == m_filesTotal)
        return;
    m_filesLoaded = loadedFiles;
    m_filesTotal = total;
    emit loadProgressChanged();
}

void DetectionService::reloadSignatures()
{
    if (m_state != State::Signatures)
        return;
    m_engine.reset();
    m_state = State::Unloaded;
    emit stateChanged();
}

void DetectionService::loaded()
{
    if (m_state != State::Loading)
        return;
    m_progressTimer.stop();
    pollLoad();
    const LoadResult result = m_loading.result();
    m_folder = result.folder;
    if (result.loaded.engine) {
        m_engine = result.loaded.engine;
        m_signatureCount = result.loaded.signatures;
        m_state = State::Signatures;
        if (m_verbose)
            say(QStringLiteral("detection: signature engine (libclamav %1), %2 signatures from %3")
                    .arg(platform::SignatureEngine::libraryVersion())
                    .arg(result.loaded.signatures)
                    .arg(m_folder));
    } else {
        m_state = State::Simulated;
        m_reason = result.loaded.failure == platform::SignatureEngine::Loaded::Failure::NoDatabase ? Reason::NoDatabase
                                                                                                   : Reason::LoadFailed;
        say(QStringLiteral("detection: simulated, no signature database loaded: %1").arg(result.loaded.error));
    }
    emit stateChanged();
    emit ready();
}

void DetectionService::refreshFacts()
{
    if (m_reason == Reason::Demo)
        return;
    if (m_facts.isRunning()) {
        m_factsAgain = true;
        return;
    }
    // Once the engine holds a database, the facts are those of its folder.
    const bool fixed = m_state == State::Loading || m_state == State::Signatures;
    m_facts.setFuture(QtConcurrent::run(
        platform::backgroundPool(), [given = fixed ? m_folder : m_givenFolder, system = m_systemFolder,
                                     app = m_appFolder, freshclam = m_freshclam] {
            FactsResult result;
            result.folder = chooseFolder(given, system, app);
            result.facts = platform::readDatabaseFacts(result.folder, nowSeconds());
            result.freshclam = freshclam.isEmpty() ? platform::FreshclamUpdate::findProgram() : freshclam;
            return result;
        }));
}

void DetectionService::factsArrived(const FactsResult &result)
{
    if (!result.folder.isEmpty()) {
        if (m_state == State::Unloaded)
            m_folder = result.folder;
        m_freshclam = result.freshclam;
        const Freshness freshness = signatureFreshness(result.facts.newestBuild, nowSeconds());
        m_freshnessText = freshness.text;
        m_freshnessStale = freshness.stale;
        m_databaseProblem = databaseProblemText(result.facts);
        m_databaseFiles.clear();
        for (const platform::DatabaseFile &file : result.facts.files) {
            const FileDescription description = describeDatabaseFile(file);
            m_databaseFiles.append(QVariantMap{{QStringLiteral("name"), file.name},
                                               {QStringLiteral("detail"), description.detail},
                                               {QStringLiteral("warning"), description.warning}});
        }
        if (result.facts.unlistedFiles > 0)
            m_databaseFiles.append(QVariantMap{{QStringLiteral("name"), QString()},
                                               {QStringLiteral("detail"),
                                                tr("and %1 more signature files").arg(result.facts.unlistedFiles)},
                                               {QStringLiteral("warning"), false}});
        m_factsRead = true;
    }
    if (m_updateMode != UpdateMode::FixedFolder && m_updateMode != UpdateMode::NotUsed && m_systemAnswered) {
        const UpdateMode mode = m_systemUpdates          ? UpdateMode::BySystem
                                : !m_freshclam.isEmpty() ? UpdateMode::ByApp
                                                         : UpdateMode::Unavailable;
        if (mode != m_updateMode) {
            m_updateMode = mode;
            emit updateChanged();
        }
    }
    emit factsChanged();
    if (m_factsAgain) {
        m_factsAgain = false;
        refreshFacts();
    }
}

void DetectionService::updateNow()
{
    if (m_updateMode != UpdateMode::ByApp || m_update.isRunning())
        return;
    const std::optional<QString> temp = platform::appTempDirectory();
    if (!temp || !QDir().mkpath(m_appFolder + QStringLiteral("/.."))) {
        updateEnded(platform::UpdateFailure::NotStarted, QStringLiteral("no folder of the app's own"));
        return;
    }
    m_updateMessage.clear();
    m_updateFailed = false;
    m_updateProgress.clear();
    m_update.start({.program = m_freshclam, .liveFolder = m_appFolder, .configFolder = *temp, .mirror = m_mirror});
    emit updateChanged();
}

void DetectionService::updateEnded(platform::UpdateFailure failure, const QString &detail)
{
    m_updateFailed = failure != platform::UpdateFailure::None;
    m_updateMessage = updateOutcomeText(failure, m_update.upToDate());
    // Signatures loaded already stay for this run; a load yet to come takes the newer folder.
    if (!m_updateFailed && !m_update.upToDate() && m_state != State::Unloaded)
        m_updateMessage += tr(" The app uses them from its next start.");
    m_updateProgress.clear();
    if (m_updateFailed && !detail.isEmpty())
        say(QStringLiteral("signature update failed: %1").arg(detail));
    emit updateChanged();
    emit updateFinished();
    refreshFacts();
}

void DetectionService::say(const QString &line)
{
    if (m_output) {
        m_output(line);
        return;
    }
    QTextStream(stdout) << line << Qt::endl;
}

} // namespace ostrel::scanning
