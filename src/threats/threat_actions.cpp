/*
 * Carries out quarantine or delete on recorded threats and words the outcome. runThreatAction
 * first has detectedFile describe each file, with an identity taken from the scan record or from a
 * fresh engine scan, then hands that description to the vault. A target that fails leaves its
 * error in its own result and the loop goes on, so the results match the targets in number and
 * order. The message functions read those results afterwards; no status is written back into the
 * threats here.
 */
#include "threats/threat_actions.h"

#include <QFile>
#include <QLocale>

#include <algorithm>

namespace ostrel::threats {

namespace {

// The file to act on: as recorded at the scan, or as the engine finds it now.
std::optional<platform::DetectedFile> detectedFile(const scanning::ThreatInfo &threat,
                                                   const platform::SignatureEngine *engine, QString *error)
{
    platform::DetectedFile file;
    file.displayPath = threat.filePath;
    file.signature = threat.signature.value_or(QString());
    file.threatType = threat.threatType;
    file.severity = threat.severity.text();
    file.detectedAt = threat.detectedAt.toText();
    // The identity recorded at the scan is passed on as it is, so this path needs no engine and
    // the file is not scanned again.
    if (threat.scannedFile) {
        file.nativePath = threat.scannedFile->nativePath;
        file.identity = threat.scannedFile->identity;
        return file;
    }
    // Recorded without its identity: only a file the engine finds again, now.
    file.nativePath = QFile::encodeName(threat.filePath);
    // Without an engine there is no source for an identity, so the target fails with this text
    // rather than being acted on by its path alone.
    if (!engine) {
        *error = QCoreApplication::translate("ostrel::threats::ThreatActions", "it was not checked since the scan; scan it again");
        return std::nullopt;
    }
    const platform::SignatureScan scan = engine->scanFile(file.nativePath, threat.filePath);
    // Another signature counts as a change just as no finding does, because the recorded verdict
    // no longer describes the file. A scan that failed keeps the engine's own error instead.
    if (scan.outcome != platform::SignatureScan::Outcome::Found || scan.signature != file.signature) {
        *error = scan.outcome == platform::SignatureScan::Outcome::Failed ? scan.error
                                                                           : QCoreApplication::translate("ostrel::threats::ThreatActions", "it changed since the scan");
        return std::nullopt;
    }
    file.identity = scan.identity;
    return file;
}

} // namespace

bool isActionable(const scanning::ThreatInfo &threat)
{
    // A status of any kind rules the threat out, Restored included.
    return threat.signature && !threat.signature->isEmpty() && !threat.status;
}

QList<ActionResult> runThreatAction(ThreatAction action, const QList<ActionTarget> &targets,
                                    const QString &scanDateTime, const QString &vaultFolder,
                                    std::shared_ptr<const platform::SignatureEngine> engine,
                                    const std::function<void(double)> &progress)
{
    platform::QuarantineVault vault(vaultFolder);
    QList<ActionResult> results;
    // Each file weighs at least 1, so empty files also move the progress and the total is above
    // zero as soon as there is a target. Sizes 300, 0 and 99 give a total of 400 and shares of
    // 0.75, 0.7525 and 1 after each file.
    qint64 total = 0;
    for (const ActionTarget &target : targets)
        total += std::max<qint64>(1, target.threat.fileSize);
    qint64 before = 0;
    for (const ActionTarget &target : targets) {
        ActionResult result;
        result.index = target.index;
        result.fileName = target.threat.fileName;
        QString error;
        std::optional<platform::DetectedFile> file = detectedFile(target.threat, engine.get(), &error);
        if (!file) {
            result.error = error;
        } else {
            file->scanDateTime = scanDateTime;
            file->threatIndex = target.index;
            // While a file is being quarantined, its own progress is added to the weight of the
            // files before it. A delete has no such steps and moves the share only once it has
            // ended.
            const platform::VaultOutcome outcome =
                action == ThreatAction::Quarantine
                    ? vault.quarantine(*file, [&](qint64 done, qint64) {
                          if (progress && total > 0)
                              progress(double(before + done) / double(total));
                      })
                    : vault.deleteDetected(*file);
            result.done = outcome.ok();
            result.error = outcome.error;
        }
        // Failed targets are counted too, so the share still reaches 1 after the last one.
        before += std::max<qint64>(1, target.threat.fileSize);
        if (progress && total > 0)
            progress(double(before) / double(total));
        results.append(result);
    }
    return results;
}

QString bulkFailureMessage(ThreatAction action, const QList<ActionResult> &results)
{
    // The first failure in target order is the one named later. An empty list holds no failure and
    // gives an empty message.
    const auto failure = std::find_if(results.cbegin(), results.cend(), [](const ActionResult &r) { return !r.done; });
    if (failure == results.cend())
        return {};
    const auto done = std::count_if(results.cbegin(), results.cend(), [](const ActionResult &r) { return r.done; });
    // One pass each: a '%1' in a file name or an error stays as it is.
    const QString counts = (action == ThreatAction::Quarantine ? QCoreApplication::translate("ostrel::threats::ThreatActions", "Quarantined %1 of %2 threats.")
                                                               : QCoreApplication::translate("ostrel::threats::ThreatActions", "Deleted %1 of %2 threats."))
                               .arg(QString::number(done), QString::number(results.size()));
    return counts + QLatin1Char(' ') + singleFailureMessage(action, *failure);
}

QString singleFailureMessage(ThreatAction action, const ActionResult &result)
{
    return (action == ThreatAction::Quarantine ? QCoreApplication::translate("ostrel::threats::ThreatActions", "Could not move %1: %2") : QCoreApplication::translate("ostrel::threats::ThreatActions", "Could not delete %1: %2"))
        .arg(result.fileName, result.error);
}

QString threatStatusText(const std::optional<scanning::ThreatStatus> &status)
{
    if (!status)
        return {};
    const scanning::ScanDateTime local = status->at.toLocal();
    // Seconds are left at zero because the format below does not show them.
    const QDateTime when(QDate(local.year(), local.month(), local.day()), QTime(local.hour(), local.minute()));
    // Dates keep their one fixed format, whatever the language.
    const QString text = QLocale::c().toString(when, QStringLiteral("d MMM yyyy, HH:mm"));
    switch (status->kind) {
    case scanning::ThreatStatus::Kind::Quarantined: return QCoreApplication::translate("ostrel::threats::ThreatActions", "Quarantined %1").arg(text);
    case scanning::ThreatStatus::Kind::Deleted: return QCoreApplication::translate("ostrel::threats::ThreatActions", "Deleted %1").arg(text);
    case scanning::ThreatStatus::Kind::Restored: return QCoreApplication::translate("ostrel::threats::ThreatActions", "Restored %1").arg(text);
    }
    return {};
}

} // namespace ostrel::threats
