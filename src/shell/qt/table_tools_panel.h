// The table-tools panel (dialog 104): the view-mode strip and the Math, Basic, Mult Taper,
// Smoothing and Correct groups. Its buttons read their fields and run the panel commands of the model on
// the current tab's view; the fields keep what the user typed.
#pragma once

#include <QWidget>

#include "platform/qt/ui_font.h"

struct App;
class QCheckBox;
class QLineEdit;
class QTabBar;

class TableToolsPanel final : public QWidget {
  Q_OBJECT
 public:
  // Laid out in the dialog units of `font` (its base units measured once, as it was made).
  TableToolsPanel(App& app, const platform::DialogFont& font, QWidget* parent);

  // Registers the four view-mode entries, fills the fields and shows the panel.
  void initialise();
  // Runs a command by its control number (1003, 1004, 1007 to 1017; 1063 "Correct", 1064
  // "Clear log"), as a click does.
  void command(int number);

  QTabBar* viewModeStrip() { return strip_; }
  QLineEdit* field(int number) const;
  QCheckBox* checkBox(int number) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QRect dialogRect(int x, int y, int w, int h) const;
  QLineEdit* addField(int number, int x, int y, int w, int h, bool digitsOnly);
  void addButton(int number, const char* text, int x, int y, int w, int h);
  void addLabel(const char* text, int x, int y, int w, int h);
  void addGroup(const char* text, int x, int y, int w, int h);
  QByteArray fieldText(int number) const;

  App& app_;
  int baseX_ = 6, baseY_ = 13;  // dialog base units of the panel's font
  QTabBar* strip_;
};
