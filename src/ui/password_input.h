#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>
#include <private/qquicktextinput_p.h>

namespace ostrel {

// What assistive technology may read of a secret while it is hidden: one
// bullet per UTF-16 code unit, never the characters themselves.
QString maskedSecret(const QString &secret);

// A single-line input for secrets. Qt Quick's own accessible interface of a
// text input hands the typed text to any client on the accessibility bus even
// in password echo mode, and drops its name; this type installs its own
// interface instead: role EditableText with the password state, the name from
// `accessibleName`, and bullets as its text while `revealed` is false. The text
// never reaches the clipboard: copy and cut are refused in either mode.
class PasswordInput : public QQuickTextInput
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString accessibleName READ accessibleName WRITE setAccessibleName NOTIFY accessibleNameChanged)
    Q_PROPERTY(bool revealed READ isRevealed WRITE setRevealed NOTIFY revealedChanged)

public:
    static constexpr QChar kMaskCharacter{0x2022}; // •

    explicit PasswordInput(QQuickItem *parent = nullptr);

    QString accessibleName() const { return m_accessibleName; }
    void setAccessibleName(const QString &name);
    bool isRevealed() const { return m_revealed; }
    void setRevealed(bool revealed);

    // The text as assistive technology reads it: bullets while hidden.
    QString accessibleText() const;

signals:
    void accessibleNameChanged();
    void revealedChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void announceTextChange();

    QString m_accessibleName;
    bool m_revealed = false;
    QString m_announcedText;
};

} // namespace ostrel
