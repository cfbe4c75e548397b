/*
 * Holds one scan result, derives the texts and counts shown for it, and runs quarantine and delete
 * on its threats. Those actions collect the indexes canActOn accepts and pass them to run, which
 * copies the targets, starts runThreatAction in the background pool and returns at once. A timer
 * reads the worker's progress meanwhile; when the work ends, the watcher's handler writes the
 * statuses into m_result, emits the signals and shows a message. m_working keeps a second run from
 * starting while one is under way.
 */
#include "threats/threat_details_page_state.h"

#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <memory>

#include <QFutureWatcher>
#include <QTimer>
#include <QVariantMap>
#include <QtConcurrent/QtConcurrentRun>

#include "platform/background_work.h"
#include "scanning/detection_service.h"
#include "threats/threat_actions.h"

#include "platform/clipboard.h"
#include "platform/file_manager.h"
#include "threats/threat_format.h"
#include "ui/snack_bar.h"

namespace ostrel::threats {

namespace {

// The screen's own messages are successes on the primary colour, the sheet's
// on the brand's green.
// Files went into the vault: the message offers its screen. The shell opens
// it on this action id (OstrelSecurityApp.qml).
constexpr auto kShowQuarantineAction = "showQuarantine";

// Takes the message by value, so callers can pass a braced temporary and show what comes back.
// When no file was quarantined, the message is returned as it came.
SnackBar::Message withVaultAction(SnackBar::Message message, bool filesQuarantined)
{
    if (filesQuarantined) {
        message.actionText = QCoreApplication::translate("ostrel::threats::ThreatDetailsPageState", "View");
        message.actionId = QLatin1String(kShowQuarantineAction);
    }
    return message;
}

void showOnPrimary(const Services &services, const QString &text, bool filesQuarantined = false)
{
    services.snackBar->show(withVaultAction({text, SnackBar::Success}, filesQuarantined));
}

void showOnEmerald(const Services &services, const QString &text, bool filesQuarantined = false)
{
    services.snackBar->show(withVaultAction({text, SnackBar::BrandSuccess}, filesQuarantined));
}

} // namespace

ThreatDetailsPageState::ThreatDetailsPageState(QObject *parent) : QObject(parent) {}

void ThreatDetailsPageState::setScanResult(const scanning::ScanResult &result)
{
    // An equal result emits nothing, so writing the same value back does not make every bound
    // property update again.
    if (result == m_result)
        return;
    m_result = result;
    emit scanResultChanged();
}

QString ThreatDetailsPageState::title() const
{
    return threatsDetectedTitle(threatCount());
}

QString ThreatDetailsPageState::subtitle() const
{
    // One pass: a '%2' in the stored type stays as it is.
    return tr("%1 \u2022 %2 files scanned").arg(m_result.type, QString::number(m_result.scannedFiles));
}

QVariantList ThreatDetailsPageState::severitySummary() const
{
    QVariantList chips;
    for (const Severity severity : summarySeverities()) {
        // The counts can add up to less than threatCount, since severities in another spelling or
        // outside summarySeverities are left out. A severity with no match gets no chip, so the
        // list may be empty.
        const auto count = std::count_if(m_result.detectedThreats.cbegin(), m_result.detectedThreats.cend(),
                                         [&](const scanning::ThreatInfo &t) {
                                             return t.severity.level() == severity && t.severity.isExactName();
                                         });
        if (count > 0)
            chips.append(QVariantMap{
                {QStringLiteral("label"),
                 tr("%1: %2").arg(scanning::ThreatSeverity::nameOf(severity), QString::number(count))},
                {QStringLiteral("level"), int(summaryDotLevel(severity))}});
    }
    return chips;
}

scanning::ThreatInfo ThreatDetailsPageState::threatAt(int index) const
{
    return m_result.threatAt(index);
}

QString ThreatDetailsPageState::reportText() const
{
    return threatReport(m_result.type, m_result.dateTime, m_result.scannedFiles, m_result.detectedThreats,
                        m_result.simulated);
}

void ThreatDetailsPageState::shareReport() const
{
    m_services->clipboard->setText(reportText());
    showOnPrimary(*m_services, tr("Report copied to clipboard"));
}

void ThreatDetailsPageState::acknowledgeDeleteAll() const
{
    // Only shows a message with the count of all threats; no status changes and no file is
    // touched. deleteAll shows its own message, which counts the files really done.
    showOnPrimary(*m_services, tr("%1 threat(s) deleted successfully").arg(threatCount()));
}

void ThreatDetailsPageState::acknowledgeQuarantineAll() const
{
    showOnPrimary(*m_services, tr("%1 threat(s) quarantined successfully").arg(threatCount()));
}

void ThreatDetailsPageState::openFileLocation(const scanning::ThreatInfo &threat)
{
    // A bare file name has no folder; its path is then the best pointer to it.
    QString folder = folderOfPath(threat.filePath);
    if (folder.isEmpty())
        folder = threat.filePath;
    // The copy and its message come first and do not depend on the file manager, so the user gets
    // the path even when no file is shown.
    m_services->clipboard->setText(folder);
    showOnEmerald(*m_services, tr("Path copied: ") + folder);
    // A file the signature engine found, still in its place, is also shown
    // in the file manager when the desktop offers one; a simulated threat's
    // file is never touched.
    if (isActionable(threat) && threat.scannedFile)
        m_fileManager.showItem(threat.scannedFile->nativePath);
}

void ThreatDetailsPageState::acknowledgeQuarantine() const
{
    showOnEmerald(*m_services, tr("File quarantined successfully"));
}

void ThreatDetailsPageState::acknowledgeDelete() const
{
    showOnEmerald(*m_services, tr("File deleted successfully"));
}

} // namespace ostrel::threats

namespace ostrel::threats {

namespace {
// The pause between two readings of the worker's progress, which makes about five a second.
constexpr int kProgressPollMs = 200;
}

bool ThreatDetailsPageState::actsOnFiles() const
{
    // The status is not looked at, unlike in isActionable, so this stays true after every threat
    // was handled.
    return std::any_of(m_result.detectedThreats.cbegin(), m_result.detectedThreats.cend(),
                       [](const scanning::ThreatInfo &t) { return t.signature && !t.signature->isEmpty(); });
}

int ThreatDetailsPageState::remainingCount() const
{
    // The same test as in canActOn, so this equals the number of targets quarantineAll or
    // deleteAll would take.
    return int(std::count_if(m_result.detectedThreats.cbegin(), m_result.detectedThreats.cend(), isActionable));
}

bool ThreatDetailsPageState::canActOn(int index) const
{
    // The range test must come first, as at() needs a valid index. An index of -1 simply gives
    // false.
    return index >= 0 && index < m_result.detectedThreats.size() && isActionable(m_result.detectedThreats.at(index));
}

QString ThreatDetailsPageState::statusText(int index) const
{
    // An index out of range gives the same empty text as a threat without a status.
    if (index < 0 || index >= m_result.detectedThreats.size())
        return {};
    return threatStatusText(m_result.detectedThreats.at(index).status);
}

QStringList ThreatDetailsPageState::statusTexts() const
{
    // Threats without a status add an empty text rather than being skipped, so positions here
    // match the indexes in detectedThreats.
    QStringList texts;
    for (const scanning::ThreatInfo &threat : m_result.detectedThreats)
        texts.append(threatStatusText(threat.status));
    return texts;
}

void ThreatDetailsPageState::quarantineAll()
{
    // Positions are collected, not threats, because the results are written back by position. Of
    // three threats with the second already quarantined, this takes 0 and 2.
    QList<int> indexes;
    for (int i = 0; i < m_result.detectedThreats.size(); ++i) {
        if (canActOn(i))
            indexes.append(i);
    }
    run(int(ThreatAction::Quarantine), indexes, true);
}

void ThreatDetailsPageState::deleteAll()
{
    // Chosen as in quarantineAll: threats that already have a status are skipped, including those
    // quarantined earlier.
    QList<int> indexes;
    for (int i = 0; i < m_result.detectedThreats.size(); ++i) {
        if (canActOn(i))
            indexes.append(i);
    }
    run(int(ThreatAction::Delete), indexes, true);
}

void ThreatDetailsPageState::quarantineThreat(int index)
{
    // An index that cannot be acted on ends here silently, without a message or actionFinished.
    if (canActOn(index))
        run(int(ThreatAction::Quarantine), {index}, false);
}

void ThreatDetailsPageState::deleteThreat(int index)
{
    if (canActOn(index))
        run(int(ThreatAction::Delete), {index}, false);
}

void ThreatDetailsPageState::setWorkText(const QString &text)
{
    // Several timer ticks can yield the same percentage; only a change of text is signalled.
    if (text == m_workText)
        return;
    m_workText = text;
    emit workTextChanged();
}

void ThreatDetailsPageState::run(int actionValue, QList<int> indexes, bool bulk)
{
    // Leaves before any signal, so actionFinished does not follow a call that comes during a run
    // or has nothing to act on.
    if (m_working || indexes.isEmpty())
        return;
    const auto action = ThreatAction(actionValue);
    // The worker gets copies of the threats, so it does not read m_result while this object may be
    // using it.
    QList<ActionTarget> targets;
    for (const int index : std::as_const(indexes))
        targets.append({index, m_result.detectedThreats.at(index)});
    const QString verb = action == ThreatAction::Quarantine ? tr("Quarantining") : tr("Deleting");
    m_working = true;
    emit workingChanged();
    setWorkText(verb + QStringLiteral("\u2026"));

    const QString vault = m_vaultFolder.isEmpty() ? platform::QuarantineVault::defaultFolder() : m_vaultFolder;
    // May stay null when there is no detection service. Threats with a recorded identity can still
    // be handled then; the others fail with an error in their result.
    std::shared_ptr<const platform::SignatureEngine> engine;
    if (const Services &services = *m_services; services.detection)
        engine = services.detection->engine();
    // The worker writes its share done (in thousandths); the screen reads it
    // a few times a second, so nothing is posted to a screen that may be gone.
    auto share = std::make_shared<std::atomic_int>(0);
    auto *poll = new QTimer(this);
    poll->setInterval(kProgressPollMs);
    connect(poll, &QTimer::timeout, this, [this, share, verb] {
        // Thousandths divided by ten give whole percents, rounded down: a share of 0.7525 is
        // stored as 752 and shown as 75.
        setWorkText(QStringLiteral("%1\u2026 %2 %").arg(verb).arg(share->load() / 10));
    });
    poll->start();
    // Holds the counter by shared pointer and does not capture this, so the counter outlives
    // whichever of worker and screen ends first.
    auto progress = [share](double done) { share->store(int(done * 1000)); };
    auto *watcher = new QFutureWatcher<QList<ActionResult>>(this);
    // Connected before setFuture so that the end of a very short run is not missed. With this as
    // context, the handler is dropped if the object is destroyed first.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, poll, action, bulk] {
        // The watcher is still emitting the signal that runs this handler, so it must not be
        // deleted directly.
        watcher->deleteLater();
        poll->deleteLater();
        const QList<ActionResult> results = watcher->result();
        // Taken once, so all threats handled in one run carry the same time.
        const scanning::ScanDateTime now = scanning::ScanDateTime::nowLocal();
        const auto kind = action == ThreatAction::Quarantine ? scanning::ThreatStatus::Kind::Quarantined
                                                              : scanning::ThreatStatus::Kind::Deleted;
        int done = 0;
        for (const ActionResult &result : results) {
            // A failed threat gets no status, so it stays actionable and can be tried again.
            if (!result.done)
                continue;
            m_result.detectedThreats[result.index].status = scanning::ThreatStatus{kind, now};
            ++done;
        }
        // Cleared before actionFinished goes out, so a slot on that signal can start the next
        // action.
        m_working = false;
        emit workingChanged();
        setWorkText({});
        // When every target failed, the result is unchanged and neither signal is sent.
        if (done > 0) {
            emit scanResultChanged();
            emit threatStatusesChanged(m_result);
        }
        // With 2 of 3 files quarantined, allDone is false but quarantined is true, so the error
        // message still offers the way to the vault.
        const bool allDone = done == results.size();
        const bool quarantined = action == ThreatAction::Quarantine && done > 0;
        if (allDone) {
            if (!bulk)
                showOnEmerald(*m_services, action == ThreatAction::Quarantine ? tr("File quarantined successfully")
                                                                               : tr("File deleted successfully"),
                              quarantined);
            else if (action == ThreatAction::Quarantine)
                showOnPrimary(*m_services, tr("%1 threat(s) quarantined successfully").arg(done), quarantined);
            else
                showOnPrimary(*m_services, tr("%1 threat(s) deleted successfully").arg(done));
        } else {
            // A first result exists here: an empty list would have counted as all done, and a
            // single action has exactly one target.
            m_services->snackBar->show(withVaultAction({bulk ? bulkFailureMessage(action, results)
                                                             : singleFailureMessage(action, results.constFirst()),
                                                        SnackBar::Error},
                                                       quarantined));
        }
        emit actionFinished(allDone);
    });
    // Captures values only, the scan time already as text, so the work does not depend on this
    // object and can finish after it is gone.
    watcher->setFuture(QtConcurrent::run(platform::backgroundPool(), [action, targets, vault, engine, progress,
                                                                      scanTime = m_result.dateTime.toText()] {
        return runThreatAction(action, targets, scanTime, vault, engine, progress);
    }));
}

} // namespace ostrel::threats
