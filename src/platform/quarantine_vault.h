#pragma once

// The quarantine vault: a folder only the user can enter (0700) in the data
// folder, holding detected files neutralised, and an index of them.
//
// An item is one file (mode 0600): a header (magic, the item's record as
// JSON) and then the original bytes XOR-ed with a fixed key, so that neither
// a double-click, a desktop indexer nor another scanner takes it for the
// original. The record carries everything the index holds, so a lost or
// damaged index is rebuilt from the items.
//
// Moving a file in keeps this order, so that a crash, a kill or a full disk
// at any step leaves the file in one place or both, never in neither:
//   1. the file is opened by its name in its folder's handle, without
//      following a link, and must still be the regular file recorded at
//      detection (device, inode, size and modification time);
//   2. its bytes are copied into "<id>.part", synced, renamed to "<id>.item"
//      and the vault folder synced;
//   3. the index entry is saved (atomically, synced);
//   4. the item is read back and its SHA-256 compared with the original's;
//   5. the name in the original folder must still be that file: only then
//      is it unlinked, through the folder's handle, and the folder synced.
// Any failure before the unlink undoes steps 2 and 3; the original stays.
//
// Every call blocks on the disk: run it in the background pool. Calls on one
// vault are serialised (a lock on the vault folder, also across processes).

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

#include "platform/file_system.h"

namespace ostrel::platform {

// One vault item's record.
struct QuarantineItem
{
    QString id;                // the item's file name without ".item"
    QByteArray originalPath;   // the file system's own bytes
    QString displayPath;       // as shown (the scan's text of the path)
    qint64 size = 0;
    quint32 mode = 0;          // permission bits of the original
    qint64 modifiedNs = 0;     // modification time, ns since the epoch
    QByteArray sha256;         // of the original content, lower-case hex
    QString signature;
    QString threatType;
    QString severity;
    QString detectedAt;        // ISO-8601 texts as the scan records write them
    QString quarantinedAt;
    // Where the threat's record is: its scan's dateTime text and its index.
    QString scanDateTime;
    int threatIndex = -1;

    QString fileName() const;
    QString originalFolder() const;
    friend bool operator==(const QuarantineItem &, const QuarantineItem &) = default;
};

// What the caller knows about the detected file.
struct DetectedFile
{
    QByteArray nativePath;
    QString displayPath;
    FileIdentity identity;
    QString signature;
    QString threatType;
    QString severity;
    QString detectedAt;
    QString scanDateTime;
    int threatIndex = -1;
};

struct VaultOutcome
{
    enum class Status {
        Done,
        Failed,        // `error` says why, in words for "Could not move {name}: {error}"
        FolderMissing, // restore: the original folder is gone (ask, then createFolder)
        PathOccupied,  // restore: a file stands at the original path (ask, then besideExisting)
    };
    Status status = Status::Failed;
    QString error;
    QuarantineItem item;
    QByteArray restoredPath; // restore: where the file went
    QString restoredDisplayPath;

    bool ok() const { return status == Status::Done; }
};

struct RestoreOptions
{
    bool createFolder = false;   // recreate a missing original folder
    bool besideExisting = false; // restore under a new name beside a file at the path
};

// The steps of moving a file in, for tests that stop a process at one.
enum class QuarantineStep { Copied, Renamed, Indexed, Verified, Unlinked };

class QuarantineVault
{
public:
    // The vault in the data folder ("quarantine"); empty when the data folder is unknown.
    static QString defaultFolder();

    explicit QuarantineVault(QString folder);

    const QString &folder() const { return m_folder; }

    // Called after each step of quarantine() (tests).
    void setStepHook(std::function<void(QuarantineStep)> hook) { m_stepHook = std::move(hook); }
    // Called with the bytes copied so far while a file is copied in or out.
    using Progress = std::function<void(qint64 done, qint64 total)>;

    // Moves the detected file into the vault (see the order above).
    VaultOutcome quarantine(const DetectedFile &file, const Progress &progress = {});
    // Removes the detected file for good, after the same checks.
    VaultOutcome deleteDetected(const DetectedFile &file);

    // The items, oldest first, after reconciling the index with the folder:
    // a damaged index is kept aside and rebuilt from the items, an item
    // missing from the index is added back, an entry whose item is gone is
    // dropped, and unfinished copies ("*.part") are removed (their originals
    // were never touched). Nothing when the vault cannot be read (`error`).
    std::optional<QList<QuarantineItem>> items(QString *error = nullptr);
    // How many items the vault holds: 0 while its folder does not exist
    // (it is not made for a count), nothing when it cannot be read.
    std::optional<int> count();

    // Writes the item back to its original path (mode without setuid and
    // setgid, modification time as it was) after checking its content
    // against the recorded SHA-256; then removes it from the vault.
    VaultOutcome restore(const QString &id, RestoreOptions options = {}, const Progress &progress = {});
    // Removes the item for good.
    VaultOutcome remove(const QString &id);

private:
    QString m_folder;
    std::function<void(QuarantineStep)> m_stepHook;
};

// The allow list the signature engine loads beside its signatures: a
// false-positive database in the engine's SHA-256 format ("hash:size:name"
// lines, ".sfp"), in the data folder.
QString allowListPath();
// Adds a line for the content (appended and synced; a hash already listed is
// not added twice).
WriteOutcome addToAllowList(const QString &path, const QByteArray &sha256Hex, qint64 size, const QString &name);

} // namespace ostrel::platform
