/*
 * Makes folders for scan tests below one temporary root, refusing absolute paths because QDir
 * would follow them out of it.
 */
#include "scan_test_folders.h"

#include <QDir>

QUrl ScanTestFolders::makeFolder(const QString &relativePath)
{
    if (!m_root.isValid() || QDir::isAbsolutePath(relativePath))
        return {};
    const QDir root(m_root.path());
    if (!root.mkpath(relativePath))
        return {};
    return QUrl::fromLocalFile(QDir::cleanPath(root.filePath(relativePath)));
}
