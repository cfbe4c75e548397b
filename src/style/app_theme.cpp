/*
 * Decides whether the app is dark and fades its colours when that changes. The chosen mode and the
 * platform's palette are the two inputs; each setter notes isDark() before its change and lets
 * updateDark() compare afterwards. On a real flip the animation runs from the colours on screen to
 * the new scheme, emitting schemeChanged at each step. The platform input is refreshed by an event
 * filter on the application.
 */
#include "style/app_theme.h"

#include <QEvent>
#include <QGuiApplication>
#include <QJSEngine>
#include <QPalette>
#include <QQmlEngine>

#include "core/services.h"

namespace ostrel {

namespace {

// The GUI application, if the process has one: a process without a display
// (a command-line tool, a GUI-less test) has a plain core application.
QGuiApplication *guiApplication()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance());
}

} // namespace

ColorScheme ColorScheme::blend(const ColorScheme &from, const ColorScheme &to, double progress)
{
    // The copy supplies the structure to fill; the loop then overwrites each role listed in
    // kRoleMembers.
    colors::SchemeRoles mixed = from.m_roles;
    for (auto member : colors::kRoleMembers) {
        const QColor a = QColor::fromRgba(from.m_roles.*member);
        const QColor b = QColor::fromRgba(to.m_roles.*member);
        // Linear for each channel, alpha included: from 0.2 to 0.6 at progress 0.25 gives 0.3.
        const auto mix = [progress](float x, float y) { return x + (y - x) * float(progress); };
        mixed.*member = QColor::fromRgbF(mix(a.redF(), b.redF()), mix(a.greenF(), b.greenF()),
                                         mix(a.blueF(), b.blueF()), mix(a.alphaF(), b.alphaF()))
                            .rgba();
    }
    return ColorScheme(mixed);
}

AppTheme::AppTheme(QObject *parent) : QObject(parent), m_platformDark(readPlatformDark())
{
    // The mode starts as Light, so the first scheme is the light one even on a dark desktop.
    m_scheme = isDark() ? ColorScheme::dark() : ColorScheme::light();
    m_transition.setStartValue(0.0);
    m_transition.setEndValue(1.0);
    m_transition.setDuration(int(kChangeDuration.count()));
    m_transition.setEasingCurve(QEasingCurve::InOutQuad);
    connect(&m_transition, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        // The target is looked up at each step, so it follows the mode now in force.
        const ColorScheme target = isDark() ? ColorScheme::dark() : ColorScheme::light();
        m_scheme = ColorScheme::blend(m_fromScheme, target, value.toDouble());
        emit schemeChanged();
    });
    if (QGuiApplication *app = guiApplication())
        app->installEventFilter(this);
}

AppTheme *AppTheme::create(QQmlEngine *engine, QJSEngine *)
{
    return Services::singleton(engine, &Services::theme);
}

void AppTheme::setThemeMode(ThemeMode mode)
{
    if (mode == m_mode)
        return;
    // Must be read before m_mode changes. Going from System on a dark desktop to Dark gives true
    // both times, so the mode is announced but no fade starts.
    const bool wasDark = isDark();
    m_mode = mode;
    emit themeModeChanged();
    updateDark(wasDark);
}

void AppTheme::updateDark(bool wasDark)
{
    if (wasDark == isDark())
        return;
    emit darkChanged();
    // Start from the colours on screen, so a change during a change stays smooth.
    m_fromScheme = m_scheme;
    // start() does nothing on a running animation, so it is stopped first to begin again at 0.
    m_transition.stop();
    m_transition.start();
}

bool AppTheme::isDark() const
{
    switch (m_mode) {
    case Light:
        return false;
    case Dark:
        return true;
    case System:
        break;
    }
    return m_platformDark;
}

void AppTheme::setPlatformDark(bool dark)
{
    if (dark == m_platformDark)
        return;
    const bool wasDark = isDark();
    m_platformDark = dark;
    emit platformDarkChanged();
    updateDark(wasDark);
}

// Qt 6.4 has no colour-scheme query; the platform theme's window colour tells
// a dark desktop from a light one.
bool AppTheme::readPlatformDark()
{
    if (!guiApplication())
        return false;
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    // Window colour #202020 has lightness 0.125 and counts as dark; #f0f0f0 has 0.94 and counts as
    // light.
    return window.lightnessF() < 0.5;
}

bool AppTheme::eventFilter(QObject *watched, QEvent *event)
{
    // A filter on the application object sees events for other objects too, hence the check of
    // watched. The event is passed on, not consumed.
    if (watched == guiApplication() && event->type() == QEvent::ApplicationPaletteChange)
        setPlatformDark(readPlatformDark());
    return QObject::eventFilter(watched, event);
}

} // namespace ostrel
