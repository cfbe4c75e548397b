#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <functional>
#include <memory>
#include <optional>

#include "platform/clamd_client.h"
#include "platform/freshclam_update.h"
#include "platform/signature_database.h"
#include "platform/signature_engine.h"

class QQmlEngine;
class QJSEngine;

namespace ostrel::scanning {

// Which detector the scans use, chosen at the first scan, in the background
// pool: the simulation in demo mode; the signature engine over --signatures
// when given; else the system's scanner daemon (clamd) when it answers on
// its socket (--clamd, or the one its configuration names); else the
// signature engine when its database loads; else the simulation. The
// database loads at most once; until then only the database's headers are
// read. A daemon that breaks during a scan is dropped, and the next scan
// chooses again. It also tells what the database is (its facts, how fresh it is)
// and how it is kept current: by the system's updater service, or by
// freshclam into a folder of the app's own on "Update Now". The database
// comes from --signatures when given, else from whichever of the engine's
// folder and the app's folder holds the newer official database. The
// composition root makes it; QML reads it as the singleton DetectionService.
class DetectionService : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(Reason reason READ reason NOTIFY stateChanged)
    Q_PROPERTY(int signatureCount READ signatureCount NOTIFY stateChanged)
    // Whether the database folder held signature files at start (a look at
    // its names only; never under demo mode): before the first scan, without
    // them, scans are known to be simulated.
    Q_PROPERTY(bool databaseFound READ databaseFound CONSTANT)
    // Whether real-time protection can give verdicts: the signature engine
    // is loaded, or a database was found for it to load. Never under the
    // simulation: the background guard watches nothing then.
    Q_PROPERTY(bool canProtectInRealTime READ canProtectInRealTime NOTIFY stateChanged)
    // How far the load has come: files loaded of the files to load (0 of 0
    // until the engine has counted them).
    Q_PROPERTY(int filesLoaded READ filesLoaded NOTIFY loadProgressChanged)
    Q_PROPERTY(int filesTotal READ filesTotal NOTIFY loadProgressChanged)

    // The database's facts, read in the background (refreshFacts).
    Q_PROPERTY(bool factsRead READ factsRead NOTIFY factsChanged)
    Q_PROPERTY(QString databaseFolder READ databaseFolder NOTIFY factsChanged)
    Q_PROPERTY(QString engineVersion READ engineVersion CONSTANT)
    // Whether the scans go through the scanner daemon (the state is then
    // Signatures); whether one answered at start, before any scan; what
    // detects, in words ("libclamav 1.4.6", "clamd 1.4.6"); where the daemon
    // listens; the version of the daemon's database (0 when it does not say).
    Q_PROPERTY(bool usesDaemon READ usesDaemon NOTIFY stateChanged)
    Q_PROPERTY(bool daemonFound READ daemonFound NOTIFY stateChanged)
    Q_PROPERTY(QString engineDescription READ engineDescription NOTIFY stateChanged)
    Q_PROPERTY(QString daemonSocket READ daemonSocket NOTIFY stateChanged)
    Q_PROPERTY(int daemonDatabaseVersion READ daemonDatabaseVersion NOTIFY stateChanged)
    // How fresh the signatures are ("Signatures updated 2 days ago"), and
    // whether they are past the age at which they count as outdated.
    Q_PROPERTY(QString freshnessText READ freshnessText NOTIFY factsChanged)
    Q_PROPERTY(bool freshnessStale READ freshnessStale NOTIFY factsChanged)
    // What the folder holds, in words, when it holds no signature file.
    Q_PROPERTY(QString databaseProblem READ databaseProblem NOTIFY factsChanged)
    // One entry per file: { name, detail, warning }.
    Q_PROPERTY(QVariantList databaseFiles READ databaseFiles NOTIFY factsChanged)

    Q_PROPERTY(UpdateMode updateMode READ updateMode NOTIFY updateChanged)
    Q_PROPERTY(bool updating READ updating NOTIFY updateChanged)
    // freshclam's latest line while it runs.
    Q_PROPERTY(QString updateProgress READ updateProgress NOTIFY updateChanged)
    // How the last update ended (empty before one), and whether it failed.
    Q_PROPERTY(QString updateMessage READ updateMessage NOTIFY updateChanged)
    Q_PROPERTY(bool updateFailed READ updateFailed NOTIFY updateChanged)

public:
    enum class State {
        Unloaded,   // nothing chosen yet: the first scan loads the database
        Loading,    // the database is loading
        Signatures, // scans use the signature engine
        Simulated,  // scans use the simulation; `reason` says why
    };
    Q_ENUM(State)
    enum class Reason {
        None,
        Demo,       // the user asked for demo mode
        NoDatabase, // the database folder is missing or holds no signatures
        LoadFailed, // the database is there but did not load
    };
    Q_ENUM(Reason)
    enum class UpdateMode {
        Checking,    // asking the system
        BySystem,    // the system's updater service runs
        ByApp,       // freshclam is installed: "Update Now" updates the app's folder
        Unavailable, // no updater service runs and freshclam is not installed
        FixedFolder, // --signatures names the folder: it is used as it is
        NotUsed,     // demo mode: no database is used
    };
    Q_ENUM(UpdateMode)

    // The mirror freshclam downloads from unless told otherwise.
    static constexpr const char *kDefaultMirror = "database.clamav.net";
    // The system's updater service.
    static constexpr const char *kUpdaterUnit = "clamav-freshclam.service";

    struct Choice
    {
        // Simulated detection whatever the device has.
        bool demo = false;
        // The database folder; empty for the engine's own.
        QString signatureFolder{};
        // One line at the start says which detector is expected and why (from
        // a look at the database folder's names), one more which one runs once
        // the database is loaded. A database that does not load gives one line
        // either way.
        bool verbose = false;
        // Where those lines go: standard output when empty (tests catch them).
        std::function<void(const QString &line)> output{};
        // The engine's own folder, and the app's signature folder; the
        // engine's default and the data folder's "signatures" when empty.
        QString systemFolder{};
        QString appFolder{};
        // Whether to ask systemd about the updater service (over the
        // system bus of the process).
        bool askSystem = true;
        // freshclam and its mirror; found on the PATH and kDefaultMirror when empty.
        QString freshclamProgram{};
        QString mirror{};
        // The scanner daemon's socket (--clamd); empty for the one its
        // configuration names.
        QString clamdSocket{};
        // The daemon's configuration; platform::clamdConfigPath() when empty.
        QString clamdConfig{};
        // How long the daemon may take to answer PING at the choice, and
        // over one file during a scan.
        std::chrono::milliseconds clamdProbeLimit{2000};
        std::chrono::milliseconds clamdAnswerLimit{30000};
    };

    explicit DetectionService(Choice choice, QObject *parent = nullptr);
    ~DetectionService() override;
    static DetectionService *create(QQmlEngine *engine, QJSEngine *);

    State state() const { return m_state; }
    Reason reason() const { return m_reason; }
    int signatureCount() const { return int(m_signatureCount); }
    bool databaseFound() const { return m_databaseFound; }
    bool canProtectInRealTime() const
    {
        return m_state == State::Signatures || (m_databaseFound && m_state != State::Simulated);
    }
    QString signatureFolder() const { return m_folder; }
    bool isReady() const { return m_state == State::Signatures || m_state == State::Simulated; }
    int filesLoaded() const { return m_filesLoaded; }
    int filesTotal() const { return m_filesTotal; }
    bool factsRead() const { return m_factsRead; }
    QString databaseFolder() const { return m_folder; }
    QString engineVersion() const;
    bool usesDaemon() const { return m_usesDaemon; }
    bool daemonFound() const { return m_daemonFound; }
    QString engineDescription() const;
    QString daemonSocket() const { return m_daemonSocket; }
    int daemonDatabaseVersion() const { return int(std::clamp<qint64>(m_daemonVersion.databaseVersion.value_or(0), 0, INT_MAX)); }
    QString freshnessText() const { return m_freshnessText; }
    bool freshnessStale() const { return m_freshnessStale; }
    QString databaseProblem() const { return m_databaseProblem; }
    QVariantList databaseFiles() const { return m_databaseFiles; }
    UpdateMode updateMode() const { return m_updateMode; }
    bool updating() const { return m_update.isRunning(); }
    QString updateProgress() const { return m_updateProgress; }
    QString updateMessage() const { return m_updateMessage; }
    bool updateFailed() const { return m_updateFailed; }

    // Reads the database's facts again, in the background (factsChanged follows).
    Q_INVOKABLE void refreshFacts();
    // Runs freshclam into the app's folder (only when updateMode is ByApp).
    Q_INVOKABLE void updateNow();

    // Starts loading the database when nothing is chosen yet; `ready` is
    // emitted once a detector is chosen (at once, if one already is).
    void prepare();
    // Drops a loaded engine, so that the next scan loads the database (and
    // the allow list beside it) again; a scan under way keeps its engine.
    void reloadSignatures();
    // The loaded engine; empty unless the state is Signatures and the
    // engine runs in this process.
    std::shared_ptr<const platform::SignatureEngine> engine() const { return m_engine; }
    // What scans files: the engine or the daemon; empty unless the state is Signatures.
    std::shared_ptr<const platform::FileDetector> detector() const { return m_detector; }
    // A scan found `detector` broken (the daemon went away): it is dropped,
    // so that the next scan chooses again.
    void detectorBroken(const std::shared_ptr<const platform::FileDetector> &detector);

signals:
    void stateChanged();
    void ready();
    void loadProgressChanged();
    void factsChanged();
    void updateChanged();
    // An update ended (updateMessage says how).
    void updateFinished();

private:
    // Whether a scanner daemon answers, and where.
    struct DaemonLook
    {
        QString socket;
        qint64 maxFileSize = platform::kClamdDefaultMaxFileSize;
        platform::ClamdProbe probe;
    };
    struct LoadResult
    {
        platform::SignatureEngine::Loaded loaded;
        QString folder;
        std::optional<DaemonLook> daemon; // not looked for under --signatures
    };
    static DaemonLook lookForDaemon(const QString &socket, const QString &config, std::chrono::milliseconds limit);
    void daemonLooked(const DaemonLook &look);
    void applyFreshness(std::optional<qint64> newestBuild);
    struct FactsResult
    {
        platform::DatabaseFacts facts;
        QString folder;
        QString freshclam;
    };
    void loaded();
    void factsArrived(const FactsResult &result);
    void updateEnded(platform::UpdateFailure failure, const QString &detail);
    void pollLoad();
    // Which detector a scan is expected to use, and why, from the look at start.
    QString expectedDetector() const;
    void say(const QString &line);

    QString m_folder;
    QString m_givenFolder;
    QString m_systemFolder;
    QString m_appFolder;
    QString m_freshclam;
    QString m_mirror;
    State m_state = State::Unloaded;
    Reason m_reason = Reason::None;
    unsigned m_signatureCount = 0;
    bool m_databaseFound = false;
    QString m_noDatabaseWhy;
    bool m_verbose = false;
    std::function<void(const QString &line)> m_output;
    std::shared_ptr<const platform::SignatureEngine> m_engine;
    std::shared_ptr<const platform::FileDetector> m_detector;
    QString m_clamdSocket;
    QString m_clamdConfig;
    std::chrono::milliseconds m_clamdProbeLimit;
    std::chrono::milliseconds m_clamdAnswerLimit;
    bool m_usesDaemon = false;
    bool m_daemonFound = false;
    QString m_daemonSocket;
    platform::ClamdVersion m_daemonVersion;
    std::optional<qint64> m_folderBuild;
    QFutureWatcher<DaemonLook> m_daemonLook;
    QFutureWatcher<LoadResult> m_loading;
    std::shared_ptr<platform::LoadProgress> m_progress = std::make_shared<platform::LoadProgress>();
    QTimer m_progressTimer;
    int m_filesLoaded = 0;
    int m_filesTotal = 0;
    QFutureWatcher<FactsResult> m_facts;
    bool m_factsRead = false;
    bool m_factsAgain = false;
    QString m_freshnessText;
    bool m_freshnessStale = false;
    QString m_databaseProblem;
    QVariantList m_databaseFiles;
    UpdateMode m_updateMode = UpdateMode::Checking;
    bool m_systemUpdates = false;
    bool m_systemAnswered = false;
    platform::FreshclamUpdate m_update;
    QString m_updateProgress;
    QString m_updateMessage;
    bool m_updateFailed = false;
};

} // namespace ostrel::scanning
