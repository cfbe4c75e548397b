/*
 * Supplies the starting content of the security center and the small functions that filter, count
 * and describe sessions. No function here keeps state or changes its input; the page state passes
 * a list in and hands a filtered result to its model. The names of two-factor methods and
 * permissions stay in English as lookup keys, while the permission reasons are translated when
 * their map is built.
 */
#include "security/security_format.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace ostrel::security {

QList<DeviceSession> sampleSessions()
{
    return {
        {QStringLiteral("1"), QStringLiteral("Pixel 8 Pro"), QStringLiteral("San Francisco, US"),
         QStringLiteral("Active now"), true},
        {QStringLiteral("2"), QStringLiteral("iPad Air"), QStringLiteral("Austin, US"),
         QStringLiteral("1 hour ago"), false},
        {QStringLiteral("3"), QStringLiteral("Web Login \u00B7 Edge"), QStringLiteral("New York, US"),
         QStringLiteral("Yesterday"), false},
    };
}

QList<EmergencyContact> sampleEmergencyContacts()
{
    return {
        {QStringLiteral("Security Desk"), QStringLiteral("+1 555-0100")},
        {QStringLiteral("On-Call Supervisor"), QStringLiteral("+1 555-0101")},
    };
}

// QT_TRANSLATE_NOOP only marks the text for translation and yields it unchanged, so the key is the
// same in every language.
OrderedMap<bool> defaultTwoFactorMethods()
{
    return {
        {QStringLiteral(QT_TRANSLATE_NOOP("ostrel::security", "SMS")), true},
        {QStringLiteral(QT_TRANSLATE_NOOP("ostrel::security", "Authenticator app")), true},
        {QStringLiteral(QT_TRANSLATE_NOOP("ostrel::security", "Backup codes")), true},
    };
}

OrderedMap<bool> defaultPermissions()
{
    return {
        {QStringLiteral(QT_TRANSLATE_NOOP("ostrel::security", "Location")), true},
        {QStringLiteral(QT_TRANSLATE_NOOP("ostrel::security", "Camera")), true},
        {QStringLiteral(QT_TRANSLATE_NOOP("ostrel::security", "Microphone")), false},
        {QStringLiteral(QT_TRANSLATE_NOOP("ostrel::security", "Storage")), true},
    };
}

// The keys must match those of defaultPermissions() letter for letter: ToggleListModel looks the
// reason up by name and returns an empty detail when it finds none.
OrderedMap<QString> defaultPermissionReasons()
{
    return {
        {QStringLiteral(QT_TRANSLATE_NOOP("ostrel::security", "Location")), QCoreApplication::translate("ostrel::security", "Required for nearby device detection and geotagged incidents.")},
        {QStringLiteral(QT_TRANSLATE_NOOP("ostrel::security", "Camera")), QCoreApplication::translate("ostrel::security", "Needed to capture evidence photos or videos securely.")},
        {QStringLiteral(QT_TRANSLATE_NOOP("ostrel::security", "Microphone")), QCoreApplication::translate("ostrel::security", "Only used for voice notes inside incident reports.")},
        {QStringLiteral(QT_TRANSLATE_NOOP("ostrel::security", "Storage")), QCoreApplication::translate("ostrel::security", "Allows encrypted export and offline access to reports.")},
    };
}

QColor tintColor(const QColor &color, double factor)
{
    // An opaque colour with factor 0.12 gives 255 × 0.12 = 30.6, so an alpha of 31.
    const double alpha = std::round(color.alphaF() * 255.0 * factor);
    QColor tinted = color;
    // Clamped while still a double, so the cast to int stays in range: an opaque colour with
    // factor 2 gives 510 and ends at 255.
    tinted.setAlpha(int(std::clamp(alpha, 0.0, 255.0)));
    return tinted;
}

QList<DeviceSession> sessionsWithout(const QList<DeviceSession> &sessions, const QString &id)
{
    QList<DeviceSession> kept;
    for (const DeviceSession &session : sessions) {
        // An id that is not found gives an equal list, which SessionListModel::setSessions() takes
        // as no change.
        if (session.id != id)
            kept.append(session);
    }
    return kept;
}

// Keeps the order, which lets the session model remove single rows instead of resetting.
QList<DeviceSession> currentSessionsOnly(const QList<DeviceSession> &sessions)
{
    QList<DeviceSession> kept;
    for (const DeviceSession &session : sessions) {
        if (session.isCurrent)
            kept.append(session);
    }
    return kept;
}

int otherSessionCount(const QList<DeviceSession> &sessions)
{
    return int(std::count_if(sessions.begin(), sessions.end(),
                             [](const DeviceSession &session) { return !session.isCurrent; }));
}

QString activeSessionsSubtitle(int count)
{
    return QCoreApplication::translate("ostrel::security", "%1 device(s) currently signed in.").arg(count);
}

QString logoutOtherDevicesSubtitle(int otherCount)
{
    if (otherCount == 0)
        return QCoreApplication::translate("ostrel::security", "No other active sessions.");
    return QCoreApplication::translate("ostrel::security", "Force sign-out from %1 other device(s).").arg(otherCount);
}

} // namespace ostrel::security
