/*
 * Wraps one table of packed colours as a value that QML and C++ can read role by role. A scheme
 * starts from the light or dark generated table, or from a table that blend() has mixed, and its
 * accessors unpack each role into a QColor on request. There are no setters: AppTheme shows a
 * colour change by replacing its whole scheme and emitting schemeChanged, which is how bindings
 * learn of it.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "style/color_schemes_generated.h"

namespace ostrel {

// One Material 3 colour scheme as QML and C++ read it: the generated tonal-spot
// roles, nothing picked by hand.
class ColorScheme
{
    // A gadget has no signals and is passed by value, so the properties are CONSTANT: a given copy
    // keeps its colours. The names starting with "on" work in QML because they are only read;
    // written before a colon, such a name would be taken for a signal handler.
    Q_GADGET
    QML_VALUE_TYPE(colorScheme)
    QML_UNCREATABLE("Colour schemes come from AppTheme")
    Q_PROPERTY(QColor primary READ primary CONSTANT)
    Q_PROPERTY(QColor onPrimary READ onPrimary CONSTANT)
    Q_PROPERTY(QColor primaryContainer READ primaryContainer CONSTANT)
    Q_PROPERTY(QColor onPrimaryContainer READ onPrimaryContainer CONSTANT)
    Q_PROPERTY(QColor secondary READ secondary CONSTANT)
    Q_PROPERTY(QColor onSecondary READ onSecondary CONSTANT)
    Q_PROPERTY(QColor secondaryContainer READ secondaryContainer CONSTANT)
    Q_PROPERTY(QColor onSecondaryContainer READ onSecondaryContainer CONSTANT)
    Q_PROPERTY(QColor tertiary READ tertiary CONSTANT)
    Q_PROPERTY(QColor onTertiary READ onTertiary CONSTANT)
    Q_PROPERTY(QColor tertiaryContainer READ tertiaryContainer CONSTANT)
    Q_PROPERTY(QColor onTertiaryContainer READ onTertiaryContainer CONSTANT)
    Q_PROPERTY(QColor error READ error CONSTANT)
    Q_PROPERTY(QColor onError READ onError CONSTANT)
    Q_PROPERTY(QColor errorContainer READ errorContainer CONSTANT)
    Q_PROPERTY(QColor onErrorContainer READ onErrorContainer CONSTANT)
    Q_PROPERTY(QColor surface READ surface CONSTANT)
    Q_PROPERTY(QColor onSurface READ onSurface CONSTANT)
    Q_PROPERTY(QColor surfaceVariant READ surfaceVariant CONSTANT)
    Q_PROPERTY(QColor onSurfaceVariant READ onSurfaceVariant CONSTANT)
    Q_PROPERTY(QColor surfaceContainerLow READ surfaceContainerLow CONSTANT)
    Q_PROPERTY(QColor surfaceContainer READ surfaceContainer CONSTANT)
    Q_PROPERTY(QColor surfaceContainerHigh READ surfaceContainerHigh CONSTANT)
    Q_PROPERTY(QColor surfaceContainerHighest READ surfaceContainerHighest CONSTANT)
    Q_PROPERTY(QColor inverseSurface READ inverseSurface CONSTANT)
    Q_PROPERTY(QColor onInverseSurface READ onInverseSurface CONSTANT)
    Q_PROPERTY(QColor outline READ outline CONSTANT)
    Q_PROPERTY(QColor outlineVariant READ outlineVariant CONSTANT)
    Q_PROPERTY(QColor shadow READ shadow CONSTANT)
    Q_PROPERTY(QColor scaffoldBackground READ scaffoldBackground CONSTANT)

public:
    // AppTheme declares its scheme members without an initial value and so needs this constructor.
    // Starting from the light table means the roles are never uninitialised.
    ColorScheme() : m_roles(colors::kLightScheme) {}
    // Explicit, so that a bare table does not turn into a scheme unnoticed; blend() wraps its
    // mixed table this way.
    explicit ColorScheme(const colors::SchemeRoles &roles) : m_roles(roles) {}

    // Each call returns a fresh copy of the generated table, so a caller's scheme is independent
    // of others.
    static ColorScheme light() { return ColorScheme(colors::kLightScheme); }
    static ColorScheme dark() { return ColorScheme(colors::kDarkScheme); }

    // Every role mixed from `from` (progress 0) to `to` (progress 1).
    static ColorScheme blend(const ColorScheme &from, const ColorScheme &to, double progress);
    // The reference is valid only as long as this scheme. AppTheme::scheme() returns a temporary,
    // so keep that scheme in a variable before holding on to its roles.
    const colors::SchemeRoles &roles() const { return m_roles; }

    // Here and in the accessors below, fromRgba keeps the alpha stored in the packed value;
    // fromRgb would make the colour opaque.
    QColor primary() const { return QColor::fromRgba(m_roles.primary); }
    QColor onPrimary() const { return QColor::fromRgba(m_roles.onPrimary); }
    QColor primaryContainer() const { return QColor::fromRgba(m_roles.primaryContainer); }
    QColor onPrimaryContainer() const { return QColor::fromRgba(m_roles.onPrimaryContainer); }
    QColor secondary() const { return QColor::fromRgba(m_roles.secondary); }
    QColor onSecondary() const { return QColor::fromRgba(m_roles.onSecondary); }
    QColor secondaryContainer() const { return QColor::fromRgba(m_roles.secondaryContainer); }
    QColor onSecondaryContainer() const { return QColor::fromRgba(m_roles.onSecondaryContainer); }
    QColor tertiary() const { return QColor::fromRgba(m_roles.tertiary); }
    QColor onTertiary() const { return QColor::fromRgba(m_roles.onTertiary); }
    QColor tertiaryContainer() const { return QColor::fromRgba(m_roles.tertiaryContainer); }
    QColor onTertiaryContainer() const { return QColor::fromRgba(m_roles.onTertiaryContainer); }
    QColor error() const { return QColor::fromRgba(m_roles.error); }
    QColor onError() const { return QColor::fromRgba(m_roles.onError); }
    QColor errorContainer() const { return QColor::fromRgba(m_roles.errorContainer); }
    QColor onErrorContainer() const { return QColor::fromRgba(m_roles.onErrorContainer); }
    // During a fade this and the other roles hold mixed colours that belong to neither generated
    // table, so do not compare them with light() or dark() to tell the mode; ask
    // AppTheme::isDark().
    QColor surface() const { return QColor::fromRgba(m_roles.surface); }
    QColor onSurface() const { return QColor::fromRgba(m_roles.onSurface); }
    QColor surfaceVariant() const { return QColor::fromRgba(m_roles.surfaceVariant); }
    QColor onSurfaceVariant() const { return QColor::fromRgba(m_roles.onSurfaceVariant); }
    QColor surfaceContainerLow() const { return QColor::fromRgba(m_roles.surfaceContainerLow); }
    QColor surfaceContainer() const { return QColor::fromRgba(m_roles.surfaceContainer); }
    QColor surfaceContainerHigh() const { return QColor::fromRgba(m_roles.surfaceContainerHigh); }
    QColor surfaceContainerHighest() const { return QColor::fromRgba(m_roles.surfaceContainerHighest); }
    QColor inverseSurface() const { return QColor::fromRgba(m_roles.inverseSurface); }
    QColor onInverseSurface() const { return QColor::fromRgba(m_roles.onInverseSurface); }
    QColor outline() const { return QColor::fromRgba(m_roles.outline); }
    QColor outlineVariant() const { return QColor::fromRgba(m_roles.outlineVariant); }
    QColor shadow() const { return QColor::fromRgba(m_roles.shadow); }
    QColor scaffoldBackground() const { return QColor::fromRgba(m_roles.scaffoldBackground); }

private:
    // The only state, so copying a scheme copies its colours. A new role needs an accessor and a
    // property here, and an entry in colors::kRoleMembers: blend() starts from the old table, so
    // an unlisted role would keep its old colour even at progress 1.
    colors::SchemeRoles m_roles;
};

} // namespace ostrel
