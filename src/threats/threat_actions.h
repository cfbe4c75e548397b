#pragma once

// Quarantining and deleting the files of threats the signature engine found:
// which threats an action takes, the work itself (blocking: run it in the
// background pool) and the message that says how it went.

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

#include "platform/quarantine_vault.h"
#include "platform/signature_engine.h"
#include "scanning/scan_records.h"

namespace ostrel::threats {

enum class ThreatAction { Quarantine, Delete };

// Whether the threat's file can still be acted on: a threat the signature
// engine found (it names its signature) on which nothing was done yet.
bool isActionable(const scanning::ThreatInfo &threat);

// One threat an action takes.
struct ActionTarget
{
    int index = -1;
    scanning::ThreatInfo threat;
};

// The outcome for one target.
struct ActionResult
{
    int index = -1;
    QString fileName;
    bool done = false;
    QString error; // why not, in words for "Could not move {name}: {error}"
};

// Runs the action on each target in order, through the vault in `vaultFolder`.
// A threat recorded without its file's identity (an older history) is scanned
// again with `engine` first and acted on only when the engine still finds the
// same signature. `progress` gets the share done (0 to 1).
QList<ActionResult> runThreatAction(ThreatAction action, const QList<ActionTarget> &targets,
                                    const QString &scanDateTime, const QString &vaultFolder,
                                    std::shared_ptr<const platform::SignatureEngine> engine,
                                    const std::function<void(double)> &progress = {});

// The message after a bulk action: nothing when every target was done (the
// caller shows its own success text), else "Quarantined 2 of 3 threats.
// Could not move report.pdf: Permission denied" (the first failure named).
QString bulkFailureMessage(ThreatAction action, const QList<ActionResult> &results);
// The message after a failed action on one threat: "Could not move
// report.pdf: Permission denied".
QString singleFailureMessage(ThreatAction action, const ActionResult &result);

// "Quarantined 16 Dec 2026, 14:05", "Deleted ...", "Restored ..."; empty without a status.
QString threatStatusText(const std::optional<scanning::ThreatStatus> &status);

} // namespace ostrel::threats
