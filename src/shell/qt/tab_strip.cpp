// Tab strip.
#include "shell/qt/tab_strip.h"

#include <QWheelEvent>

// Leaves wheel events unaccepted, so Qt offers them to the parent.
TabStrip::TabStrip(QWidget* parent) : QTabBar(parent) { setFocusPolicy(Qt::NoFocus); }

void TabStrip::wheelEvent(QWheelEvent* event) { event->ignore(); }
