#pragma once

#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// Real folders for the scan screen tests, in a temporary root that lives as
// long as the test, so a test chooses the folder names it shows instead of
// depending on where the checkout lies.
class ScanTestFolders : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // Creates `relativePath` (with its parents) under the temporary root and
    // returns it as a local-file URL, or an empty URL when it could not be made.
    Q_INVOKABLE QUrl makeFolder(const QString &relativePath);

private:
    QTemporaryDir m_root;
};
