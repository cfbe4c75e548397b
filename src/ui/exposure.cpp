/*
 * Narrows the item's rectangle, in scene coordinates, by each clipping ancestor and then tests
 * what is left against the window.
 */
#include "ui/exposure.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace ostrel {

bool isExposedInWindow(const QQuickItem *item)
{
    if (!item || !item->window() || !item->isVisible())
        return false;
    QRectF seen = item->mapRectToScene(item->boundingRect());
    for (const QQuickItem *ancestor = item->parentItem(); ancestor; ancestor = ancestor->parentItem()) {
        if (!ancestor->clip())
            continue;
        // Both rectangles must be in scene coordinates, since each ancestor has its own.
        seen = seen.intersected(ancestor->mapRectToScene(ancestor->clipRect()));
        if (seen.isEmpty())
            return false;
    }
    return seen.intersects(QRectF(QPointF(0, 0), item->window()->size()));
}

} // namespace ostrel
