#pragma once

// What the background guard is for: which settings keep it running, and the
// desktop entry that starts it at login.

#include <QString>
#include <QStringList>

#include <optional>

#include "scanning/scan_settings.h"

namespace ostrel::protection {

// The option that runs the app as the background guard.
inline constexpr auto kBackgroundOption = "--background";
// The guard's entry in the user's autostart folder.
inline constexpr auto kGuardAutostartFileName = "ostrel-security-guard.desktop";

// Whether a setting asks for work in the background: real-time protection,
// the scan of USB devices when they come, or a scan schedule other than "Never".
bool anyBackgroundSettingOn(const scanning::ScanSettings &settings);

// Whether the guard has anything to do with these settings: real-time
// protection, a USB or a scheduled scan to wait for, where the signature
// engine can give verdicts (`canProtect`); the simulation's would be made up.
bool guardHasWork(const scanning::ScanSettings &settings, bool canProtect);

// One argument of a desktop entry's Exec line, written the way desktops read
// it: quoted in double quotes when it holds a reserved
// character (or when `always`), with '"', '`', '$' and '\' escaped inside
// the quotes, '%' doubled, and then the string escapes of the file (a
// backslash doubled). Nothing when the text cannot stand in an Exec line at
// all (a control character other than tab, or empty).
std::optional<QString> desktopExecArgument(const QString &argument, bool always = false);

// The guard's autostart entry for the binary at `program` (absolute): it
// runs `program --background`, is hidden from menus and enabled in GNOME.
// Nothing when the path cannot stand in an Exec line (it may not hold '=').
std::optional<QString> guardAutostartEntry(const QString &program);

// Puts the background settings into effect after they were saved: while any
// is on, the guard's autostart entry is written and the guard is started
// (a guard that runs already keeps running: of two, one stays); otherwise
// the entry is removed (a running guard ends by itself once it reads the
// saved settings). Call it after the settings file is written, off the UI
// thread (it writes a file and starts a process). Failures give one
// diagnostic line each.
void applyBackgroundSettings(const scanning::ScanSettings &settings);
// The same for the guard binary at `program` (absolute).
void applyBackgroundSettings(const scanning::ScanSettings &settings, const QString &program);

} // namespace ostrel::protection
