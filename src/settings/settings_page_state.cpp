/*
 * Carries out the settings screen's actions and turns their outcomes into snack bars or signals.
 * Clearing the cache or the history runs on the calling thread and reports at once through
 * report(). Reading the log and counting the quarantine run on the background pool; a future
 * watcher for each brings the result back to this object, which then emits a signal or shows an
 * error.
 */
#include "settings/settings_page_state.h"

#include <QFontDatabase>
#include <QtConcurrent/QtConcurrentRun>
#include <optional>

#include "platform/app_folders.h"
#include "platform/background_work.h"
#include "platform/quarantine_vault.h"
#include "settings/speed_quality.h"
#include "ui/snack_bar.h"

namespace ostrel::settings {

namespace {

std::optional<double> optionalSpeed(const QVariant &value)
{
    // Undefined arrives from QML as an invalid variant and null as a null one. Text that is not a
    // number also counts as absent, while "12.5" converts.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const double speed = value.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return speed;
}

void showError(const Services &services, const QString &text)
{
    services.snackBar->show({text, SnackBar::Error});
}

// The success text as a success, or the error prefix and the error's text as
// an error.
void report(const Services &services, const ActionOutcome &outcome, const QString &success, const QString &errorPrefix)
{
    if (outcome.ok)
        services.snackBar->show({success, SnackBar::Success});
    else
        showError(services, errorPrefix + outcome.error);
}

} // namespace

SettingsPageState::SettingsPageState(QObject *parent)
    : QObject(parent)
{
    // Both watchers are connected here, before a future is set, so that no finish is missed. By
    // then result() returns without waiting.
    connect(&m_logWatcher, &QFutureWatcherBase::finished, this, &SettingsPageState::scanLogReadFinished);
    connect(&m_quarantineWatcher, &QFutureWatcherBase::finished, this, [this] {
        m_quarantineCount = m_quarantineWatcher.result();
        emit quarantineCountChanged();
    });
}

QStringList SettingsPageState::scheduleOptions()
{
    // The values are stored as they are; the screen shows them translated.
    return {QStringLiteral(QT_TR_NOOP("Never")), QStringLiteral(QT_TR_NOOP("Daily")), QStringLiteral(QT_TR_NOOP("Weekly")),
            QStringLiteral(QT_TR_NOOP("Monthly"))};
}

QString SettingsPageState::monospaceFamily()
{
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

SettingsResult SettingsPageState::saveSettings() const
{
    return {m_scanSettings, m_themeMode};
}

void SettingsPageState::clearCache()
{
    // Without a folder nothing is touched, and the failure takes the same path through report() as
    // one from the file work.
    const std::optional<QString> folder = platform::appTempDirectory();
    const ActionOutcome outcome =
        folder ? emptyTemporaryFolder(*folder)
               : ActionOutcome{false, tr("The temporary folder is not available")};
    report(*m_services, outcome, tr("Cache cleared successfully"), tr("Error clearing cache: "));
}

void SettingsPageState::clearHistory()
{
    report(*m_services, deleteHistoryFiles(platform::dataDirectoryPath()), tr("Scan history cleared"),
           tr("Error clearing history: "));
}

void SettingsPageState::readScanLog()
{
    // The qualified name picks the free function over this method. The folder path is worked out
    // here and handed over by value. The watcher follows one future at a time, so a second call
    // leaves an unfinished earlier read unreported.
    m_logWatcher.setFuture(QtConcurrent::run(platform::backgroundPool(), &settings::readScanLog,
                                             platform::dataDirectoryPath()));
}

void SettingsPageState::loadQuarantineCount()
{
    m_quarantineWatcher.setFuture(QtConcurrent::run(platform::backgroundPool(), [] {
        // The vault object is created inside the worker and nothing is captured, so this object's
        // members stay on their own thread. A failed count gives -1, the same as not counted yet.
        return platform::QuarantineVault(platform::QuarantineVault::defaultFolder()).count().value_or(-1);
    }));
}

void SettingsPageState::scanLogReadFinished()
{
    const LogText log = m_logWatcher.result();
    if (log.ok)
        emit scanLogRead(log.text);
    else
        showError(*m_services, tr("Could not read logs: ") + log.error);
}

QString SettingsPageState::speedQualityLabel(bool connected, const QVariant &downloadMbps) const
{
    return network::qualityLabel(connected, optionalSpeed(downloadMbps));
}

levels::Level SettingsPageState::speedLevel(const QVariant &downloadMbps) const
{
    // Unqualified, the name would find this method instead of the free function.
    return settings::speedLevel(optionalSpeed(downloadMbps));
}

} // namespace ostrel::settings
