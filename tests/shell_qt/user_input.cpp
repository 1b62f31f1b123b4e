// User input.
#include "user_input.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

namespace user {

namespace {

// Turns widget positions into window coordinates and sends mouse, wheel and key input to the
// native window, so Qt itself picks the receiving widget. Every input function ends by processing
// pending events, so their effects are in place when it returns.
QWindow* windowOf(QWidget* top) {
  QWidget* w = top->window();
  // Null until the widget has a native window, so the top-level window must be created, normally
  // by showing it, before any input is sent.
  return w->windowHandle();
}


}  // namespace

QPoint windowPoint(QWidget* widget) { return windowPoint(widget, widget->rect().center()); }

QPoint windowPoint(QWidget* widget, QPoint local) { return widget->mapTo(widget->window(), local); }

void click(QWidget* top, QPoint at, Qt::KeyboardModifiers modifiers) {
  QTest::mouseClick(windowOf(top), Qt::LeftButton, modifiers, at);
  QApplication::processEvents();
}

void clickAt(QWidget* widget, Qt::KeyboardModifiers modifiers) {
  click(widget->window(), windowPoint(widget), modifiers);
}

void clickAt(QWidget* widget, QPoint local, Qt::KeyboardModifiers modifiers) {
  click(widget->window(), windowPoint(widget, local), modifiers);
}

void drag(QWidget* top, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers) {
  QWindow* window = windowOf(top);
  QTest::mousePress(window, Qt::LeftButton, modifiers, from);
  // The move between press and release is what lets a widget see a drag.
  QTest::mouseMove(window, to);
  QTest::mouseRelease(window, Qt::LeftButton, modifiers, to);
  QApplication::processEvents();
}

void wheel(QWidget* top, QPoint at, int notches) {
  QWindow* window = windowOf(top);
  const QPointF global = window->mapToGlobal(QPointF(at));
  // The angle is 120 units per notch: 2 notches give 240, -1 gives -120.
  QWheelEvent event(QPointF(at), global, QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(window, &event);
  QApplication::processEvents();
}

void key(QWidget* top, Qt::Key k, Qt::KeyboardModifiers modifiers) {
  QTest::keyClick(windowOf(top), k, modifiers);
  QApplication::processEvents();
}

void type(QWidget* top, const QString& text) {
  // Each character goes out as Latin-1, so text must stay within that range.
  for (QChar c : text) QTest::keyClick(windowOf(top), c.toLatin1());
  QApplication::processEvents();
}

}  // namespace user
