#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include "scanning/scan_settings.h"
#include "style/app_theme.h"

namespace ostrel::scanning {

// The settings the user keeps between runs: the six scan settings and the
// theme mode. The window and the background guard read the same file.
struct SavedSettings
{
    ScanSettings scan{};
    AppTheme::ThemeMode themeMode = AppTheme::Light;

    friend bool operator==(const SavedSettings &, const SavedSettings &) = default;
};

// The largest settings file read; a larger one counts as damaged.
inline constexpr qint64 kMaxSettingsFileBytes = 64 * 1024;
// The file's name in the app's configuration folder.
inline constexpr auto kSettingsFileName = "settings.json";

// The file's content: a JSON object with one key per value, in UTF-8.
//   {"autoScanUsb":false,"deepScan":false,...,"scanSchedule":"Never","themeMode":"light"}
QByteArray encodeSettings(const SavedSettings &settings);

// What a settings file's content gave: the values, with the default for any
// key that is missing or holds something else than its type or one of its
// choices; nothing when the content is not a JSON object at all.
struct DecodedSettings
{
    SavedSettings settings{};
    // Keys that were present but unusable (their defaults were taken).
    QStringList unusableKeys{};
};
std::optional<DecodedSettings> decodeSettings(const QByteArray &content);

// The settings file: read and written whole, never on the UI thread.
struct SettingsLoad
{
    SavedSettings settings{};
    // One line for the diagnostic output when the file could not be used
    // whole (damaged, unreadable, too large, not a file); empty otherwise. A
    // missing file is no problem: the defaults are the settings.
    QString problem{};
};

// The settings file's path ("settings.json" in the configuration folder);
// empty when that folder is unknown.
QString settingsFilePath();

// Reads the settings file. A damaged file is copied aside once (as
// "settings.json.damaged-<time>") so that the next save does not lose it.
SettingsLoad loadSettingsFile();

// Replaces the settings file atomically (creating its folder, owner-only);
// the failure's text when it could not be written, empty on success.
QString saveSettingsFile(const SavedSettings &settings);
// The same at `path` (settingsFilePath() as it was when the write was asked for).
QString saveSettingsFile(const SavedSettings &settings, const QString &path);

} // namespace ostrel::scanning
