/*
 * Keeps one temporary root and points the app's folder overrides into it. Construction goes
 * through reset(), which swaps the root and reloads the settings, so a test can call it again at
 * its start. The file helpers work on whatever path they are given and report failure as false.
 */
#include "settings_test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/app_folders.h"
#include "scanning/settings_store.h"
#include "test_support.h"

namespace {

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

SettingsTestFiles::SettingsTestFiles()
{
    reset();
}

SettingsTestFiles::~SettingsTestFiles()
{
    // These calls run before the folders are deleted, because m_root is destroyed after this body.
    ostrel::platform::overrideSupportDirectory({});
    ostrel::platform::overrideTempRoot({});
    ostrel::platform::overrideConfigDirectory({});
}

void SettingsTestFiles::reset()
{
    // Writes of the test before go to its folders, not to the next test's.
    ostrel::scanning::SettingsStore::waitForWrites();
    // The new root exists before the assignment deletes the old one with its contents.
    m_root = std::make_unique<QTemporaryDir>();
    QDir root(m_root->path());
    root.mkpath(QStringLiteral("support"));
    root.mkpath(QStringLiteral("temp"));
    root.mkpath(QStringLiteral("outside"));
    ostrel::platform::overrideSupportDirectory(root.filePath(QStringLiteral("support")));
    ostrel::platform::overrideTempRoot(root.filePath(QStringLiteral("temp")));
    ostrel::platform::overrideConfigDirectory(root.filePath(QStringLiteral("config/ostrel-security")));
    restartSettings();
}

QString SettingsTestFiles::configFolder() const
{
    return ostrel::platform::configDirectoryPath();
}

void SettingsTestFiles::restartSettings()
{
    // Needed here as well as in reset(), since QML calls this on its own and a pending write would
    // be missed by the load.
    ostrel::scanning::SettingsStore::waitForWrites();
    ostrel::testing::services()->settings->load();
}

QString SettingsTestFiles::dataFolder() const
{
    return ostrel::platform::dataDirectoryPath();
}

QString SettingsTestFiles::cacheFolder() const
{
    return ostrel::platform::appTempDirectory().value_or(QString());
}

QString SettingsTestFiles::outsideFolder() const
{
    return QDir(m_root->path()).filePath(QStringLiteral("outside"));
}

bool SettingsTestFiles::writeFile(const QString &path, const QString &text)
{
    return writeAll(path, text.toUtf8());
}

bool SettingsTestFiles::writeBytes(const QString &path, const QString &hex)
{
    // fromHex() skips characters that are not hex digits, so "de ad" gives two bytes.
    return writeAll(path, QByteArray::fromHex(hex.toLatin1()));
}

bool SettingsTestFiles::makeFolder(const QString &path)
{
    return QDir().mkpath(path);
}

bool SettingsTestFiles::makeLink(const QString &target, const QString &link)
{
    return QFile::link(target, link);
}

bool SettingsTestFiles::replaceWithLink(const QString &folder, const QString &target)
{
    // rmdir() fails on a folder with content; the link is then not attempted and the folder stays.
    return QDir().rmdir(folder) && QFile::link(target, folder);
}

bool SettingsTestFiles::exists(const QString &path) const
{
    const QFileInfo info(path);
    // exists() follows links, so a link whose target is gone is found only through isSymLink().
    return info.exists() || info.isSymLink();
}

QStringList SettingsTestFiles::entries(const QString &folder) const
{
    // QDir::System is what makes links to missing targets appear in the list.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}
