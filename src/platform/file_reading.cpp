#include "platform/file_reading.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ostrel::platform {

namespace {

enum class Keep { Whole, Tail };

FileContent failed(const QString &error)
{
    return {FileContent::Status::Failed, {}, false, error};
}

// Non-blocking, so opening a FIFO returns at once instead of waiting for a writer.
int openForReading(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    return ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
}

// Why the file just opened as `fd` (errno set when it did not open) is not
// read; nothing for a regular file, whose status is then in `info`.
std::optional<FileContent> refusal(const FileDescriptor &fd, struct stat &info)
{
    if (fd.get() < 0) {
        const int code = errno;
        if (code == ENOENT)
            return FileContent{FileContent::Status::Missing, {}, false, {}};
        return failed(systemErrorText(code));
    }
    if (::fstat(fd.get(), &info) != 0)
        return failed(systemErrorText(errno));
    if (!S_ISREG(info.st_mode))
        return failed(QStringLiteral("not a regular file"));
    return std::nullopt;
}

FileContent read(const QString &path, qint64 maxBytes, Keep keep)
{
    const FileDescriptor fd(openForReading(path));
    struct stat info = {};
    if (auto refused = refusal(fd, info))
        return *refused;

    const qint64 size = info.st_size;
    qint64 offset = 0;
    bool cut = false;
    if (size > maxBytes) {
        if (keep == Keep::Whole)
            return failed(QStringLiteral("larger than %1 bytes").arg(maxBytes));
        offset = size - maxBytes;
        cut = true;
    }
    // A file that grows while it is read is read up to its size when opened.
    QByteArray bytes(qsizetype(size - offset), Qt::Uninitialized);
    qint64 got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::pread(fd.get(), bytes.data() + got, size_t(bytes.size() - got), off_t(offset + got));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return failed(systemErrorText(errno));
        }
        if (n == 0)
            break; // shrunk meanwhile
        got += n;
    }
    bytes.truncate(qsizetype(got));
    return {FileContent::Status::Read, std::move(bytes), cut, {}};
}

} // namespace

FileContent readPseudoFile(const QString &path, qint64 maxBytes)
{
    const FileDescriptor fd(openForReading(path));
    struct stat info = {};
    if (auto refused = refusal(fd, info))
        return *refused;

    // One byte beyond the limit tells whether the file held more.
    QByteArray bytes(qsizetype(maxBytes + 1), Qt::Uninitialized);
    qint64 got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd.get(), bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return failed(systemErrorText(errno));
        }
        if (n == 0)
            break;
        got += n;
    }
    const bool cut = got > maxBytes;
    bytes.truncate(qsizetype(cut ? maxBytes : got));
    return {FileContent::Status::Read, std::move(bytes), cut, {}};
}

FileDescriptor::~FileDescriptor()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QString systemErrorText(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

FileContent readRegularFile(const QString &path, qint64 maxBytes)
{
    return read(path, maxBytes, Keep::Whole);
}

FileContent readRegularFileTail(const QString &path, qint64 maxBytes)
{
    return read(path, maxBytes, Keep::Tail);
}

} // namespace ostrel::platform
