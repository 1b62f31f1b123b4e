// Key routing.
#include "shell/qt/key_routing.h"

#include <QAbstractSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "platform/qt/virtual_keys.h"
#include "shell/qt/karvelo_style.h"
#include "shell/app.h"

namespace {

// A field the user types into: its keys are its own.
bool takesText(QObject* receiver) {
  return qobject_cast<QLineEdit*>(receiver) || qobject_cast<QAbstractSpinBox*>(receiver) ||
         qobject_cast<QTextEdit*>(receiver) || qobject_cast<QPlainTextEdit*>(receiver);
}

}  // namespace

KarveloApplication::KarveloApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setStyle(new KarveloStyle);  // before any widget: the application takes it over
}

bool routeKeyEvent(App& app, const QKeyEvent& event, bool intoTextField) {
  const int key = platform::virtualKeyOf(event);
  if (key == 0) return false;
  const bool ctrl = (event.modifiers() & Qt::ControlModifier) != 0;
  const bool history = ctrl && (key == platform::vk::Z || key == platform::vk::Y);
  // Ctrl+V or keypad + typed into a field must not also change the grid's selected cells.
  if (intoTextField && !history) return false;
  const bool shift = (event.modifiers() & Qt::ShiftModifier) != 0;
  routeKeyDown(app, key, ctrl, shift);
  return history;
}

bool KarveloApplication::notify(QObject* receiver, QEvent* event) {
  // A key event reaches the window system's window first and is then forwarded to the
  // focused widget: only the widget delivery counts, so each key-down is routed once.
  if (app_ && event->type() == QEvent::KeyPress && receiver->isWidgetType() &&
      !activeModalWidget() && !activePopupWidget()) {
    if (routeKeyEvent(*app_, *static_cast<QKeyEvent*>(event), takesText(receiver))) return true;
  }
  return QApplication::notify(receiver, event);
}
