/*
 * Gives QML the home location as a URL and folder URLs as readable paths.
 */
#include "platform/home_folder.h"

#include <QDir>
#include <QStandardPaths>

namespace ostrel::platform {

QUrl HomeFolder::url()
{
    return QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::HomeLocation));
}

QString HomeFolder::displayPath(const QUrl &folder)
{
    if (!folder.isLocalFile())
        return folder.toDisplayString();
    QString path = folder.toLocalFile();
    // The size test keeps the root: "/" stays, while "/home/ana/" becomes "/home/ana".
    if (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return QDir::toNativeSeparators(path);
}

} // namespace ostrel::platform
