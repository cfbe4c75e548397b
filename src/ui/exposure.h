#pragma once

class QQuickItem;

namespace ostrel {

// Whether any part of the item would be drawn: it is visible, has a window, and
// its bounding rectangle lies at least partly inside the window and inside the
// clip of every clipping ancestor (a scrolled list's viewport, a panel).
// Opacity and items drawn over it are not considered.
bool isExposedInWindow(const QQuickItem *item);

} // namespace ostrel
