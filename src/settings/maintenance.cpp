/*
 * Empties the temporary folder, deletes the history files and reads the scan log, as functions
 * that keep no state between calls. Problems come back as values: a default ActionOutcome means
 * success, and failure() wraps an error text. Emptying opens the folder, checks its owner and only
 * then removes, since each step relies on the one before. Reading takes the log's tail, trims a
 * cut start and then decodes it.
 */
#include "settings/maintenance.h"

#include "platform/file_reading.h"
#include "platform/file_system.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace ostrel::settings {

namespace {

const QString kHistoryFileName = QStringLiteral("history.json");
const QString kLogFileName = QStringLiteral("scan.log");

ActionOutcome failure(const QString &error)
{
    return {false, error};
}

QString inFolder(const QString &folder, const QString &name)
{
    return folder + QDir::separator() + name;
}

using platform::OpenFolder;
using platform::systemErrorText;

// exists() follows a link and is false when its target is gone, so isSymLink() is asked too;
// otherwise a dangling link would be left behind.
bool existsOrDanglingLink(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

ActionOutcome emptyTemporaryFolder(const QString &folder, const std::function<void()> &afterOpening)
{
    if (folder.isEmpty())
        return failure(QStringLiteral("The temporary folder is not available"));
    // Opened once, never through a link; everything after works on this
    // handle, so swapping the path for a link meanwhile changes nothing.
    const OpenFolder dir(QFile::encodeName(folder), OpenFolder::LinkAtPath::Refuse);
    switch (dir.status()) {
    case OpenFolder::Status::Opened:
        break;
    case OpenFolder::Status::Missing:
        return {};
    case OpenFolder::Status::Link:
        return failure(QStringLiteral("The temporary folder is a link"));
    case OpenFolder::Status::NotAFolder:
        return failure(QStringLiteral("The temporary folder is not a folder"));
    case OpenFolder::Status::Failed:
        return failure(systemErrorText(dir.errorCode()));
    }
    int code = 0;
    // An empty optional means the owner could not be read, with the reason in code; false means
    // the folder is someone else's.
    const std::optional<bool> ours = dir.ownedByCurrentUser(code);
    if (!ours)
        return failure(systemErrorText(code));
    if (!*ours)
        return failure(QStringLiteral("The temporary folder belongs to another user"));
    if (afterOpening)
        afterOpening();

    if (const int listing = dir.removeContents(); listing != 0)
        return failure(systemErrorText(listing));
    return {};
}

ActionOutcome deleteHistoryFiles(const QString &dataFolder)
{
    if (dataFolder.isEmpty())
        return failure(QStringLiteral("The application-support folder is not available"));
    for (const QString &name : {kHistoryFileName, kLogFileName}) {
        const QString path = inFolder(dataFolder, name);
        if (!existsOrDanglingLink(path))
            continue;
        QFile file(path);
        if (!file.remove())
            return failure(file.errorString());
    }
    return {};
}

LogText readScanLog(const QString &dataFolder)
{
    if (dataFolder.isEmpty())
        return {true, kNoScanLogsText, {}};
    const platform::FileContent file = platform::readRegularFileTail(inFolder(dataFolder, kLogFileName), kMaxShownLogBytes);
    if (file.status == platform::FileContent::Status::Missing)
        return {true, kNoScanLogsText, {}};
    if (file.status == platform::FileContent::Status::Failed)
        return {false, {}, file.error};

    QByteArrayView bytes(file.bytes);
    if (file.cut) {
        // Start at the first whole line, or, inside one long last line, at
        // its first whole character.
        const qsizetype lineEnd = bytes.isEmpty() ? -1 : bytes.chopped(1).indexOf('\n');
        if (lineEnd >= 0) {
            // The search left out the last byte, because cutting after a final newline would leave
            // nothing: "ab\ncd\n" gives lineEnd 2 and keeps "cd\n".
            bytes = bytes.sliced(lineEnd + 1);
        } else {
            constexpr char kContinuationMask = char(0xC0);
            constexpr char kContinuation = char(0x80);
            // UTF-8 continuation bytes look like 10xxxxxx, so a tail starting with 82 AC, the rest
            // of E2 82 AC, loses both. The constants are char like the data, so both sides promote
            // to int alike.
            while (!bytes.isEmpty() && (bytes.front() & kContinuationMask) == kContinuation)
                bytes = bytes.sliced(1);
        }
    }
    // Stateless makes an incomplete sequence at the end an error. The conversion to QString runs
    // the decoder, so hasError() must be asked after it.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    if (decoder.hasError())
        return {false, {}, QStringLiteral("The log is not valid UTF-8 text")};
    if (file.cut)
        return {true, kLogCutNote + QLatin1Char('\n') + text, {}};
    return {true, text.isEmpty() ? kNoScanLogsText : text, {}};
}

} // namespace ostrel::settings
