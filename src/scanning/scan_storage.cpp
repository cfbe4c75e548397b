#include "scanning/scan_storage.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>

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

} // namespace

QByteArray encodeHistory(const QList<ScanResult> &history)
{
    Json array = Json::array();
    for (const ScanResult &result : history)
        array.push_back(result.toJson());
    const std::string text = array.dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray(text.data(), qsizetype(text.size()));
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
    case platform::FileContent::Status::Failed:
        diagnose(QStringLiteral("Could not read the scan history"), file.error);
        return {std::nullopt, false};
    case platform::FileContent::Status::Read:
        break;
    }
    return decodeHistory(file.bytes);
}

bool saveHistoryFile(const QList<ScanResult> &history)
{
    const std::optional<QString> path = dataFile(kHistoryFileName);
    if (!path)
        return false;
    const platform::WriteOutcome saved = platform::replaceFileSynced(*path, encodeHistory(history));
    if (!saved.ok)
        diagnose(QStringLiteral("Could not save the scan history"), saved.error);
    return saved.ok;
}

bool keepHistoryCopy()
{
    const QString folder = platform::dataDirectoryPath();
    if (folder.isEmpty())
        return false;
    const QString source = folder + QDir::separator() + QLatin1String(kHistoryFileName);
    switch (platform::fileKindAt(source)) {
    case platform::FileKind::Missing: // nothing there (or a dangling link)
    case platform::FileKind::Other:   // a FIFO, device or folder holds no records
        return true;                  // nothing to keep
    case platform::FileKind::Unknown:
        return false;
    case platform::FileKind::RegularFile:
        break;
    }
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

QString scanLogLine(const ScanResult &result)
{
    const QString target = result.targetPath ? escapeControls(*result.targetPath) : QStringLiteral("-");
    // One pass: a '%4' in the path stays as it is.
    return QStringLiteral("[%1] %2 on %3: %4 files, %5 threats\n")
        .arg(result.dateTime.toText(), escapeControls(result.type), target,
             QString::number(result.scannedFiles), QString::number(result.threatsFound));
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
