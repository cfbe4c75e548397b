/*
 * Runs one quick scan on a ScanPageState that this object owns and lends to at most one screen at
 * a time. Services and arming must be in place before homeShown() starts the scan. While no screen
 * holds the state, its result signals end in snack bars. A screen gives the state back by
 * releasing it or by being destroyed, and the state is dropped once it is neither scanning nor
 * shown.
 */
#include "scanning/startup_scan.h"

#include <QJSEngine>

#include <memory>

#include "core/services.h"
#include "scanning/scan_page_state.h"
#include "ui/snack_bar.h"

namespace ostrel::scanning {

StartupScan::StartupScan(QObject *parent) : QObject(parent) {}

StartupScan::~StartupScan()
{
    disconnect(m_screenGone);
    // Deleted here, while this object's members still exist; as a mere child it would go only
    // after them, in the QObject destructor.
    delete m_state;
}

StartupScan *StartupScan::create(QQmlEngine *engine, QJSEngine *)
{
    return Services::singleton(engine, &Services::startupScan);
}

void StartupScan::homeShown()
{
    // Without services the call returns still armed, so a later one can start the scan.
    if (!m_armed || !m_services)
        return;
    m_armed = false;
    m_state = new ScanPageState(this);
    QJSEngine::setObjectOwnership(m_state, QJSEngine::CppOwnership);
    m_state->useServices(*m_services);
    if (m_random)
        m_state->setRandomSource(m_random);
    connect(m_state, &ScanPageState::threatDetailsRequested, this, [this](const ScanResult &result) {
        tell(tr("Startup scan found %n threat(s): review them in the scan history", nullptr,
                int(result.threatsFound)),
             true);
    });
    connect(m_state, &ScanPageState::noThreatsFound, this, [this](qint64 scannedFiles) {
        tell(tr("Startup scan complete: no threats found in %n file(s)", nullptr, int(scannedFiles)), false);
    });
    connect(m_state, &ScanPageState::noFilesScanned, this,
            [this] { tell(tr("Startup scan complete: no file could be scanned"), true); });
    // Dropped once the scan ended and its first history read landed: a scan
    // recorded while the history is read is saved only when the read lands.
    auto reading = std::make_shared<bool>(true);
    const auto dropWhenDone = [this, reading] {
        if (!*reading)
            dropIfDone();
    };
    // Queued, so the state is not dropped in the middle of emitting its own signal.
    connect(m_state, &ScanPageState::isScanningChanged, this, dropWhenDone, Qt::QueuedConnection);
    connect(
        m_state, &ScanPageState::historyLoaded, this,
        [reading, dropWhenDone] {
            *reading = false;
            dropWhenDone();
        },
        Qt::QueuedConnection);
    // Its history is read first, so the scan goes in front of what is there.
    m_state->loadHistory();
    m_state->startQuickScan();
    emit stateChanged();
}

void StartupScan::tell(const QString &text, bool threats)
{
    if (m_screen)
        return; // the screen that shows the scan shows its outcome
    m_services->snackBar->show({text, threats ? SnackBar::Error : SnackBar::Success});
}

ScanPageState *StartupScan::adopt(QObject *screen)
{
    if (!m_state || !screen || m_screen)
        return nullptr;
    m_screen = screen;
    // Null stands for whichever screen held the state: the QPointer is already cleared when
    // destroyed() is emitted, so comparing with it would fail.
    m_screenGone = connect(screen, &QObject::destroyed, this, [this] { release(nullptr); });
    return m_state;
}

void StartupScan::release(QObject *screen)
{
    // A screen that does not hold the state cannot take it from the one that does.
    if (screen && screen != m_screen)
        return;
    disconnect(m_screenGone);
    m_screen = nullptr;
    dropIfDone();
}

void StartupScan::dropIfDone()
{
    if (!m_state || m_screen || m_state->isScanning())
        return;
    m_state->deleteLater();
    // Cleared before the signal, so whoever reads the state in response gets null and not an
    // object about to be deleted.
    m_state = nullptr;
    emit stateChanged();
}

} // namespace ostrel::scanning
