// Input as a user gives it: mouse events at points of the top-level window, which the window
// resolves to whatever widget lies under the point (a frame stacked on top takes the click
// if it is there), and keys to the window, which hands them to whatever holds the focus.
// No event is handed to a chosen widget.
#pragma once

#include <QPoint>
#include <QString>
#include <Qt>

class QWidget;

namespace user {

// The point of the top-level window where `local` of `widget` lies (the widget's centre
// when no point is given). Only the place is taken from the widget.
QPoint windowPoint(QWidget* widget);
QPoint windowPoint(QWidget* widget, QPoint local);

// A left click (press and release) at a point of the top-level window `top`.
void click(QWidget* top, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Clicks where the centre (or `local`) of `widget` is on screen.
void clickAt(QWidget* widget, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void clickAt(QWidget* widget, QPoint local, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A left-button drag from one point of the window to another.
void drag(QWidget* top, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// One wheel notch (120 units, positive away from the user) at a point of the window.
void wheel(QWidget* top, QPoint at, int notches);

// Keys to the top-level window `top` (as the desktop's keyboard focus), which hands them to
// whatever holds its focus.
void key(QWidget* top, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void type(QWidget* top, const QString& text);

}  // namespace user
