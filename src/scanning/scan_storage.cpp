#include "scanning/scan_storage.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <unistd.h>

#include "platform/app_folders.h"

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

std::optional<QList<ScanResult>> decodeHistory(const QByteArray &content)
{
    if (content.isEmpty())
        return QList<ScanResult>();
    // Parsing without exceptions: a syntax error or ill-formed UTF-8 gives a
    // discarded value.
    const Json json = Json::parse(content.cbegin(), content.cend(), nullptr, false);
    if (json.is_discarded() || !json.is_array())
        return std::nullopt;
    QList<ScanResult> history;
    history.reserve(qsizetype(json.size()));
    for (const Json &element : json) {
        std::optional<ScanResult> result = ScanResult::fromJson(element);
        if (!result)
            break;
        history.append(std::move(*result));
    }
    return history;
}

std::optional<QList<ScanResult>> loadHistoryFile()
{
    const std::optional<QString> path = dataFile(kHistoryFileName);
    if (!path)
        return std::nullopt;
    QFile file(*path);
    if (!file.exists())
        return QList<ScanResult>();
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return decodeHistory(content);
}

bool saveHistoryFile(const QList<ScanResult> &history)
{
    const std::optional<QString> path = dataFile(kHistoryFileName);
    if (!path)
        return false;
    const QByteArray content = encodeHistory(history);
    // QSaveFile writes beside the target, syncs and renames on commit; a
    // failed write leaves the old file as it was.
    QSaveFile file(*path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(content) != content.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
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
    return QStringLiteral("[%1] %2 on %3: %4 files, %5 threats\n")
        .arg(result.dateTime.toText(), escapeControls(result.type), target)
        .arg(result.scannedFiles)
        .arg(result.threatsFound);
}

bool appendScanLog(const ScanResult &result)
{
    const std::optional<QString> path = dataFile(kScanLogFileName);
    if (!path)
        return false;
    QFile file(*path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray line = scanLogLine(result).toUtf8();
    if (file.write(line) != line.size() || !file.flush())
        return false;
    return ::fsync(file.handle()) == 0;
}

} // namespace ostrel::scanning
