#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJSEngine>

namespace ostrel::platform {

Clipboard *Clipboard::instance()
{
    static Clipboard *clipboard = new Clipboard; // lives until the process ends
    return clipboard;
}

Clipboard *Clipboard::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

void Clipboard::setText(const QString &text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

QString Clipboard::text() const
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}

} // namespace ostrel::platform
