#pragma once

#include <QObject>

class QQuickItem;

namespace ostrel {

// Keyboard use of every window of the app, installed once on the application:
//  - Enter and Return press the focused button as Space does (Qt Quick
//    Controls 6.4 press buttons with Space only);
//  - an item that receives the focus from the keyboard (Tab, Shift+Tab, the
//    arrow keys of a list) is scrolled into view in every Flickable, ListView or
//    ScrollView that holds it.
class KeyboardSupport : public QObject
{
    Q_OBJECT
public:
    static void install(QObject *application);

    // Scrolls the item's enclosing flickables, innermost first, just enough to
    // show it whole (as far as their content allows).
    static void reveal(QQuickItem *item);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};

} // namespace ostrel
