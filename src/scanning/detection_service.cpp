/*
 * Chooses what gives scans their verdicts and reports on the signature database behind it. Outside
 * demo mode the state goes from Unloaded through Loading to Signatures or Simulated: prepare()
 * starts a job in the background pool, and loaded() takes its result on the object's own thread
 * and emits ready(). A broken daemon or a reload leads back to Unloaded, and the next prepare()
 * chooses anew. Separately, refreshFacts() reads the database's files in the pool, and
 * factsArrived() turns them into texts and the update mode that updateNow() depends on. Pool jobs
 * work on copies of the settings, so they never touch the members.
 */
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

// The load runs on a pool thread; a timer reads its counts ten times a second.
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
    // Build times are seconds since the epoch, and the app's folder must be strictly newer to win.
    // With the system at 1,700,000,000 and the app at 1,700,086,400, a day later, the app's folder
    // is taken; with equal times, the system's. An app folder with a build time also wins when the
    // system's has none.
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
      m_verbose(choice.verbose), m_output(std::move(choice.output)), m_clamdSocket(choice.clamdSocket),
      m_clamdConfig(choice.clamdConfig.isEmpty() ? platform::clamdConfigPath() : choice.clamdConfig),
      m_clamdProbeLimit(choice.clamdProbeLimit), m_clamdAnswerLimit(choice.clamdAnswerLimit)
{
    // This first value stays in demo mode; otherwise chooseFolder() replaces it below.
    m_folder = m_givenFolder.isEmpty() ? m_systemFolder : m_givenFolder;
    // The watchers are connected before they are given a future, so that a job which ends quickly
    // cannot finish unheard.
    connect(&m_loading, &QFutureWatcherBase::finished, this, &DetectionService::loaded);
    connect(&m_facts, &QFutureWatcherBase::finished, this, [this] { factsArrived(m_facts.result()); });
    m_progressTimer.setInterval(kLoadPollInterval);
    connect(&m_progressTimer, &QTimer::timeout, this, &DetectionService::pollLoad);
    connect(&m_update, &platform::FreshclamUpdate::progress, this, [this](const QString &line) {
        m_updateProgress = line;
        emit updateChanged();
    });
    connect(&m_update, &platform::FreshclamUpdate::finished, this, &DetectionService::updateEnded);
    connect(&m_daemonLook, &QFutureWatcherBase::finished, this, [this] { daemonLooked(m_daemonLook.result()); });
    if (choice.demo) {
        m_state = State::Simulated;
        m_reason = Reason::Demo;
        m_updateMode = UpdateMode::NotUsed;
    } else {
        // Headers and names only: the database loads at the first scan.
        m_folder = chooseFolder(m_givenFolder, m_systemFolder, m_appFolder);
        // Looked at once and never set again: until a detector is chosen, canProtectInRealTime()
        // rests on this answer.
        m_databaseFound = platform::SignatureEngine::holdsDatabase(m_folder, &m_noDatabaseWhy);
        if (!m_givenFolder.isEmpty()) {
            m_updateMode = UpdateMode::FixedFolder;
        } else if (choice.askSystem) {
            // The unit's answer and the facts come in either order, and the update mode needs
            // both. If the facts came first, the empty result makes factsArrived() work out the
            // mode only; if not, the answer is kept until they arrive.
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
        // With a given folder no daemon is looked for, here or in prepare(), so the verdicts come
        // from the database that was asked for.
        if (m_givenFolder.isEmpty()) {
            // Whether a daemon answers, for the scan screen before the first
            // scan (which looks again as it chooses).
            m_daemonLook.setFuture(QtConcurrent::run(platform::backgroundPool(),
                                                     [socket = m_clamdSocket, config = m_clamdConfig,
                                                      limit = m_clamdProbeLimit] {
                                                         return lookForDaemon(socket, config, limit);
                                                     }));
        }
    }
    if (m_verbose)
        say(QStringLiteral("detection: %1").arg(expectedDetector()));
}

// The load holds its own shared pointer to m_progress, so the flag it reads outlives this object.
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

QString DetectionService::engineDescription() const
{
    if (m_usesDaemon)
        return QStringLiteral("clamd %1").arg(m_daemonVersion.engine);
    return QStringLiteral("libclamav %1").arg(engineVersion());
}

QString DetectionService::expectedDetector() const
{
    if (m_reason == Reason::Demo)
        return QStringLiteral("simulation (--demo)");
    // The daemon is only a possibility at this point, so the line names it first and then the
    // fallback: "the scanner daemon if it answers at the first scan, else signature engine,
    // database at ...". Both values go to one arg() call, so a percent sign in a path is not taken
    // for a placeholder.
    const QString daemon = m_givenFolder.isEmpty() ? QStringLiteral("the scanner daemon if it answers at the first scan, else ")
                                                   : QString();
    if (m_databaseFound)
        return QStringLiteral("%1signature engine, database at %2 (loads at the first scan)").arg(daemon, m_folder);
    return QStringLiteral("%1simulation (no signature database: %2)").arg(daemon, m_noDatabaseWhy);
}

DetectionService::DaemonLook DetectionService::lookForDaemon(const QString &socket, const QString &config,
                                                              std::chrono::milliseconds limit)
{
    // The configuration is read even when a socket is given, because the daemon's file size limit
    // comes from it. A given socket wins over the configured one; if neither exists, the error
    // says whether the file was unreadable or just names no socket, and nothing is probed.
    DaemonLook look;
    QString unread;
    const std::optional<platform::ClamdConfig> read = platform::readClamdConfig(config, &unread);
    if (read)
        look.maxFileSize = read->maxFileSize;
    look.socket = socket.isEmpty() && read ? read->localSocket : socket;
    if (look.socket.isEmpty()) {
        look.probe.error = read ? QStringLiteral("%1 names no LocalSocket").arg(config) : unread;
        return look;
    }
    look.probe = platform::probeClamd(look.socket, limit);
    return look;
}

void DetectionService::daemonLooked(const DaemonLook &look)
{
    // Only for the screen before the first scan; a scan's own look decides.
    if (m_state != State::Unloaded || m_daemonFound == look.probe.reachable)
        return;
    m_daemonFound = look.probe.reachable;
    emit stateChanged();
}

void DetectionService::detectorBroken(const std::shared_ptr<const platform::FileDetector> &detector)
{
    // Compared by pointer, so a late report about a daemon already replaced does not drop its
    // successor. The engine in this process is never dropped here.
    if (!detector || detector != m_detector || !m_usesDaemon)
        return;
    m_detector.reset();
    // Cleared before applyFreshness() runs, which then goes by the folder's build time instead of
    // the daemon's.
    m_usesDaemon = false;
    m_daemonFound = false;
    m_daemonSocket.clear();
    m_daemonVersion = {};
    m_state = State::Unloaded;
    applyFreshness(m_folderBuild);
    if (m_verbose)
        say(QStringLiteral("detection: the scanner daemon stopped working; the next scan chooses again"));
    emit stateChanged();
    emit factsChanged();
}

void DetectionService::prepare()
{
    // Calls while Loading fall through both branches: the load under way will emit ready() for
    // them too. The state changes before the job starts, so a second call cannot start a second
    // load.
    if (m_state == State::Unloaded) {
        m_state = State::Loading;
        emit stateChanged();
        m_progressTimer.start();
        // The job captures copies and a shared pointer, not this object, which may be gone before
        // it ends.
        m_loading.setFuture(QtConcurrent::run(
            platform::backgroundPool(),
            [given = m_givenFolder, system = m_systemFolder, app = m_appFolder, progress = m_progress,
             socket = m_clamdSocket, config = m_clamdConfig, limit = m_clamdProbeLimit] {
                LoadResult result;
                result.folder = chooseFolder(given, system, app);
                // A daemon that answers ends the job here, with no database loaded into this
                // process; loaded() then finds the daemon reachable and the engine empty.
                if (given.isEmpty()) {
                    result.daemon = lookForDaemon(socket, config, limit);
                    if (result.daemon->probe.reachable)
                        return result;
                }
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
    // Signals only on a change; for example, 3 of 5 files read twice in a row is announced once.
    if (loadedFiles == m_filesLoaded && total == m_filesTotal)
        return;
    m_filesLoaded = loadedFiles;
    m_filesTotal = total;
    emit loadProgressChanged();
}

void DetectionService::reloadSignatures()
{
    // A load under way, a simulation or an unloaded service stays as it is. A daemon is let go as
    // well, so the next scan probes for it again.
    if (m_state != State::Signatures)
        return;
    // Only this object's references go; the engine is freed when its last holder lets go of it.
    m_engine.reset();
    m_detector.reset();
    m_usesDaemon = false;
    m_state = State::Unloaded;
    emit stateChanged();
}

void DetectionService::loaded()
{
    if (m_state != State::Loading)
        return;
    m_progressTimer.stop();
    // One last look after the timer stops, since the final files may have been counted after its
    // last tick.
    pollLoad();
    const LoadResult result = m_loading.result();
    m_folder = result.folder;
    // Why the daemon was not chosen, for the lines below.
    const QString noDaemon = result.daemon ? QStringLiteral(" (no scanner daemon: %1)").arg(result.daemon->probe.error)
                                           : QStringLiteral(" (--signatures)");
    if (result.daemon && result.daemon->probe.reachable) {
        const DaemonLook &look = *result.daemon;
        m_detector = std::make_shared<platform::ClamdDetector>(platform::ClamdDetector::Settings{
            .socketPath = look.socket, .maxFileSize = look.maxFileSize, .answerLimit = m_clamdAnswerLimit});
        m_usesDaemon = true;
        m_daemonFound = true;
        m_daemonSocket = look.socket;
        m_daemonVersion = look.probe.version;
        // The signatures are in the daemon's process and are not counted here; its database
        // version is kept instead.
        m_signatureCount = 0;
        m_state = State::Signatures;
        applyFreshness(m_folderBuild);
        if (m_verbose)
            say(QStringLiteral("detection: scanner daemon (clamd %1%2) at %3, it answered PING")
                    .arg(m_daemonVersion.engine,
                         m_daemonVersion.databaseVersion
                             ? QStringLiteral(", database version %1").arg(*m_daemonVersion.databaseVersion)
                             : QString(),
                         look.socket));
    } else if (result.loaded.engine) {
        m_engine = result.loaded.engine;
        m_detector = m_engine;
        m_signatureCount = result.loaded.signatures;
        m_state = State::Signatures;
        // The folder and the daemon's error go in with one arg() call, so that a placeholder-like
        // piece of the path is not filled with the error.
        if (m_verbose)
            say(QStringLiteral("detection: signature engine (libclamav %1), %2 signatures from %3%4")
                    .arg(platform::SignatureEngine::libraryVersion())
                    .arg(result.loaded.signatures)
                    .arg(m_folder, noDaemon));
    } else {
        m_state = State::Simulated;
        m_reason = result.loaded.failure == platform::SignatureEngine::Loaded::Failure::NoDatabase ? Reason::NoDatabase
                                                                                                   : Reason::LoadFailed;
        // Said without --verbose too, as the scans that follow give no real verdicts.
        say(QStringLiteral("detection: simulated, no signature database loaded: %1%2").arg(result.loaded.error, noDaemon));
    }
    // The detector and state are set before any signal, so a receiver that starts a scan on
    // ready() finds them in place.
    emit stateChanged();
    emit factsChanged();
    emit ready();
}

void DetectionService::refreshFacts()
{
    if (m_reason == Reason::Demo)
        return;
    // One read at a time: three calls during a read lead to just one more, started by
    // factsArrived(), and it sees whatever changed meanwhile.
    if (m_facts.isRunning()) {
        m_factsAgain = true;
        return;
    }
    // Once the engine holds a database, the facts are those of its folder.
    const bool fixed = m_state == State::Loading || m_state == State::Signatures;
    // A fixed folder is passed as the given one, which chooseFolder() returns unchanged. Otherwise
    // an update that makes the app's folder newer would show facts of a database the engine has
    // not loaded.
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
    // An empty folder marks the call made for the system's answer alone; the facts already shown
    // must then stay.
    if (!result.folder.isEmpty()) {
        if (m_state == State::Unloaded)
            m_folder = result.folder;
        m_freshclam = result.freshclam;
        m_folderBuild = result.facts.newestBuild;
        applyFreshness(m_folderBuild);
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
    // A running updater service wins over an installed freshclam: active gives BySystem, inactive
    // with a program found gives ByApp, inactive without one gives Unavailable. Until the system
    // has answered, the mode stays Checking.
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

void DetectionService::applyFreshness(std::optional<qint64> newestBuild)
{
    // The daemon's database is its own: only its build time counts, and
    // without one nothing is said rather than the folder's age.
    if (m_usesDaemon && !m_daemonVersion.databaseTime) {
        m_freshnessText.clear();
        m_freshnessStale = false;
        return;
    }
    const Freshness freshness = signatureFreshness(m_usesDaemon ? m_daemonVersion.databaseTime : newestBuild, nowSeconds());
    m_freshnessText = freshness.text;
    m_freshnessStale = freshness.stale;
}

void DetectionService::updateNow()
{
    // The mode must be ByApp, which factsArrived() sets only once it has a freshclam path, so
    // m_freshclam is not empty below.
    if (m_updateMode != UpdateMode::ByApp || m_update.isRunning())
        return;
    const std::optional<QString> temp = platform::appTempDirectory();
    if (!temp || !QDir().mkpath(m_appFolder + QStringLiteral("/.."))) {
        // Ends by the same way as a run that failed, so listeners get the message and
        // updateFinished() without freshclam having started.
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
    // Read again after a failure too; after a success the app's folder may now be the newer one,
    // and while nothing is loaded factsArrived() moves m_folder to it.
    refreshFacts();
}

void DetectionService::say(const QString &line)
{
    if (m_output) {
        m_output(line);
        return;
    }
    // Qt::endl flushes, so each line appears at once even when the output is a pipe.
    QTextStream(stdout) << line << Qt::endl;
}

} // namespace ostrel::scanning
