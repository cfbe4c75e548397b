#include "support/test_support.h"

#include <QGuiApplication>
#include <QStandardPaths>
#include <QThreadPool>

#include "app/startup.h"
#include "platform/loopback_guard.h"

namespace ostrel::testing {

void prepareTestProcess(QGuiApplication &app)
{
    QStandardPaths::setTestModeEnabled(true);
    platform::restrictToLoopback(true);
    configureApplication(app);
}

GlobalPoolBlocker::GlobalPoolBlocker() : m_threads(QThreadPool::globalInstance()->maxThreadCount())
{
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    QThreadPool::globalInstance()->start([this] { m_stuck.acquire(); });
}

GlobalPoolBlocker::~GlobalPoolBlocker()
{
    m_stuck.release();
    QThreadPool::globalInstance()->waitForDone();
    QThreadPool::globalInstance()->setMaxThreadCount(m_threads);
}

} // namespace ostrel::testing
