#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QVariantList>

#include <optional>

#include "network_manager_mock.h"

namespace ostrel::testing {

// A desktop notification server: python3-dbusmock's notification_daemon
// template on a session bus of the test's own (a private dbus-daemon).
class NotificationDaemonMock
{
public:
    NotificationDaemonMock() = default;
    ~NotificationDaemonMock();
    NotificationDaemonMock(const NotificationDaemonMock &) = delete;
    NotificationDaemonMock &operator=(const NotificationDaemonMock &) = delete;

    // Starts the bus and, with `withServer`, the server on it, and waits
    // until the server owns its name; `connectionName` names the test's
    // connection to that bus.
    bool start(const QString &connectionName, bool withServer, QString *error);
    QDBusConnection bus() const { return *m_connection; }

    // The arguments of every Notify call the server got, in order
    // (app name, replaces id, icon, summary, body, actions, hints, timeout).
    QList<QVariantList> notifyCalls();
    // Forgets the calls made so far.
    void clearCalls();
    // The server announces that the user chose `key` on notification `id`.
    bool invokeAction(uint id, const QString &key);

private:
    QVariant callMock(const QString &method, const QVariantList &arguments);

    PrivateSystemBus m_bus;
    QProcess m_server;
    std::optional<QDBusConnection> m_connection;
};

} // namespace ostrel::testing
