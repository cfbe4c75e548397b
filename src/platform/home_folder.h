#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace ostrel::platform {

// The user's home folder as QML reads it (the folder picker starts there),
// and folder URLs written as the platform writes paths.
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
    // A local folder's path in the platform's form, without a closing
    // separator ("/home/ana/Documents", "C:\Users\Ana"); any other URL as it reads.
    Q_INVOKABLE static QString displayPath(const QUrl &folder);
};

} // namespace ostrel::platform
