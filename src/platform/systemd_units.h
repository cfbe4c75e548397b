#pragma once

// Asks systemd over the system bus whether a unit is active.

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <functional>

namespace ostrel::platform {

class SystemdUnits
{
public:
    enum class Activity {
        Active,   // ActiveState "active" (or "reloading", "activating")
        Inactive, // known to systemd and not active, or not known at all
        Unknown,  // systemd could not be asked (no bus, no answer)
    };

    explicit SystemdUnits(QDBusConnection bus = QDBusConnection::systemBus()) : m_bus(std::move(bus)) {}

    // Asks (Manager.GetUnit, then the unit's ActiveState) without blocking;
    // `done` runs on `context`'s thread once, unless `context` is gone first.
    void unitActivity(const QString &unit, QObject *context, std::function<void(Activity)> done) const;

private:
    QDBusConnection m_bus;
};

} // namespace ostrel::platform
