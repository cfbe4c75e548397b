#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <initializer_list>
#include <optional>
#include <utility>

// Pure rules and records of the security center: sample data, colour tints,
// the divider layout of a section card and the texts that count sessions.
namespace ostrel::security {

// One signed-in device. Ending a session removes every record with its id.
struct DeviceSession
{
    Q_GADGET
    QML_VALUE_TYPE(deviceSession)
    QML_UNCREATABLE("Sessions come from the security center's state")
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString location MEMBER location CONSTANT)
    Q_PROPERTY(QString lastActive MEMBER lastActive CONSTANT)
    Q_PROPERTY(bool isCurrent MEMBER isCurrent CONSTANT)

public:
    QString id;
    QString name;
    QString location;
    QString lastActive;
    bool isCurrent = false;

    friend bool operator==(const DeviceSession &, const DeviceSession &) = default;
};

struct EmergencyContact
{
    QString name;
    QString phone; // shown as written

    friend bool operator==(const EmergencyContact &, const EmergencyContact &) = default;
};

// A map from text keys that keeps its entries in insertion order. Setting an
// existing key changes its value in place; a new key goes to the end.
template <typename V>
class OrderedMap
{
public:
    using Entry = std::pair<QString, V>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<Entry> entries)
    {
        for (const Entry &entry : entries)
            insert(entry.first, entry.second);
    }

    void insert(const QString &key, const V &value)
    {
        for (Entry &entry : m_entries) {
            if (entry.first == key) {
                entry.second = value;
                return;
            }
        }
        m_entries.append({key, value});
    }

    bool contains(const QString &key) const { return find(key) != nullptr; }

    std::optional<V> value(const QString &key) const
    {
        const Entry *entry = find(key);
        return entry ? std::optional<V>(entry->second) : std::nullopt;
    }

    QStringList keys() const
    {
        QStringList result;
        for (const Entry &entry : m_entries)
            result.append(entry.first);
        return result;
    }

    const QList<Entry> &entries() const { return m_entries; }
    qsizetype size() const { return m_entries.size(); }

    friend bool operator==(const OrderedMap &, const OrderedMap &) = default;

private:
    const Entry *find(const QString &key) const
    {
        for (const Entry &entry : m_entries) {
            if (entry.first == key)
                return &entry;
        }
        return nullptr;
    }

    QList<Entry> m_entries;
};

// The starting content of the security center.
QList<DeviceSession> sampleSessions();
QList<EmergencyContact> sampleEmergencyContacts();
OrderedMap<bool> defaultTwoFactorMethods();
OrderedMap<bool> defaultPermissions();
OrderedMap<QString> defaultPermissionReasons();

// The colour with its alpha set to opacity × 255 × factor, rounded to the
// nearest integer (halves away from zero) and clamped to 0–255.
QColor tintColor(const QColor &color, double factor);

// The children with a divider between each two neighbours: nullopt marks a
// divider. Empty in, empty out.
template <typename T>
QList<std::optional<T>> insertDividers(const QList<T> &children)
{
    QList<std::optional<T>> result;
    for (qsizetype i = 0; i < children.size(); ++i) {
        if (i > 0)
            result.append(std::nullopt);
        result.append(children.at(i));
    }
    return result;
}

// Sessions whose id differs from `id`, in their order.
QList<DeviceSession> sessionsWithout(const QList<DeviceSession> &sessions, const QString &id);
// Only the sessions of the device in use.
QList<DeviceSession> currentSessionsOnly(const QList<DeviceSession> &sessions);
int otherSessionCount(const QList<DeviceSession> &sessions);

// "3 device(s) currently signed in."
QString activeSessionsSubtitle(int count);
// "No other active sessions." or "Force sign-out from 2 other device(s)."
QString logoutOtherDevicesSubtitle(int otherCount);

} // namespace ostrel::security
