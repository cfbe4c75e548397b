#pragma once

// The system's scanner daemon (clamd, Debian's clamav-daemon) over its local
// socket. The daemon holds the signature database loaded once for the whole
// machine; the app hands it each file as an open descriptor (the zFILDES
// command, the descriptor passed with SCM_RIGHTS), so the daemon, which runs
// as its own user, scans files only the app's user can read, and the file it
// scans is the very one the app opened (no link followed, regular files only).
//
// Each worker keeps one connection in a session (zIDSESSION): one command at
// a time, each reply carrying the number of its command, so a reply is never
// taken for another file's. The daemon ends a session on an error reply and
// after its idle time; the scanner then opens a new one. A connection that
// closes under a command gets one more try on a new connection (the daemon
// may have ended an idle session just as the command went out); when that
// fails too, or the daemon does not answer in time, the scanner reports the
// daemon broken and the scan ends. Plain one-command connections would cost
// a connection (and a daemon thread hand-over) per file and gain nothing:
// the session's numbering is what makes a late or stray reply detectable.
//
// Everything read from the socket is bounded (kMaxReplyBytes) and shown as
// printable text only.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <chrono>
#include <optional>

#include "platform/file_detector.h"

namespace ostrel::platform {

// Where Debian's daemon reads its configuration.
inline constexpr const char *kClamdConfigPath = "/etc/clamav/clamd.conf";
// The configuration the daemon's socket is looked up in: OSTREL_CLAMD_CONFIG
// when the environment names one (a daemon of one's own; the tests keep the
// machine's daemon out with it), else kClamdConfigPath.
QString clamdConfigPath();
// The daemon's own size limit when its configuration sets none (MaxFileSize).
inline constexpr qint64 kClamdDefaultMaxFileSize = qint64(100) * 1024 * 1024;
// The longest reply read from the daemon; a longer one is not its protocol.
inline constexpr qsizetype kMaxReplyBytes = 4096;

// What the daemon's configuration says that the app uses.
struct ClamdConfig
{
    QString localSocket; // empty when the configuration names none
    qint64 maxFileSize = kClamdDefaultMaxFileSize;
};

// Reads a configuration's text (one "Option value" a line, "#" comments).
ClamdConfig parseClamdConfig(const QByteArray &text);
// Reads the configuration file at `path`; nothing, with `error`, when it
// cannot be read.
std::optional<ClamdConfig> readClamdConfig(const QString &path, QString *error);

// What the daemon answered about one file.
struct ClamdReply
{
    enum class Kind {
        Clean,      // "fd[N]: OK"
        Found,      // "fd[N]: NAME FOUND"; `signature` is NAME
        Partly,     // a size or limit was reached; `message` says which
        Failed,     // "...: WHY ERROR"; `message` is WHY
        Unexpected, // not the protocol; `message` quotes it
    };
    Kind kind = Kind::Unexpected;
    QString signature;
    QString message;
};

// The reply to a scan command, without its terminating byte.
ClamdReply parseClamdScanReply(QByteArrayView reply);
// The body of a reply in a session ("ID: body") when it carries `id`.
std::optional<QByteArrayView> sessionReplyBody(QByteArrayView reply, quint64 id);

// What zVERSION tells: "ClamAV 1.4.6/27123/Thu Dec 17 09:27:02 2026", the
// database's version and build time only when the daemon loaded an official one.
struct ClamdVersion
{
    QString engine;                       // "1.4.6"
    std::optional<qint64> databaseVersion; // 27123
    std::optional<qint64> databaseTime;    // seconds since the epoch
};
std::optional<ClamdVersion> parseClamdVersion(QByteArrayView reply);

// Outside text made printable and short, for a message.
QString printableReply(QByteArrayView text);

// Whether a daemon answers at `socketPath`: a socket there, PING answered
// with PONG and VERSION with a version, all within `limit`. Blocks for at
// most about `limit`: run it off the UI thread.
struct ClamdProbe
{
    bool reachable = false;
    QString error; // why not
    ClamdVersion version;
};
ClamdProbe probeClamd(const QString &socketPath, std::chrono::milliseconds limit);

// The daemon as a detector: each worker's scanner holds its own connection.
class ClamdDetector : public FileDetector
{
public:
    struct Settings
    {
        QString socketPath;
        // Files larger than this are not handed over: the daemon would pass
        // them over unread and call them clean. They come back Partly.
        qint64 maxFileSize = kClamdDefaultMaxFileSize;
        // How long the daemon may take over one file before it counts as broken.
        std::chrono::milliseconds answerLimit{30000};
    };

    explicit ClamdDetector(Settings settings) : m_settings(std::move(settings)) {}
    const Settings &settings() const { return m_settings; }
    std::unique_ptr<FileScanner> scanner() const override;

private:
    Settings m_settings;
};

} // namespace ostrel::platform
