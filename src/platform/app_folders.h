#pragma once

#include <QString>
#include <optional>

namespace ostrel::platform {

// The folders the app keeps its files in. Every call resolves the location
// afresh; nothing caches a path.

// The data folder: the application-support folder plus "ostrel", joined with
// the platform's separator. Does not create it.
QString dataDirectoryPath();

// The data folder, created with any missing parents when it does not exist;
// nothing when the support folder is unknown or the folder cannot be created.
std::optional<QString> ensureDataDirectory();

// The app's own temporary folder: a folder of its own inside the system's
// temporary location (never that shared folder itself), named after the real
// user id and created with owner-only permissions when missing. Nothing when
// it cannot be had.
std::optional<QString> appTempDirectory();

// The app's folder in the user's configuration folder (XDG_CONFIG_HOME, else
// ~/.config): "ostrel-security". Does not create it; empty when unknown.
QString configDirectoryPath();

// Points the three locations somewhere else (tests); an empty path restores
// the platform's choice.
void overrideSupportDirectory(const QString &path);
void overrideTempRoot(const QString &path);
void overrideConfigDirectory(const QString &path);

} // namespace ostrel::platform
