/*
 * Manages desktop entries in the user's autostart folder and starts programs that outlive this
 * one. Writing and removing both resolve the folder through autostartFolderPath() on each call, so
 * nothing is cached and no call order is needed. Failures come back as text, and an empty string
 * means success.
 */
#include "platform/desktop_autostart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "platform/file_system.h"

namespace ostrel::platform {

QString autostartFolderPath()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // An unknown base stays empty; appending to it would yield "/autostart" at the file system's
    // root.
    return config.isEmpty() ? QString() : config + QStringLiteral("/autostart");
}

QString writeAutostartEntry(const QString &fileName, const QByteArray &content)
{
    const QString folder = autostartFolderPath();
    if (folder.isEmpty())
        return QStringLiteral("the configuration folder is unknown");
    if (!QDir().mkpath(folder))
        return QStringLiteral("cannot make %1").arg(folder);
    const WriteOutcome written = replaceFileSynced(folder + u'/' + fileName, content);
    return written.ok ? QString() : written.error;
}

QString removeAutostartEntry(const QString &fileName)
{
    const QString folder = autostartFolderPath();
    if (folder.isEmpty())
        return {};
    // exists() follows links and is false for a dangling one, so isSymLink() is also asked before
    // the entry counts as absent.
    QFile entry(folder + u'/' + fileName);
    // A link is removed as a link; what it points at stays.
    if (!QFileInfo(entry.fileName()).exists() && !QFileInfo(entry.fileName()).isSymLink())
        return {};
    return entry.remove() ? QString() : entry.errorString();
}

QString ownProgramPath()
{
    return QCoreApplication::applicationFilePath();
}

QString startDetachedProgram(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // With the null device on all three streams, the detached program doesn't share this process's
    // terminal or pipes.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached() ? QString() : process.errorString();
}

} // namespace ostrel::platform
