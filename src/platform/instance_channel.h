#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

namespace ostrel::platform {

// The channel through which a second start of the app hands the files and
// folders it was asked to scan to the app that already runs: a local socket
// in the user's runtime folder, which only that user can reach. A socket
// rather than a D-Bus name: it needs no session bus (a bare X session, a
// remote desktop or a test has none), no new library, and the folder's own
// rights keep other users out.
//
// One message per connection. The client writes a frame, the server answers
// one byte (kHandOverAccepted when the app took the paths, kHandOverRejected
// when the message is invalid or the app cannot take them) and closes. A frame is
// the magic kHandOverMagic, the body's length (4 bytes, big-endian) and the
// body: each path in UTF-8 followed by a NUL byte, the one byte no path can
// hold (so a path may hold newlines, spaces or '%').

inline constexpr char kHandOverMagic[] = "OSC1";
inline constexpr qsizetype kHandOverMagicSize = 4;
inline constexpr qsizetype kHandOverHeaderSize = kHandOverMagicSize + 4;
// A frame's limits: the paths of one message, the bytes of one path (the
// system's own limit) and of the whole frame.
inline constexpr qsizetype kMaxHandOverPaths = 10000;
inline constexpr qsizetype kMaxHandOverPathBytes = 4096;
inline constexpr qsizetype kMaxHandOverBytes = 2 * 1024 * 1024;
inline constexpr char kHandOverAccepted = 'A';
inline constexpr char kHandOverRejected = 'R';
// The longest a hand-over may take, on either side, from connection to answer.
inline constexpr std::chrono::milliseconds kHandOverTimeout{3000};
// Connections the server serves at once; more are closed at once.
inline constexpr int kMaxHandOverClients = 4;

// The frame that carries these paths; nothing when one of them cannot be
// carried (empty, relative, holding a NUL, too long) or there are none or too many.
std::optional<QByteArray> encodeHandOver(const QStringList &paths);

// A frame read so far: Incomplete while more bytes may complete it.
struct HandOverDecoding
{
    enum class Status { Incomplete, Invalid, Complete };
    Status status = Status::Incomplete;
    QStringList paths; // when Complete
    QString error;     // when Invalid: what is wrong, for a diagnostic line
};
HandOverDecoding decodeHandOver(QByteArrayView bytes);

// Where this user's running app listens: a socket in the user's runtime
// folder (XDG_RUNTIME_DIR, which only the user may enter); empty when the
// user has none.
QString instanceSocketPath();

// The file whose lock gives the right to serve `socketPath`: the socket's
// path with ".lock" after it.
QString instanceLockPath(const QString &socketPath);

// Receives hand-overs on the UI thread without ever waiting on a client: a
// client that is slow, silent or sends too much is cut off.
//
// Which app serves is settled by a lock (flock) on a file beside the socket,
// taken before the socket is made and held while the server lives, so of
// apps started at the same moment exactly one listens: asking the socket
// first and binding afterwards would let two of them each find nobody and
// each replace the other's socket file. The kernel drops the lock with the
// process, so a crash leaves no stale claim; only the holder touches the
// socket file, which it replaces when an earlier app left it behind.
class InstanceServer : public QObject
{
    Q_OBJECT
public:
    // Decides on the paths of one valid message: true when they were taken,
    // which is what the client is told.
    using Receiver = std::function<bool(const QStringList &paths)>;

    explicit InstanceServer(QObject *parent = nullptr);
    ~InstanceServer() override;

    // Claims the socket's lock and listens at `socketPath`. False (see
    // errorString) when another app holds the claim (anotherServes()) or the
    // socket cannot be made. Where the lock file cannot be made at all, an
    // app answering at the socket counts as the one that serves.
    bool listen(const QString &socketPath);
    QString errorString() const { return m_error; }
    // The last listen() failed because another app serves the socket, or is
    // about to: it holds the claim.
    bool anotherServes() const { return m_anotherServes; }
    // Messages are read from the moment a receiver is set: a client that
    // comes earlier waits in the socket's queue, so none is answered before
    // something can take its paths.
    void setReceiver(Receiver receiver);
    // Clients connected now (each cut off after kHandOverTimeout at the latest).
    int clientCount() const;

private:
    void acceptClients();
    void releaseClaim();

    QLocalServer m_server;
    Receiver m_receiver;
    QString m_error;
    bool m_anotherServes = false;
    int m_lockFd = -1;
};

// Hands `paths` to the app serving `socketPath`, waiting at most `timeout`
// (blocking: for the start of a process, before it has a window). With
// `awaitListener`, a socket nobody answers yet is tried again until the
// time is up: another app holds the claim and is about to listen.
enum class HandOver {
    Delivered,  // the running app took them
    NoInstance, // nobody serves the socket
    Failed,     // the paths cannot be carried, or the app refused or did not answer in time
};
HandOver handOverScanPaths(const QString &socketPath, const QStringList &paths,
                           std::chrono::milliseconds timeout = kHandOverTimeout, bool awaitListener = false);

} // namespace ostrel::platform
