/*
 * Presents switches, sessions and contacts to QML as flat list models. Views read through
 * rowCount(), data() and roleNames(), while ToggleListModel::set() and
 * SessionListModel::setSessions() change the stored values and tell the views. Both report as
 * little as they can: one changed role of one row, or just the rows removed, with a full reset
 * when the new session list is not the old one with records left out.
 */
#include "security/security_list_models.h"

#include <optional>
#include <utility>

namespace ostrel::security {

namespace {

// For each old record, whether it stays, when `next` is `old` with some records
// left out; nullopt when `next` adds or reorders records.
std::optional<QList<bool>> keptRecords(const QList<DeviceSession> &old, const QList<DeviceSession> &next)
{
    QList<bool> kept(old.size(), false);
    qsizetype j = 0;
    // Walks both lists once, moving on in `next` only at a match. Old A B C D with next A C gives
    // true, false, true, false. Whole records are compared, so a session with the same id but
    // another lastActive does not match.
    for (qsizetype i = 0; i < old.size() && j < next.size(); ++i) {
        if (old.at(i) == next.at(j)) {
            kept[i] = true;
            ++j;
        }
    }
    // A record of `next` was left unmatched. An empty `next` passes, with no old record kept.
    if (j != next.size())
        return std::nullopt;
    return kept;
}

} // namespace

ToggleListModel::ToggleListModel(OrderedMap<bool> values, OrderedMap<QString> details, QObject *parent)
    : QAbstractListModel(parent), m_values(std::move(values)), m_details(std::move(details))
{
}

int ToggleListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_values.size());
}

QVariant ToggleListModel::data(const QModelIndex &index, int role) const
{
    // Also rejects rows out of range, so at() below needs no check of its own.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const auto &[name, on] = m_values.entries().at(index.row());
    switch (role) {
    case NameRole: return name;
    case IsOnRole: return on;
    case DetailRole: return m_details.value(name).value_or(QString());
    }
    return {};
}

QHash<int, QByteArray> ToggleListModel::roleNames() const
{
    return {{NameRole, "name"}, {IsOnRole, "isOn"}, {DetailRole, "detail"}};
}

bool ToggleListModel::set(const QString &name, bool on)
{
    const QStringList names = m_values.keys();
    const int row = int(names.indexOf(name));
    // Must come before insert(), which would append an unknown name as a new row without telling
    // the views.
    if (row < 0)
        return false;
    m_values.insert(name, on);
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed, {IsOnRole});
    return true;
}

int SessionListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_sessions.size());
}

QVariant SessionListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)
        || role != SessionRole)
        return {};
    return QVariant::fromValue(m_sessions.at(index.row()));
}

QHash<int, QByteArray> SessionListModel::roleNames() const
{
    return {{SessionRole, "session"}};
}

void SessionListModel::setSessions(const QList<DeviceSession> &sessions)
{
    if (sessions == m_sessions)
        return;
    // Taken before the list changes, so that countAboutToChange() goes out while the old count
    // still holds.
    const bool countChanges = sessions.size() != m_sessions.size();
    if (countChanges)
        emit countAboutToChange();
    if (const auto kept = keptRecords(m_sessions, sessions)) {
        // From the end, so the rows still to go keep their numbers.
        for (qsizetype last = kept->size() - 1; last >= 0;) {
            if (kept->at(last)) {
                --last;
                continue;
            }
            // Widens the gap to a whole run, so neighbours leave in one removal. With kept = true,
            // false, false, true, false, row 4 goes first, then rows 1 to 2 together.
            qsizetype first = last;
            while (first > 0 && !kept->at(first - 1))
                --first;
            // Both row numbers are inclusive, hence the + 1 in the count below. The list may
            // change only between the begin and end calls, or the views lose track of the rows.
            beginRemoveRows({}, int(first), int(last));
            m_sessions.remove(first, last - first + 1);
            endRemoveRows();
            last = first - 1;
        }
    } else {
        beginResetModel();
        m_sessions = sessions;
        endResetModel();
    }
    if (countChanges)
        emit countChanged();
}

void SessionListModel::copyFrom(SessionListModel *other)
{
    // A null source empties this model.
    setSessions(other ? other->sessions() : QList<DeviceSession>{});
}

ContactListModel::ContactListModel(QList<EmergencyContact> contacts, QObject *parent)
    : QAbstractListModel(parent), m_contacts(std::move(contacts))
{
}

int ContactListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_contacts.size());
}

QVariant ContactListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const EmergencyContact &contact = m_contacts.at(index.row());
    switch (role) {
    case NameRole: return contact.name;
    case PhoneRole: return contact.phone;
    }
    return {};
}

QHash<int, QByteArray> ContactListModel::roleNames() const
{
    return {{NameRole, "name"}, {PhoneRole, "phone"}};
}

} // namespace ostrel::security
