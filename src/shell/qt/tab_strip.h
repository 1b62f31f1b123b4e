// A tab strip that only the mouse's click works: it never takes the keyboard focus (so arrow
// keys stay with the grid or field that has it) and lets the wheel pass to what lies beneath
// instead of flipping through its tabs.
#pragma once

#include <QTabBar>

class TabStrip final : public QTabBar {
  Q_OBJECT
 public:
  explicit TabStrip(QWidget* parent);

 protected:
  void wheelEvent(QWheelEvent* event) override;
};
