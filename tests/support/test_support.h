#pragma once

class QGuiApplication;

namespace ostrel::testing {

// Puts the process in the state every test expects: test-mode standard paths
// (no real user folder is touched), the en-US locale and the app's fonts and
// style, as at app start. Network requests to anything but loopback are
// refused (see platform/loopback_guard.h).
void prepareTestProcess(QGuiApplication &app);

} // namespace ostrel::testing
