#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <chrono>

#include "core/app_clock.h"
#include "core/services.h"
#include "style/levels.h"

namespace ostrel::security {

// The state of one opening of the change-password dialog: the three texts as
// the fields hold them, whether each is shown, the strength of the new one and
// the simulated change. Nothing is stored, compared with an account or sent
// anywhere, and no text ever goes to a log. The dialog creates one per opening
// and destroys it when it closes, which drops the texts and stops a change
// still waiting.
class ChangePasswordDialogState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString currentPassword READ currentPassword WRITE setCurrentPassword NOTIFY currentPasswordChanged)
    Q_PROPERTY(QString newPassword READ newPassword WRITE setNewPassword NOTIFY newPasswordChanged)
    Q_PROPERTY(QString confirmPassword READ confirmPassword WRITE setConfirmPassword NOTIFY confirmPasswordChanged)
    Q_PROPERTY(bool obscureCurrent MEMBER m_obscureCurrent NOTIFY obscureCurrentChanged)
    Q_PROPERTY(bool obscureNew MEMBER m_obscureNew NOTIFY obscureNewChanged)
    Q_PROPERTY(bool obscureConfirm MEMBER m_obscureConfirm NOTIFY obscureConfirmChanged)
    Q_PROPERTY(bool isChanging READ isChanging NOTIFY isChangingChanged)
    Q_PROPERTY(double passwordStrength READ passwordStrength NOTIFY newPasswordChanged)
    Q_PROPERTY(QString strengthLabel READ strengthLabel NOTIFY newPasswordChanged)
    Q_PROPERTY(ostrel::levels::Level strengthLevel READ strengthLevel NOTIFY newPasswordChanged)
    // The requirement chips: a list of {label, met}.
    Q_PROPERTY(QVariantList requirements READ requirements NOTIFY newPasswordChanged)
    Q_PROPERTY(int changeDelayMs READ changeDelayMs CONSTANT)

public:
    // The simulated change takes this long.
    static constexpr std::chrono::milliseconds kChangeDelay{1000};

    explicit ChangePasswordDialogState(QObject *parent = nullptr);

    // The services it uses: those of the QML engine that made it, unless handed in.
    void useServices(const Services &services) { m_services.use(services); }

    QString currentPassword() const { return m_current; }
    void setCurrentPassword(const QString &text);
    QString newPassword() const { return m_new; }
    void setNewPassword(const QString &text);
    QString confirmPassword() const { return m_confirm; }
    void setConfirmPassword(const QString &text);
    bool isChanging() const { return m_changing; }
    int changeDelayMs() const { return int(kChangeDelay.count()); }

    double passwordStrength() const;
    QString strengthLabel() const;
    levels::Level strengthLevel() const;
    QVariantList requirements() const;

    // Checks the fields in order; the first problem goes to showError and
    // leaves everything as it was. Otherwise the change runs for kChangeDelay,
    // then succeeded() is emitted (the screen that opened the dialog tells the
    // user).
    Q_INVOKABLE void changePassword();
    // An error message as a fixed snack bar on the theme's error colour.
    Q_INVOKABLE void showError(const QString &message);
    // The dialog went away without success: a change still waiting ends
    // silently.
    Q_INVOKABLE void abandon();

signals:
    void currentPasswordChanged();
    void newPasswordChanged();
    void confirmPasswordChanged();
    void obscureCurrentChanged();
    void obscureNewChanged();
    void obscureConfirmChanged();
    void isChangingChanged();
    // The change is done: the dialog closes with success.
    void succeeded();

private:
    ServiceAccess m_services{this};
    void finishChange();

    QString m_current;
    QString m_new;
    QString m_confirm;
    bool m_obscureCurrent = true;
    bool m_obscureNew = true;
    bool m_obscureConfirm = true;
    bool m_changing = false;
    ClockTimer m_changeTimer;
};

} // namespace ostrel::security
