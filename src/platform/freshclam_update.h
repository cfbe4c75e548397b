#pragma once

// Updates a signature folder of the app's own with the system's `freshclam`,
// never touching the folder in use until an update has succeeded:
//
// 1. a staging folder beside it (same file system) gets the current files
//    (hard links, or copies where links cannot be made);
// 2. freshclam runs on the staging folder with a configuration the app
//    writes into its own temporary folder (no shell; LC_ALL=C);
// 3. only when freshclam ends without a failure the staging folder and the
//    folder in use swap places in one rename (RENAME_EXCHANGE), and the old
//    files go. A failed run leaves the folder in use as it was; only
//    freshclam's own state file (freshclam.dat, which holds a mirror's
//    cool-down) is kept from it.

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QString>

#include <optional>

namespace ostrel::platform {

enum class UpdateFailure {
    None,
    NotStarted,  // freshclam could not run, or the staging folder could not be made
    NoNetwork,   // the mirror could not be reached
    RateLimited, // the mirror asks to wait (HTTP 429, cool-down)
    Refused,     // the mirror refused the request (403, 404)
    Damaged,     // the mirror's answer was not a signature database
    Interrupted, // the download broke off
    DiskFull,    // the new files could not be written
    Other,
};

// Which failure a finished freshclam run reports, from its exit code and its
// output (read as C-locale text). A cool-down notice counts as a failure even
// when freshclam exits with 0. Pure.
UpdateFailure classifyFreshclamRun(int exitCode, bool crashed, const QString &output);

struct FreshclamSettings
{
    QString databaseFolder;
    QString mirror;             // a host name or an http(s) URL
    QString owner;              // the user freshclam keeps when it runs as root
};

// The configuration file's text; nothing when a value holds a line break,
// a quote or another control character (it would add a setting). Pure.
std::optional<QByteArray> freshclamConfig(const FreshclamSettings &settings);

class FreshclamUpdate : public QObject
{
    Q_OBJECT
public:
    struct Setup
    {
        QString program;      // the freshclam executable
        QString liveFolder;   // the app's signature folder
        QString configFolder; // where the configuration is written (the app's temporary folder)
        QString mirror;
    };

    explicit FreshclamUpdate(QObject *parent = nullptr);
    ~FreshclamUpdate() override;

    // The freshclam on the PATH; empty when there is none.
    static QString findProgram();

    bool isRunning() const { return m_running; }
    // Whether the last successful run found nothing newer to download.
    bool upToDate() const { return m_upToDate; }
    // Starts an update; `finished` follows (also when it cannot start).
    void start(const Setup &setup);

signals:
    // One line of freshclam's progress, as plain text.
    void progress(const QString &line);
    // `detail` is freshclam's last error line (for a diagnostic), when any.
    void finished(ostrel::platform::UpdateFailure failure, const QString &detail);

private:
    void prepared(const QString &error);
    void readOutput();
    void ended(int exitCode, QProcess::ExitStatus status);
    void finish(UpdateFailure failure, const QString &detail);

    Setup m_setup;
    QString m_staging;
    QProcess *m_process = nullptr;
    QByteArray m_output;  // the last kKeptOutput bytes
    QByteArray m_partial; // the line being written
    bool m_running = false;
    bool m_upToDate = false;
};

} // namespace ostrel::platform
