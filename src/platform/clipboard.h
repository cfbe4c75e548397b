#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace ostrel::platform {

// The system clipboard, plain text only.
class Clipboard : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // No default constructor: Qt 6.4 would make QML's singleton with it rather
    // than take the composition root's one from create().
    explicit Clipboard(QObject *parent) : QObject(parent) {}
    // QML's Clipboard: the one the composition root made (see core/services.h).
    static Clipboard *create(QQmlEngine *engine, QJSEngine *);

    Q_INVOKABLE void setText(const QString &text);
    Q_INVOKABLE QString text() const;
};

} // namespace ostrel::platform
