/*
 * Moves detected files out of their folders into a private, locked folder, and lists them, puts
 * them back or removes them for good. Each stored item is one file: a fixed marker, a JSON record
 * of where it came from, then the encoded content. The JSON index repeats those records for
 * listing, but the item files decide: a vault operation takes the folder lock and reconciles the
 * index with the files before it acts. Quarantining copies, syncs, indexes and verifies before the
 * original's name is unlinked; restoring links the checked file into place before the item goes,
 * so a crash leaves at least one full copy. Direct deletion and the allow list work without the
 * vault lock.
 */
#include "platform/quarantine_vault.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QtDebug>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <set>
#include <cstring>
#include <limits>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/app_folders.h"
#include "platform/file_reading.h"
#include "platform/sha256.h"

namespace ostrel::platform {

namespace {

using Json = nlohmann::ordered_json;

constexpr auto kVaultFolderName = "quarantine";
constexpr auto kIndexName = "index.json";
constexpr auto kIndexCopyPrefix = "index.json.bad-";
constexpr auto kAllowListName = "allowed.sfp";
constexpr auto kItemSuffix = ".item";
// An item carries this suffix while it is being copied and gets the .item suffix by a rename once
// it is complete and synced. reconcile() deletes whatever still has it.
constexpr auto kPartSuffix = ".part";
constexpr mode_t kVaultMode = 0700;
constexpr mode_t kItemMode = 0600;
// The first bytes of every item.
constexpr std::array<char, 8> kMagic{'O', 'S', 'T', 'R', 'E', 'L', 'Q', '1'};
// The item's record in its header is never longer than this.
constexpr quint32 kMaxRecordBytes = 64 * 1024;
// An index longer than this is damaged or hostile (an entry takes < 2 KB).
constexpr qint64 kMaxIndexBytes = 64 * 1024 * 1024;
// Texts of a record longer than this come from a damaged or hostile file.
constexpr std::size_t kMaxRecordText = 8192;
// The buffer size for copying and hashing: memory use stays at one chunk however large the file
// is, and progress is reported once per chunk.
constexpr qsizetype kChunk = 1024 * 1024;
constexpr qint64 kNsPerSecond = 1000000000;
// The fixed key the content is XOR-ed with: not secrecy, only so the stored
// bytes are never the original's.
constexpr std::array<unsigned char, 16> kKey{0x5a, 0xc3, 0x17, 0x8e, 0x29, 0xf4, 0x6b, 0xd0,
                                             0x93, 0x3e, 0xa7, 0x41, 0xbc, 0x0f, 0x72, 0xe5};

// encode() replaces the modulo by a mask of size minus one, which gives the same result only for a
// power of two: 16 & 15 is 0, while a 12-byte key would give 12 & 11 = 8 and fail here.
static_assert((kKey.size() & (kKey.size() - 1)) == 0, "the key's length is a power of two");

// The byte at `offset` of the content takes the key's byte at `offset` modulo
// the key's length. Unsigned and masked, so the compiler vectorises the loop
// (the content is encoded at memory speed, not a byte per division).
void encode(char *data, qsizetype length, qint64 offset)
{
    constexpr std::size_t mask = kKey.size() - 1;
    // Offset 18 gives 18 & 15 = 2, so the chunk's first byte takes kKey[2]. XOR undoes itself, so
    // the same call with the same offset decodes; a wrong offset would shift the key and garble
    // the whole chunk.
    const std::size_t start = std::size_t(offset) & mask;
    auto *bytes = reinterpret_cast<unsigned char *>(data);
    for (std::size_t i = 0; i < std::size_t(length); ++i)
        bytes[i] ^= kKey[(start + i) & mask];
}

QString errorText(int code)
{
    return systemErrorText(code);
}

VaultOutcome failed(const QString &error)
{
    VaultOutcome outcome;
    outcome.status = VaultOutcome::Status::Failed;
    outcome.error = error;
    return outcome;
}

qint64 modifiedNsOf(const struct stat &info)
{
    return qint64(info.st_mtim.tv_sec) * kNsPerSecond + info.st_mtim.tv_nsec;
}

// Device and inode tell which file it is; size and modification time tell whether it was written
// to since. openOriginal() and unlinkOriginal() compare the four together.
FileIdentity identityOf(const struct stat &info)
{
    return {quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size), modifiedNsOf(info)};
}

// A path's folder and name at its last '/'.
struct SplitPath
{
    QByteArray folder;
    QByteArray name;
};

// Splits without touching the disk: "/x/y" gives "/x" and "y", "/y" gives "/" and "y", and a bare
// "y" gives "." and "y". A path ending in '/', or in "." or "..", names no file and gives nothing.
std::optional<SplitPath> splitPath(const QByteArray &path)
{
    const qsizetype cut = path.lastIndexOf('/');
    SplitPath split;
    split.folder = cut < 0 ? QByteArray(".") : (cut == 0 ? QByteArray("/") : path.left(cut));
    split.name = path.mid(cut + 1);
    if (split.name.isEmpty() || split.name == "." || split.name == "..")
        return std::nullopt;
    return split;
}

// Goes on after short writes and interrupted calls until the whole length is out. On false, errno
// holds the reason, and callers turn it into their message.
bool writeAllBytes(int fd, const char *data, qsizetype length)
{
    qsizetype written = 0;
    while (written < length) {
        const ssize_t n = ::write(fd, data + written, size_t(length - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so one is supplied; otherwise the caller would
            // report a stale code.
            if (n == 0)
                errno = EIO;
            return false;
        }
        written += n;
    }
    return true;
}

// Reads up to `length` bytes; fewer only at the end of the file. -1 on failure.
qsizetype readFull(int fd, char *data, qsizetype length)
{
    qsizetype got = 0;
    while (got < length) {
        const ssize_t n = ::read(fd, data + got, size_t(length - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        got += n;
    }
    return got;
}

std::string utf8(const QString &text)
{
    return text.toStdString();
}

// Builds the one record format shared by the index and the item headers; recordFromJson() is its
// counterpart and needs each of these keys, so a change here must be matched there. The keys keep
// this order because Json is the ordered variant.
Json recordJson(const QuarantineItem &item)
{
    Json json = Json::object();
    json["id"] = utf8(item.id);
    // A native path is bytes that need not be valid UTF-8, which a JSON string must be; Base64
    // carries it unchanged. The displayPath is for people and is not used to find the file.
    json["originalPath"] = item.originalPath.toBase64().toStdString();
    json["displayPath"] = utf8(item.displayPath);
    json["size"] = std::int64_t(item.size);
    json["mode"] = std::uint32_t(item.mode);
    json["modifiedNs"] = std::int64_t(item.modifiedNs);
    json["sha256"] = item.sha256.toStdString();
    json["signature"] = utf8(item.signature);
    json["threatType"] = utf8(item.threatType);
    json["severity"] = utf8(item.severity);
    json["detectedAt"] = utf8(item.detectedAt);
    json["quarantinedAt"] = utf8(item.quarantinedAt);
    json["scanDateTime"] = utf8(item.scanDateTime);
    json["threatIndex"] = item.threatIndex;
    return json;
}

// Accepts exactly 32 lower-case hex digits, the form newItemId() makes. Ids become file names in
// the vault, so a '/' or '.' from a damaged record must not get through.
bool isItemId(const QString &id)
{
    return id.size() == 32 && std::all_of(id.cbegin(), id.cend(), [](QChar c) {
               return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
           });
}

// Gives nothing for a missing key, a value that is not a string, or one over the length limit, so
// recordFromJson() refuses the record instead of taking a default.
std::optional<QString> textOf(const Json &json, const char *key)
{
    const auto it = json.find(key);
    if (it == json.end() || !it->is_string() || it->get_ref<const std::string &>().size() > kMaxRecordText)
        return std::nullopt;
    return QString::fromStdString(it->get_ref<const std::string &>());
}

std::optional<qint64> integerOf(const Json &json, const char *key)
{
    const auto it = json.find(key);
    if (it == json.end())
        return std::nullopt;
    // The parser stores a non-negative number as unsigned, so this is the usual branch. A value
    // above the signed 64-bit maximum is refused, because the cast would turn it negative.
    if (it->is_number_unsigned()) {
        const auto value = it->get<std::uint64_t>();
        if (value > std::uint64_t(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(value);
    }
    if (it->is_number_integer())
        return it->get<std::int64_t>();
    // A fraction, text or null is not rounded or converted; it makes the record invalid.
    return std::nullopt;
}

// Takes a record as a whole or not at all: one missing, mistyped or out-of-range field gives
// nothing. The input comes from disk and may be damaged, so the limits are checked before the
// narrowing casts further down.
std::optional<QuarantineItem> recordFromJson(const Json &json)
{
    if (!json.is_object())
        return std::nullopt;
    QuarantineItem item;
    const auto id = textOf(json, "id");
    const auto original = textOf(json, "originalPath");
    const auto display = textOf(json, "displayPath");
    const auto size = integerOf(json, "size");
    const auto mode = integerOf(json, "mode");
    const auto modified = integerOf(json, "modifiedNs");
    const auto sha = textOf(json, "sha256");
    const auto signature = textOf(json, "signature");
    const auto kind = textOf(json, "threatType");
    const auto severity = textOf(json, "severity");
    const auto detected = textOf(json, "detectedAt");
    const auto quarantined = textOf(json, "quarantinedAt");
    const auto scan = textOf(json, "scanDateTime");
    const auto index = integerOf(json, "threatIndex");
    // The mode may hold only the twelve permission bits (up to 07777), the hash must have 64
    // characters, and the threat index may be -1 or anything from 0 up to the largest int, so that
    // int(*index) cannot overflow.
    if (!id || !isItemId(*id) || !original || !display || !size || *size < 0 || !mode || *mode < 0
        || *mode > 07777 || !modified || !sha || sha->size() != 64 || !signature || !kind || !severity
        || !detected || !quarantined || !scan || !index || *index < -1 || *index > std::numeric_limits<int>::max())
        return std::nullopt;
    item.id = *id;
    item.originalPath = QByteArray::fromBase64(original->toLatin1());
    // Base64 decoding skips characters it does not know, so damaged text can decode to nothing. A
    // zero byte is refused because the system calls would take the path as ending there.
    if (item.originalPath.isEmpty() || item.originalPath.contains('\0'))
        return std::nullopt;
    item.displayPath = *display;
    item.size = *size;
    item.mode = quint32(*mode);
    item.modifiedNs = *modified;
    // Brought to lower case so that later comparisons of the hash do not depend on how the record
    // spelled it.
    item.sha256 = sha->toLatin1().toLower();
    item.signature = *signature;
    item.threatType = *kind;
    item.severity = *severity;
    item.detectedAt = *detected;
    item.quarantinedAt = *quarantined;
    item.scanDateTime = *scan;
    item.threatIndex = int(*index);
    return item;
}

QByteArray encodeIndex(const QList<QuarantineItem> &items)
{
    Json array = Json::array();
    for (const QuarantineItem &item : items)
        array.push_back(recordJson(item));
    // Compact output on one line. With the replace handler, invalid UTF-8 becomes a replacement
    // character; the default handler would throw in the middle of saving.
    const std::string text = array.dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray(text.data(), qsizetype(text.size()));
}

// Lays out the marker (8 bytes), the record's length (4 bytes, highest first) and the record. A
// 500-byte record has the length bytes 00 00 01 f4, and the content then starts at 8 + 4 + 500 =
// 512.
QByteArray itemHeader(const QuarantineItem &item)
{
    const std::string record = recordJson(item).dump(-1, ' ', false, Json::error_handler_t::replace);
    QByteArray header(kMagic.data(), qsizetype(kMagic.size()));
    const auto length = quint32(record.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        header.append(char((length >> shift) & 0xff));
    header.append(record.data(), qsizetype(record.size()));
    return header;
}

// Reads an item's header from the open item; the record, with the offset of
// the content, or nothing.
std::optional<std::pair<QuarantineItem, qint64>> readItemHeader(int fd)
{
    std::array<char, kMagic.size() + 4> start{};
    // The descriptor must stand at the start of the file. After a successful return it stands at
    // the first content byte, and hashItem() and restore() simply read on from there.
    if (readFull(fd, start.data(), qsizetype(start.size())) != qsizetype(start.size())
        || !std::equal(kMagic.begin(), kMagic.end(), start.begin()))
        return std::nullopt;
    quint32 length = 0;
    for (std::size_t i = kMagic.size(); i < start.size(); ++i)
        length = (length << 8) | static_cast<unsigned char>(start[i]);
    // Checked before the string is allocated, so a damaged length field cannot ask for up to 4 GB.
    if (length == 0 || length > kMaxRecordBytes)
        return std::nullopt;
    std::string record(length, '\0');
    if (readFull(fd, record.data(), qsizetype(length)) != qsizetype(length))
        return std::nullopt;
    // Parsing with exceptions off: broken JSON comes back as a discarded value, tested next.
    const Json json = Json::parse(record, nullptr, false);
    if (json.is_discarded())
        return std::nullopt;
    auto item = recordFromJson(json);
    if (!item)
        return std::nullopt;
    return std::make_pair(std::move(*item), qint64(start.size()) + length);
}

// Joins four random 32-bit words from the system generator into 32 hex digits. Each word is padded
// to eight digits, so 0x1a2b becomes "00001a2b"; without the padding isItemId() would reject the
// id.
QString newItemId()
{
    std::array<quint32, 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), qsizetype(words.size()));
    QString id;
    for (const quint32 word : words)
        id += QStringLiteral("%1").arg(word, 8, 16, QLatin1Char('0'));
    return id;
}

// Local time with fixed-width fields from the year down to the millisecond, so comparing two of
// these as text, as reconcile() does when sorting, compares the times they show.
QString nowText()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

// The open vault folder, locked for this process alone while it is held.
class LockedVault
{
public:
    // Makes the folder if needed, opens it, checks its owner and waits for the lock. It does not
    // throw on failure: isOpen() is then false and error() says why, so a user of the class must
    // test isOpen() before using fd().
    explicit LockedVault(const QString &folder)
    {
        if (folder.isEmpty()) {
            m_error = QStringLiteral("the data folder is unknown");
            return;
        }
        const QByteArray native = QFile::encodeName(folder);
        // A folder that already exists is the normal case, so EEXIST is no error here or in the
        // second try, where another process may have made it in between.
        if (::mkdir(native.constData(), kVaultMode) != 0 && errno != EEXIST) {
            // A missing data folder is made first (the vault's parent).
            if (errno != ENOENT || !QDir().mkpath(QFileInfo(folder).path())
                || (::mkdir(native.constData(), kVaultMode) != 0 && errno != EEXIST)) {
                m_error = errorText(errno);
                return;
            }
        }
        // The later calls work relative to this descriptor, so they stay in the same folder even
        // if its path is renamed or replaced meanwhile. A link at the folder's own name is
        // refused.
        m_fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (m_fd < 0) {
            m_error = errno == ELOOP ? QStringLiteral("the quarantine folder is a link") : errorText(errno);
            return;
        }
        struct stat info = {};
        // Asked of the open descriptor, not of the path, so the answer is about the folder that
        // will be used. Only one owned by the effective user is accepted.
        if (::fstat(m_fd, &info) != 0 || info.st_uid != ::geteuid()) {
            m_error = QStringLiteral("the quarantine folder belongs to someone else");
            close();
            return;
        }
        // mkdir leaves an existing folder's mode alone, so a folder with wider permissions is
        // brought back to owner-only here.
        if ((info.st_mode & 07777) != kVaultMode)
            ::fchmod(m_fd, kVaultMode);
        // Waits as long as another holder has the lock; a signal only restarts the wait. The lock
        // belongs to this open of the folder, so a second LockedVault on the same folder in the
        // same process would wait too: code that holds one must not call a method that takes
        // another.
        while (::flock(m_fd, LOCK_EX) != 0) {
            if (errno != EINTR) {
                m_error = errorText(errno);
                close();
                return;
            }
        }
    }
    ~LockedVault() { close(); }
    LockedVault(const LockedVault &) = delete;
    LockedVault &operator=(const LockedVault &) = delete;

    int fd() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }
    const QString &error() const { return m_error; }

private:
    void close()
    {
        // Closing the descriptor also gives up the lock. Setting it to -1 lets the destructor run
        // after a failed constructor that has already closed it.
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    int m_fd = -1;
    QString m_error;
};

// What readIndex() found, with flags that tell reconcile() whether the index must be written anew
// and whether the old file has to be set aside first.
struct Index
{
    QList<QuarantineItem> items;
    bool complete = true; // false: the file held more than `items` (damaged)
    bool present = false; // a regular index file is there
    bool foreign = false; // something other than a regular file stands at its name
    bool empty = false;   // an empty file: nothing in it to keep
};

Index readIndex(int vault)
{
    Index index;
    struct stat info = {};
    // With no file there, `complete` stays true and `present` false: nothing was lost, but
    // reconcile() will still write an index.
    if (::fstatat(vault, kIndexName, &info, AT_SYMLINK_NOFOLLOW) != 0)
        return index; // none yet
    if (!S_ISREG(info.st_mode)) {
        index.foreign = true;
        index.complete = false;
        return index;
    }
    index.present = true;
    // O_NONBLOCK keeps the open from hanging should a pipe have taken the name since the check
    // above. The type and size are then asked again of the open file, and those are the values
    // that count.
    const FileDescriptor file(::openat(vault, kIndexName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kMaxIndexBytes) {
        index.complete = false;
        return index;
    }
    // An empty file is not a valid index, yet it holds nothing worth keeping, so it is simply
    // replaced and no copy is set aside.
    if (info.st_size == 0) {
        index.complete = false;
        index.empty = true;
        return index;
    }
    QByteArray bytes(qsizetype(info.st_size), '\0');
    const qsizetype got = readFull(file.get(), bytes.data(), bytes.size());
    // The file became shorter than its size said a moment ago, so what was read is not trusted as
    // a full list.
    if (got != bytes.size()) {
        index.complete = false;
        return index;
    }
    const Json json = Json::parse(bytes.cbegin(), bytes.cend(), nullptr, false);
    if (json.is_discarded() || !json.is_array()) {
        index.complete = false;
        return index;
    }
    std::set<QString> seen;
    for (const Json &element : json) {
        auto item = recordFromJson(element);
        // One bad entry or repeated id does not cost the others: the first entry with an id is
        // kept, the rest is skipped, and the index counts as incomplete so that its file is kept
        // aside before a new one is written.
        if (!item || !seen.insert(item->id).second) {
            index.complete = false;
            continue;
        }
        index.items.append(std::move(*item));
    }
    return index;
}

// Saves the index atomically: a new file beside it, synced, renamed over it,
// and the folder synced.
WriteOutcome writeIndex(int vault, const QList<QuarantineItem> &items)
{
    const QByteArray content = encodeIndex(items);
    // The temporary name is fixed, which works because callers hold the vault lock. A leftover
    // from an interrupted save is unlinked first, since O_EXCL would otherwise refuse to create
    // the file.
    const std::string temporary = std::string(kIndexName) + ".new";
    ::unlinkat(vault, temporary.c_str(), 0);
    const FileDescriptor file(::openat(vault, temporary.c_str(),
                                       O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kItemMode));
    if (file.get() < 0)
        return {false, errorText(errno)};
    if (!writeAllBytes(file.get(), content.constData(), content.size()) || ::fsync(file.get()) != 0) {
        // The unlink that follows may change errno, so the reason is saved first. The previous
        // index is still in place when this fails.
        const int code = errno;
        ::unlinkat(vault, temporary.c_str(), 0);
        return {false, errorText(code)};
    }
    if (::renameat(vault, temporary.c_str(), vault, kIndexName) != 0) {
        const int code = errno;
        ::unlinkat(vault, temporary.c_str(), 0);
        return {false, errorText(code)};
    }
    ::fsync(vault);
    return {};
}

// Moves a damaged index (or whatever stands at its name) aside, for a person to look at.
bool keepIndexAside(int vault)
{
    // The name takes the UTC time to the millisecond and six random hex digits, so two copies set
    // aside in quick succession do not overwrite each other.
    const QByteArray stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmsszzz'Z'")).toLatin1();
    const QByteArray aside = QByteArray(kIndexCopyPrefix) + stamp + '-' + newItemId().left(6).toLatin1();
    // When nothing stands at the name, nothing is in the way of a new index, and that counts as
    // success.
    if (::renameat(vault, kIndexName, vault, aside.constData()) != 0)
        return errno == ENOENT;
    qWarning().noquote() << QStringLiteral("The quarantine index was damaged; it is kept as %1").arg(QString::fromLatin1(aside));
    return true;
}

QByteArray itemName(const QString &id, const char *suffix)
{
    return id.toLatin1() + suffix;
}

// Reads the item back, decodes it and hashes the content; the hex SHA-256,
// or nothing when it cannot be read or is not the item it claims to be.
std::optional<QByteArray> hashItem(int vault, const QString &id, qint64 size)
{
    const FileDescriptor file(::openat(vault, itemName(id, kItemSuffix).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0)
        return std::nullopt;
    const auto header = readItemHeader(file.get());
    // The id inside the header must match the file's name; otherwise another item's file stands
    // under this name.
    if (!header || header->first.id != id)
        return std::nullopt;
    Sha256 hash;
    QByteArray buffer(kChunk, '\0');
    qint64 offset = 0;
    for (;;) {
        const qsizetype got = readFull(file.get(), buffer.data(), buffer.size());
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        // The offset counts content bytes from 0, without the header, just as when the content was
        // encoded. Decoding comes before hashing because the recorded hash is that of the original
        // bytes.
        encode(buffer.data(), got, offset);
        hash.addData(QByteArrayView(buffer.constData(), got));
        offset += got;
    }
    // A content shorter or longer than recorded is refused even before its hash is compared.
    if (offset != size)
        return std::nullopt;
    return hash.hexResult();
}

// Everything on disk that an item stands for, reconciled (see items()).
std::optional<QList<QuarantineItem>> reconcile(int vault, QString *error)
{
    // The item files win over the index: entries without a file are dropped, files without an
    // entry are taken in from their own header, and the result is saved if anything differed.
    // Nothing is returned only when the folder cannot be listed; with a damaged index that cannot
    // be moved aside, the list comes back and *error is set as well, so callers test the result
    // and not the text. The caller must hold the lock.
    Index index = readIndex(vault);
    // The vault's names, read through a handle of its own.
    QList<QByteArray> names;
    {
        // fdopendir() takes over the descriptor and closedir() closes it. Handing over `vault`
        // itself would end the caller's lock in the middle of its work.
        const int own = ::openat(vault, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        DIR *stream = own >= 0 ? ::fdopendir(own) : nullptr;
        if (!stream) {
            const int code = errno;
            if (own >= 0)
                ::close(own);
            if (error)
                *error = errorText(code);
            return std::nullopt;
        }
        for (;;) {
            // readdir() returns null both at the end and on an error; only errno, cleared before
            // each call, tells them apart. Taking an error for the end would make the unlisted
            // items look removed.
            errno = 0;
            const dirent *found = ::readdir(stream);
            if (!found)
                break;
            names.append(QByteArray(found->d_name));
        }
        // Saved before closedir(), which may set errno itself.
        const int code = errno;
        ::closedir(stream);
        if (code) {
            if (error)
                *error = errorText(code);
            return std::nullopt;
        }
    }
    std::set<QString> onDisk;
    // The names were collected first, so files can be unlinked here without disturbing a running
    // directory listing. Folders, links and the "." and ".." entries fall out at the type check.
    for (const QByteArray &entry : std::as_const(names)) {
        struct stat info = {};
        if (::fstatat(vault, entry.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode))
            continue;
        const QString name = QString::fromLatin1(entry);
        // The lock rules out another copy under way, and quarantine() calls this function before
        // it creates its own part file, so what is found here is a leftover.
        if (name.endsWith(QLatin1String(kPartSuffix))) {
            // A copy that never finished: its original was never touched.
            ::unlinkat(vault, entry.constData(), 0);
            continue;
        }
        if (name.endsWith(QLatin1String(kItemSuffix)))
            onDisk.insert(name.chopped(qsizetype(std::strlen(kItemSuffix))));
    }

    // A missing index counts as a change, so the first look at a new vault already writes one,
    // holding an empty list.
    bool changed = !index.complete || !index.present;
    QList<QuarantineItem> items;
    std::set<QString> indexed;
    for (QuarantineItem &item : index.items) {
        if (onDisk.count(item.id) == 0) {
            changed = true; // removed for good before the index was saved
            continue;
        }
        indexed.insert(item.id);
        items.append(std::move(item));
    }
    for (const QString &id : onDisk) {
        if (indexed.count(id))
            continue;
        // An item without an entry (a crash before its entry was saved, or a
        // damaged index): its own header says what it is.
        const FileDescriptor file(::openat(vault, itemName(id, kItemSuffix).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        const auto header = file.get() >= 0 ? readItemHeader(file.get()) : std::nullopt;
        // Only a header that names the same id as the file is believed. An unreadable item is
        // neither listed nor deleted, just reported in the log.
        if (header && header->first.id == id) {
            items.append(header->first);
            changed = true;
        } else {
            qWarning().noquote() << QStringLiteral("Quarantine item %1 has no readable record; it is kept").arg(id);
        }
    }
    // Oldest first. Being stable, the sort leaves items with the same time in the order they were
    // added: index entries before the ones recovered from headers.
    std::stable_sort(items.begin(), items.end(), [](const QuarantineItem &a, const QuarantineItem &b) {
        return a.quarantinedAt < b.quarantinedAt;
    });
    if (changed) {
        // The old file is moved aside only if something in it could be lost: an index with one bad
        // entry is, an empty or absent one is not. Something else at the name, such as a folder,
        // is moved too, as the rename in writeIndex() could not replace it.
        if ((index.present || index.foreign) && !index.complete && !index.empty && !keepIndexAside(vault)) {
            if (error)
                *error = QStringLiteral("the quarantine index is damaged and cannot be moved aside");
            return items; // shown, but the damaged file stays as it is
        }
        const WriteOutcome saved = writeIndex(vault, items);
        // A failed save is only logged: the list already matches the files, and the next call
        // finds the same difference and tries again.
        if (!saved.ok)
            qWarning().noquote() << QStringLiteral("Could not save the quarantine index: %1").arg(saved.error);
    }
    return items;
}

// The detected file opened by its name in its open folder, checked against its record.
struct OpenedOriginal
{
    // Both descriptors are owned here and closed by the destructor, so the struct is passed by
    // reference; a copy would close them twice. `info` keeps the state at opening, which
    // unlinkOriginal() compares with later, and an empty `error` means that the opening succeeded.
    int folder = -1;
    int file = -1;
    struct stat info = {};
    QByteArray name;
    QString error;

    ~OpenedOriginal()
    {
        if (file >= 0)
            ::close(file);
        if (folder >= 0)
            ::close(folder);
    }
};

// Finds the file again as the scan saw it, or says in `opened.error` why not. The folder is opened
// first and the file is looked up inside it, so a later change to the path leading there cannot
// point the unlink at another folder.
void openOriginal(const DetectedFile &detected, OpenedOriginal &opened)
{
    const auto split = splitPath(detected.nativePath);
    if (!split) {
        opened.error = QStringLiteral("the path names no file");
        return;
    }
    opened.name = split->name;
    opened.folder = ::open(split->folder.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (opened.folder < 0) {
        // A link or another non-folder at the folder's place shows up as ELOOP or ENOTDIR, and
        // both mean the same to the user.
        opened.error = errno == ENOENT ? QStringLiteral("its folder is no longer there")
                       : errno == ELOOP || errno == ENOTDIR ? QStringLiteral("its folder was replaced")
                                                            : errorText(errno);
        return;
    }
    struct stat atName = {};
    // Looking at the name before opening it gives a precise reason for a link or a changed file,
    // and avoids opening something that is not a regular file.
    if (::fstatat(opened.folder, split->name.constData(), &atName, AT_SYMLINK_NOFOLLOW) != 0) {
        opened.error = errno == ENOENT ? QStringLiteral("it is no longer there") : errorText(errno);
        return;
    }
    if (S_ISLNK(atName.st_mode)) {
        opened.error = QStringLiteral("it was replaced by a link");
        return;
    }
    if (!S_ISREG(atName.st_mode)) {
        opened.error = QStringLiteral("it is no longer a regular file");
        return;
    }
    if (identityOf(atName) != detected.identity) {
        opened.error = QStringLiteral("it changed since the scan");
        return;
    }
    // The name can change hands between the check and this open. The flags refuse a link, keep a
    // pipe from blocking the call and keep a terminal from being taken over.
    opened.file = ::openat(opened.folder, split->name.constData(), O_RDONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (opened.file < 0) {
        opened.error = errno == ELOOP ? QStringLiteral("it was replaced by a link") : errorText(errno);
        return;
    }
    if (::fstat(opened.file, &opened.info) != 0) {
        opened.error = errorText(errno);
        return;
    }
    // The same comparison again, now on the file that is actually open: this one covers the
    // descriptor the content will be read from.
    if (!S_ISREG(opened.info.st_mode) || identityOf(opened.info) != detected.identity) {
        opened.error = QStringLiteral("it changed since the scan");
        return;
    }
    // Removing a name needs write access to its folder: known before any copy.
    if (::faccessat(opened.folder, ".", W_OK | X_OK, AT_EACCESS) != 0) {
        opened.error = errorText(errno);
        return;
    }
}

// Unlinks the opened file's name, once the name still is that file.
QString unlinkOriginal(const OpenedOriginal &opened)
{
    struct stat atName = {};
    if (::fstatat(opened.folder, opened.name.constData(), &atName, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? QStringLiteral("it is no longer there") : errorText(errno);
    // Only device and inode are compared for the name: is it still the same file? Whether its
    // content changed is asked of the open descriptor next.
    if (atName.st_dev != opened.info.st_dev || atName.st_ino != opened.info.st_ino)
        return QStringLiteral("it was replaced since the scan");
    struct stat now = {};
    // A size or modification time that moved since opening means someone wrote to the file, so the
    // copy may lack the newest data and the original has to stay.
    if (::fstat(opened.file, &now) != 0 || identityOf(now) != identityOf(opened.info))
        return QStringLiteral("it changed while it was being moved");
    if (::unlinkat(opened.folder, opened.name.constData(), 0) != 0)
        return errorText(errno);
    ::fsync(opened.folder);
    return {};
}

} // namespace

QString QuarantineItem::fileName() const
{
    // Without a '/' the search gives -1 and mid(0) returns the whole text, so a bare name is its
    // own file name.
    const qsizetype cut = displayPath.lastIndexOf(QLatin1Char('/'));
    return displayPath.mid(cut + 1);
}

QString QuarantineItem::originalFolder() const
{
    const qsizetype cut = displayPath.lastIndexOf(QLatin1Char('/'));
    // "/home/u/f" gives "/home/u". For "/f" the cut is 0, and without a '/' it is -1; both give
    // "/".
    return cut <= 0 ? QStringLiteral("/") : displayPath.left(cut);
}

QString QuarantineVault::defaultFolder()
{
    const QString data = dataDirectoryPath();
    // An empty result means that the data folder is unknown; LockedVault turns an empty folder
    // into an error instead of using the current directory.
    return data.isEmpty() ? QString() : data + QDir::separator() + QLatin1String(kVaultFolderName);
}

QuarantineVault::QuarantineVault(QString folder) : m_folder(std::move(folder)) {}

// Holds the lock from the first line to the return. A crash before the rename leaves a part file
// that reconcile() deletes; after it, an item that reconcile() can list from its header. Until the
// last step the original is still in its place, so a failure on the way can undo the vault's side
// and lose nothing.
VaultOutcome QuarantineVault::quarantine(const DetectedFile &file, const Progress &progress)
{
    const LockedVault vault(m_folder);
    if (!vault.isOpen())
        return failed(QStringLiteral("the quarantine folder cannot be used: %1").arg(vault.error()));
    OpenedOriginal original;
    openOriginal(file, original);
    if (!original.error.isEmpty())
        return failed(original.error);

    QString listError;
    // Also clears leftover part files, which frees their room before the free space is checked.
    const auto existing = reconcile(vault.fd(), &listError);
    if (!existing)
        return failed(QStringLiteral("the quarantine folder cannot be read: %1").arg(listError));

    // A file larger than the room left (a huge sparse file, a full disk) is
    // refused before anything is written.
    if (const auto space = fileSystemSpace(m_folder); space && space->available < quint64(original.info.st_size))
        return failed(QStringLiteral("there is not enough room in the quarantine folder"));

    QuarantineItem item;
    item.id = newItemId();
    item.originalPath = file.nativePath;
    item.displayPath = file.displayPath;
    item.size = qint64(original.info.st_size);
    // The record keeps setuid and setgid as found; restore() is what leaves them out.
    item.mode = quint32(original.info.st_mode & 07777);
    item.modifiedNs = modifiedNsOf(original.info);
    item.signature = file.signature;
    item.threatType = file.threatType;
    item.severity = file.severity;
    item.detectedAt = file.detectedAt;
    item.quarantinedAt = nowText();
    item.scanDateTime = file.scanDateTime;
    item.threatIndex = file.threatIndex;

    // The hash goes into the header, so the header is written last: the
    // content's room is left first.
    const QByteArray part = itemName(item.id, kPartSuffix);
    const QByteArray finalName = itemName(item.id, kItemSuffix);
    const int partFd = ::openat(vault.fd(), part.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kItemMode);
    if (partFd < 0)
        return failed(QStringLiteral("the quarantine folder cannot be written: %1").arg(errorText(errno)));
    const FileDescriptor partFile(partFd);
    // For failures while the item is still a part file. The message is built from errno before
    // this runs, so the unlink cannot spoil it.
    auto abandon = [&](const QString &error) {
        ::unlinkat(vault.fd(), part.constData(), 0);
        return failed(error);
    };

    // Content first, after a header of the final length (its hash is not known yet).
    item.sha256 = QByteArray(64, '0');
    const QByteArray placeholder = itemHeader(item);
    // Leaves a gap at the start of the file, filled by pwrite() once the hash is known. Until then
    // the marker is missing, so readItemHeader() would not accept the file.
    if (::lseek(partFd, placeholder.size(), SEEK_SET) < 0)
        return abandon(errorText(errno));
    Sha256 hash;
    QByteArray buffer(kChunk, '\0');
    qint64 copied = 0;
    for (;;) {
        const qsizetype got = readFull(original.file, buffer.data(), buffer.size());
        if (got < 0)
            return abandon(errorText(errno));
        if (got == 0)
            break;
        // The order matters: the hash is taken of the original bytes, and only then is the buffer
        // encoded in place. hashItem() and restore() do the reverse, decoding before they hash.
        hash.addData(QByteArrayView(buffer.constData(), got));
        encode(buffer.data(), got, copied);
        if (!writeAllBytes(partFd, buffer.constData(), got))
            return abandon(QStringLiteral("the quarantine folder cannot be written: %1").arg(errorText(errno)));
        copied += got;
        if (progress)
            progress(copied, item.size);
    }
    // The file grew or shrank during the copy. A rewrite of the same length passes here and is
    // left to the identity check in unlinkOriginal().
    if (copied != item.size)
        return abandon(QStringLiteral("it changed while it was being moved"));
    item.sha256 = hash.hexResult();
    const QByteArray header = itemHeader(item);
    // Writes at offset 0 without moving the file position. A header of another length would leave
    // a gap or run into the content, so that is refused; neither that case nor a short write sets
    // errno, hence the fallback to EIO.
    if (header.size() != placeholder.size() || ::pwrite(partFd, header.constData(), size_t(header.size()), 0) != header.size())
        return abandon(QStringLiteral("the quarantine folder cannot be written: %1").arg(errorText(errno ? errno : EIO)));
    // The data must be on disk before the file gets its final name, or a power failure could leave
    // a complete-looking item with missing content.
    if (::fsync(partFd) != 0)
        return abandon(QStringLiteral("the quarantine folder cannot be written: %1").arg(errorText(errno)));
    // The hook, if set, is called after each step while the lock is held, so it must not call back
    // into a method that locks the same vault.
    if (m_stepHook)
        m_stepHook(QuarantineStep::Copied);

    if (::renameat(vault.fd(), part.constData(), vault.fd(), finalName.constData()) != 0)
        return abandon(errorText(errno));
    ::fsync(vault.fd());
    if (m_stepHook)
        m_stepHook(QuarantineStep::Renamed);

    // For failures after the index was saved: removes the item and writes the earlier list back.
    // Should that write fail, the stale entry has no file behind it and reconcile() drops it.
    auto undo = [&](const QString &error, const QList<QuarantineItem> &without) {
        ::unlinkat(vault.fd(), finalName.constData(), 0);
        writeIndex(vault.fd(), without);
        ::fsync(vault.fd());
        return failed(error);
    };
    QList<QuarantineItem> withItem = *existing;
    withItem.append(item);
    // A failed save leaves the previous index in place, which does not name this item, so removing
    // the file is enough and undo() is not needed.
    if (const WriteOutcome saved = writeIndex(vault.fd(), withItem); !saved.ok) {
        ::unlinkat(vault.fd(), finalName.constData(), 0);
        return failed(QStringLiteral("the quarantine index cannot be saved: %1").arg(saved.error));
    }
    if (m_stepHook)
        m_stepHook(QuarantineStep::Indexed);

    // Opens the finished item by its name and decodes it in full, which tests the header, the
    // encoding and the written bytes together the way a later restore will read them.
    const std::optional<QByteArray> check = hashItem(vault.fd(), item.id, item.size);
    if (!check || *check != item.sha256)
        return undo(QStringLiteral("the quarantined copy could not be verified"), *existing);
    if (m_stepHook)
        m_stepHook(QuarantineStep::Verified);

    // The last step that can fail, and the only one that touches the original. It checks again
    // that the name is still the copied file and that the file did not change meanwhile.
    if (const QString error = unlinkOriginal(original); !error.isEmpty())
        return undo(error, *existing);
    if (m_stepHook)
        m_stepHook(QuarantineStep::Unlinked);

    VaultOutcome outcome;
    outcome.status = VaultOutcome::Status::Done;
    outcome.item = item;
    return outcome;
}

// Removes the file with the same checks as quarantine() but keeps no copy. It takes no lock
// because it does not use the vault folder, and the outcome carries no item.
VaultOutcome QuarantineVault::deleteDetected(const DetectedFile &file)
{
    OpenedOriginal original;
    openOriginal(file, original);
    if (!original.error.isEmpty())
        return failed(original.error);
    if (const QString error = unlinkOriginal(original); !error.isEmpty())
        return failed(error);
    VaultOutcome outcome;
    outcome.status = VaultOutcome::Status::Done;
    return outcome;
}

// Gives nothing when the vault cannot be opened or listed. An empty list is a real answer: nothing
// is in quarantine.
std::optional<QList<QuarantineItem>> QuarantineVault::items(QString *error)
{
    const LockedVault vault(m_folder);
    if (!vault.isOpen()) {
        if (error)
            *error = vault.error();
        return std::nullopt;
    }
    return reconcile(vault.fd(), error);
}

std::optional<int> QuarantineVault::count()
{
    struct stat info {};
    // Asking for the count must not create the vault, which items() would do by opening it. A
    // folder that does not exist, or an empty path, therefore counts as 0 right here.
    if (::lstat(QFile::encodeName(m_folder).constData(), &info) != 0 && errno == ENOENT)
        return 0;
    const auto all = items();
    return all ? std::optional<int>(int(all->size())) : std::nullopt;
}

namespace {

// The vault's items, reconciled, and the one named `id` among them; or why not.
QString findItem(const LockedVault &vault, const QString &id, QList<QuarantineItem> &items, QuarantineItem &item)
{
    // An empty return text means success, and only then are `items` and `item` filled. The vault
    // may be passed unopened; its error then becomes the reason, so callers need no check of their
    // own.
    if (!vault.isOpen())
        return QStringLiteral("the quarantine folder cannot be used: %1").arg(vault.error());
    QString listError;
    const auto existing = reconcile(vault.fd(), &listError);
    if (!existing)
        return QStringLiteral("the quarantine folder cannot be read: %1").arg(listError);
    const auto found = std::find_if(existing->cbegin(), existing->cend(), [&id](const QuarantineItem &i) { return i.id == id; });
    if (found == existing->cend())
        return QStringLiteral("it is no longer in quarantine");
    items = *existing;
    item = *found;
    return {};
}

// A free name beside `name` in the open folder: "name (restored)", then
// "name (restored 2)"... with the name's extension kept at its end.
std::optional<QByteArray> besideName(int folder, const QByteArray &name)
{
    // The last dot decides: "report.pdf" becomes "report (restored).pdf", and "a.tar.gz" becomes
    // "a.tar (restored).gz". A dot in front, as in ".profile", starts no extension, so the result
    // is ".profile (restored)".
    const qsizetype dot = name.lastIndexOf('.');
    const bool hasExtension = dot > 0;
    const QByteArray stem = hasExtension ? name.left(dot) : name;
    const QByteArray extension = hasExtension ? name.mid(dot) : QByteArray();
    constexpr int kAttempts = 100;
    for (int n = 1; n <= kAttempts; ++n) {
        const QByteArray suffix = n == 1 ? QByteArray(" (restored)") : QByteArray(" (restored " + QByteArray::number(n) + ")");
        const QByteArray candidate = stem + suffix + extension;
        struct stat info = {};
        // Only "no such entry" makes a name free; any other error counts as taken. For a name that
        // grows too long each attempt fails that way, and after 100 the search gives up.
        if (::fstatat(folder, candidate.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT)
            return candidate;
    }
    return std::nullopt;
}

} // namespace

// Two outcomes are questions, not failures: FolderMissing and PathOccupied return with the item
// filled in and the vault unchanged, and a second call with the matching option goes on from
// there.
VaultOutcome QuarantineVault::restore(const QString &id, RestoreOptions options, const Progress &progress)
{
    const LockedVault vault(m_folder);
    QList<QuarantineItem> existing;
    QuarantineItem item;
    if (const QString error = findItem(vault, id, existing, item); !error.isEmpty())
        return failed(error);
    VaultOutcome outcome;
    outcome.item = item;

    const auto split = splitPath(item.originalPath);
    if (!split)
        return failed(QStringLiteral("its original path names no file"));
    int folderFd = ::open(split->folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0 && errno == ENOENT) {
        if (!options.createFolder) {
            outcome.status = VaultOutcome::Status::FolderMissing;
            return outcome;
        }
        if (!QDir().mkpath(QFile::decodeName(split->folder)))
            return failed(QStringLiteral("its folder cannot be made again"));
        folderFd = ::open(split->folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    if (folderFd < 0)
        return failed(errorText(errno));
    const FileDescriptor folder(folderFd);

    QByteArray targetName = split->name;
    struct stat occupant = {};
    // Links are not followed, so even a link that leads nowhere counts as something occupying the
    // name.
    if (::fstatat(folderFd, targetName.constData(), &occupant, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!options.besideExisting) {
            outcome.status = VaultOutcome::Status::PathOccupied;
            return outcome;
        }
        const auto beside = besideName(folderFd, targetName);
        if (!beside)
            return failed(QStringLiteral("no free name beside it"));
        targetName = *beside;
    }

    // Decoded into a hidden new file in the target folder, checked, then linked into place.
    const FileDescriptor itemFile(::openat(vault.fd(), itemName(item.id, kItemSuffix).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (itemFile.get() < 0)
        return failed(QStringLiteral("its quarantined copy cannot be read: %1").arg(errorText(errno)));
    const auto header = readItemHeader(itemFile.get());
    // The header and the index entry must agree on id, hash and size before anything is written to
    // the target folder.
    if (!header || header->first.id != item.id || header->first.sha256 != item.sha256 || header->first.size != item.size)
        return failed(QStringLiteral("its quarantined copy was altered; it is not restored"));

    // Cut to 100 bytes of the original name, the whole is at most 1 + 100 + 16 + 8 = 125 bytes, so
    // a long name does not exceed the usual limit of 255. It lies in the target folder because a
    // hard link cannot cross file systems.
    const QByteArray temporary = "." + split->name.left(100) + ".ostrel-restore-" + newItemId().left(8).toLatin1();
    // Readable by the owner alone while the content is unchecked; the recorded mode is set only
    // after the hash has matched.
    const int outFd = ::openat(folderFd, temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kItemMode);
    if (outFd < 0)
        return failed(errorText(errno));
    const FileDescriptor out(outFd);
    auto abandon = [&](const QString &error) {
        ::unlinkat(folderFd, temporary.constData(), 0);
        return failed(error);
    };
    Sha256 hash;
    QByteArray buffer(kChunk, '\0');
    qint64 written = 0;
    for (;;) {
        const qsizetype got = readFull(itemFile.get(), buffer.data(), buffer.size());
        if (got < 0)
            return abandon(QStringLiteral("its quarantined copy cannot be read: %1").arg(errorText(errno)));
        if (got == 0)
            break;
        encode(buffer.data(), got, written);
        hash.addData(QByteArrayView(buffer.constData(), got));
        if (!writeAllBytes(outFd, buffer.constData(), got))
            return abandon(errorText(errno));
        written += got;
        if (progress)
            progress(written, item.size);
    }
    // Comes before the link, so altered content does not appear under a visible name.
    if (written != item.size || hash.hexResult() != item.sha256)
        return abandon(QStringLiteral("its quarantined copy was altered; it is not restored"));
    // Its mode, never setuid or setgid; its modification time.
    const mode_t mode = mode_t(item.mode) & 07777 & ~mode_t(S_ISUID | S_ISGID);
    // The first entry leaves the access time alone. The second splits the nanoseconds: 5000000007
    // becomes 5 seconds and 7 nanoseconds.
    const struct timespec times[2] = {{0, UTIME_OMIT},
                                      {time_t(item.modifiedNs / kNsPerSecond), long(item.modifiedNs % kNsPerSecond)}};
    // The time is set after the last write, because a write would change it again; the sync comes
    // last so that it covers content, mode and time.
    if (::fchmod(outFd, mode) != 0 || ::futimens(outFd, times) != 0 || ::fsync(outFd) != 0)
        return abandon(errorText(errno));
    // Linking never replaces a file that appeared at the name meanwhile.
    if (::linkat(folderFd, temporary.constData(), folderFd, targetName.constData(), 0) != 0) {
        const int code = errno;
        // Someone took the name after the check further up. It is reported as occupied even with
        // besideExisting set, and the item stays in the vault.
        if (code == EEXIST) {
            ::unlinkat(folderFd, temporary.constData(), 0);
            outcome.status = VaultOutcome::Status::PathOccupied;
            return outcome;
        }
        return abandon(errorText(code));
    }
    ::unlinkat(folderFd, temporary.constData(), 0);
    ::fsync(folderFd);

    // The file is back: now the vault lets go of it.
    QList<QuarantineItem> remaining = existing;
    remaining.removeIf([&id](const QuarantineItem &i) { return i.id == id; });
    ::unlinkat(vault.fd(), itemName(item.id, kItemSuffix).constData(), 0);
    ::fsync(vault.fd());
    // Only logged, because the restore itself has succeeded; an entry whose item is gone is
    // dropped by the next reconcile().
    if (const WriteOutcome saved = writeIndex(vault.fd(), remaining); !saved.ok)
        qWarning().noquote() << QStringLiteral("Could not save the quarantine index: %1").arg(saved.error);
    outcome.status = VaultOutcome::Status::Done;
    // For the root folder the folder part is left out, so "/" and "f" give "/f" and not "//f".
    outcome.restoredPath = QByteArray(split->folder == "/" ? QByteArray() : split->folder) + '/' + targetName;
    // Under its old name the file keeps the display path it was recorded with; under a new one the
    // path is built from the display folder and the new name.
    outcome.restoredDisplayPath = targetName == split->name
                                      ? item.displayPath
                                      : QString(item.originalFolder() + QLatin1Char('/') + QFile::decodeName(targetName));
    return outcome;
}

VaultOutcome QuarantineVault::remove(const QString &id)
{
    const LockedVault vault(m_folder);
    QList<QuarantineItem> existing;
    VaultOutcome outcome;
    // The record is filled into the outcome, so the caller still learns what was removed after the
    // file is gone.
    if (const QString error = findItem(vault, id, existing, outcome.item); !error.isEmpty())
        return failed(error);
    // The item goes first: an entry left without its item is dropped at the next look.
    if (::unlinkat(vault.fd(), itemName(id, kItemSuffix).constData(), 0) != 0 && errno != ENOENT)
        return failed(errorText(errno));
    ::fsync(vault.fd());
    QList<QuarantineItem> remaining = existing;
    remaining.removeIf([&id](const QuarantineItem &i) { return i.id == id; });
    if (const WriteOutcome saved = writeIndex(vault.fd(), remaining); !saved.ok)
        qWarning().noquote() << QStringLiteral("Could not save the quarantine index: %1").arg(saved.error);
    outcome.status = VaultOutcome::Status::Done;
    return outcome;
}

QString allowListPath()
{
    const QString data = dataDirectoryPath();
    return data.isEmpty() ? QString() : data + QDir::separator() + QLatin1String(kAllowListName);
}

// Appends one line in the form hash:size:Ostrel.Allowed.label to the list. A line with the same
// hash and size already there counts as success whatever its label, so repeating the call adds
// nothing.
WriteOutcome addToAllowList(const QString &path, const QByteArray &sha256Hex, qint64 size, const QString &name)
{
    if (path.isEmpty())
        return {false, QStringLiteral("the data folder is unknown")};
    // Tests the length only, not whether the characters are hex digits.
    if (sha256Hex.size() != 64 || size < 0)
        return {false, QStringLiteral("not a SHA-256 hash")};
    if (!QDir().mkpath(QFileInfo(path).path()))
        return {false, QStringLiteral("the data folder cannot be made")};
    const FileContent current = readRegularFile(path, kMaxIndexBytes);
    if (current.status == FileContent::Status::Failed)
        return {false, current.error};
    // The closing ':' belongs to the comparison: without it, size 12 would also match a line for
    // size 123.
    const QByteArray hashPart = sha256Hex.toLower() + ':' + QByteArray::number(size) + ':';
    for (const QByteArray &line : current.bytes.split('\n')) {
        if (line.startsWith(hashPart))
            return {};
    }
    // The engine's line format takes no ':' or line break in the name: the
    // name keeps letters, digits, '.', '-' and '_' only.
    QByteArray label = name.toUtf8();
    // Works byte by byte: "my file:1.exe" becomes "my_file_1.exe", and in the C locale a letter
    // outside ASCII turns into one '_' for each of its UTF-8 bytes.
    for (char &c : label) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_')
            c = '_';
    }
    if (label.isEmpty())
        label = "allowed";
    QByteArray line = hashPart + "Ostrel.Allowed." + label;
    // If the last line was left without a line break, the new one brings its own; otherwise the
    // two would run together and both would be unreadable.
    if (!current.bytes.isEmpty() && !current.bytes.endsWith('\n'))
        line.prepend('\n');
    return appendLineToRegularFile(path, line + '\n');
}

} // namespace ostrel::platform
