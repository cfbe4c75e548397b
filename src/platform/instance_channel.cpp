#include "platform/instance_channel.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTimer>
#include <QThread>
#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <unistd.h>

namespace ostrel::platform {

namespace {

// What keeps one path from a message; empty when it may go.
QString pathProblem(const QString &path, qsizetype utf8Bytes)
{
    if (path.isEmpty())
        return QStringLiteral("an empty path");
    if (utf8Bytes > kMaxHandOverPathBytes)
        return QStringLiteral("a path longer than %1 bytes").arg(kMaxHandOverPathBytes);
    if (path.contains(QChar(u'\0')))
        return QStringLiteral("a path holding a NUL character");
    // Qt counts ":/..." (resources) as absolute; they are no files to scan.
    if (!QDir::isAbsolutePath(path) || path.startsWith(u':'))
        return QStringLiteral("a relative path");
    return {};
}

HandOverDecoding invalid(const QString &error)
{
    return {HandOverDecoding::Status::Invalid, {}, error};
}

// How often a client tries again to reach an app that holds the claim but
// does not listen yet.
constexpr std::chrono::milliseconds kListenerRetryInterval{50};

} // namespace

std::optional<QByteArray> encodeHandOver(const QStringList &paths)
{
    if (paths.isEmpty() || paths.size() > kMaxHandOverPaths)
        return std::nullopt;
    QByteArray body;
    for (const QString &path : paths) {
        const QByteArray bytes = path.toUtf8();
        // A lone surrogate does not survive the trip through UTF-8.
        if (!pathProblem(path, bytes.size()).isEmpty() || QString::fromUtf8(bytes) != path)
            return std::nullopt;
        body += bytes;
        body += '\0';
        if (kHandOverHeaderSize + body.size() > kMaxHandOverBytes)
            return std::nullopt;
    }
    QByteArray frame(kHandOverMagic, kHandOverMagicSize);
    char length[4];
    qToBigEndian(quint32(body.size()), length);
    frame.append(length, 4);
    frame += body;
    return frame;
}

HandOverDecoding decodeHandOver(QByteArrayView bytes)
{
    const QByteArrayView magic(kHandOverMagic, kHandOverMagicSize);
    if (!magic.startsWith(bytes.first(std::min(bytes.size(), kHandOverMagicSize))))
        return invalid(QStringLiteral("not a hand-over message"));
    if (bytes.size() < kHandOverHeaderSize)
        return {};
    const qsizetype length = qFromBigEndian<quint32>(bytes.data() + kHandOverMagicSize);
    if (length == 0)
        return invalid(QStringLiteral("no paths"));
    if (length > kMaxHandOverBytes - kHandOverHeaderSize)
        return invalid(QStringLiteral("a message longer than %1 bytes").arg(kMaxHandOverBytes));
    if (bytes.size() < kHandOverHeaderSize + length)
        return {};
    if (bytes.size() > kHandOverHeaderSize + length)
        return invalid(QStringLiteral("bytes after the message"));
    QByteArrayView body = bytes.sliced(kHandOverHeaderSize);
    if (!body.endsWith('\0'))
        return invalid(QStringLiteral("an unterminated path"));

    HandOverDecoding result{HandOverDecoding::Status::Complete, {}, {}};
    while (!body.isEmpty()) {
        const qsizetype end = body.indexOf('\0');
        const QByteArrayView bytesOfPath = body.first(end);
        body = body.sliced(end + 1);
        if (result.paths.size() == kMaxHandOverPaths)
            return invalid(QStringLiteral("more than %1 paths").arg(kMaxHandOverPaths));
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        const QString path = utf8(bytesOfPath);
        if (utf8.hasError())
            return invalid(QStringLiteral("a path that is not UTF-8"));
        if (const QString problem = pathProblem(path, bytesOfPath.size()); !problem.isEmpty())
            return invalid(problem);
        result.paths.append(path);
    }
    return result;
}

QString instanceSocketPath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/ostrel-security.socket");
}

QString instanceLockPath(const QString &socketPath)
{
    return socketPath + QStringLiteral(".lock");
}

InstanceServer::InstanceServer(QObject *parent) : QObject(parent)
{
    // The socket itself is the user's alone, on top of the runtime folder's own rights.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    m_server.setMaxPendingConnections(kMaxHandOverClients);
}

InstanceServer::~InstanceServer()
{
    // The socket goes before the claim, so nobody who takes the claim next
    // finds this server's socket still answering.
    m_server.close();
    releaseClaim();
}

void InstanceServer::releaseClaim()
{
    if (m_lockFd >= 0)
        ::close(m_lockFd); // drops the lock
    m_lockFd = -1;
}

bool InstanceServer::listen(const QString &socketPath)
{
    m_server.close();
    releaseClaim();
    m_anotherServes = false;
    m_error.clear();
    const QByteArray lockPath = QFile::encodeName(instanceLockPath(socketPath));
    // Never through a link: the file is this app's own, in the user's folder.
    const int fd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) {
        int locked;
        do {
            locked = ::flock(fd, LOCK_EX | LOCK_NB);
        } while (locked != 0 && errno == EINTR);
        if (locked != 0) {
            const int error = errno;
            ::close(fd);
            m_anotherServes = error == EWOULDBLOCK;
            m_error = m_anotherServes ? QStringLiteral("another app serves %1").arg(socketPath)
                                      : QStringLiteral("cannot lock %1: %2")
                                            .arg(QFile::decodeName(lockPath), QString::fromLocal8Bit(strerror(error)));
            return false;
        }
        m_lockFd = fd;
    } else {
        // No claim can be made: asked first, as binding with access options
        // replaces whatever file lies at the path, a live app's socket too.
        const int error = errno;
        qWarning().noquote() << "Hand-over: cannot open" << QFile::decodeName(lockPath) << "-"
                             << QString::fromLocal8Bit(strerror(error)) << "; asking the socket instead";
        QLocalSocket probe;
        probe.connectToServer(socketPath);
        if (probe.waitForConnected(int(kHandOverTimeout.count()))) {
            m_anotherServes = true;
            m_error = QStringLiteral("another app serves %1").arg(socketPath);
            return false;
        }
    }
    // What lies at the path now is a socket file nobody serves (an app ended
    // without removing it), or nothing.
    QLocalServer::removeServer(socketPath);
    if (m_server.listen(socketPath))
        return true;
    m_error = m_server.errorString();
    releaseClaim();
    return false;
}

void InstanceServer::setReceiver(Receiver receiver)
{
    const bool first = !m_receiver;
    m_receiver = std::move(receiver);
    if (!first || !m_receiver)
        return;
    connect(&m_server, &QLocalServer::newConnection, this, &InstanceServer::acceptClients);
    // Those that came before.
    acceptClients();
}

int InstanceServer::clientCount() const
{
    return int(m_server.findChildren<QLocalSocket *>(Qt::FindDirectChildrenOnly).size());
}

void InstanceServer::acceptClients()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        // Everything a client holds goes with its socket, a child of the server.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (clientCount() > kMaxHandOverClients) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // Qt's own buffer never holds more than a frame.
        socket->setReadBufferSize(kMaxHandOverBytes);
        auto *deadline = new QTimer(socket);
        deadline->setSingleShot(true);
        connect(deadline, &QTimer::timeout, socket, [socket] {
            qWarning().noquote() << "Hand-over: a client took longer than" << kHandOverTimeout.count() << "ms; cut off";
            socket->abort();
            socket->deleteLater();
        });
        deadline->start(kHandOverTimeout);

        auto frame = std::make_shared<QByteArray>();
        const auto readFrame = [this, socket, frame, deadline] {
            if (!deadline->isActive())
                return; // answered already
            while (socket->bytesAvailable() > 0 && frame->size() < kMaxHandOverBytes)
                frame->append(socket->read(kMaxHandOverBytes - frame->size()));
            const HandOverDecoding decoded = decodeHandOver(*frame);
            if (decoded.status == HandOverDecoding::Status::Incomplete)
                return;
            deadline->stop();
            frame->clear();
            const bool valid = decoded.status == HandOverDecoding::Status::Complete;
            if (!valid)
                qWarning().noquote() << "Hand-over: refused a message with" << decoded.error;
            const bool taken = valid && m_receiver(decoded.paths);
            socket->write(QByteArray(1, taken ? kHandOverAccepted : kHandOverRejected));
            socket->disconnectFromServer();
        };
        connect(socket, &QLocalSocket::readyRead, socket, readFrame);
        // A client that came before the receiver was set may have written already.
        if (socket->bytesAvailable() > 0)
            QMetaObject::invokeMethod(socket, readFrame, Qt::QueuedConnection);
    }
}

HandOver handOverScanPaths(const QString &socketPath, const QStringList &paths, std::chrono::milliseconds timeout,
                           bool awaitListener)
{
    const std::optional<QByteArray> frame = encodeHandOver(paths);
    QLocalSocket socket;
    const QDeadlineTimer deadline(timeout);
    for (;;) {
        socket.connectToServer(socketPath);
        if (socket.waitForConnected(int(deadline.remainingTime())))
            break;
        // A missing or refusing socket fails at once; the listener may come.
        if (!awaitListener || deadline.remainingTime() <= kListenerRetryInterval.count())
            return HandOver::NoInstance;
        socket.abort();
        QThread::msleep(std::chrono::milliseconds(kListenerRetryInterval).count());
    }
    if (!frame)
        return HandOver::Failed;
    if (socket.write(*frame) != frame->size())
        return HandOver::Failed;
    while (socket.bytesToWrite() > 0) {
        if (deadline.hasExpired() || !socket.waitForBytesWritten(int(deadline.remainingTime())))
            return HandOver::Failed;
    }
    while (socket.bytesAvailable() < 1) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(deadline.remainingTime())))
            return HandOver::Failed;
    }
    char answer = 0;
    return socket.getChar(&answer) && answer == kHandOverAccepted ? HandOver::Delivered : HandOver::Failed;
}

} // namespace ostrel::platform
