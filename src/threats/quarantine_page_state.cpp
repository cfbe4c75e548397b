/*
 * Lists, restores and deletes quarantined files without blocking the interface. Each operation
 * copies what it needs, works on the vault in the background pool and comes back to the page's
 * thread, where members change, signals go out and messages are shown. m_working admits one
 * restore or removal at a time, and a finished one records its result in the scan history and
 * reloads the list. A restore that meets a missing folder or an occupied path ends with a signal
 * instead, and the user's answer starts a new restore with wider options.
 */
#include "threats/quarantine_page_state.h"

#include <QDateTime>
#include <QFutureWatcher>
#include <QLocale>
#include <QVariantMap>
#include <QtConcurrent/QtConcurrentRun>

#include "platform/background_work.h"
#include "scanning/detection_service.h"
#include "scanning/scan_history.h"
#include "threats/threat_format.h"
#include "ui/snack_bar.h"

namespace ostrel::threats {

namespace {

// What one read of the vault brings back. No list at all means the read failed and error says why;
// an empty list means the vault holds nothing.
struct Listing
{
    std::optional<QList<platform::QuarantineItem>> items;
    QString error;
};

// "16 Dec 2026, 14:05" from a stored ISO-8601 text; the text itself when it is not one.
QString shownDate(const QString &iso)
{
    const QDateTime when = QDateTime::fromString(iso, Qt::ISODateWithMs);
    // The C locale keeps the month names in English whatever the system language is.
    return when.isValid() ? QLocale::c().toString(when, QStringLiteral("d MMM yyyy, HH:mm")) : iso;
}

// Runs work in the pool and then done in the context's thread. Work must not touch the page and
// should capture copies, since the page may change or be destroyed meanwhile. In that case the
// watcher goes with its parent and done is not called, but work already started runs on.
template<typename Result, typename Work, typename Done>
void inBackground(QObject *context, Work work, Done done)
{
    auto *watcher = new QFutureWatcher<Result>(context);
    // Connected before the future is set, so that a task which ends at once is still noticed.
    QObject::connect(watcher, &QFutureWatcherBase::finished, context, [watcher, done] {
        // Deletion waits for the event loop, so the result can still be read on the next line.
        watcher->deleteLater();
        done(watcher->result());
    });
    watcher->setFuture(QtConcurrent::run(platform::backgroundPool(), std::move(work)));
}

// The threat's record in the history takes what was done with its file.
void keepStatus(const platform::QuarantineItem &item, scanning::ThreatStatus::Kind kind)
{
    const std::optional<scanning::ScanDateTime> scanTime = scanning::ScanDateTime::fromText(item.scanDateTime);
    // An item that cannot be traced to a scan and a threat in it leaves the history as it is.
    if (!scanTime || item.threatIndex < 0)
        return;
    scanning::ScanHistoryStore::setThreatStatusEverywhere(*scanTime, item.threatIndex,
                                                          {kind, scanning::ScanDateTime::nowLocal()});
}

} // namespace

QuarantinePageState::QuarantinePageState(QObject *parent) : QObject(parent) {}

QString QuarantinePageState::vaultFolder() const
{
    return m_vaultFolder.isEmpty() ? platform::QuarantineVault::defaultFolder() : m_vaultFolder;
}

QVariantList QuarantinePageState::items() const
{
    QVariantList list;
    list.reserve(m_items.size());
    for (const platform::QuarantineItem &item : m_items) {
        // The keys are the names the view reads, so renaming one breaks it without a compile
        // error.
        list.append(QVariantMap{
            {QStringLiteral("id"), item.id},
            {QStringLiteral("name"), item.fileName()},
            {QStringLiteral("folder"), item.originalFolder()},
            {QStringLiteral("signature"), item.signature},
            {QStringLiteral("date"), shownDate(item.quarantinedAt)},
            {QStringLiteral("size"), formattedFileSize(item.size)},
        });
    }
    return list;
}

// Gives an empty text for an id that is not in the loaded list.
QString QuarantinePageState::nameOf(const QString &id) const
{
    for (const platform::QuarantineItem &item : m_items) {
        if (item.id == id)
            return item.fileName();
    }
    return {};
}

void QuarantinePageState::setWorking(bool working)
{
    if (working == m_working)
        return;
    m_working = working;
    emit workingChanged();
}

void QuarantinePageState::reload()
{
    // A reload during a read does not announce loading a second time.
    if (!m_loading) {
        m_loading = true;
        emit loadingChanged();
    }
    inBackground<Listing>(this, [folder = vaultFolder()] {
        Listing listing;
        listing.items = platform::QuarantineVault(folder).items(&listing.error);
        return listing;
    }, [this](const Listing &listing) {
        // A failed read empties the list, so old items do not stay beside the error.
        m_items = listing.items.value_or(QList<platform::QuarantineItem>());
        m_loadError = listing.items ? QString() : listing.error;
        m_loading = false;
        // Both signals follow the assignments, so a handler sees the list, the error and the flag
        // in agreement.
        emit loadingChanged();
        emit itemsChanged();
    });
}

void QuarantinePageState::restore(const QString &id, bool allow)
{
    runRestore(id, allow, {});
}

void QuarantinePageState::restoreMakingFolder(const QString &id, bool allow)
{
    // The options differ from a plain restore in the first flag, which lets the missing folder be
    // made.
    runRestore(id, allow, {true, false});
}

void QuarantinePageState::restoreBeside(const QString &id, bool allow)
{
    // Keeps the first flag and adds the second, so an occupied path no longer stops the restore.
    runRestore(id, allow, {true, true});
}

void QuarantinePageState::runRestore(const QString &id, bool allow, platform::RestoreOptions options)
{
    // A call made while another operation runs is dropped, not queued.
    if (m_working)
        return;
    setWorking(true);
    // Taken now, because the list may have been replaced by the time the message is shown.
    const QString name = nameOf(id);
    struct Restored
    {
        platform::VaultOutcome outcome;
        platform::WriteOutcome allowed;
    };
    inBackground<Restored>(this, [folder = vaultFolder(), id, allow, options] {
        Restored restored;
        restored.outcome = platform::QuarantineVault(folder).restore(id, options);
        // The file is allowed only after it was restored, with the hash, size and signature the
        // vault reported. Otherwise allowed keeps its default and is not looked at.
        if (restored.outcome.ok() && allow)
            restored.allowed = platform::addToAllowList(platform::allowListPath(), restored.outcome.item.sha256,
                                                        restored.outcome.item.size, restored.outcome.item.signature);
        return restored;
    }, [this, id, name, allow](const Restored &restored) {
        // Cleared before the signals below, so a view that answers straight from its handler is
        // not turned away by the m_working check.
        setWorking(false);
        const platform::VaultOutcome &outcome = restored.outcome;
        SnackBar &snackBar = *m_services->snackBar;
        switch (outcome.status) {
        case platform::VaultOutcome::Status::FolderMissing:
            // The id and the allow choice travel with the signal, as the page remembers nothing
            // about the waiting restore.
            emit folderMissing(id, allow, outcome.item.originalFolder());
            return;
        case platform::VaultOutcome::Status::PathOccupied:
            emit pathOccupied(id, allow, outcome.item.displayPath);
            return;
        case platform::VaultOutcome::Status::Failed:
            // Both texts go into one arg call, so a %2 inside a file name is not taken for a
            // placeholder.
            snackBar.show({tr("Could not restore %1: %2").arg(name, outcome.error), SnackBar::Error});
            reload();
            return;
        case platform::VaultOutcome::Status::Done:
            keepStatus(outcome.item, scanning::ThreatStatus::Kind::Restored);
            break;
        }
        if (!allow) {
            snackBar.show({tr("File restored to %1").arg(outcome.restoredDisplayPath), SnackBar::Success});
        } else if (restored.allowed.ok) {
            // The engine loads the allow list with its signatures: the next scan loads both again.
            if (scanning::DetectionService *detection = m_services->detection)
                detection->reloadSignatures();
            snackBar.show({tr("File restored to %1 and allowed in later scans").arg(outcome.restoredDisplayPath),
                           SnackBar::Success});
        } else {
            // The restore stands even when the allow list could not be written, so the message
            // tells both.
            snackBar.show({tr("File restored to %1, but it could not be allowed: %2")
                               .arg(outcome.restoredDisplayPath, restored.allowed.error),
                           SnackBar::Error});
        }
        reload();
    });
}

void QuarantinePageState::remove(const QString &id)
{
    if (m_working)
        return;
    setWorking(true);
    const QString name = nameOf(id);
    inBackground<platform::VaultOutcome>(this, [folder = vaultFolder(), id] {
        return platform::QuarantineVault(folder).remove(id);
    }, [this, name](const platform::VaultOutcome &outcome) {
        setWorking(false);
        if (outcome.ok()) {
            keepStatus(outcome.item, scanning::ThreatStatus::Kind::Deleted);
            m_services->snackBar->show({tr("File deleted permanently"), SnackBar::Success});
        } else {
            m_services->snackBar->show({tr("Could not delete %1: %2").arg(name, outcome.error), SnackBar::Error});
        }
        // Reloads after a failure too, so the list shows what the vault holds now.
        reload();
    });
}

void QuarantinePageState::removeAll()
{
    if (m_working || m_items.isEmpty())
        return;
    setWorking(true);
    QStringList ids;
    for (const platform::QuarantineItem &item : std::as_const(m_items))
        ids.append(item.id);
    struct Removed
    {
        int done = 0;
        int total = 0;
        QString firstName;
        QString firstError;
        QList<platform::QuarantineItem> removedItems;
    };
    // Works on a copy of the items, so a reload in the meantime cannot change what is deleted.
    inBackground<Removed>(this, [folder = vaultFolder(), ids, all = m_items] {
        platform::QuarantineVault vault(folder);
        Removed removed;
        removed.total = int(ids.size());
        for (const platform::QuarantineItem &item : all) {
            const platform::VaultOutcome outcome = vault.remove(item.id);
            if (outcome.ok()) {
                ++removed.done;
                removed.removedItems.append(outcome.item);
            } else if (removed.firstName.isEmpty()) {
                removed.firstName = item.fileName();
                removed.firstError = outcome.error;
            }
        }
        return removed;
    }, [this](const Removed &removed) {
        setWorking(false);
        // The history is updated here in the page's thread, and only for items that were really
        // deleted.
        for (const platform::QuarantineItem &item : removed.removedItems)
            keepStatus(item, scanning::ThreatStatus::Kind::Deleted);
        if (removed.done == removed.total)
            m_services->snackBar->show({tr("%1 file(s) deleted permanently").arg(removed.done), SnackBar::Success});
        else
            m_services->snackBar->show({tr("Deleted %1 of %2 files. Could not delete %3: %4")
                                            .arg(QString::number(removed.done), QString::number(removed.total),
                                                 removed.firstName, removed.firstError),
                                        SnackBar::Error});
        reload();
    });
}

} // namespace ostrel::threats
