#pragma once

#include <QObject>
#include <QSet>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace ostrel {

// Files and folders the app was asked from outside to scan (the command line
// at start, a later start that handed its paths over), waiting for the shell
// to open the scan screen with them, or, while a scan runs, for that scan to
// end. Requests not yet taken are merged into one.
class ScanRequests : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool hasPending READ hasPending NOTIFY pendingChanged)

public:
    // The most paths waiting at once; a request that would go beyond is refused whole.
    static constexpr qsizetype kMaxPendingPaths = 10000;

    // No default constructor: Qt 6.4 would make QML's singleton with it rather
    // than take the composition root's one from create().
    explicit ScanRequests(QObject *parent) : QObject(parent) {}
    // QML's ScanRequests: the one the composition root made (see core/services.h).
    static ScanRequests *create(QQmlEngine *engine, QJSEngine *);

    // Asks for a scan of these absolute paths; false, with nothing taken and
    // one diagnostic line, when they would not all fit among those waiting.
    // None: nothing happens (true).
    Q_INVOKABLE bool request(const QStringList &paths);
    // The paths waiting, in the order asked, each once; none wait afterwards.
    Q_INVOKABLE QStringList takePending();
    bool hasPending() const { return !m_pending.isEmpty(); }

signals:
    void pendingChanged();
    // A request came in (the window that shows it should come to the front).
    void requested();

private:
    QStringList m_pending;
    QSet<QString> m_seen; // m_pending's paths
};

} // namespace ostrel
