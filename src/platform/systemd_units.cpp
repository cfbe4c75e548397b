/*
 * Finds out whether a systemd unit is running with two chained asynchronous bus calls: the first
 * turns the unit's name into an object path, the second reads ActiveState at that path. Both
 * replies come back through callbacks tied to the caller's context object, so nothing here blocks.
 * An error or an empty path ends the chain early with an answer of its own.
 */
#include "platform/systemd_units.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QPointer>

namespace ostrel::platform {

namespace {

const QString kService = QStringLiteral("org.freedesktop.systemd1");
const QString kManagerPath = QStringLiteral("/org/freedesktop/systemd1");
const QString kManagerInterface = QStringLiteral("org.freedesktop.systemd1.Manager");
const QString kUnitInterface = QStringLiteral("org.freedesktop.systemd1.Unit");
const QString kNoSuchUnit = QStringLiteral("org.freedesktop.systemd1.NoSuchUnit");
// In milliseconds, and for each call separately: the two in a row can take about 6 seconds before
// the caller hears anything.
constexpr int kCallLimitMs = 3000;

void call(const QDBusConnection &bus, const QDBusMessage &message, QObject *context,
          std::function<void(const QDBusMessage &)> done)
{
    // The context is the watcher's parent, so destroying it drops the pending reply and the
    // callback never runs.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(message, kCallLimitMs), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [watcher, done = std::move(done)] {
                         // Deferred because this runs inside the watcher's own signal, and the
                         // reply is still read from it below.
                         watcher->deleteLater();
                         done(watcher->reply());
                     });
}

} // namespace

void SystemdUnits::unitActivity(const QString &unit, QObject *context, std::function<void(Activity)> done) const
{
    if (!m_bus.isConnected()) {
        // Queued although the answer is known already, so the callback never runs before this
        // method has returned, just as on the bus path.
        QMetaObject::invokeMethod(context, [done = std::move(done)] { done(Activity::Unknown); }, Qt::QueuedConnection);
        return;
    }
    QDBusMessage getUnit = QDBusMessage::createMethodCall(kService, kManagerPath, kManagerInterface, QStringLiteral("GetUnit"));
    getUnit.setArguments({unit});
    // The callbacks hold this copy rather than the member, since they may run after this object is
    // gone.
    const QDBusConnection bus = m_bus;
    call(bus, getUnit, context, [bus, context, done](const QDBusMessage &reply) {
        if (reply.type() != QDBusMessage::ReplyMessage) {
            // A unit systemd has not loaded is not running; anything else is no answer.
            done(reply.errorName() == kNoSuchUnit ? Activity::Inactive : Activity::Unknown);
            return;
        }
        // A reply without a usable path gives a default value here, whose path is empty.
        const auto path = reply.arguments().value(0).value<QDBusObjectPath>();
        if (path.path().isEmpty()) {
            done(Activity::Unknown);
            return;
        }
        QDBusMessage get = QDBusMessage::createMethodCall(kService, path.path(),
                                                          QStringLiteral("org.freedesktop.DBus.Properties"),
                                                          QStringLiteral("Get"));
        get.setArguments({kUnitInterface, QStringLiteral("ActiveState")});
        call(bus, get, context, [done](const QDBusMessage &stateReply) {
            if (stateReply.type() != QDBusMessage::ReplyMessage) {
                done(Activity::Unknown);
                return;
            }
            const QString state = stateReply.arguments().value(0).value<QDBusVariant>().variant().toString();
            // Other states, "failed" and "deactivating" among them, count as Inactive.
            const bool active = state == QLatin1String("active") || state == QLatin1String("reloading")
                                || state == QLatin1String("activating");
            done(active ? Activity::Active : Activity::Inactive);
        });
    });
}

} // namespace ostrel::platform
