/*
 * Connects Theme to the AppTheme it reads from: change signals are passed on as they are, and
 * colour questions go to the levels table or the contrast rules with the scheme of the moment.
 */
#include "style/theme.h"

#include <QJSEngine>

#include "core/services.h"
#include "style/contrast.h"
#include "style/levels.h"

namespace ostrel {

Theme::Theme(AppTheme &theme, QObject *parent) : QObject(parent), m_theme(theme)
{
    connect(&m_theme, &AppTheme::schemeChanged, this, &Theme::schemeChanged);
    connect(&m_theme, &AppTheme::darkChanged, this, &Theme::darkChanged);
}

Theme *Theme::create(QQmlEngine *engine, QJSEngine *)
{
    return new Theme(*Services::of(engine).theme); // the engine owns it
}

QColor Theme::withAlpha(const QColor &base, qreal alpha) const
{
    QColor color = base;
    // Replaces the alpha of base rather than multiplying it.
    color.setAlphaF(float(alpha));
    return color;
}

QVariantList Theme::levelColors() const
{
    QVariantList colors;
    for (const QColor &color : levels::levelColors(scheme()))
        colors.append(color);
    return colors;
}

QColor Theme::onColor(const QColor &background) const
{
    // rgba() keeps the alpha, so a translucent role colour does not match its role.
    return QColor::fromRgba(contrast::onColorFor(background.rgba(), scheme().roles()));
}

} // namespace ostrel
