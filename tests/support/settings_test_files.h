#pragma once

#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QtQml/qqmlregistration.h>
#include <memory>

// Files for the settings screen tests: a fresh temporary root per test that
// holds the application-support folder, the configuration folder, the system
// temporary location and a folder outside them, so the screen's maintenance actions run on real files
// that no other program uses.
class SettingsTestFiles : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    SettingsTestFiles();
    ~SettingsTestFiles() override;

    // Starts over with empty folders, points the app's folders at them and
    // puts the saved settings back to their defaults.
    Q_INVOKABLE void reset();
    // The app's configuration folder (not created).
    Q_INVOKABLE QString configFolder() const;
    // Waits for the settings writes asked for, then reads the settings file
    // into the test services' settings, as the next start reads it.
    Q_INVOKABLE void restartSettings();
    // The app's data folder (not created) and its own temporary folder.
    Q_INVOKABLE QString dataFolder() const;
    Q_INVOKABLE QString cacheFolder() const;
    // A folder outside the app's folders.
    Q_INVOKABLE QString outsideFolder() const;

    Q_INVOKABLE bool writeFile(const QString &path, const QString &text);
    // Writes the bytes given in hexadecimal, for content that is not text.
    Q_INVOKABLE bool writeBytes(const QString &path, const QString &hex);
    Q_INVOKABLE bool makeFolder(const QString &path);
    Q_INVOKABLE bool makeLink(const QString &target, const QString &link);
    // Removes the empty folder `folder` and puts a link to `target` in its place.
    Q_INVOKABLE bool replaceWithLink(const QString &folder, const QString &target);
    Q_INVOKABLE bool exists(const QString &path) const;
    // Names in `folder`, hidden ones included, sorted.
    Q_INVOKABLE QStringList entries(const QString &folder) const;

private:
    std::unique_ptr<QTemporaryDir> m_root;
};
