#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "core/services.h"
#include "platform/quarantine_vault.h"

namespace ostrel::threats {

// State of the quarantine screen: the vault's items, read and changed in the
// background pool. Restoring asks the view (folderMissing, pathOccupied)
// before it makes a folder again or restores beside a file at the path.
class QuarantinePageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // One map per item, oldest first: id, name, folder, signature, date, size.
    Q_PROPERTY(QVariantList items READ items NOTIFY itemsChanged)
    Q_PROPERTY(int count READ count NOTIFY itemsChanged)
    // The first read has not ended yet.
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    // A restore or removal is under way.
    Q_PROPERTY(bool working READ isWorking NOTIFY workingChanged)
    // Why the vault could not be read, or empty.
    Q_PROPERTY(QString loadError READ loadError NOTIFY itemsChanged)

public:
    explicit QuarantinePageState(QObject *parent = nullptr);

    void useServices(const Services &services) { m_services.use(services); }
    // The vault: the data folder's unless set (tests).
    void setVaultFolder(const QString &folder) { m_vaultFolder = folder; }

    QVariantList items() const;
    int count() const { return int(m_items.size()); }
    bool isLoading() const { return m_loading; }
    bool isWorking() const { return m_working; }
    QString loadError() const { return m_loadError; }

    Q_INVOKABLE void reload();
    // Restores the item; `allow` also lists its content as allowed for later scans.
    Q_INVOKABLE void restore(const QString &id, bool allow);
    // The answers to folderMissing and pathOccupied.
    Q_INVOKABLE void restoreMakingFolder(const QString &id, bool allow);
    Q_INVOKABLE void restoreBeside(const QString &id, bool allow);
    Q_INVOKABLE void remove(const QString &id);
    Q_INVOKABLE void removeAll();

signals:
    void itemsChanged();
    void loadingChanged();
    void workingChanged();
    // A restore waits for the user: the original folder is gone,
    void folderMissing(const QString &id, bool allow, const QString &folder);
    // or a file stands at the original path.
    void pathOccupied(const QString &id, bool allow, const QString &path);

private:
    void runRestore(const QString &id, bool allow, platform::RestoreOptions options);
    QString vaultFolder() const;
    QString nameOf(const QString &id) const;
    void setWorking(bool working);

    ServiceAccess m_services{this};
    QString m_vaultFolder;
    QList<platform::QuarantineItem> m_items;
    QString m_loadError;
    bool m_loading = false;
    bool m_working = false;
};

} // namespace ostrel::threats
