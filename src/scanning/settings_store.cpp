/*
 * Keeps the settings in force in memory and writes them to disk in the background. Loading reads
 * the file on the calling thread; both save calls go through keep(), which updates memory first
 * and then queues the write. The outcome returns to this object's thread, where a failure reaches
 * the log and the snack bar.
 */
#include "scanning/settings_store.h"

#include <QDebug>
#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

#include "core/services.h"
#include "platform/background_work.h"
#include "ui/snack_bar.h"

namespace ostrel::scanning {

SettingsStore::SettingsStore(SnackBar &snackBar, QObject *parent) : QObject(parent), m_snackBar(snackBar) {}

SettingsStore *SettingsStore::create(QQmlEngine *engine, QJSEngine *)
{
    return Services::singleton(engine, &Services::settings);
}

void SettingsStore::load()
{
    const SettingsLoad load = loadSettingsFile();
    if (!load.problem.isEmpty())
        qWarning().noquote() << load.problem;
    if (load.settings == m_settings)
        return;
    m_settings = load.settings;
    emit changed();
}

void SettingsStore::save(const ScanSettings &scan, AppTheme::ThemeMode themeMode)
{
    keep({scan, themeMode});
}

void SettingsStore::saveThemeMode(AppTheme::ThemeMode themeMode)
{
    keep({m_settings.scan, themeMode});
}

void SettingsStore::keep(const SavedSettings &settings)
{
    // Equal settings raise no signal but are still written, so saving again retries a write that
    // failed.
    if (settings != m_settings) {
        m_settings = settings;
        emit changed();
    }
    // Each write holds the whole of what was in force when it was asked for,
    // so the ordered pool leaves the file with the last one.
    QtConcurrent::run(platform::orderedWorkPool(),
                      [settings, path = settingsFilePath(), afterWrite = m_afterWrite] {
                          // Works on captured copies, off this object's thread; the hook runs here
                          // too, and only after a successful write.
                          QString error = saveSettingsFile(settings, path);
                          if (error.isEmpty() && afterWrite)
                              afterWrite(settings);
                          return error;
                      })
        .then(this, [this](const QString &error) {
            if (!error.isEmpty()) {
                qWarning().noquote() << "Settings: could not save:" << error;
                m_snackBar.show({tr("Could not save settings: %1").arg(error), SnackBar::Error});
            }
            emit written(error);
        });
}

void SettingsStore::waitForWrites()
{
    // Waits for the pool's jobs only: their written() signals need this object's event loop and
    // may still be pending on return.
    platform::orderedWorkPool()->waitForDone();
}

} // namespace ostrel::scanning
