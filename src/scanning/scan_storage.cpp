#include "scanning/scan_storage.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>

#include <algorithm>
#include <cctype>
#include <memory>
#include <tuple>

#include "platform/app_folders.h"
#include "platform/file_reading.h"
#include "platform/file_system.h"

namespace ostrel::scanning {

namespace {

QString escapeControls(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code == u'\n')
            escaped += QStringLiteral("\\n");
        else if (code == u'\r')
            escaped += QStringLiteral("\\r");
        else if (code == u'\t')
            escaped += QStringLiteral("\\t");
        else if (code < 0x20 || (code >= 0x7F && code <= 0x9F))
            escaped += QStringLiteral("\\x%1").arg(int(code), 2, 16, QLatin1Char('0'));
        else
            escaped += c;
    }
    return escaped;
}

// Storage failures never reach the user; they leave one line on the diagnostic output.
void diagnose(const QString &what, const QString &error)
{
    qWarning().noquote() << what + QStringLiteral(": ") + error;
}

// Removes all but the newest kKeptHistoryCopies copies (their names sort by time).
void pruneHistoryCopies(const QString &folder)
{
    const QDir dir(folder);
    const QStringList copies = dir.entryList({QString::fromLatin1(kHistoryCopyPrefix) + QLatin1Char('*')},
                                             QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (qsizetype i = 0; i + kKeptHistoryCopies < copies.size(); ++i) {
        if (!QFile::remove(dir.filePath(copies.at(i))))
            diagnose(QStringLiteral("Could not remove an old copy of the scan history"), copies.at(i));
    }
}

std::optional<QString> dataFile(const char *name)
{
    const std::optional<QString> folder = platform::ensureDataDirectory();
    if (!folder)
        return std::nullopt;
    return *folder + QDir::separator() + QLatin1String(name);
}

// One compact array element, as the whole array's encoding writes it.
QByteArray encodeEntry(const ScanResult &result)
{
    const std::string text = result.toJson().dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray(text.data(), qsizetype(text.size()));
}

QList<QByteArray> encodeEntries(const QList<ScanResult> &history)
{
    QList<QByteArray> encoded;
    encoded.reserve(history.size());
    for (const ScanResult &result : history)
        encoded.append(encodeEntry(result));
    return encoded;
}

// The file size of an array of `count` elements of `elementBytes` bytes in all.
qint64 arrayBytes(qint64 elementBytes, qsizetype count)
{
    return 2 + elementBytes + std::max<qsizetype>(count - 1, 0);
}

QByteArray joinEncoded(const QList<QByteArray> &encoded)
{
    return QByteArray(1, '[') + encoded.join(',') + QByteArray(1, ']');
}

// Archive files of today, in the order they are filled.
QString archiveFileName(const QString &folder, int number)
{
    QString name = QLatin1String(kHistoryArchivePrefix) + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    if (number > 1)
        name += QLatin1Char('-') + QString::number(number);
    return folder + QDir::separator() + name + QStringLiteral(".json");
}

// How many archive file names of one day are tried before giving up.
constexpr int kArchiveNamesPerDay = 1000;

// Where `array` (a JSON array's text) has room for elements in front: the
// offset just past its '[', and whether it holds none; nothing for anything
// but a JSON array.
std::optional<std::pair<qsizetype, bool>> arrayOpening(const QByteArray &array)
{
    if (!Json::accept(array.cbegin(), array.cend()))
        return std::nullopt;
    qsizetype at = 0;
    const auto skipSpace = [&array, &at] {
        while (at < array.size() && std::isspace(static_cast<unsigned char>(array.at(at))))
            ++at;
    };
    skipSpace();
    if (at >= array.size() || array.at(at) != '[')
        return std::nullopt;
    const qsizetype inside = ++at;
    skipSpace();
    return std::pair{inside, at < array.size() && array.at(at) == ']'};
}

} // namespace

QByteArray encodeHistory(const QList<ScanResult> &history)
{
    return joinEncoded(encodeEntries(history));
}

LoadedHistory decodeHistory(const QByteArray &content)
{
    if (content.isEmpty())
        return {QList<ScanResult>(), true};
    // Parsing without exceptions: a syntax error or ill-formed UTF-8 gives a
    // discarded value.
    const Json json = Json::parse(content.cbegin(), content.cend(), nullptr, false);
    if (json.is_discarded() || !json.is_array())
        return {std::nullopt, false};
    QList<ScanResult> history;
    history.reserve(qsizetype(json.size()));
    DecodeNotes notes;
    bool everyElement = true;
    for (const Json &element : json) {
        std::optional<ScanResult> result = ScanResult::fromJson(element, &notes);
        if (!result) {
            everyElement = false;
            break;
        }
        history.append(std::move(*result));
    }
    return {std::move(history), everyElement && !notes.textCut};
}

LoadedHistory loadHistoryFile()
{
    const std::optional<QString> path = dataFile(kHistoryFileName);
    if (!path)
        return {std::nullopt, false};
    const platform::FileContent file = platform::readRegularFile(*path, kMaxHistoryFileBytes);
    switch (file.status) {
    case platform::FileContent::Status::Missing:
        return {QList<ScanResult>(), true};
    case platform::FileContent::Status::Failed: {
        diagnose(QStringLiteral("Could not read the scan history"), file.error);
        const std::optional<qint64> size = platform::fileSizeOf(*path);
        const bool oversized = platform::fileKindAt(*path) == platform::FileKind::RegularFile && size
                               && *size > kMaxHistoryFileBytes;
        return {std::nullopt, false, oversized};
    }
    case platform::FileContent::Status::Read:
        break;
    }
    return decodeHistory(file.bytes);
}

namespace {

bool saveEncoded(const QList<QByteArray> &encoded)
{
    const std::optional<QString> path = dataFile(kHistoryFileName);
    if (!path)
        return false;
    const platform::WriteOutcome saved = platform::replaceFileSynced(*path, joinEncoded(encoded));
    if (!saved.ok)
        diagnose(QStringLiteral("Could not save the scan history"), saved.error);
    return saved.ok;
}

} // namespace

bool saveHistoryFile(const QList<ScanResult> &history)
{
    return saveEncoded(encodeEntries(history));
}

namespace {

// The history file that is to be kept under another name: its path, an empty
// text when there is nothing to keep, nothing when that cannot be told.
std::optional<QString> historyFileToKeep()
{
    const QString folder = platform::dataDirectoryPath();
    if (folder.isEmpty())
        return std::nullopt;
    const QString source = folder + QDir::separator() + QLatin1String(kHistoryFileName);
    switch (platform::fileKindAt(source)) {
    case platform::FileKind::Missing: // nothing there (or a dangling link)
    case platform::FileKind::Other:   // a FIFO, device or folder holds no records
        return QString();             // nothing to keep
    case platform::FileKind::Unknown:
        return std::nullopt;
    case platform::FileKind::RegularFile:
        break;
    }
    return source;
}

} // namespace

bool keepHistoryCopy()
{
    const std::optional<QString> kept = historyFileToKeep();
    if (!kept || kept->isEmpty())
        return bool(kept);
    const QString &source = *kept;
    const QString folder = QFileInfo(source).path();
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmsszzz'Z'"));
    constexpr int kNameAttempts = 10;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        QString copy = folder + QDir::separator() + QLatin1String(kHistoryCopyPrefix) + stamp;
        if (attempt > 0)
            copy += QLatin1Char('-') + QString::number(attempt);
        if (platform::linkOrCopyFile(source, copy)) {
            diagnose(QStringLiteral("The scan history did not load completely; the file is kept as"), copy);
            pruneHistoryCopies(folder);
            return true;
        }
        if (!QFileInfo::exists(copy))
            break;
    }
    diagnose(QStringLiteral("Could not keep a copy of the scan history"), source);
    return false;
}

bool deleteHistoryFile()
{
    const QString folder = platform::dataDirectoryPath();
    if (folder.isEmpty())
        return false;
    QFile file(folder + QDir::separator() + QLatin1String(kHistoryFileName));
    return !file.exists() || file.remove();
}

qsizetype historyEntriesWithin(const QList<QByteArray> &encoded, qint64 budget)
{
    qint64 elementBytes = 0;
    qsizetype kept = 0;
    for (const QByteArray &entry : encoded) {
        if (arrayBytes(elementBytes + entry.size(), kept + 1) > budget)
            break;
        elementBytes += entry.size();
        ++kept;
    }
    if (kept == 0 && !encoded.isEmpty() && arrayBytes(encoded.constFirst().size(), 1) <= kMaxHistoryFileBytes)
        kept = 1; // the scan just made stays in view, alone
    return kept;
}

bool archiveEncodedScans(const QList<QByteArray> &encoded)
{
    if (encoded.isEmpty())
        return true;
    const std::optional<QString> folder = platform::ensureDataDirectory();
    if (!folder)
        return false;
    const QByteArray elements = encoded.join(',');
    for (int number = 1; number <= kArchiveNamesPerDay; ++number) {
        const QString path = archiveFileName(*folder, number);
        const platform::FileContent archive = platform::readRegularFile(path, kMaxHistoryFileBytes);
        QByteArray content;
        if (archive.status == platform::FileContent::Status::Missing) {
            content = QByteArray(1, '[') + elements + QByteArray(1, ']');
        } else if (archive.status == platform::FileContent::Status::Read) {
            // Only an array of ours is added to, and only while it stays readable.
            const auto opening = arrayOpening(archive.bytes);
            if (!opening || archive.bytes.size() + elements.size() + 1 > kMaxHistoryFileBytes)
                continue;
            const auto [inside, empty] = *opening;
            content = QByteArray(1, '[') + elements;
            content += empty ? QByteArray(1, ']') : QByteArray(1, ',') + archive.bytes.mid(inside);
        } else {
            continue; // too large, or not a regular file
        }
        const platform::WriteOutcome written = platform::replaceFileSynced(path, content);
        if (!written.ok) {
            diagnose(QStringLiteral("Could not archive old scans"), written.error);
            return false;
        }
        return true;
    }
    diagnose(QStringLiteral("Could not archive old scans"), QStringLiteral("no archive file name left for today"));
    return false;
}

bool archiveWholeHistoryFile()
{
    const std::optional<QString> kept = historyFileToKeep();
    if (!kept || kept->isEmpty())
        return bool(kept);
    const QString &source = *kept;
    const QString folder = QFileInfo(source).path();
    for (int number = 1; number <= kArchiveNamesPerDay; ++number) {
        const QString archive = archiveFileName(folder, number);
        if (platform::fileKindAt(archive) != platform::FileKind::Missing)
            continue;
        if (platform::linkOrCopyFile(source, archive)) {
            diagnose(QStringLiteral("The scan history was too large to load; it is kept whole as"), archive);
            return true;
        }
        if (!QFileInfo::exists(archive))
            break;
    }
    diagnose(QStringLiteral("Could not archive the scan history"), source);
    return false;
}

namespace {

// Which scan a record is, across processes: its time, type and target.
QString recordKey(const ScanResult &result)
{
    return result.dateTime.toText() + QChar(0x1F) + result.type + QChar(0x1F)
           + (result.targetPath ? QLatin1Char('/') + *result.targetPath : QStringLiteral("-"));
}

QSet<QString> keysOf(const QList<ScanResult> &history, qsizetype count)
{
    QSet<QString> keys;
    keys.reserve(count);
    for (qsizetype i = 0; i < count && i < history.size(); ++i)
        keys.insert(recordKey(history.at(i)));
    return keys;
}

auto timeOf(const ScanDateTime &t)
{
    return std::tuple(t.year(), t.month(), t.day(), t.hour(), t.minute(), t.second(), t.microsecond());
}

// Two lists, each newest first, as one: at equal times `ours` come first.
QList<ScanResult> mergeNewestFirst(const QList<ScanResult> &ours, const QList<ScanResult> &theirs)
{
    QList<ScanResult> merged;
    merged.reserve(ours.size() + theirs.size());
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < ours.size() || j < theirs.size()) {
        if (j >= theirs.size()
            || (i < ours.size() && !(timeOf(theirs.at(j).dateTime) > timeOf(ours.at(i).dateTime))))
            merged.append(ours.at(i++));
        else
            merged.append(theirs.at(j++));
    }
    return merged;
}

// The lock every writer of the history takes; a lock that cannot be had is
// said once and the work goes on without it (as a single writer).
std::unique_ptr<platform::ExclusiveFileLock> lockHistory()
{
    const std::optional<QString> path = dataFile(kHistoryLockFileName);
    if (!path)
        return nullptr;
    auto lock = std::make_unique<platform::ExclusiveFileLock>(*path);
    if (!lock->isLocked())
        diagnose(QStringLiteral("Could not lock the scan history"), lock->error());
    return lock;
}

} // namespace

LoadedHistory HistoryFile::load()
{
    const auto lock = lockHistory();
    return loadLocked();
}

LoadedHistory HistoryFile::loadLocked()
{
    LoadedHistory loaded = loadHistoryFile();
    if (loaded.entries)
        m_known = keysOf(*loaded.entries, loaded.entries->size());
    if (loaded.entries)
        m_held = loaded.entries->size();
    else
        m_held.reset(); // the list stays as it was: all of it is the history's
    if (loaded.oversized)
        m_beforeSave = BeforeSave::Archive;
    else if (!loaded.complete)
        m_beforeSave = BeforeSave::KeepCopy;
    else
        m_beforeSave = BeforeSave::Nothing;
    return loaded;
}

bool HistoryFile::save(const QList<ScanResult> &history, qsizetype added)
{
    const auto lock = lockHistory();
    // Scans another process put in the file since this one last saw it stay.
    const LoadedHistory current = loadHistoryFile();
    // What this object saves is its own; anything else in the file is another's.
    const auto saveKnowing = [this, &history](const QList<ScanResult> &merged, qsizetype mergedAdded) {
        const bool saved = saveLocked(merged, mergedAdded);
        if (saved)
            m_known = keysOf(history, history.size());
        return saved;
    };
    if (!current.entries)
        return saveKnowing(history, added);
    const QSet<QString> ours = keysOf(history, history.size());
    QList<ScanResult> theirs;
    for (const ScanResult &entry : *current.entries) {
        const QString key = recordKey(entry);
        if (!m_known.contains(key) && !ours.contains(key))
            theirs.append(entry);
    }
    if (theirs.isEmpty())
        return saveKnowing(history, added);
    // Appends put each scan in front, whatever its time.
    std::stable_sort(theirs.begin(), theirs.end(), [](const ScanResult &a, const ScanResult &b) {
        return timeOf(a.dateTime) > timeOf(b.dateTime);
    });
    return saveKnowing(mergeNewestFirst(history, theirs), added + theirs.size());
}

bool HistoryFile::saveLocked(const QList<ScanResult> &history, qsizetype added)
{
    // Entries past those the file held (and the ones just added) are archived already.
    const qsizetype live = std::min(history.size(), added + m_held.value_or(history.size()));
    // A file that did not load holds records the list lacks: they are kept first.
    if (m_beforeSave != BeforeSave::Nothing) {
        const bool kept = m_beforeSave == BeforeSave::Archive ? archiveWholeHistoryFile() : keepHistoryCopy();
        if (!kept) {
            m_held = live;
            return false; // the file stays as it is; the next save tries again
        }
        m_beforeSave = BeforeSave::Nothing;
    }

    QList<QByteArray> encoded = encodeEntries(history.first(live));
    const qsizetype kept = historyEntriesWithin(encoded, m_budget);
    if (kept < live && !archiveEncodedScans(encoded.sliced(kept))) {
        // Nothing is dropped: the old scans stay in the history while it still loads.
        qint64 bytes = 0;
        for (const QByteArray &entry : std::as_const(encoded))
            bytes += entry.size();
        m_held = live;
        if (arrayBytes(bytes, live) > kMaxHistoryFileBytes)
            return false;
        return saveEncoded(encoded);
    }
    m_held = kept;
    encoded.resize(kept);
    return saveEncoded(encoded);
}

bool HistoryFile::clear()
{
    const auto lock = lockHistory();
    m_known.clear();
    m_held = 0;
    const bool deleted = deleteHistoryFile();
    if (deleted)
        m_beforeSave = BeforeSave::Nothing;
    return deleted;
}

bool appendScanRecord(const ScanResult &record)
{
    const auto lock = lockHistory();
    HistoryFile file;
    const LoadedHistory loaded = file.loadLocked();
    QList<ScanResult> history{record};
    if (loaded.entries)
        history += *loaded.entries;
    return file.saveLocked(history, 1);
}

bool changeThreatStatus(const ScanDateTime &scanTime, int threatIndex, const ThreatStatus &status)
{
    const auto lock = lockHistory();
    HistoryFile file;
    const LoadedHistory loaded = file.loadLocked();
    if (!loaded.entries)
        return false;
    QList<ScanResult> history = *loaded.entries;
    for (ScanResult &result : history) {
        if (result.dateTime != scanTime)
            continue;
        if (threatIndex < 0 || threatIndex >= result.detectedThreats.size())
            return false;
        result.detectedThreats[threatIndex].status = status;
        return file.saveLocked(history, 0);
    }
    return false;
}

QString scanLogLine(const ScanResult &result)
{
    const QString target = result.targetPath ? escapeControls(*result.targetPath) : QStringLiteral("-");
    // One pass: a '%4' in the path stays as it is. A simulated scan's line says so at its end.
    return QStringLiteral("[%1] %2 on %3: %4 files, %5 threats%6\n")
        .arg(result.dateTime.toText(), escapeControls(result.type), target, QString::number(result.scannedFiles),
             QString::number(result.threatsFound), result.simulated ? QStringLiteral(" (simulated)") : QString());
}

bool appendScanLog(const ScanResult &result)
{
    const std::optional<QString> path = dataFile(kScanLogFileName);
    if (!path)
        return false;
    const platform::WriteOutcome appended = platform::appendLineToRegularFile(*path, scanLogLine(result).toUtf8());
    if (!appended.ok)
        diagnose(QStringLiteral("Could not write the scan log"), appended.error);
    return appended.ok;
}

} // namespace ostrel::scanning
