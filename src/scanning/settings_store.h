#pragma once

#include <QObject>

#include <functional>
#include <QtQml/qqmlregistration.h>

#include "scanning/saved_settings.h"

class QQmlEngine;
class QJSEngine;

namespace ostrel {
class SnackBar;
}

namespace ostrel::scanning {

// The settings the user saved (the six scan settings and the theme mode),
// held for the whole process: every scan screen starts from them, and the
// splash screen puts the saved theme mode in force. Read once at start
// (load(), before the window shows); each change is written whole, in the
// order made, on the ordered background pool. A file that cannot be used
// gives the defaults and one diagnostic line; a write that fails shows one
// error snack bar and keeps the values in force for this run.
class SettingsStore : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(ostrel::scanning::ScanSettings scanSettings READ scanSettings NOTIFY changed)
    Q_PROPERTY(ostrel::AppTheme::ThemeMode themeMode READ themeMode NOTIFY changed)

public:
    // No default constructor: Qt 6.4 would make QML's singleton with it rather
    // than take the composition root's one from create().
    SettingsStore(SnackBar &snackBar, QObject *parent);
    // QML's SettingsStore: the one the composition root made (see core/services.h).
    static SettingsStore *create(QQmlEngine *engine, QJSEngine *);

    const SavedSettings &settings() const { return m_settings; }
    const ScanSettings &scanSettings() const { return m_settings.scan; }
    AppTheme::ThemeMode themeMode() const { return m_settings.themeMode; }

    // Reads the settings file (blocks on a file of at most 64 KiB: at start,
    // before the window shows).
    void load();

    // Keeps all seven values ("Save" on the settings screen).
    Q_INVOKABLE void save(const ostrel::scanning::ScanSettings &scan, ostrel::AppTheme::ThemeMode themeMode);
    // Keeps a theme mode chosen on its own, with the scan settings saved before.
    Q_INVOKABLE void saveThemeMode(ostrel::AppTheme::ThemeMode themeMode);

    // Runs on the background pool after each write that succeeded, with what
    // was written (the composition root puts the background settings into
    // effect with it).
    void setAfterWrite(std::function<void(const SavedSettings &)> hook) { m_afterWrite = std::move(hook); }

    // Blocks until every write asked for so far is done (tests).
    static void waitForWrites();

signals:
    void changed();
    // A write finished: `error` is empty when it succeeded.
    void written(const QString &error);

private:
    void keep(const SavedSettings &settings);

    SnackBar &m_snackBar;
    SavedSettings m_settings;
    std::function<void(const SavedSettings &)> m_afterWrite;
};

} // namespace ostrel::scanning
