#include "support/test_support.h"

#include <QGuiApplication>
#include <QStandardPaths>

#include "app/startup.h"

namespace ostrel::testing {

void prepareTestProcess(QGuiApplication &app)
{
    QStandardPaths::setTestModeEnabled(true);
    configureApplication(app);
}

} // namespace ostrel::testing
