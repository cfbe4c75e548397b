/*
 * Runs the flows behind the security screen on values held in memory. A setter stores its value,
 * emits the change signal and mostly goes on to saveSettingWithFeedback(), which raises the saving
 * flag for kSaveDelay and then posts a message. Logging out, exporting and deleting share
 * simulate(), each with a flag of its own. Session changes are written to m_sessions first and
 * announced with sessionsChanged() after, because the counts and subtitles are computed from that
 * model when they are read.
 */
#include "security/security_center_page_state.h"

#include <utility>

#include "core/app_clock.h"
#include "network/network_settings.h"
#include "platform/clipboard.h"
#include "ui/snack_bar.h"

namespace ostrel::security {

SecurityCenterPageState::SecurityCenterPageState(QObject *parent) : QObject(parent)
{
    // The model is constructed with a parent only, so its rows arrive here. sessionsChanged() is
    // not emitted, as nothing can be connected to this object yet.
    m_sessions.setSessions(sampleSessions());
}

void SecurityCenterPageState::checkEncryption()
{
    const EncryptionCheck *check = m_services->encryptionCheck;
    // The check is not started here. Sample also turns showsSampleNote off, which is why that
    // property shares encryptionChanged().
    if (check->isDemo()) {
        m_encryption = encryption::Sample;
        m_encryptionScheme.clear();
        emit encryptionChanged();
        return;
    }
    // m_encryption starts as Checking, so the first call skips this signal; a repeated call goes
    // back to Checking until the new reading arrives.
    if (m_encryption != encryption::Checking) {
        m_encryption = encryption::Checking;
        emit encryptionChanged();
    }
    check->check(this, [this](const platform::DiskEncryption &reading) {
        // Kind and scheme are both stored before the signal, since the subtitle and the chip are
        // built from the pair.
        m_encryption = encryptionKind(reading);
        m_encryptionScheme = reading.scheme;
        emit encryptionChanged();
    });
}

int SecurityCenterPageState::otherSessionCount() const
{
    // The namespace is spelled out because the member of the same name hides the free function,
    // and the member takes no argument. The two subtitle methods below do the same.
    return security::otherSessionCount(sessions());
}

QString SecurityCenterPageState::activeSessionsSubtitle() const
{
    return security::activeSessionsSubtitle(sessionCount());
}

QString SecurityCenterPageState::logoutOtherDevicesSubtitle() const
{
    return security::logoutOtherDevicesSubtitle(otherSessionCount());
}

QStringList SecurityCenterPageState::sessionTimeoutOptions()
{
    return {QStringLiteral("1 min"), QStringLiteral("5 min"), QStringLiteral("15 min"), QStringLiteral("30 min")};
}

QStringList SecurityCenterPageState::lockMethodOptions()
{
    return {QStringLiteral("PIN"), QStringLiteral("Pattern"), QStringLiteral("Fingerprint / Face")};
}

QString SecurityCenterPageState::securityContactAddress()
{
    return QString::fromLatin1(network::kSecurityContactAddress);
}

QString SecurityCenterPageState::feedbackName(Setting setting)
{
    switch (setting) {
    // An empty name tells setSwitch() to skip the save and its message.
    case LoginAlerts: return {};
    case RememberedDevices: return tr("Remembered devices");
    case AppLock: return tr("App lock");
    case HideNotificationContent: return tr("Notification privacy");
    case ScreenshotProtection: return tr("Screenshot protection");
    case ClipboardProtection: return tr("Clipboard protection");
    case DataAccessLog: return tr("Data access log");
    case SecureBackup: return tr("Secure backup");
    }
    return {};
}

// Picks the member by pointer, so storing, signalling and saving are written once for all
// switches. setSwitch(AppLock, false) clears m_appLockEnabled, emits settingsChanged(), raises the
// saving flag and, 500 ms later, posts "App lock updated".
void SecurityCenterPageState::setSwitch(Setting setting, bool on)
{
    bool *field = nullptr;
    switch (setting) {
    case LoginAlerts: field = &m_loginAlerts; break;
    case RememberedDevices: field = &m_rememberedDevices; break;
    case AppLock: field = &m_appLockEnabled; break;
    case HideNotificationContent: field = &m_hideNotificationContent; break;
    case ScreenshotProtection: field = &m_screenshotProtection; break;
    case ClipboardProtection: field = &m_clipboardProtection; break;
    case DataAccessLog: field = &m_dataAccessLog; break;
    case SecureBackup: field = &m_secureBackup; break;
    }
    if (!field)
        return;
    *field = on;
    emit settingsChanged();
    const QString name = feedbackName(setting);
    if (!name.isEmpty())
        saveSettingWithFeedback(name);
}

void SecurityCenterPageState::chooseSessionTimeout(const QString &timeout)
{
    m_sessionTimeout = timeout;
    emit settingsChanged();
    saveSettingWithFeedback(tr("Session timeout"));
}

void SecurityCenterPageState::chooseLockMethod(const QString &method)
{
    m_lockMethod = method;
    emit settingsChanged();
    saveSettingWithFeedback(tr("Lock method"));
}

void SecurityCenterPageState::setTwoFactorMethod(const QString &method, bool enabled)
{
    // Only the methods offered have chips; the set of methods never grows.
    m_twoFactorMethods.set(method, enabled);
}

void SecurityCenterPageState::setPermission(const QString &permission, bool granted)
{
    // set() is false for a name that is not in the list, so an unknown permission gets no save
    // message. It is true even when the value was already the same.
    if (!m_permissions.set(permission, granted))
        return;
    saveSettingWithFeedback(tr("%1 permission").arg(permission));
}

void SecurityCenterPageState::saveSettingWithFeedback(const QString &settingName)
{
    // One flag for all saves: when saves overlap, the first to finish hides the
    // spinner, and each still posts its own message to the queue.
    setSaving(true);
    // settingName is captured by copy, as the caller's string may be gone when the timer fires.
    // With saves at 0 and 300 ms the spinner goes at 500; the second setSaving(false), at 800,
    // finds the flag down and signals nothing.
    m_services->clock->singleShot(kSaveDelay, this, [this, settingName] {
        setSaving(false);
        showSnackBar(tr("%1 updated").arg(settingName));
    });
}

void SecurityCenterPageState::showSnackBar(const QString &message)
{
    m_services->snackBar->show({message, SnackBar::Success});
}

void SecurityCenterPageState::endSession(const QString &id, const QString &deviceName)
{
    m_sessions.setSessions(sessionsWithout(sessions(), id));
    emit sessionsChanged();
    showSnackBar(tr("Session ended for %1").arg(deviceName));
}

void SecurityCenterPageState::endOtherSessions()
{
    simulate(m_isLoggingOut, &SecurityCenterPageState::setLoggingOut, kLogoutDelay,
             tr("All other sessions have been terminated"), [this] {
                 // Filters the list as it is now: sessions ended meanwhile stay gone.
                 m_sessions.setSessions(currentSessionsOnly(sessions()));
                 emit sessionsChanged();
             });
}

void SecurityCenterPageState::announcePasswordChanged()
{
    showSnackBar(tr("Password changed successfully"));
}

void SecurityCenterPageState::startExport()
{
    simulate(m_isExporting, &SecurityCenterPageState::setExporting, kExportDelay,
             tr("Export started. You will receive a notification when ready."));
}

void SecurityCenterPageState::startAccountDeletion()
{
    simulate(m_isDeletingAccount, &SecurityCenterPageState::setDeletingAccount, kDeletionDelay,
             tr("Account deletion requested. Check your email for confirmation."));
}

void SecurityCenterPageState::simulate(bool running, void (SecurityCenterPageState::*setFlag)(bool), std::chrono::milliseconds delay,
                              const QString &message, std::function<void()> finish)
{
    // Its tile shows a spinner instead of the button meanwhile; never twice at once.
    if (running)
        return;
    (this->*setFlag)(true);
    // setFlag, message and finish are copied into the lambda because these parameters end with the
    // call, before the timer fires.
    m_services->clock->singleShot(delay, this, [this, setFlag, message, finish] {
        // Export and deletion pass no finish step, and calling an empty std::function throws. The
        // step runs before the flag falls, so the session list is already updated when the spinner
        // goes.
        if (finish)
            finish();
        (this->*setFlag)(false);
        showSnackBar(message);
    });
}

void SecurityCenterPageState::openAppSettings()
{
    showSnackBar(tr("Opening system app settings..."));
}

void SecurityCenterPageState::callContact(const QString &contactName)
{
    showSnackBar(tr("Calling %1...").arg(contactName));
}

void SecurityCenterPageState::addContact()
{
    showSnackBar(tr("Add contact (not implemented)"));
}

void SecurityCenterPageState::editContact()
{
    showSnackBar(tr("Edit contact (not implemented)"));
}

void SecurityCenterPageState::copySecurityContact()
{
    m_services->clipboard->setText(securityContactAddress());
    showSnackBar(tr("Email copied to clipboard"));
}

void SecurityCenterPageState::openReportForm()
{
    showSnackBar(tr("Opening report form..."));
}

void SecurityCenterPageState::setSaving(bool saving)
{
    if (m_isSaving == saving)
        return;
    m_isSaving = saving;
    emit isSavingChanged();
}

// This setter and the two below are handed to simulate() as member pointers, so they must keep the
// same void(bool) signature.
void SecurityCenterPageState::setLoggingOut(bool loggingOut)
{
    if (m_isLoggingOut == loggingOut)
        return;
    m_isLoggingOut = loggingOut;
    emit isLoggingOutChanged();
}

void SecurityCenterPageState::setExporting(bool exporting)
{
    if (m_isExporting == exporting)
        return;
    m_isExporting = exporting;
    emit isExportingChanged();
}

void SecurityCenterPageState::setDeletingAccount(bool deleting)
{
    if (m_isDeletingAccount == deleting)
        return;
    m_isDeletingAccount = deleting;
    emit isDeletingAccountChanged();
}

} // namespace ostrel::security
