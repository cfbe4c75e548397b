#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

// Lets a tap reach the screen that slides in while the navigation stack
// moves between screens. Qt Quick's StackView drops every press while it is
// busy with a transition, so a user who taps a tile the moment a screen
// appears sees nothing happen. Let through here: a press on the screen the
// stack moves to (the current item), where it lies on top. Still dropped: a
// press on a screen that leaves, and the second press of a double click (the
// first one started the transition; its second half would otherwise land on
// whatever the new screen holds there).
class TransitionTaps : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The StackView whose transitions let taps through.
    Q_PROPERTY(QQuickItem *stack READ stack WRITE setStack NOTIFY stackChanged)

public:
    explicit TransitionTaps(QObject *parent = nullptr) : QObject(parent) {}
    ~TransitionTaps() override;

    QQuickItem *stack() const { return m_stack; }
    void setStack(QQuickItem *stack);

signals:
    void stackChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchWindow(QQuickWindow *window);
    // Whether a press at this scene position lands on the current item, above any other screen.
    bool landsOnCurrentScreen(QPointF scenePosition) const;
    bool isSecondPressOfADoubleClick(QPointF scenePosition) const;

    QPointer<QQuickItem> m_stack;
    QPointer<QQuickWindow> m_window;
    QElapsedTimer m_sinceLastPress;
    QPointF m_lastPress;
};

} // namespace ostrel
