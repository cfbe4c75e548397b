/*
 * Gives QML plain-text access to the system clipboard through Qt; create() hands over the instance
 * taken from Services.
 */
#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJSEngine>

#include "core/services.h"

namespace ostrel::platform {

Clipboard *Clipboard::create(QQmlEngine *engine, QJSEngine *)
{
    return Services::singleton(engine, &Services::clipboard);
}

void Clipboard::setText(const QString &text)
{
    // With no clipboard object the text is dropped without an error.
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

QString Clipboard::text() const
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}

} // namespace ostrel::platform
