#pragma once

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include "security/security_format.h"

// The security center's lists as models for views. A change to one entry
// changes that row only, so the views keep their rows (and keyboard focus).
namespace ostrel::security {

// Named switches in a fixed order (two-factor methods, permissions), each
// with an optional line of detail. Roles: "name", "isOn", "detail".
class ToggleListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The switches belong to SecurityCenterPageState")
    Q_PROPERTY(int count READ rowCount CONSTANT)

public:
    enum Role { NameRole = Qt::UserRole + 1, IsOnRole, DetailRole };

    explicit ToggleListModel(OrderedMap<bool> values, OrderedMap<QString> details = {},
                             QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const OrderedMap<bool> &values() const { return m_values; }
    const OrderedMap<QString> &details() const { return m_details; }
    // Sets the value of an entry already in the list; false for an unknown name.
    bool set(const QString &name, bool on);

private:
    OrderedMap<bool> m_values;
    OrderedMap<QString> m_details;
};

// The signed-in devices. Role: "session" (a deviceSession value).
class SessionListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role { SessionRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<DeviceSession> &sessions() const { return m_sessions; }
    // Takes the new list. When it keeps some of the records in their order and
    // adds none, only the rows that went away are removed; otherwise the model
    // is reset. countAboutToChange() comes first whenever the count will change.
    void setSessions(const QList<DeviceSession> &sessions);
    // Takes the records of another list (a view keeping a copy of what it showed).
    Q_INVOKABLE void copyFrom(ostrel::security::SessionListModel *other);
    Q_INVOKABLE void clear() { setSessions({}); }

signals:
    void countAboutToChange();
    void countChanged();

private:
    QList<DeviceSession> m_sessions;
};

// The emergency contacts. Roles: "name", "phone".
class ContactListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The contacts belong to SecurityCenterPageState")
    Q_PROPERTY(int count READ rowCount CONSTANT)

public:
    enum Role { NameRole = Qt::UserRole + 1, PhoneRole };

    explicit ContactListModel(QList<EmergencyContact> contacts, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<EmergencyContact> &contacts() const { return m_contacts; }

private:
    QList<EmergencyContact> m_contacts;
};

} // namespace ostrel::security
