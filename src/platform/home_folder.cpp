#include "platform/home_folder.h"

#include <QStandardPaths>

namespace ostrel::platform {

QUrl HomeFolder::url()
{
    return QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::HomeLocation));
}

} // namespace ostrel::platform
