#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace ostrel::platform {

// The user's autostart folder, where the desktop starts programs at login
// (XDG Autostart): "autostart" in the configuration folder
// (XDG_CONFIG_HOME, else ~/.config); empty when that folder is unknown.
QString autostartFolderPath();

// Writes the desktop entry `fileName` into the autostart folder (made when
// missing), atomically; the failure's text, empty on success.
QString writeAutostartEntry(const QString &fileName, const QByteArray &content);

// Removes the entry `fileName` from the autostart folder; the failure's text,
// empty on success or when it is not there.
QString removeAutostartEntry(const QString &fileName);

// The absolute path of the running program's binary.
QString ownProgramPath();

// Starts `program` with `arguments` as a process of its own that outlives
// this one; the failure's text, empty when it started.
QString startDetachedProgram(const QString &program, const QStringList &arguments);

} // namespace ostrel::platform
