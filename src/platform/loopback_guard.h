#pragma once

#include <QString>
#include <optional>

namespace ostrel::platform {

// Test processes must never reach beyond the machine. Once restricted, the
// host resolver and the HTTP client refuse every host that is not loopback
// (127.0.0.1, ::1 or "localhost"), with a warning on the diagnostic output and
// a failed result. The app itself never restricts.
void restrictToLoopback(bool restricted);
bool isRestrictedToLoopback();

bool isLoopbackHost(const QString &host);

// Nothing when a request to `host` may go ahead; otherwise the refusal text,
// already written out as a warning.
std::optional<QString> refusalFor(const QString &host);

} // namespace ostrel::platform
