#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace ostrel {

// The image of a soft shadow under a rounded rectangle, laid out as a nine-patch:
// a border of `shadowPatchBorder(cornerRadius, blur)` pixels on each side holds
// the corners and the blurred edges, the middle is flat and stretches. Drawn
// once per (radius, blur, colour) and reused by every item that asks for it, so
// a shadow costs one textured quad under either renderer.
QImage renderShadowPatch(int cornerRadius, int blur, QColor color);
int shadowPatchBorder(int cornerRadius, int blur);

// Hands QML the address of a shadow patch; registers the image provider on the
// engine that first uses it.
class ShadowImages : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static ShadowImages *create(QQmlEngine *engine, QJSEngine *);

    Q_INVOKABLE QUrl source(int cornerRadius, int blur, const QColor &color) const;
    Q_INVOKABLE int border(int cornerRadius, int blur) const;

private:
    explicit ShadowImages(QObject *parent) : QObject(parent) {}
};

} // namespace ostrel
