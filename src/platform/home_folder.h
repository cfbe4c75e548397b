#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace ostrel::platform {

// The user's home folder as QML reads it (the folder picker starts there).
class HomeFolder : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QUrl url READ url CONSTANT)
public:
    using QObject::QObject;

    // The home folder as a local-file URL.
    static QUrl url();
};

} // namespace ostrel::platform
