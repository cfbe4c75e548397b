/*
 * Lets QML tests build scan results from text and put real files into the quarantine vault without
 * running a scan.
 */
#include "threats_test_data.h"

#include <QFile>
#include <sys/stat.h>

#include "platform/quarantine_vault.h"
#include "scanning/scan_records.h"

QVariant ThreatsTestData::scanResult(const QString &json) const
{
    // With exceptions turned off, malformed text comes back as a discarded value.
    const auto parsed = ostrel::scanning::Json::parse(json.toStdString(), nullptr, false);
    if (parsed.is_discarded())
        return {};
    const auto result = ostrel::scanning::ScanResult::fromJson(parsed);
    return result ? QVariant::fromValue(*result) : QVariant();
}

bool ThreatsTestData::quarantine(const QString &path, const QString &signature) const
{
    struct stat info{};
    const QByteArray nativePath = QFile::encodeName(path);
    // lstat() describes a link itself, not its target.
    if (::lstat(nativePath.constData(), &info) != 0)
        return false;
    ostrel::platform::DetectedFile file;
    file.nativePath = nativePath;
    file.displayPath = path;
    // The time is in nanoseconds: 2 s and 5 ns become 2000000005. All four values are read just
    // before the vault is asked.
    file.identity = {quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size),
                     qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
    file.signature = signature;
    file.threatType = QStringLiteral("Trojan");
    file.severity = QStringLiteral("High");
    file.detectedAt = QStringLiteral("2026-12-16T14:05:00.000");
    using ostrel::platform::QuarantineVault;
    return QuarantineVault(QuarantineVault::defaultFolder()).quarantine(file).ok();
}
