/*
 * Gives QML and C++ a single source of colours. Role getters ask AppTheme for its scheme on each
 * read, the two mode text colours are chosen by isDark, and the palette is a set of compile-time
 * constants mirrored in QColor members for the property system. Two signals relayed from AppTheme
 * tell bindings when to read again: schemeChanged for the roles and the level table, darkChanged
 * for what depends on the mode alone. The palette properties are constant and need no signal.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "style/app_theme.h"

// create only names pointers to these engines, so a declaration is enough and the header stays
// light.
class QQmlEngine;
class QJSEngine;

namespace ostrel {

// The one place where colours live, as views read them (`Theme.primary`,
// `Theme.brandEmerald`): the scheme roles of the current theme mode, which
// AppTheme animates when the mode changes, and the fixed brand and palette
// colours, which do not change with the mode.
class Theme : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON
    Q_PROPERTY(bool dark READ isDark NOTIFY darkChanged)
    Q_PROPERTY(QColor primary READ primary NOTIFY schemeChanged)
    Q_PROPERTY(QColor onPrimary READ onPrimary NOTIFY schemeChanged)
    Q_PROPERTY(QColor primaryContainer READ primaryContainer NOTIFY schemeChanged)
    Q_PROPERTY(QColor onPrimaryContainer READ onPrimaryContainer NOTIFY schemeChanged)
    Q_PROPERTY(QColor secondary READ secondary NOTIFY schemeChanged)
    Q_PROPERTY(QColor onSecondary READ onSecondary NOTIFY schemeChanged)
    Q_PROPERTY(QColor secondaryContainer READ secondaryContainer NOTIFY schemeChanged)
    Q_PROPERTY(QColor onSecondaryContainer READ onSecondaryContainer NOTIFY schemeChanged)
    Q_PROPERTY(QColor tertiary READ tertiary NOTIFY schemeChanged)
    Q_PROPERTY(QColor onTertiary READ onTertiary NOTIFY schemeChanged)
    Q_PROPERTY(QColor tertiaryContainer READ tertiaryContainer NOTIFY schemeChanged)
    Q_PROPERTY(QColor onTertiaryContainer READ onTertiaryContainer NOTIFY schemeChanged)
    Q_PROPERTY(QColor error READ error NOTIFY schemeChanged)
    Q_PROPERTY(QColor onError READ onError NOTIFY schemeChanged)
    Q_PROPERTY(QColor errorContainer READ errorContainer NOTIFY schemeChanged)
    Q_PROPERTY(QColor onErrorContainer READ onErrorContainer NOTIFY schemeChanged)
    Q_PROPERTY(QColor surface READ surface NOTIFY schemeChanged)
    Q_PROPERTY(QColor onSurface READ onSurface NOTIFY schemeChanged)
    Q_PROPERTY(QColor surfaceVariant READ surfaceVariant NOTIFY schemeChanged)
    Q_PROPERTY(QColor onSurfaceVariant READ onSurfaceVariant NOTIFY schemeChanged)
    Q_PROPERTY(QColor surfaceContainerLow READ surfaceContainerLow NOTIFY schemeChanged)
    Q_PROPERTY(QColor surfaceContainer READ surfaceContainer NOTIFY schemeChanged)
    Q_PROPERTY(QColor surfaceContainerHigh READ surfaceContainerHigh NOTIFY schemeChanged)
    Q_PROPERTY(QColor surfaceContainerHighest READ surfaceContainerHighest NOTIFY schemeChanged)
    Q_PROPERTY(QColor inverseSurface READ inverseSurface NOTIFY schemeChanged)
    Q_PROPERTY(QColor onInverseSurface READ onInverseSurface NOTIFY schemeChanged)
    Q_PROPERTY(QColor outline READ outline NOTIFY schemeChanged)
    Q_PROPERTY(QColor outlineVariant READ outlineVariant NOTIFY schemeChanged)
    Q_PROPERTY(QColor shadow READ shadow NOTIFY schemeChanged)
    Q_PROPERTY(QColor scaffoldBackground READ scaffoldBackground NOTIFY schemeChanged)
    Q_PROPERTY(QColor greyText READ greyText NOTIFY darkChanged)
    Q_PROPERTY(QColor emeraldText READ emeraldText NOTIFY darkChanged)
    Q_PROPERTY(QColor brandEmerald MEMBER m_brandEmerald CONSTANT)
    Q_PROPERTY(QColor brandGreen MEMBER m_brandGreen CONSTANT)
    Q_PROPERTY(QColor brandTeal MEMBER m_brandTeal CONSTANT)
    Q_PROPERTY(QColor teal600 MEMBER m_teal600 CONSTANT)
    Q_PROPERTY(QColor emerald700 MEMBER m_emerald700 CONSTANT)
    Q_PROPERTY(QColor emerald800 MEMBER m_emerald800 CONSTANT)
    Q_PROPERTY(QColor emerald300 MEMBER m_emerald300 CONSTANT)
    Q_PROPERTY(QColor cyan600 MEMBER m_cyan600 CONSTANT)
    Q_PROPERTY(QColor green500 MEMBER m_green500 CONSTANT)
    Q_PROPERTY(QColor orange50 MEMBER m_orange50 CONSTANT)
    Q_PROPERTY(QColor orange500 MEMBER m_orange500 CONSTANT)
    Q_PROPERTY(QColor red50 MEMBER m_red50 CONSTANT)
    Q_PROPERTY(QColor red400 MEMBER m_red400 CONSTANT)
    Q_PROPERTY(QColor red500 MEMBER m_red500 CONSTANT)
    Q_PROPERTY(QColor red600 MEMBER m_red600 CONSTANT)
    Q_PROPERTY(QColor red700 MEMBER m_red700 CONSTANT)
    Q_PROPERTY(QColor blue500 MEMBER m_blue500 CONSTANT)
    Q_PROPERTY(QColor purple500 MEMBER m_purple500 CONSTANT)
    Q_PROPERTY(QColor teal500 MEMBER m_teal500 CONSTANT)
    Q_PROPERTY(QColor grey50 MEMBER m_grey50 CONSTANT)
    Q_PROPERTY(QColor grey300 MEMBER m_grey300 CONSTANT)
    Q_PROPERTY(QColor grey400 MEMBER m_grey400 CONSTANT)
    Q_PROPERTY(QColor grey500 MEMBER m_grey500 CONSTANT)
    Q_PROPERTY(QColor grey600 MEMBER m_grey600 CONSTANT)
    Q_PROPERTY(QColor grey700 MEMBER m_grey700 CONSTANT)
    Q_PROPERTY(QColor white MEMBER m_white CONSTANT)
    Q_PROPERTY(QColor black MEMBER m_black CONSTANT)
    Q_PROPERTY(QColor transparent READ transparent CONSTANT)
    Q_PROPERTY(QVariantList brandGradient READ brandGradient CONSTANT)
    // The colour of each level of the app's ratings, indexed by a level
    // (style/levels.h) that a capability's rules return.
    Q_PROPERTY(QVariantList levelColors READ levelColors NOTIFY schemeChanged)

public:

    // Brand colours: the header band gradient runs through these three.
    static constexpr QRgb kBrandEmerald = 0xFF059669;
    // The constants are 0xAARRGGBB with an alpha of FF, which fromRgba keeps. A value written with
    // 00 in front would be drawn fully transparent.
    static constexpr QRgb kBrandGreen = 0xFF10B981;
    // Also the colour of the AlertLowOnBrand level, so a change here moves that level along with
    // the gradient.
    static constexpr QRgb kBrandTeal = 0xFF14B8A6;

    // Further fixed palette colours used by cards and charts.
    static constexpr QRgb kTeal600 = 0xFF0D9488;
    static constexpr QRgb kEmerald700 = 0xFF047857;
    static constexpr QRgb kEmerald800 = 0xFF065F46;
    static constexpr QRgb kEmerald300 = 0xFF6EE7B7;
    static constexpr QRgb kCyan600 = 0xFF0891B2;

    // Material palette colours (severities, charts, badges).
    static constexpr QRgb kGreen500 = 0xFF4CAF50;
    static constexpr QRgb kOrange50 = 0xFFFFF3E0;
    static constexpr QRgb kOrange500 = 0xFFFF9800;
    // This one, kAmber600 and kYellow700 have no property of their own: of this class's properties
    // only levelColors carries them to QML, as AlertHigh, AlertMedium and MeterGood.
    static constexpr QRgb kOrange600 = 0xFFFB8C00;
    static constexpr QRgb kAmber600 = 0xFFFFB300;
    static constexpr QRgb kYellow700 = 0xFFFBC02D;
    static constexpr QRgb kRed50 = 0xFFFFEBEE;
    static constexpr QRgb kRed400 = 0xFFEF5350;
    // Shared by MeterWeak and GaugeCritical, while AlertCritical takes the deeper kRed600.
    // Changing one of the two therefore leaves the other scale as it was.
    static constexpr QRgb kRed500 = 0xFFF44336;
    static constexpr QRgb kRed600 = 0xFFE53935;
    static constexpr QRgb kRed700 = 0xFFD32F2F;
    static constexpr QRgb kBlue500 = 0xFF2196F3;
    static constexpr QRgb kPurple500 = 0xFF9C27B0;
    static constexpr QRgb kTeal500 = 0xFF009688;
    static constexpr QRgb kGrey50 = 0xFFFAFAFA;
    static constexpr QRgb kGrey300 = 0xFFE0E0E0;
    static constexpr QRgb kGrey400 = 0xFFBDBDBD;
    // Also the colour of AlertUnknown, so that level looks the same in light and dark mode.
    static constexpr QRgb kGrey500 = 0xFF9E9E9E;
    static constexpr QRgb kGrey600 = 0xFF757575;
    static constexpr QRgb kGrey700 = 0xFF616161;

    static constexpr QRgb kWhite = 0xFFFFFFFF;
    static constexpr QRgb kBlack = 0xFF000000;

    // Text colours picked per mode where a scheme role does not fit: both read
    // at 4.5:1 or more on the panel and on its faint brand tints.
    struct ModeColors
    {
        QRgb greyText; // secondary grey text (hints)
        QRgb emeraldText; // brand green text beside or under brand emerald
    };
    // Dark shades for the light mode: on white, kGrey700 reaches about 6.2:1 and kEmerald800 about
    // 7.7:1. The order of the values follows the struct, grey first.
    static constexpr ModeColors kLightModeColors{kGrey700, kEmerald800};
    // Light shades for the dark mode: on black, kGrey400 reaches about 11:1 and kEmerald300 about
    // 14:1. The two sets cannot be swapped, since kGrey400 on white falls to about 1.9:1.
    static constexpr ModeColors kDarkModeColors{kGrey400, kEmerald300};
    // Returns a reference to one of the two static constants, so it stays valid for the whole run
    // of the program.
    static constexpr const ModeColors &modeColors(bool dark) { return dark ? kDarkModeColors : kLightModeColors; }

    // The theme is held by reference and has to outlive this object. As there is no default
    // constructor, QML gets its instance through create.
    explicit Theme(AppTheme &theme, QObject *parent = nullptr);
    // QML's Theme, over the AppTheme of the engine's services.
    static Theme *create(QQmlEngine *engine, QJSEngine *);

    bool isDark() const { return m_theme.isDark(); }
    // Fetched anew for each role, so nothing is cached here and a read made in answer to
    // schemeChanged sees the new scheme.
    ColorScheme scheme() const { return m_theme.scheme(); }
    // The getters from here to scaffoldBackground only forward to the role of the same name. A
    // further role needs a getter here and a Q_PROPERTY that notifies with schemeChanged; without
    // the notify a bound view would keep the old colour after a mode change.
    QColor primary() const { return scheme().primary(); }
    QColor onPrimary() const { return scheme().onPrimary(); }
    QColor primaryContainer() const { return scheme().primaryContainer(); }
    QColor onPrimaryContainer() const { return scheme().onPrimaryContainer(); }
    QColor secondary() const { return scheme().secondary(); }
    QColor onSecondary() const { return scheme().onSecondary(); }
    QColor secondaryContainer() const { return scheme().secondaryContainer(); }
    QColor onSecondaryContainer() const { return scheme().onSecondaryContainer(); }
    QColor tertiary() const { return scheme().tertiary(); }
    QColor onTertiary() const { return scheme().onTertiary(); }
    QColor tertiaryContainer() const { return scheme().tertiaryContainer(); }
    QColor onTertiaryContainer() const { return scheme().onTertiaryContainer(); }
    QColor error() const { return scheme().error(); }
    QColor onError() const { return scheme().onError(); }
    QColor errorContainer() const { return scheme().errorContainer(); }
    QColor onErrorContainer() const { return scheme().onErrorContainer(); }
    QColor surface() const { return scheme().surface(); }
    QColor onSurface() const { return scheme().onSurface(); }
    QColor surfaceVariant() const { return scheme().surfaceVariant(); }
    QColor onSurfaceVariant() const { return scheme().onSurfaceVariant(); }
    QColor surfaceContainerLow() const { return scheme().surfaceContainerLow(); }
    QColor surfaceContainer() const { return scheme().surfaceContainer(); }
    QColor surfaceContainerHigh() const { return scheme().surfaceContainerHigh(); }
    QColor surfaceContainerHighest() const { return scheme().surfaceContainerHighest(); }
    QColor inverseSurface() const { return scheme().inverseSurface(); }
    QColor onInverseSurface() const { return scheme().onInverseSurface(); }
    QColor outline() const { return scheme().outline(); }
    QColor outlineVariant() const { return scheme().outlineVariant(); }
    QColor shadow() const { return scheme().shadow(); }
    QColor scaffoldBackground() const { return scheme().scaffoldBackground(); }
    // Depends on the mode and not on the scheme, which is why the property notifies with
    // darkChanged: kGrey700 in light mode, kGrey400 in dark mode.
    QColor greyText() const { return QColor::fromRgba(modeColors(isDark()).greyText); }
    // Works as greyText does, with kEmerald800 in light mode and kEmerald300 in dark mode.
    QColor emeraldText() const { return QColor::fromRgba(modeColors(isDark()).emeraldText); }
    // Qt::transparent is black with an alpha of 0.
    QColor transparent() const { return Qt::transparent; }
    // The order is that of the gradient, from emerald over green to teal. The members never
    // change, so the property can be constant although the list is built on each read.
    QVariantList brandGradient() const { return {m_brandEmerald, m_brandGreen, m_brandTeal}; }
    // Each read builds the whole table again. It notifies with schemeChanged because the quality
    // levels follow the scheme, even though the other levels stay the same.
    QVariantList levelColors() const;

    // White or black at an opacity, for translucent overlays on brand colours.
    Q_INVOKABLE QColor whiteAlpha(qreal alpha) const { return withAlpha(m_white, alpha); }
    // An alpha of 0 gives a fully transparent colour and 1 gives solid black.
    Q_INVOKABLE QColor blackAlpha(qreal alpha) const { return withAlpha(m_black, alpha); }
    // Works on a copy of base and sets its alpha, expected from 0 to 1. A base that is already
    // half transparent does not get fainter still: with an alpha of 0.8 the result is at 0.8, not
    // 0.4.
    Q_INVOKABLE QColor withAlpha(const QColor &base, qreal alpha) const;
    // The colour for text and icons on `background`: a role's on-colour, else
    // white or black, whichever reads better.
    Q_INVOKABLE QColor onColor(const QColor &background) const;

signals:
    // Sent when AppTheme sends its own signal of this name. The role properties and levelColors
    // name it as their notify signal, so bindings to them are evaluated again.
    void schemeChanged();
    // Drives dark, greyText and emeraldText. It is separate from schemeChanged, so a change of
    // scheme colours alone does not make views read these three again.
    void darkChanged();

private:
    // Borrowed, not owned: it is the source of both the mode and the scheme, and no copy of either
    // is kept in this class.
    AppTheme &m_theme;

    // QColor copies of the constants above, one for each MEMBER property, because such a property
    // reads a data member and cannot name a static QRgb. They are const, in line with the CONSTANT
    // flag. A new palette colour for QML needs the constant, the member and the property.
    const QColor m_brandEmerald = QColor::fromRgba(kBrandEmerald);
    const QColor m_brandGreen = QColor::fromRgba(kBrandGreen);
    const QColor m_brandTeal = QColor::fromRgba(kBrandTeal);
    const QColor m_teal600 = QColor::fromRgba(kTeal600);
    const QColor m_emerald700 = QColor::fromRgba(kEmerald700);
    const QColor m_emerald800 = QColor::fromRgba(kEmerald800);
    const QColor m_emerald300 = QColor::fromRgba(kEmerald300);
    const QColor m_cyan600 = QColor::fromRgba(kCyan600);
    const QColor m_green500 = QColor::fromRgba(kGreen500);
    const QColor m_orange50 = QColor::fromRgba(kOrange50);
    const QColor m_orange500 = QColor::fromRgba(kOrange500);
    const QColor m_red50 = QColor::fromRgba(kRed50);
    const QColor m_red400 = QColor::fromRgba(kRed400);
    const QColor m_red500 = QColor::fromRgba(kRed500);
    const QColor m_red600 = QColor::fromRgba(kRed600);
    const QColor m_red700 = QColor::fromRgba(kRed700);
    const QColor m_blue500 = QColor::fromRgba(kBlue500);
    const QColor m_purple500 = QColor::fromRgba(kPurple500);
    const QColor m_teal500 = QColor::fromRgba(kTeal500);
    const QColor m_grey50 = QColor::fromRgba(kGrey50);
    const QColor m_grey300 = QColor::fromRgba(kGrey300);
    const QColor m_grey400 = QColor::fromRgba(kGrey400);
    const QColor m_grey500 = QColor::fromRgba(kGrey500);
    const QColor m_grey600 = QColor::fromRgba(kGrey600);
    const QColor m_grey700 = QColor::fromRgba(kGrey700);
    // Besides backing the property, this and m_black are the bases that whiteAlpha and blackAlpha
    // make translucent.
    const QColor m_white = QColor::fromRgba(kWhite);
    const QColor m_black = QColor::fromRgba(kBlack);
};

} // namespace ostrel
