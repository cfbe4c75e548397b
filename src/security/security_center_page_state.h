#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <functional>

#include "core/services.h"
#include "security/encryption_status.h"
#include "security/security_format.h"
#include "security/security_list_models.h"

namespace ostrel::security {

// State of the security center. It owns every value the screen shows, kept in
// memory only while the screen is open; saving, logging out, exporting and the
// deletion request are simulated with fixed delays and end with a message.
// The delays run on timers whose context is this object, so a closed screen
// never runs the rest of a flow.
class SecurityCenterPageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isLoggingOut READ isLoggingOut NOTIFY isLoggingOutChanged)
    Q_PROPERTY(bool isExporting READ isExporting NOTIFY isExportingChanged)
    Q_PROPERTY(bool isDeletingAccount READ isDeletingAccount NOTIFY isDeletingAccountChanged)
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY isSavingChanged)

    // The methods in map order.
    Q_PROPERTY(ostrel::security::ToggleListModel *twoFactorMethods READ twoFactorMethodModel CONSTANT)
    // The permissions in map order, each with its reason as detail ("" where there is none).
    Q_PROPERTY(ostrel::security::ToggleListModel *permissions READ permissionModel CONSTANT)
    Q_PROPERTY(ostrel::security::SessionListModel *sessions READ sessionModel CONSTANT)
    Q_PROPERTY(int sessionCount READ sessionCount NOTIFY sessionsChanged)
    Q_PROPERTY(int otherSessionCount READ otherSessionCount NOTIFY sessionsChanged)
    Q_PROPERTY(QString activeSessionsSubtitle READ activeSessionsSubtitle NOTIFY sessionsChanged)
    Q_PROPERTY(QString logoutOtherDevicesSubtitle READ logoutOtherDevicesSubtitle NOTIFY sessionsChanged)
    Q_PROPERTY(ostrel::security::ContactListModel *emergencyContacts READ emergencyContactModel CONSTANT)

    Q_PROPERTY(bool loginAlerts READ loginAlerts NOTIFY settingsChanged)
    Q_PROPERTY(bool rememberedDevices READ rememberedDevices NOTIFY settingsChanged)
    Q_PROPERTY(bool appLockEnabled READ appLockEnabled NOTIFY settingsChanged)
    Q_PROPERTY(QString lockMethod READ lockMethod NOTIFY settingsChanged)
    Q_PROPERTY(bool hideNotificationContent READ hideNotificationContent NOTIFY settingsChanged)
    Q_PROPERTY(bool screenshotProtection READ screenshotProtection NOTIFY settingsChanged)
    Q_PROPERTY(bool clipboardProtection READ clipboardProtection NOTIFY settingsChanged)
    Q_PROPERTY(QString sessionTimeout READ sessionTimeout NOTIFY settingsChanged)
    Q_PROPERTY(bool dataAccessLog READ dataAccessLog NOTIFY settingsChanged)
    Q_PROPERTY(bool secureBackup READ secureBackup NOTIFY settingsChanged)

    Q_PROPERTY(QStringList sessionTimeoutOptions READ sessionTimeoutOptions CONSTANT)
    Q_PROPERTY(QStringList lockMethodOptions READ lockMethodOptions CONSTANT)
    Q_PROPERTY(QString securityContactAddress READ securityContactAddress CONSTANT)
    Q_PROPERTY(int fadeDuration READ fadeDuration CONSTANT)

    // The "Encryption status" tile: what checkEncryption() found, or the
    // sample claim under the demonstration.
    Q_PROPERTY(ostrel::security::encryption::Kind encryptionStatus READ encryptionStatus NOTIFY encryptionChanged)
    Q_PROPERTY(QString encryptionSubtitle READ encryptionSubtitle NOTIFY encryptionChanged)
    Q_PROPERTY(QString encryptionChip READ encryptionChip NOTIFY encryptionChanged)
    // The account features are samples (nothing is sent anywhere), and the
    // screen says so; not under the demonstration, which is all samples.
    Q_PROPERTY(bool showsSampleNote READ showsSampleNote NOTIFY encryptionChanged)

public:
    // The switches of the screen; each stores its value at once and, all but
    // the login alerts, then runs a simulated save with its feedback name.
    enum Setting {
        LoginAlerts,
        RememberedDevices,
        AppLock,
        HideNotificationContent,
        ScreenshotProtection,
        ClipboardProtection,
        DataAccessLog,
        SecureBackup,
    };
    Q_ENUM(Setting)

    static constexpr std::chrono::milliseconds kSaveDelay{500};
    static constexpr std::chrono::milliseconds kLogoutDelay{1000};
    static constexpr std::chrono::milliseconds kExportDelay{2000};
    static constexpr std::chrono::milliseconds kDeletionDelay{2000};
    // The section list fades in over this time when the screen opens.
    static constexpr std::chrono::milliseconds kFadeDuration{300};

    explicit SecurityCenterPageState(QObject *parent = nullptr);

    // The services it uses: those of the QML engine that made it, unless handed in.
    void useServices(const Services &services) { m_services.use(services); }

    bool isLoggingOut() const { return m_isLoggingOut; }
    bool isExporting() const { return m_isExporting; }
    bool isDeletingAccount() const { return m_isDeletingAccount; }
    bool isSaving() const { return m_isSaving; }

    const OrderedMap<bool> &twoFactorMethods() const { return m_twoFactorMethods.values(); }
    const OrderedMap<bool> &permissions() const { return m_permissions.values(); }
    const OrderedMap<QString> &permissionReasons() const { return m_permissions.details(); }
    const QList<DeviceSession> &sessions() const { return m_sessions.sessions(); }
    const QList<EmergencyContact> &emergencyContacts() const { return m_emergencyContacts.contacts(); }

    ToggleListModel *twoFactorMethodModel() { return &m_twoFactorMethods; }
    ToggleListModel *permissionModel() { return &m_permissions; }
    SessionListModel *sessionModel() { return &m_sessions; }
    ContactListModel *emergencyContactModel() { return &m_emergencyContacts; }
    int sessionCount() const { return int(sessions().size()); }
    int otherSessionCount() const;
    QString activeSessionsSubtitle() const;
    QString logoutOtherDevicesSubtitle() const;

    bool loginAlerts() const { return m_loginAlerts; }
    bool rememberedDevices() const { return m_rememberedDevices; }
    bool appLockEnabled() const { return m_appLockEnabled; }
    QString lockMethod() const { return m_lockMethod; }
    bool hideNotificationContent() const { return m_hideNotificationContent; }
    bool screenshotProtection() const { return m_screenshotProtection; }
    bool clipboardProtection() const { return m_clipboardProtection; }
    QString sessionTimeout() const { return m_sessionTimeout; }
    bool dataAccessLog() const { return m_dataAccessLog; }
    bool secureBackup() const { return m_secureBackup; }

    static QStringList sessionTimeoutOptions();
    static QStringList lockMethodOptions();
    static QString securityContactAddress();
    static int fadeDuration() { return int(kFadeDuration.count()); }
    encryption::Kind encryptionStatus() const { return m_encryption; }
    QString encryptionSubtitle() const { return encryptionTexts(m_encryption, m_encryptionScheme).subtitle; }
    QString encryptionChip() const { return encryptionTexts(m_encryption, m_encryptionScheme).chip; }
    bool showsSampleNote() const { return m_encryption != encryption::Sample; }
    // The name a switch's save reports ("{setting} updated"); empty for none.
    static QString feedbackName(Setting setting);

    // Switches and selectors.
    Q_INVOKABLE void setSwitch(ostrel::security::SecurityCenterPageState::Setting setting, bool on);
    Q_INVOKABLE void chooseSessionTimeout(const QString &timeout);
    Q_INVOKABLE void chooseLockMethod(const QString &method);
    Q_INVOKABLE void setTwoFactorMethod(const QString &method, bool enabled);
    Q_INVOKABLE void setPermission(const QString &permission, bool granted);

    // The simulated save: header spinner for a moment, then "{setting} updated".
    Q_INVOKABLE void saveSettingWithFeedback(const QString &settingName);
    // A floating message on the primary colour.
    Q_INVOKABLE void showSnackBar(const QString &message);

    // Actions the screen runs once the user has confirmed them.
    Q_INVOKABLE void endSession(const QString &id, const QString &deviceName);
    Q_INVOKABLE void endOtherSessions();
    Q_INVOKABLE void startExport();
    Q_INVOKABLE void startAccountDeletion();
    // The change-password dialog closed after a successful change.
    Q_INVOKABLE void announcePasswordChanged();

    // Checks whether the home folder lies on an encrypted disk (off the UI
    // thread); under the demonstration the tile keeps its sample claim.
    Q_INVOKABLE void checkEncryption();

    // Actions without confirmation.
    Q_INVOKABLE void openAppSettings();
    Q_INVOKABLE void callContact(const QString &contactName);
    Q_INVOKABLE void addContact();
    Q_INVOKABLE void editContact();
    Q_INVOKABLE void copySecurityContact();
    Q_INVOKABLE void openReportForm();

signals:
    void isLoggingOutChanged();
    void isExportingChanged();
    void isDeletingAccountChanged();
    void isSavingChanged();
    void sessionsChanged();
    void settingsChanged();
    void encryptionChanged();

private:
    ServiceAccess m_services{this};
    // Sets the operation's flag, waits, runs `finish`, clears the flag and
    // shows the message. Does nothing while the operation already runs.
    void simulate(bool running, void (SecurityCenterPageState::*setFlag)(bool), std::chrono::milliseconds delay,
                  const QString &message, std::function<void()> finish = {});
    void setSaving(bool saving);
    void setLoggingOut(bool loggingOut);
    void setExporting(bool exporting);
    void setDeletingAccount(bool deleting);

    bool m_isLoggingOut = false;
    bool m_isExporting = false;
    bool m_isDeletingAccount = false;
    bool m_isSaving = false;
    ToggleListModel m_twoFactorMethods{defaultTwoFactorMethods(), {}, this};
    ToggleListModel m_permissions{defaultPermissions(), defaultPermissionReasons(), this};
    SessionListModel m_sessions{this};
    ContactListModel m_emergencyContacts{sampleEmergencyContacts(), this};
    bool m_loginAlerts = true;
    bool m_rememberedDevices = false;
    bool m_appLockEnabled = true;
    QString m_lockMethod = QStringLiteral("Fingerprint / Face");
    bool m_hideNotificationContent = true;
    bool m_screenshotProtection = true;
    bool m_clipboardProtection = true;
    QString m_sessionTimeout = QStringLiteral("5 min");
    bool m_dataAccessLog = false;
    bool m_secureBackup = true;
    encryption::Kind m_encryption = encryption::Checking;
    QString m_encryptionScheme;
};

} // namespace ostrel::security
