/*
 * Keeps the scan settings and the theme mode as one JSON object on disk. Encoding and decoding
 * walk the same key tables, so a flag or theme added to its table is both written and read.
 * Loading finds the path, reads the bytes and decodes them: one bad value costs only its own
 * default, while content that cannot be used as a whole gives all defaults and a copy set aside.
 * Saving encodes first and then replaces the file. Problems are returned as text, and nothing is
 * remembered between calls.
 */
#include "scanning/saved_settings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>
#include <utility>

#include "platform/app_folders.h"
#include "platform/file_reading.h"
#include "platform/file_system.h"

namespace ostrel::scanning {

namespace {

// The scan settings' flags, by key, in the order the file holds them.
constexpr std::array<std::pair<const char *, bool ScanSettings::*>, 5> kFlags{{
    {"autoScanUsb", &ScanSettings::autoScanUsb},
    {"deepScan", &ScanSettings::deepScan},
    {"realTimeProtection", &ScanSettings::realTimeProtection},
    {"notificationsEnabled", &ScanSettings::notificationsEnabled},
    {"scanOnStartup", &ScanSettings::scanOnStartup},
}};

constexpr auto kScheduleKey = "scanSchedule";
constexpr auto kThemeKey = "themeMode";

const QStringList &scheduleChoices()
{
    // Built on the first call and shared afterwards. Matching is exact, so "Daily" is accepted and
    // "daily" is not.
    static const QStringList choices{QStringLiteral("Never"), QStringLiteral("Daily"), QStringLiteral("Weekly"),
                                     QStringLiteral("Monthly")};
    return choices;
}

// A mode without a row here would be saved with no theme key and come back as the default.
constexpr std::array<std::pair<const char *, AppTheme::ThemeMode>, 3> kThemes{{
    {"system", AppTheme::System},
    {"light", AppTheme::Light},
    {"dark", AppTheme::Dark},
}};

} // namespace

QByteArray encodeSettings(const SavedSettings &settings)
{
    QJsonObject object;
    for (const auto &[key, field] : kFlags)
        object.insert(QLatin1String(key), settings.scan.*field);
    // Written as given; only decodeSettings() holds the text to scheduleChoices().
    object.insert(QLatin1String(kScheduleKey), settings.scan.scanSchedule);
    for (const auto &[name, mode] : kThemes) {
        if (mode == settings.themeMode)
            object.insert(QLatin1String(kThemeKey), QLatin1String(name));
    }
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

std::optional<DecodedSettings> decodeSettings(const QByteArray &content)
{
    // A parse error gives a null document, so the object test below refuses broken text and empty
    // content as well as valid JSON such as [].
    const QJsonDocument document = QJsonDocument::fromJson(content);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    DecodedSettings decoded;
    SavedSettings &settings = decoded.settings;
    // For "deepScan", true is taken, 1 or null keeps the default and is reported, and an absent
    // key keeps the default silently, because only an absent key reads as undefined.
    for (const auto &[key, field] : kFlags) {
        const QJsonValue value = object.value(QLatin1String(key));
        if (value.isBool())
            settings.scan.*field = value.toBool();
        else if (!value.isUndefined())
            decoded.unusableKeys.append(QLatin1String(key));
    }
    const QJsonValue schedule = object.value(QLatin1String(kScheduleKey));
    if (schedule.isString() && scheduleChoices().contains(schedule.toString()))
        settings.scan.scanSchedule = schedule.toString();
    else if (!schedule.isUndefined())
        decoded.unusableKeys.append(QLatin1String(kScheduleKey));
    const QJsonValue theme = object.value(QLatin1String(kThemeKey));
    // The default mode is also a valid choice, so the mode alone cannot show whether a name
    // matched.
    bool themeRead = false;
    for (const auto &[name, mode] : kThemes) {
        if (theme.isString() && theme.toString() == QLatin1String(name)) {
            settings.themeMode = mode;
            themeRead = true;
        }
    }
    if (!themeRead && !theme.isUndefined())
        decoded.unusableKeys.append(QLatin1String(kThemeKey));
    return decoded;
}

QString settingsFilePath()
{
    const QString folder = platform::configDirectoryPath();
    // An empty folder would make QDir mean the current directory and yield a relative
    // "settings.json".
    if (folder.isEmpty())
        return {};
    return QDir(folder).filePath(QLatin1String(kSettingsFileName));
}

SettingsLoad loadSettingsFile()
{
    SettingsLoad load;
    const QString path = settingsFilePath();
    if (path.isEmpty()) {
        load.problem = QStringLiteral("Settings: the configuration folder is unknown; using the defaults");
        return load;
    }
    const platform::FileContent content = platform::readRegularFile(path, kMaxSettingsFileBytes);
    if (content.status == platform::FileContent::Status::Missing)
        return load;
    // Stays empty both when reading failed and when the bytes are no JSON object, so the two share
    // the fallback below.
    std::optional<DecodedSettings> decoded;
    if (content.status == platform::FileContent::Status::Read)
        decoded = decodeSettings(content.bytes);
    // A partly usable file ends here: its good values are kept and no copy is made.
    if (decoded) {
        load.settings = decoded->settings;
        if (!decoded->unusableKeys.isEmpty()) {
            load.problem = QStringLiteral("Settings: %1 held unusable values for %2; using their defaults")
                               .arg(path, decoded->unusableKeys.join(QStringLiteral(", ")));
        }
        return load;
    }
    const QString why = content.status == platform::FileContent::Status::Read
                            ? QStringLiteral("it is not a settings object")
                            : content.error;
    load.problem = QStringLiteral("Settings: could not use %1 (%2); using the defaults").arg(path, why);
    // Only a regular file is kept aside; the copy is never written over.
    if (platform::fileKindAt(path) == platform::FileKind::RegularFile) {
        // UTC with milliseconds keeps names distinct across time zone changes and quick repeats.
        const QString copy = path + QStringLiteral(".damaged-")
                             + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddTHHmmsszzz"));
        if (platform::linkOrCopyFile(path, copy))
            load.problem += QStringLiteral("; it was kept as ") + copy;
    }
    return load;
}

QString saveSettingsFile(const SavedSettings &settings)
{
    return saveSettingsFile(settings, settingsFilePath());
}

QString saveSettingsFile(const SavedSettings &settings, const QString &path)
{
    if (path.isEmpty())
        return QStringLiteral("the configuration folder is unknown");
    const QString folder = QFileInfo(path).absolutePath();
    // Also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        return QStringLiteral("could not create ") + folder;
    // Applied at each save, so an existing folder is narrowed to its owner too; the execute bit is
    // what lets the owner enter it.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const platform::WriteOutcome outcome = platform::replaceFileSynced(path, encodeSettings(settings));
    return outcome.ok ? QString() : outcome.error;
}

} // namespace ostrel::scanning
