#include "settings/maintenance.h"

#include "platform/file_reading.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ostrel::settings {

namespace {

const QString kHistoryFileName = QStringLiteral("history.json");
const QString kLogFileName = QStringLiteral("scan.log");

ActionOutcome failure(const QString &error)
{
    return {false, error};
}

QString inFolder(const QString &folder, const QString &name)
{
    return folder + QDir::separator() + name;
}

using platform::FileDescriptor;
using platform::systemErrorText;

// The names in the open folder `dir`, in listing order; 0 or the errno that
// broke the listing off.
int listEntries(int dir, std::vector<std::string> &names)
{
    const int own = ::dup(dir); // closedir closes the handle it is given
    if (own < 0)
        return errno;
    DIR *stream = ::fdopendir(own);
    if (!stream) {
        const int code = errno;
        ::close(own);
        return code;
    }
    ::rewinddir(stream);
    int code = 0;
    for (;;) {
        errno = 0;
        const dirent *entry = ::readdir(stream);
        if (!entry) {
            code = errno;
            break;
        }
        const std::string_view name(entry->d_name);
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    ::closedir(stream);
    return code;
}

// Removes `name` in the open folder `dir`: a link as a link, a folder with
// everything in it, each level opened relative to its parent without
// following links. Failures are skipped.
void removeEntry(int dir, const std::string &name)
{
    struct stat info = {};
    if (::fstatat(dir, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return;
    if (!S_ISDIR(info.st_mode)) {
        ::unlinkat(dir, name.c_str(), 0);
        return;
    }
    {
        const FileDescriptor sub(::openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (sub.get() < 0)
            return;
        std::vector<std::string> inner;
        listEntries(sub.get(), inner);
        for (const std::string &child : inner)
            removeEntry(sub.get(), child);
    }
    ::unlinkat(dir, name.c_str(), AT_REMOVEDIR);
}

bool existsOrDanglingLink(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

ActionOutcome emptyTemporaryFolder(const QString &folder, const std::function<void()> &afterOpening)
{
    if (folder.isEmpty())
        return failure(QStringLiteral("The temporary folder is not available"));
    const QByteArray native = QFile::encodeName(folder);

    // Opened once, never through a link; everything after works on this
    // handle, so swapping the path for a link meanwhile changes nothing.
    const FileDescriptor dir(::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (dir.get() < 0) {
        const int code = errno;
        if (code == ENOENT)
            return {};
        if (code == ELOOP)
            return failure(QStringLiteral("The temporary folder is a link"));
        if (code == ENOTDIR)
            return failure(QStringLiteral("The temporary folder is not a folder"));
        return failure(systemErrorText(code));
    }
    struct stat info = {};
    if (::fstat(dir.get(), &info) != 0)
        return failure(systemErrorText(errno));
    if (info.st_uid != ::getuid())
        return failure(QStringLiteral("The temporary folder belongs to another user"));
    if (afterOpening)
        afterOpening();

    std::vector<std::string> entries;
    if (const int code = listEntries(dir.get(), entries); code != 0)
        return failure(systemErrorText(code));
    for (const std::string &name : entries)
        removeEntry(dir.get(), name);
    return {};
}

ActionOutcome deleteHistoryFiles(const QString &dataFolder)
{
    if (dataFolder.isEmpty())
        return failure(QStringLiteral("The application-support folder is not available"));
    for (const QString &name : {kHistoryFileName, kLogFileName}) {
        const QString path = inFolder(dataFolder, name);
        if (!existsOrDanglingLink(path))
            continue;
        QFile file(path);
        if (!file.remove())
            return failure(file.errorString());
    }
    return {};
}

LogText readScanLog(const QString &dataFolder)
{
    if (dataFolder.isEmpty())
        return {true, kNoScanLogsText, {}};
    const platform::FileContent file = platform::readRegularFileTail(inFolder(dataFolder, kLogFileName), kMaxShownLogBytes);
    if (file.status == platform::FileContent::Status::Missing)
        return {true, kNoScanLogsText, {}};
    if (file.status == platform::FileContent::Status::Failed)
        return {false, {}, file.error};

    QByteArrayView bytes(file.bytes);
    if (file.cut) {
        // Start at the first whole line, or, inside one long last line, at
        // its first whole character.
        const qsizetype lineEnd = bytes.isEmpty() ? -1 : bytes.chopped(1).indexOf('\n');
        if (lineEnd >= 0) {
            bytes = bytes.sliced(lineEnd + 1);
        } else {
            constexpr char kContinuationMask = char(0xC0);
            constexpr char kContinuation = char(0x80);
            while (!bytes.isEmpty() && (bytes.front() & kContinuationMask) == kContinuation)
                bytes = bytes.sliced(1);
        }
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    if (decoder.hasError())
        return {false, {}, QStringLiteral("The log is not valid UTF-8 text")};
    if (file.cut)
        return {true, kLogCutNote + QLatin1Char('\n') + text, {}};
    return {true, text.isEmpty() ? kNoScanLogsText : text, {}};
}

} // namespace ostrel::settings
