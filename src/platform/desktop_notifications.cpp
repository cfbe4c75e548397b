/*
 * Shows notifications through two chained asynchronous D-Bus calls: GetCapabilities decides how
 * the body is written, then Notify sends it and returns the id. That id enters m_shown, which
 * close() and both signal handlers consult, so notifications of other programs on the same bus are
 * ignored. An id leaves the set only when the server reports the notification closed. Failures on
 * the way to showing share one diagnostic line per object, while the caller's callback still
 * receives 0 for each failed request.
 */
#include "platform/desktop_notifications.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QTextStream>
#include <QVariantMap>

namespace ostrel::platform {

namespace {

// The server's answer to a call comes within this time, or not at all.
constexpr int kCallTimeoutMs = 5000;
// Urgency hint values: normal, and critical (stays until answered).
constexpr uchar kUrgencyNormal = 1;
constexpr uchar kUrgencyCritical = 2;
// Let the server choose how long a notification stays.
constexpr int kServerTimeout = -1;

} // namespace

DesktopNotifications::DesktopNotifications(QObject *parent)
    : DesktopNotifications(QDBusConnection::sessionBus(), parent)
{
}

// Without a bus the object is still usable: the subscriptions are skipped and notify() reports the
// failure.
DesktopNotifications::DesktopNotifications(QDBusConnection bus, QObject *parent) : QObject(parent), m_bus(std::move(bus))
{
    if (!m_bus.isConnected())
        return;
    const QString service = QString::fromLatin1(kService);
    const QString path = QString::fromLatin1(kPath);
    const QString interface = QString::fromLatin1(kInterface);
    // These are string-based connections, so the slot names and argument types must match the
    // declared slots exactly; a mismatch shows up only at run time.
    m_connected = m_bus.connect(service, path, interface, QStringLiteral("ActionInvoked"), this,
                                SLOT(onActionInvoked(uint, QString)))
                  && m_bus.connect(service, path, interface, QStringLiteral("NotificationClosed"), this,
                                   SLOT(onClosed(uint, uint)));
}

QString DesktopNotifications::escapeBody(const QString &text)
{
    return text.toHtmlEscaped();
}

void DesktopNotifications::sayOnce(const QString &line)
{
    if (m_said)
        return;
    // Set before the output runs, so a handler that calls back into this object cannot repeat the
    // line.
    m_said = true;
    if (m_output)
        m_output(line);
    else
        QTextStream(stderr) << line << Qt::endl;
}

void DesktopNotifications::notify(const Notification &notification, std::function<void(uint id)> shown)
{
    // The callback is queued, so it never runs inside notify() itself, even when the missing bus
    // is noticed at once. The queued call is dropped if this object is destroyed first.
    const auto fail = [this, shown](const QString &line) {
        sayOnce(line);
        if (shown)
            QMetaObject::invokeMethod(this, [shown] { shown(0); }, Qt::QueuedConnection);
    };
    if (!m_bus.isConnected()) {
        fail(QStringLiteral("Notifications: no session bus; notifications are not shown"));
        return;
    }
    // The body is markup to servers that read markup, plain text to the
    // others: asked first, so a file name reads the same on both.
    QDBusMessage ask = QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                                                      QString::fromLatin1(kInterface),
                                                      QStringLiteral("GetCapabilities"));
    // The watcher is a child of this object, so destroying the object also ends the wait and no
    // callback reaches freed state.
    auto *asked = new QDBusPendingCallWatcher(m_bus.asyncCall(ask, kCallTimeoutMs), this);
    connect(asked, &QDBusPendingCallWatcher::finished, this, [this, notification, shown, fail](QDBusPendingCallWatcher *call) {
        call->deleteLater();
        const QDBusPendingReply<QStringList> capabilities = *call;
        if (capabilities.isError()) {
            fail(QStringLiteral("Notifications: no notification server (%1); notifications are not shown")
                     .arg(capabilities.error().message()));
            return;
        }
        // A body such as "R&D" goes out with its ampersand escaped when the server lists this
        // capability, and unchanged otherwise.
        const bool markup = capabilities.value().contains(QStringLiteral("body-markup"));
        QStringList actions;
        // The protocol takes a flat list of alternating keys and labels: actions (open, Open) and
        // (skip, Skip) become open, Open, skip, Skip.
        for (const Action &action : notification.actions)
            actions << action.key << action.label;
        // The urgency hint must travel as a D-Bus byte, which is why the constants are uchar; an
        // int would be sent with another type.
        QVariantMap hints{{QStringLiteral("urgency"),
                           QVariant::fromValue(notification.urgent ? kUrgencyCritical : kUrgencyNormal)}};
        if (!m_desktopEntry.isEmpty())
            hints.insert(QStringLiteral("desktop-entry"), m_desktopEntry);
        QDBusMessage message = QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                                                              QString::fromLatin1(kInterface), QStringLiteral("Notify"));
        // Order and types follow the Notify signature. The unsigned 0 asks for a new notification
        // instead of replacing an existing one.
        message.setArguments({QString::fromLatin1(kAppName), uint(0), m_desktopEntry, notification.summary,
                              markup ? escapeBody(notification.body) : notification.body, actions, hints,
                              kServerTimeout});
        auto *sent = new QDBusPendingCallWatcher(m_bus.asyncCall(message, kCallTimeoutMs), this);
        connect(sent, &QDBusPendingCallWatcher::finished, this, [this, shown](QDBusPendingCallWatcher *reply) {
            reply->deleteLater();
            const QDBusPendingReply<uint> id = *reply;
            if (id.isError()) {
                sayOnce(QStringLiteral("Notifications: the server refused a notification (%1)").arg(id.error().message()));
                if (shown)
                    shown(0);
                return;
            }
            // Recorded before the callback runs, so the callback may already call close() with
            // this id.
            m_shown.insert(id.value());
            if (shown)
                shown(id.value());
        });
    });
}

void DesktopNotifications::close(uint id)
{
    if (!m_shown.contains(id) || !m_bus.isConnected())
        return;
    QDBusMessage message = QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                                                          QString::fromLatin1(kInterface),
                                                          QStringLiteral("CloseNotification"));
    // The reply is not awaited, and the id stays in m_shown until NotificationClosed arrives, so
    // closed() is still emitted for it.
    message.setArguments({id});
    m_bus.asyncCall(message, kCallTimeoutMs);
}

void DesktopNotifications::onActionInvoked(uint id, const QString &key)
{
    if (m_shown.contains(id))
        emit actionInvoked(id, key);
}

void DesktopNotifications::onClosed(uint id, uint reason)
{
    // remove() is true only for an id still in the set, so a repeated close signal is not passed
    // on.
    if (m_shown.remove(id))
        emit closed(id, reason);
}

} // namespace ostrel::platform
