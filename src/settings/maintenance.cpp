#include "settings/maintenance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace ostrel::settings {

namespace fs = std::filesystem;

namespace {

const QString kHistoryFileName = QStringLiteral("history.json");
const QString kLogFileName = QStringLiteral("scan.log");

ActionOutcome failure(const QString &error)
{
    return {false, error};
}

QString errorText(const std::error_code &code)
{
    return QString::fromLocal8Bit(code.message());
}

QString inFolder(const QString &folder, const QString &name)
{
    return folder + QDir::separator() + name;
}

bool existsOrDanglingLink(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

ActionOutcome emptyTemporaryFolder(const QString &folder)
{
    if (folder.isEmpty())
        return failure(QStringLiteral("The temporary folder is not available"));
    const QByteArray native = QFile::encodeName(folder);

    // lstat, so a link in the folder's place is seen as the link it is.
    struct stat info = {};
    if (::lstat(native.constData(), &info) != 0) {
        if (errno == ENOENT)
            return {};
        return failure(QString::fromLocal8Bit(std::strerror(errno)));
    }
    if (S_ISLNK(info.st_mode))
        return failure(QStringLiteral("The temporary folder is a link"));
    if (!S_ISDIR(info.st_mode))
        return failure(QStringLiteral("The temporary folder is not a folder"));
    if (info.st_uid != ::getuid())
        return failure(QStringLiteral("The temporary folder belongs to another user"));

    // The whole listing first, then the removals in its order.
    std::vector<fs::path> entries;
    std::error_code code;
    fs::directory_iterator it(fs::path(native.toStdString()), code);
    if (code)
        return failure(errorText(code));
    for (const fs::directory_iterator end; it != end; it.increment(code)) {
        entries.push_back(it->path());
    }
    if (code)
        return failure(errorText(code));

    for (const fs::path &entry : entries) {
        std::error_code ignored;
        const fs::file_status status = fs::symlink_status(entry, ignored);
        if (ignored)
            continue;
        // remove_all never follows links, neither the entry nor any inside it.
        if (fs::is_directory(status))
            fs::remove_all(entry, ignored);
        else
            fs::remove(entry, ignored);
    }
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
    const QString path = inFolder(dataFolder, kLogFileName);
    if (!existsOrDanglingLink(path))
        return {true, kNoScanLogsText, {}};

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {false, {}, file.errorString()};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {false, {}, file.errorString()};

    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    if (decoder.hasError())
        return {false, {}, QStringLiteral("The log is not valid UTF-8 text")};
    return {true, text.isEmpty() ? kNoScanLogsText : text, {}};
}

} // namespace ostrel::settings
