/*
 * Relays AppTheme's scheme and dark-mode signals to one process-wide object and derives colours
 * from a given base or background.
 */
#include "app/theme.h"

#include <QJSEngine>

#include "app/contrast.h"

namespace ostrel {

Theme::Theme()
{
    connect(AppTheme::instance(), &AppTheme::schemeChanged, this, &Theme::schemeChanged);
    connect(AppTheme::instance(), &AppTheme::darkChanged, this, &Theme::darkChanged);
}

Theme *Theme::create(QQmlEngine *, QJSEngine *)
{
    static auto *theme = new Theme; // lives until the process ends
    // Without C++ ownership the engine could delete the object while the static pointer still
    // refers to it.
    QJSEngine::setObjectOwnership(theme, QJSEngine::CppOwnership);
    return theme;
}

QColor Theme::withAlpha(const QColor &base, qreal alpha) const
{
    QColor color = base;
    color.setAlphaF(float(alpha));
    return color;
}

QColor Theme::onColor(const QColor &background) const
{
    return QColor::fromRgba(contrast::onColorFor(background.rgba(), scheme().roles()));
}

} // namespace ostrel
