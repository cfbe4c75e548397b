/*
 * Keeps watched folders under a continuous scan with two threads. On the guard's own thread,
 * watcher events become queue entries or folder sweeps in Shared; the worker takes them out, scans
 * the files, writes a record for each threat and posts the result back as a queued call. The
 * guard's thread then announces the threat and keeps its record by notification id, so that a
 * later button press can quarantine the file or show it. The queue and the sweeps are touched only
 * with Shared's mutex held. stop() has to join the worker before the Guard goes away, and each
 * start() makes a new Shared.
 */
#include "protection/guard.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFutureWatcher>
#include <QDebug>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QWaitCondition>
#include <QtConcurrent/QtConcurrentRun>

#include <thread>

#include "platform/background_work.h"
#include "platform/desktop_autostart.h"
#include "platform/desktop_notifications.h"
#include "platform/file_watcher.h"
#include "platform/quarantine_vault.h"
#include "platform/signature_engine.h"
#include "protection/scan_queue.h"
#include "scanning/scan_storage.h"
#include "threats/threat_actions.h"

namespace ostrel::protection {

namespace {

// Puts `record` in front of the scan history (under the history's lock, so a
// window saving at the same moment keeps it) and logs it.
bool appendRecord(const scanning::ScanResult &record)
{
    // The log is written whether or not the history could be saved; the result goes on to
    // onThreat(), which mentions the failure in its line.
    const bool saved = scanning::appendScanRecord(record);
    scanning::appendScanLog(record);
    return saved;
}

// Builds a complete history record around a single file, so that a real-time find can be listed,
// announced and quarantined like one from a scan. The kind of threat is looked up from the
// signature's name.
scanning::ScanResult realTimeRecord(const QByteArray &nativePath, const platform::SignatureScan &scan, qint64 durationMs)
{
    const QString path = QFile::decodeName(nativePath);
    const scanning::ThreatKind &kind = scanning::threatKindForSignature(scan.signature);
    scanning::ThreatInfo threat;
    threat.filePath = path;
    threat.fileName = scanning::lastPathSegment(path);
    threat.threatType = QString::fromUtf8(kind.threatType);
    threat.severity = QString::fromUtf8(kind.severity);
    threat.description = QString::fromUtf8(kind.description);
    threat.fileSize = scan.size;
    threat.detectedAt = scanning::ScanDateTime::nowLocal();
    threat.signature = scan.signature;
    // The raw path bytes are kept beside the decoded text, because a name that is not valid in the
    // locale's encoding may not survive being decoded and encoded again.
    threat.scannedFile = scanning::ScannedFile{nativePath, scan.identity};
    scanning::ScanResult record;
    record.type = QLatin1String(kRealTimeScanType);
    // Record and threat carry the same moment. quarantine() later uses this time to name the
    // record whose status it changes, so it must stay as it was saved.
    record.dateTime = threat.detectedAt;
    record.scannedFiles = 1;
    record.threatsFound = 1;
    record.targetPath = path;
    record.durationMs = durationMs;
    record.detectedThreats = {threat};
    return record;
}

} // namespace

// What the event thread and the worker share.
struct Guard::Shared
{
    explicit Shared(qsizetype capacity) : queue(capacity) {}

    // A request to look through a whole folder for files changed since a given time, used when
    // single paths are not known or found no room.
    struct Sweep
    {
        QByteArray folder;
        bool ownOnly = false;
        qint64 sinceNs = 0;
    };

    QMutex mutex;
    QWaitCondition wake;
    ScanQueue queue;
    QHash<QByteArray, Sweep> sweeps; // by folder: one pending sweep each
    // The atomics can be read without the mutex, which lets scannedCount() and sweepCount() answer
    // while the worker is busy. The stop flag is also polled in the middle of a scan or a sweep.
    std::atomic_bool stop{false};
    std::atomic<qint64> scanned{0};
    std::atomic<qint64> sweepsDone{0};
    std::atomic<qsizetype> highWater{0};

    // Asks for a sweep of the folder, or widens the one that is waiting. The caller must hold the
    // mutex.
    void markSweep(const QByteArray &folder, bool ownOnly, qint64 sinceNs)
    {
        // The earlier start time wins, so one sweep covers both requests: with 500 pending and 300
        // asked for, the sweep goes back to 300; with 700 asked for, it stays at 500.
        auto found = sweeps.find(folder);
        if (found == sweeps.end())
            sweeps.insert(folder, {folder, ownOnly, sinceNs});
        else
            found->sinceNs = std::min(found->sinceNs, sinceNs);
        wake.wakeOne();
    }
};

Guard::Guard(std::shared_ptr<const platform::FileDetector> detector,
             std::shared_ptr<const platform::SignatureEngine> engine, Options options,
             platform::DesktopNotifications *notifications, QObject *parent)
    : QObject(parent), m_detector(std::move(detector)), m_engine(std::move(engine)), m_options(std::move(options)), m_notifications(notifications)
{
    // Empty options are replaced once here, so the other methods can use the folders without
    // checking them.
    if (m_options.locations.isEmpty())
        m_options.locations = scanning::quickScanLocations();
    if (m_options.linkRoot.isEmpty())
        m_options.linkRoot = QDir::homePath();
    if (m_options.vaultFolder.isEmpty())
        m_options.vaultFolder = platform::QuarantineVault::defaultFolder();
    if (m_notifications)
        connect(m_notifications, &platform::DesktopNotifications::actionInvoked, this, &Guard::onAction);
    // Once a notification is closed its buttons can't be pressed, so its record is dropped. The
    // hash and the order list must lose the id together, as the limit in onThreat() counts the
    // list.
    if (m_notifications) {
        connect(m_notifications, &platform::DesktopNotifications::closed, this, [this](uint id) {
            m_open.remove(id);
            m_openOrder.removeOne(id);
        });
    }
}

Guard::~Guard()
{
    // A std::thread that is still joinable when destroyed ends the program, so the worker has to
    // be joined first.
    stop();
}

void Guard::say(const QString &line) const
{
    if (m_options.output)
        m_options.output(line);
}

void Guard::start()
{
    // Without a detector nothing starts and isRunning() stays false.
    if (m_running || !m_detector)
        return;
    m_running = true;
    // A new Shared gives each run a clear stop flag, an empty queue and counters at zero. The
    // worker holds its own reference to it.
    auto shared = std::make_shared<Shared>(m_options.queueCapacity);
    m_shared = shared;
    m_watcher = std::make_unique<platform::FileWatcher>(m_options.linkRoot);
    if (!m_watcher->isValid())
        say(QStringLiteral("real-time protection: %1").arg(m_watcher->errorString()));
    // The signals are connected before the first watch() call below, so that nothing the watcher
    // reports from within that call is missed.
    connect(m_watcher.get(), &platform::FileWatcher::fileChanged, this, &Guard::onFileChanged);
    connect(m_watcher.get(), &platform::FileWatcher::eventsLost, this, &Guard::onEventsLost);
    connect(m_watcher.get(), &platform::FileWatcher::folderWatched, this,
            [this](const QString &folder, const QByteArray &resolved) {
                // Sweeps must use the folder name that the events use, which differs from the
                // configured one when that is a link.
                m_resolved.insert(folder, resolved);
                say(QStringLiteral("real-time protection: watching %1").arg(folder));
            });
    connect(m_watcher.get(), &platform::FileWatcher::folderNotWatched, this, [this](const QString &folder, const QString &why) {
        say(QStringLiteral("real-time protection: not watching %1: %2").arg(folder, why));
    });

    // The worker: scans what the queue holds, then the folders to sweep, and
    // sleeps while there is neither.
    QPointer<Guard> self(this);
    // The worker captures no plain pointer to the guard and reads none of its members: it works on
    // Shared and the detector, and reaches the guard only through queued calls.
    std::thread worker([shared, detector = m_detector, self] {
        // The worker's own scanner (the daemon's: its own connection).
        const std::unique_ptr<platform::FileScanner> scanner = detector->scanner();
        // Scans one file, for the queue and for sweeps alike, and reports what it finds.
        const auto scanOne = [&](const QByteArray &path, bool ownOnly) {
            // The check is made now and not when the event came, since the file may have been
            // removed or replaced while it waited.
            const platform::PathLook look = platform::lookAtPath(path);
            // A file gone since, a link, FIFO or socket, another user's file: passed over.
            if (look.kind != platform::PathLook::Kind::RegularFile || (ownOnly && !look.ownedByCurrentUser))
                return;
            QElapsedTimer took;
            took.start();
            // Passing the stop flag lets stop() break off a long scan instead of waiting for its
            // end.
            const platform::SignatureScan scan = scanner->scanFile(path, QFile::decodeName(path), &shared->stop);
            if (scan.outcome == platform::SignatureScan::Outcome::Stopped)
                return;
            if (scan.outcome == platform::SignatureScan::Outcome::Broken)
                qWarning().noquote() << "real-time protection: could not scan" << QFile::decodeName(path) << ":"
                                     << scan.error;
            // A broken scan is counted and signalled too; only one cut short by stop() is not.
            shared->scanned.fetch_add(1);
            const QString shown = QFile::decodeName(path);
            // Queued, so the signal is emitted on the guard's thread and not on the worker's.
            QMetaObject::invokeMethod(self, [self, shown] { if (self) emit self->fileScanned(shown); }, Qt::QueuedConnection);
            if (scan.outcome != platform::SignatureScan::Outcome::Found)
                return;
            // The time is read before the history is written, so the duration doesn't include the
            // saving.
            const scanning::ScanResult record = realTimeRecord(path, scan, took.elapsed());
            const bool saved = appendRecord(record);
            QMetaObject::invokeMethod(self, [self, record, saved] { if (self) self->onThreat(record, saved); },
                                      Qt::QueuedConnection);
        };
        for (;;) {
            std::optional<ScanQueue::Item> item;
            std::optional<Shared::Sweep> sweep;
            {
                QMutexLocker lock(&shared->mutex);
                // The condition is tested again after each wake, because a wait may return without
                // cause and a wake may come for work that is already taken.
                while (!shared->stop.load() && shared->queue.isEmpty() && shared->sweeps.isEmpty())
                    shared->wake.wait(&shared->mutex);
                // Stopping goes before waiting work: what is left in the queue is not scanned.
                if (shared->stop.load())
                    return;
                // Files in the queue go first; a sweep is taken only when pop() gives nothing. It
                // is removed before it runs, so a request arriving meanwhile makes a new sweep and
                // isn't lost in the one under way.
                item = shared->queue.pop();
                if (!item) {
                    const auto first = shared->sweeps.begin();
                    sweep = first.value();
                    shared->sweeps.erase(first);
                }
            }
            if (item) {
                scanOne(item->path, item->ownOnly);
                continue;
            }
            // Both scans and sweeps run without the lock, so the guard's thread can go on adding
            // events. Files queued during a sweep wait until it ends.
            platform::forEachFileChangedSince(
                sweep->folder, sweep->sinceNs, [&](const QByteArray &path) { scanOne(path, sweep->ownOnly); },
                [&shared] { return shared->stop.load(); });
            shared->sweepsDone.fetch_add(1);
        }
    });
    m_worker = std::move(worker);

    for (const scanning::ScanLocation &location : std::as_const(m_options.locations)) {
        // The flag is stored before the folder is watched, so the first event already finds it.
        m_ownOnly.insert(location.folder, location.ownOnly);
        m_watcher->watch(location.folder);
    }
}

void Guard::stop()
{
    if (!m_running)
        return;
    m_running = false;
    // The watcher goes first, so no new event is added while the worker is being stopped.
    m_watcher.reset();
    {
        // The flag is set under the mutex. Otherwise the worker could test it, find it unset, and
        // fall asleep just after the wake, and join() would wait forever.
        const QMutexLocker lock(&m_shared->mutex);
        m_shared->stop.store(true);
        m_shared->wake.wakeAll();
    }
    if (m_worker.joinable())
        m_worker.join();
    // The next start() has a new watcher, which reports the resolved folders afresh.
    m_resolved.clear();
}

bool Guard::isWatching(const QString &folder) const
{
    return m_watcher && m_watcher->isWatching(folder);
}

qint64 Guard::scannedCount() const
{
    // Shared outlives stop(), so the count of the last run can still be read; it is 0 before the
    // first start.
    return m_shared ? m_shared->scanned.load() : 0;
}

qsizetype Guard::queueHighWater() const
{
    if (!m_shared)
        return 0;
    // The high-water mark belongs to the queue, which is no atomic, so reading it needs the lock.
    const QMutexLocker lock(&m_shared->mutex);
    return m_shared->queue.highWater();
}

qint64 Guard::sweepCount() const
{
    return m_shared ? m_shared->sweepsDone.load() : 0;
}

void Guard::onFileChanged(const QString &folder, const QByteArray &path)
{
    const bool ownOnly = m_ownOnly.value(folder);
    const QMutexLocker lock(&m_shared->mutex);
    switch (m_shared->queue.push({path, ownOnly})) {
    case ScanQueue::Push::Queued:
        m_shared->wake.wakeOne();
        break;
    // The waiting entry covers this change too, as the file is read only when its turn comes.
    case ScanQueue::Push::AlreadyQueued:
        break;
    case ScanQueue::Push::Full:
        // This file, and any other that comes while the queue is full, is
        // found by the sweep once the queue is empty.
        m_shared->markSweep(m_resolved.value(folder, QFile::encodeName(folder)), ownOnly, m_watcher->eventsSinceNs());
        break;
    }
}

void Guard::onEventsLost(const QString &folder, qint64 sinceNs)
{
    // With events lost the paths are unknown, so the whole folder is swept. The key is formed as
    // in onFileChanged(), which merges both causes into one sweep.
    const QMutexLocker lock(&m_shared->mutex);
    m_shared->markSweep(m_resolved.value(folder, QFile::encodeName(folder)), m_ownOnly.value(folder), sinceNs);
}

void Guard::notifyText(const QString &summary, const QString &body)
{
    if (m_notifications && m_notificationsEnabled)
        m_notifications->notify({.summary = summary, .body = body});
}

void Guard::onThreat(const scanning::ScanResult &record, bool saved)
{
    const scanning::ThreatInfo &threat = record.detectedThreats.constFirst();
    say(QStringLiteral("real-time protection: %1 in %2%3")
            .arg(threat.signature.value_or(QString()), threat.filePath,
                 saved ? QString() : QStringLiteral(" (the history could not be written)")));
    // Emitted before the notification check, so listeners hear of the threat even when
    // notifications are off.
    emit threatRecorded(record, saved);
    if (!m_notifications || !m_notificationsEnabled)
        return;
    platform::DesktopNotifications::Notification notification{
        .summary = tr("Threat found: %1").arg(threat.fileName),
        .body = tr("%1 was found in %2.").arg(threat.signature.value_or(threat.threatType), threat.filePath),
        .actions = {{QLatin1String(kQuarantineAction), tr("Quarantine")}, {QLatin1String(kShowAction), tr("Show")}},
        .urgent = true,
    };
    // The id arrives later through the callback, when the guard may be gone, hence the guarded
    // pointer and the copied record.
    m_notifications->notify(notification, [self = QPointer<Guard>(this), record](uint id) {
        if (!self || id == 0)
            return;
        self->m_open.insert(id, record);
        self->m_openOrder.append(id);
        // Forgets the oldest records beyond the limit: the 65th open notification pushes out the
        // first, whose buttons then find no record in onAction().
        while (self->m_openOrder.size() > kMaxOpenNotifications)
            self->m_open.remove(self->m_openOrder.takeFirst());
        emit self->notified(id);
    });
}

void Guard::onAction(uint id, const QString &key)
{
    const auto found = m_open.constFind(id);
    if (found == m_open.cend())
        return;
    // A copy, because removing the entry below would destroy the record it points to.
    const scanning::ScanResult record = *found;
    if (key == QLatin1String(kQuarantineAction)) {
        // Forgotten at once, so a second press can't start a second quarantine. "Show" leaves the
        // entry in place.
        m_open.remove(id);
        m_openOrder.removeOne(id);
        quarantine(record);
    } else if (key == QLatin1String(kShowAction)) {
        // The window scans the file again and shows what it finds: a window
        // that runs already takes the request (and comes to the front), and
        // a file moved or quarantined since is not shown as still there.
        const QString file = record.detectedThreats.constFirst().filePath;
        if (m_options.show) {
            m_options.show(record);
        } else if (const QString error = platform::startDetachedProgram(platform::ownProgramPath(),
                                                                        {QStringLiteral("--scan"), file});
                   !error.isEmpty()) {
            say(QStringLiteral("real-time protection: the window did not start: %1").arg(error));
        }
    }
}

// Moves the file on a background thread and reports on the guard's thread. The task returns an
// error text, and an empty one means success.
void Guard::quarantine(const scanning::ScanResult &record)
{
    const scanning::ThreatInfo threat = record.detectedThreats.constFirst();
    auto *watcher = new QFutureWatcher<QString>(this);
    // Connected before setFuture(), so that a task that ends quickly can't finish unheard.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, name = threat.fileName] {
        watcher->deleteLater();
        const QString error = watcher->result();
        if (error.isEmpty())
            notifyText(tr("File quarantined successfully"), name);
        else
            notifyText(tr("Could not move %1: %2").arg(name, error), QString());
        emit quarantineFinished(name, error);
    });
    // The task captures copies and not the guard, so it can finish even if the guard is destroyed
    // meanwhile.
    watcher->setFuture(QtConcurrent::run(platform::backgroundPool(), [record, threat, vault = m_options.vaultFolder,
                                                                       engine = m_engine] {
        if (!threats::isActionable(threat))
            return QCoreApplication::translate("ostrel::protection::Guard", "it was acted on already");
        // A real-time record holds exactly one threat, so its index is 0 here and in the status
        // change below.
        const QList<threats::ActionResult> results = threats::runThreatAction(
            threats::ThreatAction::Quarantine, {{0, threat}}, record.dateTime.toText(), vault, engine);
        const threats::ActionResult &result = results.constFirst();
        if (!result.done)
            return result.error;
        // Reached only after the file was moved; after a failure the history keeps the old status.
        scanning::changeThreatStatus(record.dateTime, 0,
                                     {scanning::ThreatStatus::Kind::Quarantined, scanning::ScanDateTime::nowLocal()});
        return QString();
    }));
}

} // namespace ostrel::protection
