/*
 * Reads a folder of signature files and works out which it holds, which of them to load and how
 * recent they are. listFolder filters and sorts the names, readFiles reads headers and, on
 * request, line counts, and markSuperseded then compares the official copies with one another; the
 * public folder functions differ in what they ask of this chain. Nothing is kept between calls, so
 * each reads the disk afresh. Build times are judged against the caller's `now`. A file that
 * cannot be read is recorded as such and does not stop the rest.
 */
#include "platform/signature_database.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <limits>
#include <map>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_reading.h"
#include "platform/file_system.h"
#include "platform/signature_engine.h"

namespace ostrel::platform {

namespace {

// The file name endings the engine reads as signature files in a folder.
constexpr std::array<const char *, 38> kDatabaseEndings{
    ".db",  ".hdb", ".hdu", ".fp",  ".mdb", ".mdu", ".hsb", ".hsu", ".sfp", ".msb", ".msu", ".ndb", ".ndu",
    ".ldb", ".ldu", ".sdb", ".zmd", ".rmd", ".pdb", ".gdb", ".wdb", ".cbc", ".ftm", ".cfg", ".cvd", ".cld",
    ".cud", ".cdb", ".cat", ".crb", ".idb", ".ioc", ".yar", ".yara", ".pwdb", ".ign", ".ign2", ".imp",
};
// Each of these must also stand in kDatabaseEndings: listFolder filters by that list first, so an
// ending found only here would never be read.
constexpr std::array<const char *, 3> kOfficialEndings{".cvd", ".cld", ".cud"};

constexpr QByteArrayView kHeaderMagic = "ClamAV-VDB:";
constexpr int kHeaderFields = 9; // magic, time, version, signatures, level, md5, dsig, builder, build time
constexpr qsizetype kReadChunk = 64 * 1024;

bool endsWithAny(QByteArrayView name, const auto &endings)
{
    const QByteArray lower = name.toByteArray().toLower();
    return std::any_of(endings.begin(), endings.end(), [&lower](const char *ending) { return lower.endsWith(ending); });
}

// Accepts plain decimal digits only: an empty field, a sign or a space gives nothing. "407" builds
// up as 4, 40, 407.
std::optional<qint64> wholeNumber(QByteArrayView field, qint64 max)
{
    if (field.isEmpty() || field.size() > 19)
        return std::nullopt;
    qint64 value = 0;
    for (const char c : field) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > max)
        return std::nullopt;
    return value;
}

// Opens a regular file for reading without following a link and without
// waiting on a FIFO or device; -1 with errno set otherwise.
int openRegular(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat info = {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int error = S_ISREG(info.st_mode) ? errno : EINVAL;
        ::close(fd);
        // close() may change errno, and the callers turn errno into the file's error text.
        errno = error;
        return -1;
    }
    return fd;
}

// Reads up to `limit` bytes; nothing (errno set) on a read error.
std::optional<QByteArray> readPrefix(int fd, qsizetype limit)
{
    QByteArray bytes(limit, '\0');
    qsizetype got = 0;
    // One read may return less than was asked for, so it repeats until the limit or the end of the
    // file. A short file gives fewer bytes, not an error; parseDatabaseHeader then tells from the
    // length that the header is cut off.
    while (got < limit) {
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(limit - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        got += n;
    }
    bytes.truncate(got);
    return bytes;
}

void readOfficial(DatabaseFile &file, const QByteArray &path, qint64 now)
{
    const FileDescriptor fd(openRegular(path));
    std::optional<QByteArray> head;
    if (fd.get() >= 0)
        head = readPrefix(fd.get(), kDatabaseHeaderSize);
    // Empty after a failed open as well as a failed read; in both cases errno holds the reason.
    if (!head) {
        file.kind = DatabaseFile::Kind::Unreadable;
        file.error = systemErrorText(errno);
        return;
    }
    file.header = parseDatabaseHeader(*head, now);
}

void countLines(DatabaseFile &file, const QByteArray &path)
{
    const FileDescriptor fd(openRegular(path));
    if (fd.get() < 0) {
        file.kind = DatabaseFile::Kind::Unreadable;
        file.error = systemErrorText(errno);
        return;
    }
    QByteArray chunk(kReadChunk, '\0');
    qint64 total = 0;
    // Starts as a newline so that an empty file counts 0 lines. "a\nb" has one newline and ends in
    // 'b', so the check after the loop makes it 2.
    char last = '\n';
    while (total < kMaxCountedBytes) {
        // The smaller request keeps `total` from passing kMaxCountedBytes, so the loop ends
        // exactly at the limit and the probe below reads the very next byte.
        const ssize_t n = ::read(fd.get(), chunk.data(), size_t(std::min<qint64>(kReadChunk, kMaxCountedBytes - total)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            file.kind = DatabaseFile::Kind::Unreadable;
            file.error = systemErrorText(errno);
            return;
        }
        if (n == 0)
            break;
        file.lines += std::count(chunk.constData(), chunk.constData() + n, '\n');
        last = chunk.at(n - 1);
        total += n;
    }
    if (last != '\n')
        ++file.lines;
    // A file of exactly the limit is fully counted, so only one more readable byte marks the count
    // as capped.
    if (total >= kMaxCountedBytes) {
        char probe = 0;
        file.linesCapped = ::read(fd.get(), &probe, 1) > 0;
    }
}

// Cuts at the last dot only: "daily.cld" and "daily.cvd" both give "daily", while "a.b.cvd" gives
// "a.b".
QString baseName(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

// Among equal versions the engine prefers .cld (an updated .cvd), then .cvd.
int endingRank(const QString &name)
{
    if (name.endsWith(QLatin1String(".cld"), Qt::CaseInsensitive))
        return 2;
    if (name.endsWith(QLatin1String(".cvd"), Qt::CaseInsensitive))
        return 1;
    return 0;
}

// A future-dated header is still well formed, so its file can be loaded and can replace older
// copies; newestOf alone leaves it out.
bool loadable(const DatabaseHeader &header)
{
    return header.state == DatabaseHeader::State::Valid || header.state == DatabaseHeader::State::FutureDated;
}

// Marks every official file that a newer copy of the same database replaces.
void markSuperseded(QList<DatabaseFile> &files)
{
    // Points into `files`, and the second loop compares addresses, so the list must not grow or be
    // reallocated between the two loops.
    std::map<QString, const DatabaseFile *> newest;
    for (const DatabaseFile &file : std::as_const(files)) {
        if (file.kind != DatabaseFile::Kind::Official || !loadable(file.header))
            continue;
        const QString base = baseName(file.name).toLower();
        const DatabaseFile *&best = newest[base];
        // With daily.cvd at version 7 and daily.cld at 7 the .cld wins by rank; with the .cvd at 8
        // the version decides and the .cvd wins. On a complete tie the earlier file in the list
        // stays.
        if (!best || file.header.version > best->header.version
            || (file.header.version == best->header.version && endingRank(file.name) > endingRank(best->name)))
            best = &file;
    }
    for (DatabaseFile &file : files) {
        if (file.kind != DatabaseFile::Kind::Official || !loadable(file.header))
            continue;
        file.superseded = newest[baseName(file.name).toLower()] != &file;
    }
}

// The entries are filled only on the way to Ready; in the other states they are empty, which
// newestBuildTime relies on.
struct Listed
{
    DatabaseFacts::State state = DatabaseFacts::State::Missing;
    QString error;
    QList<FolderEntry> entries; // database names only, official first, then by name
};

Listed listFolder(const QString &folder)
{
    Listed listed;
    const OpenFolder opened(QFile::encodeName(folder), OpenFolder::LinkAtPath::Follow);
    if (opened.status() == OpenFolder::Status::Missing) {
        listed.error = QStringLiteral("%1 does not exist").arg(folder);
        return listed;
    }
    if (!opened.isOpen()) {
        listed.state = DatabaseFacts::State::Unreadable;
        // A folder that did not open but reports no error code is described as not being a
        // directory.
        listed.error = QStringLiteral("%1: %2").arg(folder, systemErrorText(opened.errorCode() ? opened.errorCode() : ENOTDIR));
        return listed;
    }
    FolderEntries all = opened.entries();
    if (all.errorCode) {
        listed.state = DatabaseFacts::State::Unreadable;
        listed.error = QStringLiteral("%1: %2").arg(folder, systemErrorText(all.errorCode));
        return listed;
    }
    for (FolderEntry &entry : all.entries) {
        if (isDatabaseFileName(entry.name))
            listed.entries.append(std::move(entry));
    }
    if (listed.entries.isEmpty()) {
        listed.state = DatabaseFacts::State::Empty;
        listed.error = QStringLiteral("%1 holds no signature file").arg(folder);
        return listed;
    }
    // Official files come first so that a limit in readFiles cuts off other files before them.
    // Names are compared as bytes, which keeps the order the same from call to call.
    std::sort(listed.entries.begin(), listed.entries.end(), [](const FolderEntry &a, const FolderEntry &b) {
        const bool officialA = isOfficialDatabaseName(a.name);
        const bool officialB = isOfficialDatabaseName(b.name);
        return officialA != officialB ? officialA : a.name < b.name;
    });
    listed.state = DatabaseFacts::State::Ready;
    return listed;
}

// Adds the slash only where it is missing, so the root folder does not give "//name".
QByteArray pathIn(const QString &folder, const QByteArray &name)
{
    QByteArray path = QFile::encodeName(folder);
    if (!path.endsWith('/'))
        path += '/';
    return path + name;
}

// Reads the entries' facts; other files' lines only when `countOthers`.
QList<DatabaseFile> readFiles(const QString &folder, const QList<FolderEntry> &entries, qint64 now, bool countOthers,
                              int limit, int *unlisted)
{
    QList<DatabaseFile> files;
    for (const FolderEntry &entry : entries) {
        if (files.size() >= limit) {
            // Entries over the limit are counted but never opened. With a limit of 2 and 5
            // entries, 2 are listed and `unlisted` grows by 3.
            ++*unlisted;
            continue;
        }
        DatabaseFile file;
        file.name = QFile::decodeName(entry.name);
        const bool official = isOfficialDatabaseName(entry.name);
        if (entry.kind != FolderEntry::Kind::File) {
            file.kind = DatabaseFile::Kind::Special;
        } else if (official) {
            // Set before the read, because readOfficial changes the kind to Unreadable on failure;
            // countLines does the same for other files.
            file.kind = DatabaseFile::Kind::Official;
            readOfficial(file, pathIn(folder, entry.name), now);
        } else {
            file.kind = DatabaseFile::Kind::Other;
            if (countOthers)
                countLines(file, pathIn(folder, entry.name));
        }
        files.append(std::move(file));
    }
    // Has to wait until the list is complete, since the replacing copy may come later and
    // appending can move the elements.
    markSuperseded(files);
    return files;
}

// Counts only official files that are in force and not dated ahead of the clock: a build time in
// the future would otherwise outrank the real ones. Gives nothing when no file qualifies.
std::optional<qint64> newestOf(const QList<DatabaseFile> &files)
{
    std::optional<qint64> newest;
    for (const DatabaseFile &file : files) {
        if (file.kind == DatabaseFile::Kind::Official && !file.superseded
            && file.header.state == DatabaseHeader::State::Valid)
            newest = std::max(newest.value_or(file.header.buildTime), file.header.buildTime);
    }
    return newest;
}

} // namespace

bool isDatabaseFileName(QByteArrayView name)
{
    return endsWithAny(name, kDatabaseEndings);
}

bool isOfficialDatabaseName(QByteArrayView name)
{
    return endsWithAny(name, kOfficialEndings);
}

// Checks run from the coarsest to the finest, and the first that fails sets the state. The early
// returns without a state keep the header's initial one, Damaged; version, signatures and build
// time are filled in together, only once all three have parsed.
DatabaseHeader parseDatabaseHeader(QByteArrayView bytes, qint64 now)
{
    using State = DatabaseHeader::State;
    DatabaseHeader header;
    const QByteArrayView start = bytes.first(std::min(bytes.size(), kHeaderMagic.size()));
    // Compares only as many bytes as there are: "Clam" is a beginning of the magic and goes on to
    // be Truncated, while "PK" or no bytes at all is NotDatabase.
    if (!kHeaderMagic.startsWith(start) || start.isEmpty()) {
        header.state = State::NotDatabase;
        return header;
    }
    if (bytes.size() < kDatabaseHeaderSize) {
        header.state = State::Truncated;
        return header;
    }
    QByteArrayView text = bytes.first(kDatabaseHeaderSize);
    // The header's text is padded to its size with spaces: text that fills
    // all of it ran over.
    qsizetype end = text.size();
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\0'))
        --end;
    if (end == text.size()) {
        header.state = State::Oversized;
        return header;
    }
    text = text.first(end);
    // The cast matters where char is signed: a byte from 0x80 up would be negative and be taken
    // for a control character.
    if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; })) {
        header.state = State::Damaged;
        return header;
    }
    const QList<QByteArray> fields = text.toByteArray().split(':');
    // Extra fields after the ninth are accepted and ignored.
    if (fields.size() < kHeaderFields)
        return header; // Damaged
    const auto version = wholeNumber(fields.at(2), std::numeric_limits<unsigned>::max());
    const auto signatures = wholeNumber(fields.at(3), kMaxHeaderSignatures);
    // Half the range leaves room to add to a build time without overflow.
    const auto buildTime = wholeNumber(fields.at(8), std::numeric_limits<qint64>::max() / 2);
    if (!version || !signatures || !buildTime || *buildTime == 0)
        return header; // Damaged
    header.version = unsigned(*version);
    header.signatures = *signatures;
    header.buildTime = *buildTime;
    // A build time exactly at the allowance is still Valid; one second more makes it FutureDated.
    header.state = header.buildTime > now + kFutureAllowanceSeconds ? State::FutureDated : State::Valid;
    return header;
}

DatabaseFacts readDatabaseFacts(const QString &folder, qint64 now)
{
    DatabaseFacts facts;
    facts.folder = folder;
    facts.readAt = now;
    facts.engineVersion = SignatureEngine::libraryVersion();
    Listed listed = listFolder(folder);
    facts.state = listed.state;
    facts.error = listed.error;
    if (listed.state != DatabaseFacts::State::Ready)
        return facts;
    facts.files = readFiles(folder, listed.entries, now, true, kMaxListedFiles, &facts.unlistedFiles);
    facts.newestBuild = newestOf(facts.files);
    return facts;
}

// Needs no check of the folder's state: a missing, unreadable or empty folder has no entries and
// so gives nothing. Other files are dropped first, as only official headers carry a build time.
std::optional<qint64> newestBuildTime(const QString &folder, qint64 now)
{
    Listed listed = listFolder(folder);
    listed.entries.erase(std::remove_if(listed.entries.begin(), listed.entries.end(),
                                        [](const FolderEntry &entry) { return !isOfficialDatabaseName(entry.name); }),
                         listed.entries.end());
    int unlisted = 0;
    return newestOf(readFiles(folder, listed.entries, now, false, kMaxListedFiles, &unlisted));
}

// Picks the files to load, by name within the folder. Official files need a loadable header and
// must not be superseded; other files are taken without being opened, so a read error in one does
// not show here.
DatabaseSelection selectDatabaseFiles(const QString &folder, qint64 now)
{
    DatabaseSelection selection;
    Listed listed = listFolder(folder);
    selection.state = listed.state;
    selection.error = listed.error;
    if (listed.state != DatabaseFacts::State::Ready)
        return selection;
    int unlisted = 0;
    // No limit here, unlike in the two functions above: a file left unlisted would silently be
    // missing from the selection.
    const QList<DatabaseFile> files = readFiles(folder, listed.entries, now, false,
                                                std::numeric_limits<int>::max(), &unlisted);
    // Stays true only if every signature file in the folder is taken. With daily.cvd and daily.cld
    // at the same version and local.ndb, the names are daily.cld and local.ndb, and this turns
    // false because daily.cvd is left out.
    selection.wholeFolder = true;
    for (const DatabaseFile &file : files) {
        const bool takes = (file.kind == DatabaseFile::Kind::Official && loadable(file.header) && !file.superseded)
                           || file.kind == DatabaseFile::Kind::Other;
        if (takes)
            selection.names.append(QFile::encodeName(file.name));
        else
            selection.wholeFolder = false;
    }
    // Lists of signatures to ignore load before the signatures they name.
    std::stable_sort(selection.names.begin(), selection.names.end(), [](const QByteArray &a, const QByteArray &b) {
        // The sort is stable, so the official-first order survives within both groups: main.cvd,
        // a.ndb, local.ign2 becomes local.ign2, main.cvd, a.ndb.
        const auto ignoreList = [](const QByteArray &name) {
            const QByteArray lower = name.toLower();
            return lower.endsWith(".ign") || lower.endsWith(".ign2");
        };
        return ignoreList(a) && !ignoreList(b);
    });
    // The folder was Ready, so it has signature files but none was taken; Empty lets the caller
    // treat this like a folder without any.
    if (selection.names.isEmpty()) {
        selection.state = DatabaseFacts::State::Empty;
        selection.error = QStringLiteral("%1 holds no signature file that can be loaded").arg(folder);
    }
    return selection;
}

} // namespace ostrel::platform
