#pragma once

#include <QSemaphore>
#include <memory>

#include "app/app_services.h"

class QGuiApplication;

namespace ostrel::testing {

// Puts the process in the state every test expects: test-mode standard paths
// (no real user folder is touched), the en-US locale and the app's fonts and
// style, as at app start. Network requests to anything but loopback are
// refused (see platform/loopback_guard.h).
void prepareTestProcess(QGuiApplication &app);

// Services of a test's own, made as the app makes its own (app/app_services.h):
// the real theme, snack bar, clipboard, clock and scan requests, the
// simulated performance and Wi-Fi sources, detection as in demo mode (the
// simulation), and a network service over a platform that is never connected
// (its look-ups and downloads fail at once) unless the test hands in another
// service. The clock runs on real time until a test makes it manual.
class TestServices : public AppServices
{
public:
    TestServices();

    // A network service over a platform that is never connected.
    static std::unique_ptr<network::NetworkService> offlineNetwork();
};

// The services of this test process: what the screen-test entry attaches to
// every QML engine, and what unit tests hand to the states they build.
TestServices &services();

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

// Root reads every file and folder, so a check of denied access cannot run
// as root. As root, this runs test function `function` of this test program
// again as the unprivileged user "nobody" (with setpriv, in the system's
// temporary folder) and says how that went; otherwise it says to run here.
struct UnprivilegedRun
{
    enum class Status {
        RunHere,    // not root, or already the unprivileged run: check here
        Passed,     // the unprivileged run passed
        Failed,     // it failed; `output` says how
        Impossible, // root without setpriv: no access can be denied
    };
    Status status = Status::RunHere;
    QByteArray output;
};
UnprivilegedRun runUnprivileged(const char *function);

// A line of an MD5 signature database (.hdb) that names `content` `name`.
QByteArray md5SignatureLine(const QByteArray &content, const QByteArray &name);

} // namespace ostrel::testing

// At the start of a test function that needs access denied: as root, runs it
// as "nobody" instead and takes that run's outcome (skips without setpriv).
#define OSTREL_RUN_UNPRIVILEGED()                                                                              \
    do {                                                                                                       \
        using Status_ = ostrel::testing::UnprivilegedRun::Status;                                              \
        const auto run_ = ostrel::testing::runUnprivileged(QTest::currentTestFunction());                      \
        if (run_.status == Status_::Impossible)                                                                \
            QSKIP("Running as root without setpriv: no access can be denied");                                 \
        if (run_.status != Status_::RunHere) {                                                                 \
            QVERIFY2(run_.status == Status_::Passed, run_.output.constData());                                 \
            return;                                                                                            \
        }                                                                                                      \
    } while (false)

namespace ostrel::testing {

} // namespace ostrel::testing
