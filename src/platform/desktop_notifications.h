#pragma once

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

namespace ostrel::platform {

// Desktop notifications: the freedesktop Notifications service on the
// session bus (org.freedesktop.Notifications), which every desktop's
// notification server offers. Every call is asynchronous; nothing waits on
// the bus. Without a bus or a notification server, a notification is
// dropped with one diagnostic line, said once.
class DesktopNotifications : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *kService = "org.freedesktop.Notifications";
    static constexpr const char *kPath = "/org/freedesktop/Notifications";
    static constexpr const char *kInterface = "org.freedesktop.Notifications";
    // The name every notification carries, and the icon it shows.
    static constexpr const char *kAppName = "Ostrel Security";

    struct Action
    {
        QString key;   // what ActionInvoked reports
        QString label; // what the button says
    };
    struct Notification
    {
        QString summary; // plain text
        QString body;    // plain text; escaped where the server reads markup
        QList<Action> actions{};
        bool urgent = false; // stays until the user answers it
    };

    // Talks to the notification server on `bus` (the session bus when not given).
    explicit DesktopNotifications(QObject *parent = nullptr);
    DesktopNotifications(QDBusConnection bus, QObject *parent);

    // The icon and desktop entry named in each notification (the app's id).
    void setDesktopEntry(const QString &id) { m_desktopEntry = id; }
    // Where the one diagnostic line goes (standard error when not set).
    void setDiagnostics(std::function<void(const QString &line)> output) { m_output = std::move(output); }

    // Shows a notification; `shown` follows with its id, or 0 when it could
    // not be shown (no bus, no server, an error).
    void notify(const Notification &notification, std::function<void(uint id)> shown = {});
    // Takes back a notification shown by this object.
    void close(uint id);

    // Texts from outside, made safe for a body the server may read as markup.
    static QString escapeBody(const QString &text);

signals:
    // The user chose an action of a notification this object showed.
    void actionInvoked(uint id, const QString &key);
    // A notification this object showed went away; `reason` as the server tells it.
    void closed(uint id, uint reason);

private slots:
    void onActionInvoked(uint id, const QString &key);
    void onClosed(uint id, uint reason);

private:
    void sayOnce(const QString &line);

    QDBusConnection m_bus;
    QString m_desktopEntry;
    std::function<void(const QString &)> m_output;
    QSet<uint> m_shown;
    bool m_said = false;
    bool m_connected = false;
};

} // namespace ostrel::platform
