#include "support/test_support.h"

#include <QGuiApplication>
#include <QStandardPaths>

#include "app/startup.h"
#include "platform/loopback_guard.h"

namespace ostrel::testing {

void prepareTestProcess(QGuiApplication &app)
{
    QStandardPaths::setTestModeEnabled(true);
    platform::restrictToLoopback(true);
    configureApplication(app);
}

} // namespace ostrel::testing
