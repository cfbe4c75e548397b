/*
 * Works out where the app's data, temporary and configuration folders are, and creates the first
 * two on request. Each location comes from an override if one is set, else from QStandardPaths,
 * and is computed anew on each call, so a changed override takes effect at once. The overrides are
 * plain statics without a lock.
 */
#include "platform/app_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace ostrel::platform {

namespace {

// Returns a reference, so the same function serves to read and to set the value. A static inside a
// function is built on first use, whatever the initialisation order of other files.
QString &supportOverride()
{
    static QString path;
    return path;
}

QString &tempRootOverride()
{
    static QString path;
    return path;
}

QString &configOverride()
{
    static QString path;
    return path;
}

const QString kDataFolderName = QStringLiteral("ostrel");
const QString kTempFolderName = QStringLiteral("ostrel-security");
const QString kConfigFolderName = QStringLiteral("ostrel-security");

QString supportDirectory()
{
    if (!supportOverride().isEmpty())
        return supportOverride();
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

} // namespace

QString dataDirectoryPath()
{
    const QString support = supportDirectory();
    if (support.isEmpty())
        return {};
    return QDir::toNativeSeparators(support) + QDir::separator() + kDataFolderName;
}

std::optional<QString> ensureDataDirectory()
{
    const QString path = dataDirectoryPath();
    // mkpath() also succeeds when the folder already exists.
    if (path.isEmpty() || !QDir().mkpath(path))
        return std::nullopt;
    return path;
}

std::optional<QString> appTempDirectory()
{
    const QString root = tempRootOverride().isEmpty()
                             ? QStandardPaths::writableLocation(QStandardPaths::TempLocation)
                             : tempRootOverride();
    if (root.isEmpty())
        return std::nullopt;
    // Per-user name from the real user id (the environment can say anything),
    // so two users sharing /tmp never share (or clear) a folder.
    const QString name = kTempFolderName + QLatin1Char('-') + QString::number(::getuid());
    const QString path = QDir(root).filePath(name);
    QFileInfo info(path);
    // exists() follows links and is false for a dangling one, so links are tested separately and
    // left for the refusal below.
    if (!info.exists() && !info.isSymLink()) {
        if (!QDir(root).mkdir(name, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return std::nullopt;
        // QFileInfo caches what it saw; without the refresh the new folder would still seem
        // missing and be refused.
        info.refresh();
    }
    // A link, a file, or a folder someone else made is not ours to use or clear.
    if (info.isSymLink() || !info.isDir() || info.ownerId() != ::getuid())
        return std::nullopt;
    return QDir::toNativeSeparators(path);
}

QString configDirectoryPath()
{
    // An override is returned as it is, whereas the support override still gets "ostrel" appended
    // by dataDirectoryPath().
    if (!configOverride().isEmpty())
        return configOverride();
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (config.isEmpty())
        return {};
    return QDir(config).filePath(kConfigFolderName);
}

void overrideConfigDirectory(const QString &path)
{
    configOverride() = path;
}

void overrideSupportDirectory(const QString &path)
{
    supportOverride() = path;
}

void overrideTempRoot(const QString &path)
{
    tempRootOverride() = path;
}

} // namespace ostrel::platform
