// Key routing.
#include "shell/qt/key_routing.h"

#include <QKeyEvent>

#include "platform/qt/virtual_keys.h"
#include "shell/app.h"

KarveloApplication::KarveloApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool routeKeyEvent(App& app, const QKeyEvent& event) {
  const int key = platform::virtualKeyOf(event);
  if (key == 0) return false;
  const bool ctrl = (event.modifiers() & Qt::ControlModifier) != 0;
  routeKeyDown(app, key, ctrl);
  return ctrl && (key == platform::vk::Z || key == platform::vk::Y);
}

bool KarveloApplication::notify(QObject* receiver, QEvent* event) {
  // A key event reaches the window system's window first and is then forwarded to the
  // focused widget: only the widget delivery counts, so each key-down is routed once.
  if (app_ && event->type() == QEvent::KeyPress && receiver->isWidgetType() &&
      !activeModalWidget() && !activePopupWidget()) {
    if (routeKeyEvent(*app_, *static_cast<QKeyEvent*>(event))) return true;
  }
  return QApplication::notify(receiver, event);
}
