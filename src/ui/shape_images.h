#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QObject>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace ostrel {

// Small images that stand in for large shapes. Qt Quick's software renderer
// keeps, for every Rectangle with a radius, a pixmap as large as twice that
// radius squared, so a large circle holds an image of its own full size for as
// long as it lives. Drawn once here at a small size and scaled by the item,
// the same shape costs one shared texture under either renderer.

// The side of the disc image; scaled up, its antialiased edge softens by
// about (drawn diameter / kDiscSide) pixels.
inline constexpr int kDiscSide = 192;

// An antialiased disc filling a kDiscSide square, in `color`.
QImage renderDisc(QColor color);

// A linear gradient over a small square through `colors`, spaced evenly from
// 0 to 1. Stretched to a w × h item it shows the gradient whose position is
// weight·x/w + (1 − weight)·y/h: weight 1 runs left to right, 0 top to bottom,
// and diagonalWeight(w, h) the gradient from the top-left to the bottom-right
// corner of that item. A linear gradient survives bilinear scaling exactly.
QImage renderGradient(const QList<QColor> &colors, qreal weight);
// The weight for the gradient from an item's top-left to its bottom-right corner.
qreal diagonalWeight(qreal width, qreal height);

// Hands QML the addresses of these images; registers the image provider on
// the engine that first uses it.
class ShapeImages : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static ShapeImages *create(QQmlEngine *engine, QJSEngine *);

    Q_INVOKABLE QUrl disc(const QColor &color) const;
    Q_INVOKABLE QUrl gradient(const QVariantList &colors, qreal weight) const;
    Q_INVOKABLE qreal diagonal(qreal width, qreal height) const { return diagonalWeight(width, height); }

private:
    explicit ShapeImages(QObject *parent) : QObject(parent) {}
};

} // namespace ostrel
