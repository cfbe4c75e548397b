/*
 * Turns the background settings into an autostart entry and a running guard. With a background
 * setting on, it builds a desktop entry that runs the program with the background option, writes
 * it, then starts the program at once; with none on, it removes the entry and starts nothing.
 * Problems are logged as warnings and not returned to the caller.
 */
#include "protection/background_settings.h"

#include <QDebug>

#include "platform/desktop_autostart.h"

namespace ostrel::protection {

namespace {

// The characters that make an Exec argument need quotes.
constexpr QStringView kReserved = u" \t\n\"'\\><~|&;$*?#()`";
// Those escaped with a backslash inside the quotes.
constexpr QStringView kEscapedInQuotes = u"\"`$\\";

} // namespace

// An empty schedule counts as off, just like "Never"; any other text counts as on.
bool anyBackgroundSettingOn(const scanning::ScanSettings &settings)
{
    return settings.realTimeProtection || settings.autoScanUsb
           || (!settings.scanSchedule.isEmpty() && settings.scanSchedule != QStringLiteral("Never"));
}

bool guardHasWork(const scanning::ScanSettings &settings, bool canProtect)
{
    return canProtect && anyBackgroundSettingOn(settings);
}

// The first pass refuses what cannot be written and decides on quotes, the second escapes for the
// Exec line, and the replacements at the end escape for the file itself. So /opt/a $b becomes
// "/opt/a \$b" and is then stored as "/opt/a \\$b"; a single backslash ends up as four.
std::optional<QString> desktopExecArgument(const QString &argument, bool always)
{
    if (argument.isEmpty())
        return std::nullopt;
    bool quote = always;
    for (const QChar c : argument) {
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\n')
            return std::nullopt;
        if (c == u'\n')
            return std::nullopt; // a line break cannot be carried by a key's value
        if (kReserved.contains(c))
            quote = true;
    }
    QString quoted;
    if (quote)
        quoted += u'"';
    for (const QChar c : argument) {
        if (quote && kEscapedInQuotes.contains(c))
            quoted += u'\\';
        // A lone percent sign would start a field code in an Exec line, so 50% is written 50%%.
        if (c == u'%')
            quoted += u'%';
        quoted += c;
    }
    if (quote)
        quoted += u'"';
    // The file's own string escapes come on top: a backslash is written twice,
    // a tab as "\t".
    quoted.replace(u'\\', QStringLiteral("\\\\"));
    // Must follow the doubling of backslashes, which would otherwise turn the new \t into \\t.
    quoted.replace(u'\t', QStringLiteral("\\t"));
    return quoted;
}

std::optional<QString> guardAutostartEntry(const QString &program)
{
    // The desktop entry format allows no equals sign in the program's path. The slash test also
    // turns away an empty path.
    if (!program.startsWith(u'/') || program.contains(u'='))
        return std::nullopt;
    const std::optional<QString> exec = desktopExecArgument(program, /*always=*/true);
    if (!exec)
        return std::nullopt;
    // Both values go into one arg call, which fills the places in a single pass: a "%2" within the
    // path stays as it is, where chained calls would replace it.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Ostrel Security Guard\n"
                          "Comment=Real-time protection and scheduled scans of Ostrel Security\n"
                          "Exec=%1 %2\n"
                          "Icon=com.kovard.OstrelSecurity\n"
                          "Terminal=false\n"
                          "NoDisplay=true\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(*exec, QLatin1String(kBackgroundOption));
}

void applyBackgroundSettings(const scanning::ScanSettings &settings)
{
    applyBackgroundSettings(settings, platform::ownProgramPath());
}

void applyBackgroundSettings(const scanning::ScanSettings &settings, const QString &program)
{
    const QString fileName = QLatin1String(kGuardAutostartFileName);
    if (!anyBackgroundSettingOn(settings)) {
        if (const QString error = platform::removeAutostartEntry(fileName); !error.isEmpty())
            qWarning().noquote() << "Guard: cannot remove its autostart entry:" << error;
        return;
    }
    if (const std::optional<QString> entry = guardAutostartEntry(program)) {
        if (const QString error = platform::writeAutostartEntry(fileName, entry->toUtf8()); !error.isEmpty())
            qWarning().noquote() << "Guard: cannot write its autostart entry:" << error;
    } else {
        qWarning().noquote() << "Guard: no autostart entry can name" << program;
    }
    // Reached even when the entry could not be built or written, so the guard can still run now.
    // It takes the plain path, as the escaping belongs only in the desktop file.
    if (const QString error = platform::startDetachedProgram(program, {QLatin1String(kBackgroundOption)});
        !error.isEmpty())
        qWarning().noquote() << "Guard: cannot start:" << error;
}

} // namespace ostrel::protection
