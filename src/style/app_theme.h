#pragma once

#include <QObject>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>
#include <chrono>

#include "style/color_scheme.h"

class QQmlEngine;
class QJSEngine;

namespace ostrel {

// The app-wide theme mode and the colour scheme it selects. It lives for the
// whole process; screens read it and change it through setThemeMode.
// themeModeChanged fires only when the mode really changes, so views bound to
// the mode do not rebuild for a repeated choice. A change between light and
// dark moves `scheme` from the old colours to the new ones over 200 ms.
class AppTheme : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(ThemeMode themeMode READ themeMode WRITE setThemeMode NOTIFY themeModeChanged)
    Q_PROPERTY(bool dark READ isDark NOTIFY darkChanged)
    Q_PROPERTY(bool platformDark READ isPlatformDark NOTIFY platformDarkChanged)
    Q_PROPERTY(ostrel::ColorScheme scheme READ scheme NOTIFY schemeChanged)
    Q_PROPERTY(ostrel::ColorScheme lightScheme READ lightScheme CONSTANT)
    Q_PROPERTY(ostrel::ColorScheme darkScheme READ darkScheme CONSTANT)

public:
    // The order matches the toolkit's three-valued theme mode: system 0, light 1, dark 2.
    enum ThemeMode { System = 0, Light = 1, Dark = 2 };
    Q_ENUM(ThemeMode)

    static constexpr std::chrono::milliseconds kChangeDuration{200};

    // No default constructor: Qt 6.4 would make QML's singleton with it rather
    // than take the composition root's one from create().
    explicit AppTheme(QObject *parent);
    // QML's AppTheme: the one the composition root made (see core/services.h).
    static AppTheme *create(QQmlEngine *engine, QJSEngine *);

    ThemeMode themeMode() const { return m_mode; }
    Q_INVOKABLE void setThemeMode(ostrel::AppTheme::ThemeMode mode);

    bool isDark() const;
    bool isPlatformDark() const { return m_platformDark; }
    // The colours on screen: those of the mode in force, or a blend while a change animates.
    ColorScheme scheme() const { return m_scheme; }
    ColorScheme lightScheme() const { return ColorScheme::light(); }
    ColorScheme darkScheme() const { return ColorScheme::dark(); }

    // Called when the platform's palette changes; public so tests can play the platform.
    void setPlatformDark(bool dark);

signals:
    void themeModeChanged();
    void darkChanged();
    void platformDarkChanged();
    void schemeChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static bool readPlatformDark();
    void updateDark(bool wasDark);

    ThemeMode m_mode = Light;
    bool m_platformDark = false;
    ColorScheme m_scheme;
    ColorScheme m_fromScheme;
    QVariantAnimation m_transition;
};

} // namespace ostrel
