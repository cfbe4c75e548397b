#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "core/services.h"
#include "settings/maintenance.h"

namespace ostrel::settings {

// The seven values the settings screen hands back on "Save".
struct SettingsResult
{
    bool autoScanUsb = false;
    bool deepScan = false;
    bool realTimeProtection = true;
    bool notificationsEnabled = true;
    bool scanOnStartup = false;
    QString scanSchedule = QStringLiteral("Never");
    int themeMode = 1; // AppTheme::ThemeMode

    // The JavaScript object the screen's `finished` signal carries.
    QVariantMap toVariantMap() const;
    friend bool operator==(const SettingsResult &, const SettingsResult &) = default;
};

// State of the settings screen: copies of the scan settings and the theme mode
// that the screen edits, and the maintenance actions, which report their
// outcome in a snack bar.
class SettingsPageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool autoScanUsb MEMBER m_autoScanUsb NOTIFY valuesChanged)
    Q_PROPERTY(bool deepScan MEMBER m_deepScan NOTIFY valuesChanged)
    Q_PROPERTY(bool realTimeProtection MEMBER m_realTimeProtection NOTIFY valuesChanged)
    Q_PROPERTY(bool notificationsEnabled MEMBER m_notificationsEnabled NOTIFY valuesChanged)
    Q_PROPERTY(bool scanOnStartup MEMBER m_scanOnStartup NOTIFY valuesChanged)
    Q_PROPERTY(QString scanSchedule MEMBER m_scanSchedule NOTIFY valuesChanged)
    Q_PROPERTY(int themeMode MEMBER m_themeMode NOTIFY valuesChanged)
    Q_PROPERTY(QStringList scheduleOptions READ scheduleOptions CONSTANT)
    // The system's fixed-pitch font family, for the scan log.
    Q_PROPERTY(QString monospaceFamily READ monospaceFamily CONSTANT)

public:
    explicit SettingsPageState(QObject *parent = nullptr);

    // The services it uses: those of the QML engine that made it, unless handed in.
    void useServices(const Services &services) { m_services.use(services); }

    static QStringList scheduleOptions();
    static QString monospaceFamily();

    SettingsResult result() const;
    // The current values as the `finished` signal hands them back.
    Q_INVOKABLE QVariantMap saveSettings() const;

    // Maintenance actions, each run after the user confirmed it where it asks.
    Q_INVOKABLE void clearCache();
    Q_INVOKABLE void clearHistory();
    // Reads the log off the UI thread; its text comes as scanLogRead, or an
    // error snack bar when it cannot be read.
    Q_INVOKABLE void readScanLog();

    // The speed-test summary. `downloadMbps` is undefined (or null) when absent.
    Q_INVOKABLE QString speedQualityLabel(bool connected, const QVariant &downloadMbps) const;
    // The name of the theme's colour role for the speed ("primary", "error", ...),
    // so views bind to Theme[name] and follow theme changes.
    Q_INVOKABLE QString speedColorRole(const QVariant &downloadMbps) const;

signals:
    void valuesChanged();
    void scanLogRead(const QString &text);

private:
    ServiceAccess m_services{this};
    void scanLogReadFinished();

    QFutureWatcher<LogText> m_logWatcher;
    bool m_autoScanUsb = false;
    bool m_deepScan = false;
    bool m_realTimeProtection = true;
    bool m_notificationsEnabled = true;
    bool m_scanOnStartup = false;
    QString m_scanSchedule = QStringLiteral("Never");
    int m_themeMode = 1;
};

} // namespace ostrel::settings
