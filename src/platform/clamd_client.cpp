/*
 * Finds the daemon's socket in its configuration, checks that a daemon answers there, and hands it
 * open files to scan. Text parsers that touch no socket interpret the replies, while Connection
 * does the socket work and turns failures into a Result that connectionError() puts into words.
 * probeClamd() uses a new connection per command; ClamdScanner keeps a session open across files,
 * so its connection and its command counter must start over together. The scanner's state has no
 * lock, so one scanner serves one thread at a time.
 */
#include "platform/clamd_client.h"

#include <QDateTime>
#include <QFile>
#include <QList>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/file_reading.h"

namespace ostrel::platform {

QString clamdConfigPath()
{
    // A variable that is set but empty counts as unset.
    const QString given = qEnvironmentVariable("OSTREL_CLAMD_CONFIG");
    return given.isEmpty() ? QString::fromLatin1(kClamdConfigPath) : given;
}

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How often a wait on the daemon looks at the stop flag.
constexpr milliseconds kStopCheckInterval{50};
// The largest configuration file read (Debian's is about 20 KB).
constexpr qint64 kMaxConfigBytes = 1024 * 1024;
// How much of an unexpected reply a message quotes.
constexpr qsizetype kQuotedReplyChars = 120;

QByteArrayView trimmed(QByteArrayView text)
{
    return text.trimmed();
}

// Turns a size with an optional K, M or G suffix into bytes: "25M" gives 25 * 1048576 = 26214400.
// Nothing comes back for a negative number, a suffix alone or other text.
std::optional<qint64> parseSize(QByteArrayView value)
{
    qint64 unit = 1;
    if (!value.isEmpty()) {
        switch (value.back()) {
        case 'k':
        case 'K':
            unit = 1024;
            break;
        case 'm':
        case 'M':
            unit = 1024 * 1024;
            break;
        case 'g':
        case 'G':
            unit = qint64(1024) * 1024 * 1024;
            break;
        default:
            break;
        }
        if (unit != 1)
            value.chop(1);
    }
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    // Dividing the maximum by the unit tests for overflow before the multiplication can happen.
    // With G the largest number accepted is 8589934591.
    if (!ok || number < 0 || number > std::numeric_limits<qint64>::max() / unit)
        return std::nullopt;
    return number * unit;
}

} // namespace

// Option names match case-sensitively and unknown ones are skipped. When an option is repeated,
// the last usable line wins.
ClamdConfig parseClamdConfig(const QByteArray &text)
{
    ClamdConfig config;
    for (const QByteArray &rawLine : text.split('\n')) {
        const QByteArrayView line = trimmed(rawLine);
        if (line.isEmpty() || line.front() == '#')
            continue;
        // The key ends at the first space or tab. An option without a value leaves gap at the
        // line's end, so the value is empty: LocalSocket then reads as not configured and
        // MaxFileSize keeps its earlier value.
        qsizetype gap = 0;
        while (gap < line.size() && line[gap] != ' ' && line[gap] != '\t')
            ++gap;
        const QByteArrayView key = line.first(gap);
        const QByteArrayView value = trimmed(line.sliced(gap));
        if (key == "LocalSocket") {
            config.localSocket = QFile::decodeName(value.toByteArray());
        } else if (key == "MaxFileSize") {
            // 0 means no limit to the daemon; an unreadable value keeps the default.
            if (const std::optional<qint64> size = parseSize(value))
                config.maxFileSize = *size;
        }
    }
    return config;
}

// `error` may be null. A missing file gets a message of its own; other failures carry the reader's
// text.
std::optional<ClamdConfig> readClamdConfig(const QString &path, QString *error)
{
    const FileContent content = readRegularFile(path, kMaxConfigBytes);
    if (content.status != FileContent::Status::Read) {
        if (error)
            *error = content.status == FileContent::Status::Missing ? QStringLiteral("%1 does not exist").arg(path)
                                                                     : QStringLiteral("%1: %2").arg(path, content.error);
        return std::nullopt;
    }
    return parseClamdConfig(content.bytes);
}

QString printableReply(QByteArrayView text)
{
    // A UTF-8 character takes at most four bytes, so 480 bytes are enough for 120 characters. A
    // character split by this cut decodes badly only beyond the part that is kept.
    QString decoded = QString::fromUtf8(text.first(std::min(text.size(), kQuotedReplyChars * 4)));
    for (QChar &c : decoded) {
        // Control characters, line breaks among them, are replaced so that a reply cannot break up
        // the message or log line quoting it.
        if (!c.isPrint())
            c = QChar::ReplacementCharacter;
    }
    if (decoded.size() > kQuotedReplyChars)
        decoded = decoded.left(kQuotedReplyChars) + QStringLiteral("\u2026");
    return decoded;
}

ClamdReply parseClamdScanReply(QByteArrayView reply)
{
    ClamdReply result;
    QByteArrayView rest = reply;
    // "fd[N]: " names the descriptor as the daemon numbered it.
    if (rest.startsWith("fd[")) {
        // Starts just past "fd[". For "fd[12]: OK" the digits end at 5, and skipping the three
        // bytes of "]: " leaves "OK" from 8. A prefix that does not fit this form stays in place,
        // so the reply cannot pass as OK.
        qsizetype end = 3;
        while (end < rest.size() && rest[end] >= '0' && rest[end] <= '9')
            ++end;
        if (end > 3 && rest.sliced(end).startsWith("]: "))
            rest = rest.sliced(end + 3);
    }
    static constexpr QByteArrayView kFound = " FOUND";
    static constexpr QByteArrayView kError = " ERROR";
    if (rest == "OK") {
        result.kind = ClamdReply::Kind::Clean;
    } else if (rest.endsWith(kFound) && rest.size() > kFound.size()) {
        // The size check above keeps a bare " FOUND" out, so a detection has a name.
        const QByteArrayView name = rest.first(rest.size() - kFound.size());
        // The daemon can report a limit it ran into as if it were a signature. This test must come
        // before the Found case, or a file read only in part would be shown as infected.
        if (name.startsWith("Heuristics.Limits.Exceeded")) {
            result.kind = ClamdReply::Kind::Partly;
            result.message = printableReply(name);
        } else {
            result.kind = ClamdReply::Kind::Found;
            result.signature = printableReply(name);
        }
    } else if (rest.endsWith(kError)) {
        const QByteArrayView why = trimmed(rest.first(rest.size() - kError.size()));
        // The size limit arrives as an ERROR, yet it says only that the file was not fully read,
        // so it is told apart from real failures by its wording.
        result.kind = QString::fromLatin1(why).contains(QLatin1String("size limit exceeded"), Qt::CaseInsensitive)
                          ? ClamdReply::Kind::Partly
                          : ClamdReply::Kind::Failed;
        result.message = why.isEmpty() ? QStringLiteral("the daemon reported an error") : printableReply(why);
    } else {
        result.message = QStringLiteral("unexpected answer \u201c%1\u201d").arg(printableReply(reply));
    }
    return result;
}

std::optional<QByteArrayView> sessionReplyBody(QByteArrayView reply, quint64 id)
{
    // The prefix includes ": ", so id 1 does not match a reply starting "12: ". The returned view
    // points into the caller's reply and is valid only as long as those bytes are.
    const QByteArray prefix = QByteArray::number(id) + ": ";
    if (!reply.startsWith(prefix))
        return std::nullopt;
    return reply.sliced(prefix.size());
}

std::optional<ClamdVersion> parseClamdVersion(QByteArrayView reply)
{
    if (!reply.startsWith("ClamAV "))
        return std::nullopt;
    // split() returns at least one part, so at(0) exists even without a slash. Only the engine is
    // required; a database field that is absent or unreadable stays unset without failing the
    // whole parse.
    const QList<QByteArray> parts = reply.sliced(7).toByteArray().split('/');
    ClamdVersion version;
    version.engine = printableReply(trimmed(parts.at(0)));
    if (version.engine.isEmpty())
        return std::nullopt;
    if (parts.size() >= 2) {
        bool ok = false;
        const qint64 number = parts.at(1).trimmed().toLongLong(&ok);
        if (ok && number >= 0)
            version.databaseVersion = number;
    }
    if (parts.size() >= 3) {
        // ctime's format, in the daemon's local time: "Thu Dec  7 09:27:02 2026".
        const QString when = QString::fromLatin1(parts.at(2)).simplified();
        // The text names no time zone, so it is read in this machine's own, which suits a daemon
        // reached over a local socket.
        const QDateTime time = QDateTime::fromString(when, QStringLiteral("ddd MMM d HH:mm:ss yyyy"));
        if (time.isValid())
            version.databaseTime = time.toSecsSinceEpoch();
    }
    return version;
}

namespace {

// One connection to the daemon, non-blocking; every wait has a deadline and
// looks at the stop flag.
class Connection
{
public:
    // Closed is kept apart from Failed because scanFile() may retry after it. Failed is the one
    // result that sets errorCode().
    enum class Result { Ok, Closed, TimedOut, Stopped, TooLong, Failed };

    Connection() = default;
    // A copy would close the same descriptor a second time, by then perhaps reused for something
    // else.
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;
    ~Connection() { close(); }

    bool isOpen() const { return m_fd >= 0; }
    int errorCode() const { return m_error; }

    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

    // Drops an earlier connection first. After a failure the descriptor may still be open, so
    // isOpen() alone does not prove a working connection; the caller has to close().
    Result open(const QByteArray &path, Clock::time_point deadline, const std::atomic_bool *stop)
    {
        close();
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        // A path as long as sun_path is refused too, which leaves room for the terminating zero
        // that the cleared struct supplies.
        if (path.size() >= qsizetype(sizeof(address.sun_path)))
            return fail(ENAMETOOLONG);
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (m_fd < 0)
            return fail(errno);
        if (::connect(m_fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0)
            return Result::Ok;
        if (errno != EINPROGRESS && errno != EAGAIN)
            return fail(errno);
        if (const Result waited = wait(POLLOUT, deadline, stop); waited != Result::Ok)
            return waited;
        int error = 0;
        socklen_t length = sizeof(error);
        if (::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
            return fail(errno);
        return error == 0 ? Result::Ok : fail(error);
    }

    // Sends `data`; with `passFd`, one byte more carries the descriptor.
    Result send(QByteArrayView data, Clock::time_point deadline, const std::atomic_bool *stop, int passFd = -1)
    {
        // A stream socket may accept only part of the data, so the view shrinks by what went out
        // and the rest is sent next. MSG_NOSIGNAL turns a closed peer into EPIPE; without it
        // SIGPIPE would end the process by default.
        while (!data.isEmpty()) {
            const ssize_t sent = ::send(m_fd, data.data(), size_t(data.size()), MSG_NOSIGNAL);
            if (sent > 0) {
                data = data.sliced(sent);
                continue;
            }
            if (const Result result = sendFailed(deadline, stop); result != Result::Ok)
                return result;
        }
        if (passFd < 0)
            return Result::Ok;
        // On a stream socket, control data has to travel with at least one ordinary byte.
        char byte = 0;
        iovec io = {&byte, 1};
        // The buffer is read as a cmsghdr, hence the alignment. CMSG_SPACE counts the trailing
        // padding the buffer needs, while CMSG_LEN below leaves it out.
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
        msghdr message = {};
        message.msg_iov = &io;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof(control);
        cmsghdr *header = CMSG_FIRSTHDR(&message);
        header->cmsg_level = SOL_SOCKET;
        header->cmsg_type = SCM_RIGHTS;
        header->cmsg_len = CMSG_LEN(sizeof(int));
        std::memcpy(CMSG_DATA(header), &passFd, sizeof(int));
        while (true) {
            // One byte is sent whole or not at all, so a retry cannot pass the descriptor twice.
            // The receiver gets its own duplicate, and the caller still owns and closes passFd.
            if (::sendmsg(m_fd, &message, MSG_NOSIGNAL) == 1)
                return Result::Ok;
            if (const Result result = sendFailed(deadline, stop); result != Result::Ok)
                return result;
        }
    }

    // Reads one reply, up to its terminating NUL (or a newline), at most
    // kMaxReplyBytes. Bytes after the terminator stay unread: the daemon
    // sends one reply per command.
    Result readReply(QByteArray &reply, Clock::time_point deadline, const std::atomic_bool *stop)
    {
        reply.clear();
        char buffer[512];
        while (true) {
            // Peek, then take only up to the terminator.
            const ssize_t got = ::recv(m_fd, buffer, sizeof(buffer), MSG_PEEK);
            // Text already gathered without its terminator is not treated as a reply.
            if (got == 0)
                return Result::Closed;
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                // A reset counts as Closed, so a session the daemon dropped can be retried however
                // the end shows up.
                if (errno != EAGAIN && errno != EWOULDBLOCK)
                    return errno == ECONNRESET ? Result::Closed : fail(errno);
                if (const Result waited = wait(POLLIN, deadline, stop); waited != Result::Ok)
                    return waited;
                continue;
            }
            // With a terminator at index 5, six bytes are consumed and five appended. Without one,
            // the whole chunk is taken and the loop reads on.
            qsizetype take = got;
            bool ended = false;
            for (qsizetype i = 0; i < got; ++i) {
                if (buffer[i] == '\0' || buffer[i] == '\n') {
                    take = i + 1;
                    ended = true;
                    break;
                }
            }
            const ssize_t taken = ::recv(m_fd, buffer, size_t(take), 0);
            // The bytes were just peeked and nobody else reads this socket, so getting fewer means
            // something is wrong.
            if (taken != take)
                return fail(taken < 0 ? errno : EIO);
            reply.append(buffer, ended ? take - 1 : take);
            // Checked after appending, so the buffer can exceed the limit by at most one chunk of
            // 512 bytes. A terminated reply over the limit is refused as well.
            if (reply.size() > kMaxReplyBytes)
                return Result::TooLong;
            if (ended)
                return Result::Ok;
        }
    }

private:
    Result fail(int error)
    {
        m_error = error;
        return Result::Failed;
    }

    // Ok here means "try the call again", not that anything was sent. It reads errno, so nothing
    // that could change errno may run between the failed call and this one.
    Result sendFailed(Clock::time_point deadline, const std::atomic_bool *stop)
    {
        if (errno == EINTR)
            return Result::Ok;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return wait(POLLOUT, deadline, stop);
        if (errno == EPIPE || errno == ECONNRESET)
            return Result::Closed;
        return fail(errno);
    }

    // Waits in slices of at most 50 ms: with 120 ms left it polls for 50, 50 and about 20. The
    // stop flag is read before each slice, and `stop` may be null. Callers come here only when a
    // call would block.
    Result wait(short events, Clock::time_point deadline, const std::atomic_bool *stop)
    {
        while (true) {
            if (stop && stop->load(std::memory_order_relaxed))
                return Result::Stopped;
            const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
            // The cast drops fractions, so less than a millisecond left counts as timed out
            // instead of spinning on polls of zero length.
            if (left.count() <= 0)
                return Result::TimedOut;
            pollfd watched = {m_fd, events, 0};
            const int ready = ::poll(&watched, 1, int(std::min(left, kStopCheckInterval).count()));
            if (ready < 0 && errno != EINTR)
                return fail(errno);
            if (ready > 0)
                return Result::Ok; // an error or hang-up shows at the next call
        }
    }

    int m_fd = -1;
    int m_error = 0;
};

// `limit` serves only the message: 1500 ms reads as "1.5 s".
QString connectionError(Connection::Result result, const Connection &connection, milliseconds limit)
{
    switch (result) {
    case Connection::Result::Closed:
        return QStringLiteral("the daemon closed the connection");
    case Connection::Result::TimedOut:
        return QStringLiteral("no answer within %1 s").arg(double(limit.count()) / 1000.0);
    case Connection::Result::TooLong:
        return QStringLiteral("an answer longer than %1 bytes").arg(kMaxReplyBytes);
    case Connection::Result::Failed:
        return systemErrorText(connection.errorCode());
    case Connection::Result::Stopped:
        return QStringLiteral("stopped");
    case Connection::Result::Ok:
        break;
    }
    return {};
}

// One command on a connection of its own; its reply.
Connection::Result askOnce(const QByteArray &path, QByteArrayView command, QByteArray &reply,
                           Clock::time_point deadline, QString &error, milliseconds limit)
{
    // The destructor closes this on return, so the error text is built while the connection still
    // holds its errno.
    Connection connection;
    Connection::Result result = connection.open(path, deadline, nullptr);
    if (result == Connection::Result::Ok)
        result = connection.send(command, deadline, nullptr);
    if (result == Connection::Result::Ok)
        result = connection.readReply(reply, deadline, nullptr);
    if (result != Connection::Result::Ok)
        error = connectionError(result, connection, limit);
    return result;
}

} // namespace

ClamdProbe probeClamd(const QString &socketPath, milliseconds limit)
{
    ClamdProbe probe;
    const QByteArray path = QFile::encodeName(socketPath);
    struct stat info = {};
    // Checking the path first separates a missing file or a non-socket from a daemon that does not
    // answer.
    if (::stat(path.constData(), &info) != 0) {
        probe.error = QStringLiteral("%1: %2").arg(socketPath, systemErrorText(errno));
        return probe;
    }
    if (!S_ISSOCK(info.st_mode)) {
        probe.error = QStringLiteral("%1: not a socket").arg(socketPath);
        return probe;
    }
    // Both commands share this one deadline, so a slow PING leaves less time for VERSION.
    const Clock::time_point deadline = Clock::now() + limit;
    QByteArray reply;
    QString error;
    // The length of 6 counts the literal's terminating zero. The "z" prefix announces
    // zero-terminated commands, so the daemon needs that byte; the other commands are sized the
    // same way.
    if (askOnce(path, QByteArrayView("zPING", 6), reply, deadline, error, limit) != Connection::Result::Ok) {
        probe.error = QStringLiteral("%1: PING: %2").arg(socketPath, error);
        return probe;
    }
    if (reply != "PONG") {
        probe.error = QStringLiteral("%1: not clamd (PING answered \u201c%2\u201d)").arg(socketPath, printableReply(reply));
        return probe;
    }
    if (askOnce(path, QByteArrayView("zVERSION", 9), reply, deadline, error, limit) != Connection::Result::Ok) {
        probe.error = QStringLiteral("%1: VERSION: %2").arg(socketPath, error);
        return probe;
    }
    const std::optional<ClamdVersion> version = parseClamdVersion(reply);
    if (!version) {
        probe.error = QStringLiteral("%1: not clamd (VERSION answered \u201c%2\u201d)").arg(socketPath, printableReply(reply));
        return probe;
    }
    probe.version = *version;
    // Set last, so a probe that gave up earlier stays unreachable and carries an error.
    probe.reachable = true;
    return probe;
}

namespace {

// An open m_connection stands for a running session, and m_id is the number of its latest command.
// The connection is opened by the first file that needs it, not by the constructor.
class ClamdScanner : public FileScanner
{
public:
    explicit ClamdScanner(const ClamdDetector::Settings &settings)
        : m_settings(settings), m_path(QFile::encodeName(settings.socketPath))
    {
    }

    SignatureScan scanFile(const QByteArray &nativePath, const QString &path, const std::atomic_bool *stop) override
    {
        SignatureScan scan;
        // Owns the descriptor for the whole call, both attempts included, and closes it on every
        // return.
        const FileDescriptor file(openFileToScan(nativePath, path, scan.identity, scan.error));
        if (file.get() < 0)
            return scan;
        scan.size = scan.identity.size;
        // A limit of 0 means none, so it must not be compared. A file of exactly the limit is
        // still handed over.
        if (m_settings.maxFileSize > 0 && scan.size > m_settings.maxFileSize) {
            scan.outcome = SignatureScan::Outcome::Partly;
            scan.error = QStringLiteral("%1: larger than the %2 bytes the daemon reads").arg(path).arg(m_settings.maxFileSize);
            return scan;
        }
        // A session the daemon ended while idle gets one more try on a new one.
        for (int attempt = 0; attempt < 2; ++attempt) {
            // Remembered before opening, because only a session left from an earlier file may earn
            // the retry.
            const bool fresh = !m_connection.isOpen();
            // Each attempt gets the full limit, so a retried file can take longer than answerLimit
            // in total.
            const Clock::time_point deadline = Clock::now() + m_settings.answerLimit;
            Connection::Result result = Connection::Result::Ok;
            if (fresh) {
                result = m_connection.open(m_path, deadline, stop);
                // Opening a session brings no reply of its own, so the next thing read answers the
                // first zFILDES.
                if (result == Connection::Result::Ok)
                    result = m_connection.send(QByteArrayView("zIDSESSION", 11), deadline, stop);
                m_id = 0;
            }
            // The daemon numbers a session's commands from 1, which is why a new session resets
            // the counter to 0 before this increment.
            const quint64 id = ++m_id;
            if (result == Connection::Result::Ok)
                result = m_connection.send(QByteArrayView("zFILDES", 8), deadline, stop, file.get());
            QByteArray reply;
            if (result == Connection::Result::Ok)
                result = m_connection.readReply(reply, deadline, stop);
            // Closing makes the second attempt a fresh one, so a close during that attempt is
            // reported as broken.
            if (result == Connection::Result::Closed && !fresh) {
                m_connection.close();
                continue;
            }
            if (result != Connection::Result::Ok) {
                const QString why = connectionError(result, m_connection, m_settings.answerLimit);
                // The command may still be answered later. Keeping the connection would put that
                // late reply in front of the next file's.
                m_connection.close();
                if (result == Connection::Result::Stopped) {
                    scan.outcome = SignatureScan::Outcome::Stopped;
                    return scan;
                }
                return broken(scan, why);
            }
            const std::optional<QByteArrayView> body = sessionReplyBody(reply, id);
            // A wrong number means commands and replies are out of step, and no later reply in
            // this session could be matched.
            if (!body) {
                m_connection.close();
                return broken(scan, QStringLiteral("unexpected answer \u201c%1\u201d").arg(printableReply(reply)));
            }
            // The body still points into `reply`; the parsed result holds its own strings.
            return verdict(scan, parseClamdScanReply(*body), path);
        }
        return broken(scan, QStringLiteral("the daemon closed the connection"));
    }

private:
    SignatureScan broken(SignatureScan &scan, const QString &why) const
    {
        scan.outcome = SignatureScan::Outcome::Broken;
        scan.error = QStringLiteral("clamd at %1: %2").arg(m_settings.socketPath, why);
        return scan;
    }

    // Clean and Found leave the session open for the next file; the other kinds close it.
    SignatureScan verdict(SignatureScan &scan, const ClamdReply &reply, const QString &path)
    {
        switch (reply.kind) {
        case ClamdReply::Kind::Clean:
            scan.outcome = SignatureScan::Outcome::Clean;
            break;
        case ClamdReply::Kind::Found:
            scan.outcome = SignatureScan::Outcome::Found;
            scan.signature = reply.signature;
            break;
        case ClamdReply::Kind::Partly:
            // A limit reported as FOUND comes here too; closing then costs no more than a new
            // session for the next file.
            m_connection.close(); // after a limit's error reply the session is over
            scan.outcome = SignatureScan::Outcome::Partly;
            scan.error = QStringLiteral("%1: %2").arg(path, reply.message);
            break;
        case ClamdReply::Kind::Failed:
            // The daemon ends the session after an error reply.
            m_connection.close();
            scan.outcome = SignatureScan::Outcome::Failed;
            scan.error = QStringLiteral("%1: %2").arg(path, reply.message);
            break;
        case ClamdReply::Kind::Unexpected:
            m_connection.close();
            // An answer outside the protocol says nothing about the file, so the daemon is
            // reported broken rather than the file failed.
            return broken(scan, reply.message);
        }
        return scan;
    }

    // A copy, so the scanner does not depend on the detector staying alive.
    const ClamdDetector::Settings m_settings;
    const QByteArray m_path;
    Connection m_connection;
    quint64 m_id = 0;
};

} // namespace

std::unique_ptr<FileScanner> ClamdDetector::scanner() const
{
    return std::make_unique<ClamdScanner>(m_settings);
}

} // namespace ostrel::platform
