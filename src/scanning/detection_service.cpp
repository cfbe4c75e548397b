#include "scanning/detection_service.h"

#include <QTextStream>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include "core/services.h"
#include "platform/background_work.h"

namespace ostrel::scanning {

DetectionService::DetectionService(Choice choice, QObject *parent)
    : QObject(parent),
      m_folder(choice.signatureFolder.isEmpty() ? platform::SignatureEngine::defaultFolder() : choice.signatureFolder),
      m_verbose(choice.verbose), m_output(std::move(choice.output))
{
    if (choice.demo) {
        m_state = State::Simulated;
        m_reason = Reason::Demo;
    } else {
        // A look at the folder's names only: the database loads at the first scan.
        m_databaseFound = platform::SignatureEngine::holdsDatabase(m_folder, &m_noDatabaseWhy);
    }
    if (m_verbose)
        say(QStringLiteral("detection: %1").arg(expectedDetector()));
    connect(&m_loading, &QFutureWatcherBase::finished, this, &DetectionService::loaded);
}

DetectionService *DetectionService::create(QQmlEngine *engine, QJSEngine *)
{
    return Services::singleton(engine, &Services::detection);
}

QString DetectionService::expectedDetector() const
{
    if (m_reason == Reason::Demo)
        return QStringLiteral("simulation (--demo)");
    if (m_databaseFound)
        return QStringLiteral("signature engine, database at %1 (loads at the first scan)").arg(m_folder);
    return QStringLiteral("simulation (no signature database: %1)").arg(m_noDatabaseWhy);
}

void DetectionService::prepare()
{
    if (m_state == State::Unloaded) {
        m_state = State::Loading;
        emit stateChanged();
        m_loading.setFuture(QtConcurrent::run(platform::backgroundPool(),
                                              [folder = m_folder] { return platform::SignatureEngine::load(folder); }));
        return;
    }
    if (isReady()) {
        // Always after the caller has returned, as when loading.
        QTimer::singleShot(0, this, &DetectionService::ready);
    }
}

void DetectionService::reloadSignatures()
{
    if (m_state != State::Signatures)
        return;
    m_engine.reset();
    m_state = State::Unloaded;
    emit stateChanged();
}

void DetectionService::loaded()
{
    if (m_state != State::Loading)
        return;
    const platform::SignatureEngine::Loaded result = m_loading.result();
    if (result.engine) {
        m_engine = result.engine;
        m_signatureCount = result.signatures;
        m_state = State::Signatures;
        if (m_verbose)
            say(QStringLiteral("detection: signature engine (libclamav %1), %2 signatures from %3")
                    .arg(platform::SignatureEngine::libraryVersion())
                    .arg(result.signatures)
                    .arg(m_folder));
    } else {
        m_state = State::Simulated;
        m_reason = result.failure == platform::SignatureEngine::Loaded::Failure::NoDatabase ? Reason::NoDatabase
                                                                                            : Reason::LoadFailed;
        say(QStringLiteral("detection: simulated, no signature database loaded: %1").arg(result.error));
    }
    emit stateChanged();
    emit ready();
}

void DetectionService::say(const QString &line)
{
    if (m_output) {
        m_output(line);
        return;
    }
    QTextStream(stdout) << line << Qt::endl;
}

} // namespace ostrel::scanning
