#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "core/services.h"
#include "scanning/scan_settings.h"
#include "style/app_theme.h"
#include "style/levels.h"
#include "settings/maintenance.h"

namespace ostrel::settings {

// The seven values the settings screen hands back on "Save": the scan
// settings and the theme mode. A value type for QML (settingsResult) with the
// read-only properties scanSettings and themeMode.
class SettingsResult
{
    Q_GADGET
    QML_VALUE_TYPE(settingsResult)
    QML_UNCREATABLE("Settings results come from the settings screen")
    Q_PROPERTY(ostrel::scanning::ScanSettings scanSettings MEMBER scanSettings CONSTANT)
    Q_PROPERTY(ostrel::AppTheme::ThemeMode themeMode MEMBER themeMode CONSTANT)

public:
    scanning::ScanSettings scanSettings;
    AppTheme::ThemeMode themeMode = AppTheme::Light;

    friend bool operator==(const SettingsResult &, const SettingsResult &) = default;
};

// State of the settings screen: a copy of the scan settings and the theme mode
// that the screen edits, handed in once as the screen opens, and the
// maintenance actions, which report their outcome in a snack bar.
class SettingsPageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ostrel::scanning::ScanSettings scanSettings MEMBER m_scanSettings NOTIFY valuesChanged)
    Q_PROPERTY(ostrel::AppTheme::ThemeMode themeMode MEMBER m_themeMode NOTIFY valuesChanged)
    Q_PROPERTY(QStringList scheduleOptions READ scheduleOptions CONSTANT)
    // The system's fixed-pitch font family, for the scan log.
    Q_PROPERTY(QString monospaceFamily READ monospaceFamily CONSTANT)
    // Files in the quarantine vault; -1 until counted (loadQuarantineCount).
    Q_PROPERTY(int quarantineCount READ quarantineCount NOTIFY quarantineCountChanged)

public:
    explicit SettingsPageState(QObject *parent = nullptr);

    // The services it uses: those of the QML engine that made it, unless handed in.
    void useServices(const Services &services) { m_services.use(services); }

    static QStringList scheduleOptions();
    static QString monospaceFamily();

    // The current values, as "Save" hands them back.
    Q_INVOKABLE ostrel::settings::SettingsResult saveSettings() const;

    // Maintenance actions, each run after the user confirmed it where it asks.
    Q_INVOKABLE void clearCache();
    Q_INVOKABLE void clearHistory();
    // Reads the log off the UI thread; its text comes as scanLogRead, or an
    // error snack bar when it cannot be read.
    Q_INVOKABLE void readScanLog();

    // Counts the vault's files off the UI thread.
    Q_INVOKABLE void loadQuarantineCount();
    int quarantineCount() const { return m_quarantineCount; }

    // The speed-test summary. `downloadMbps` is undefined (or null) when absent.
    Q_INVOKABLE QString speedQualityLabel(bool connected, const QVariant &downloadMbps) const;
    // The level the speed is drawn at: views bind to Theme.levelColors[level]
    // and follow theme changes.
    Q_INVOKABLE ostrel::levels::Level speedLevel(const QVariant &downloadMbps) const;

signals:
    void valuesChanged();
    void scanLogRead(const QString &text);
    void quarantineCountChanged();

private:
    ServiceAccess m_services{this};
    void scanLogReadFinished();

    QFutureWatcher<LogText> m_logWatcher;
    QFutureWatcher<int> m_quarantineWatcher;
    int m_quarantineCount = -1;
    scanning::ScanSettings m_scanSettings;
    AppTheme::ThemeMode m_themeMode = AppTheme::Light;
};

} // namespace ostrel::settings
