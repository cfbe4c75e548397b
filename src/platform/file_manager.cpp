/*
 * Asks the desktop's file manager over the session bus to select a file, passing its path as a
 * URI. While the object lives, each showItem() leads to one answered() signal, sent after the call
 * has returned: true for a normal reply, false for an error, a timeout or no bus.
 */
#include "platform/file_manager.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>

namespace ostrel::platform {

namespace {
const QString kService = QStringLiteral("org.freedesktop.FileManager1");
const QString kPath = QStringLiteral("/org/freedesktop/FileManager1");
const QString kInterface = QStringLiteral("org.freedesktop.FileManager1");
// A file manager that starts on demand answers within this time, or not at all.
constexpr int kCallTimeoutMs = 5000;
} // namespace

QString FileManager::fileUri(const QByteArray &nativePath)
{
    return QStringLiteral("file://") + QString::fromLatin1(nativePath.toPercentEncoding("/"));
}

void FileManager::showItem(const QByteArray &nativePath)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        // Queued so that the caller can connect to answered() even after calling showItem().
        QMetaObject::invokeMethod(this, [this] { emit answered(false); }, Qt::QueuedConnection);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("ShowItems"));
    call.setArguments({QStringList{fileUri(nativePath)}, QString()});
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *finished) {
        finished->deleteLater();
        emit answered(!finished->isError());
    });
}

} // namespace ostrel::platform
