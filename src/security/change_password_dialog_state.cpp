/*
 * Holds the dialog's three texts, derives the strength display from the new one and plays out a
 * delayed change. An accepted changePassword() sets the changing flag and starts a single-shot
 * timer, whose end emits succeeded(). The flag is not cleared afterwards, so one object carries at
 * most one accepted change.
 */
#include "security/change_password_dialog_state.h"

#include <QVariantMap>

#include "security/password_rules.h"
#include "ui/snack_bar.h"

namespace ostrel::security {

ChangePasswordDialogState::ChangePasswordDialogState(QObject *parent)
    : QObject(parent)
{
    m_changeTimer.setSingleShot(true);
    m_changeTimer.setInterval(kChangeDelay);
    connect(&m_changeTimer, &ClockTimer::timeout, this, &ChangePasswordDialogState::finishChange);
}

void ChangePasswordDialogState::setCurrentPassword(const QString &text)
{
    // An unchanged text emits nothing, which keeps a two-way binding with the field from looping.
    if (text == m_current)
        return;
    m_current = text;
    emit currentPasswordChanged();
}

void ChangePasswordDialogState::setNewPassword(const QString &text)
{
    if (text == m_new)
        return;
    m_new = text;
    emit newPasswordChanged();
}

void ChangePasswordDialogState::setConfirmPassword(const QString &text)
{
    if (text == m_confirm)
        return;
    m_confirm = text;
    emit confirmPasswordChanged();
}

double ChangePasswordDialogState::passwordStrength() const
{
    // The qualifier is needed: the bare name would find this member, which takes no argument, and
    // not the free function.
    return security::passwordStrength(m_new);
}

QString ChangePasswordDialogState::strengthLabel() const
{
    return security::strengthLabel(passwordStrength());
}

levels::Level ChangePasswordDialogState::strengthLevel() const
{
    return security::strengthLevel(passwordStrength());
}

QVariantList ChangePasswordDialogState::requirements() const
{
    QVariantList chips;
    for (const PasswordRequirement &requirement : passwordRequirements(m_new))
        chips.append(QVariantMap{{QStringLiteral("label"), requirement.label}, {QStringLiteral("met"), requirement.met}});
    return chips;
}

void ChangePasswordDialogState::changePassword()
{
    if (m_changing)
        return;
    // Checked before the flag is set, so after an error the user can correct the fields and try
    // again.
    const QString error = passwordChangeError(m_current, m_new, m_confirm);
    if (!error.isEmpty()) {
        showError(error);
        return;
    }
    m_changing = true;
    emit isChangingChanged();
    // The clock is set here and not in the constructor, since useServices() can only be called
    // once the object exists.
    m_changeTimer.setClock(m_services->clock);
    m_changeTimer.start();
}

void ChangePasswordDialogState::showError(const QString &message)
{
    m_services->snackBar->show(
        SnackBar::Message{message, SnackBar::Error, SnackBar::kDefaultDuration, SnackBar::Fixed});
}

void ChangePasswordDialogState::abandon()
{
    m_changeTimer.stop();
}

void ChangePasswordDialogState::finishChange()
{
    emit succeeded();
}

} // namespace ostrel::security
