#pragma once

#include <QSemaphore>

class QGuiApplication;

namespace ostrel::testing {

// Puts the process in the state every test expects: test-mode standard paths
// (no real user folder is touched), the en-US locale and the app's fonts and
// style, as at app start. Network requests to anything but loopback are
// refused (see platform/loopback_guard.h).
void prepareTestProcess(QGuiApplication &app);

// While it lives, every worker of Qt's global thread pool is stuck (the pool
// is cut to one worker, which waits): work that needs the global pool does
// not run.
class GlobalPoolBlocker
{
public:
    GlobalPoolBlocker();
    ~GlobalPoolBlocker();
    GlobalPoolBlocker(const GlobalPoolBlocker &) = delete;
    GlobalPoolBlocker &operator=(const GlobalPoolBlocker &) = delete;

private:
    QSemaphore m_stuck;
    int m_threads;
};

} // namespace ostrel::testing
