// Controls on Qt: pages are plain child widgets of the main window's client area; controls are
// real widgets (line edit, push button, radio button, check box, combo box, label, frame,
// scroll bar) in the UI font, whose notifications go to a ControlEvents listener in the
// system's terms (identifier and notification code; scroll action and thumb position).
// Windows are QWidget pointers; one that has been deleted is ignored by every call.
#pragma once

#include <QFont>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <functional>

#include "platform/controls.h"

class QPainter;

namespace platform {

class ControlEvents {
 public:
  virtual ~ControlEvents() = default;
  // A button click (code 0), a confirmed combo selection (9), an edit change (0x300).
  virtual void controlCommand(Window page, int identifier, int code, Window control) = 0;
  // A scroll-bar action in the system's numbering, with the position the user moved it to.
  virtual void controlScroll(Window page, int action, int position, Window control) = 0;
};

class QtControls final : public Controls {
 public:
  QtControls(const QFont& font, ControlEvents& events) : font_(font), events_(events) {}

  // Where pages are created; until it is set createPage makes nothing.
  void setPageParent(QWidget* parent) { pageParent_ = parent; }
  // Paints a page after its background (the Datalogging page's graphs).
  void setPagePainter(std::function<void(int page, QWidget& widget, QPainter&)> painter) {
    pagePainter_ = std::move(painter);
  }

  // A page made elsewhere (a grid window) that controls may be placed on and shown like ours.
  void adoptPage(QWidget* page) { track(page); }

  Window createPage(int page) override;
  void showPage(Window page, bool visible) override;
  Window create(const ControlRequest& request) override;
  void destroy(Window control) override;
  void setText(Window control, std::string_view text) override;
  std::size_t text(Window control, char* out, std::size_t capacity) override;
  void setCheck(Window control, int state) override;
  int check(Window control) override;
  int addEntry(Window control, std::string_view text) override;
  int entryCount(Window control) override;
  int selection(Window control) override;
  void setSelection(Window control, int index) override;
  void setRange(Window control, int minimum, int maximum) override;
  void range(Window control, int& minimum, int& maximum) override;
  int setThumb(Window control, int position) override;
  int thumb(Window control) override;

  // The widget of a window that still exists, else null.
  QWidget* widget(Window window) const;

 private:
  void track(QWidget* widget);
  void connectEvents(QWidget* control, ControlKind kind, int identifier, QWidget* page);

  QFont font_;
  ControlEvents& events_;
  QPointer<QWidget> pageParent_;
  std::function<void(int, QWidget&, QPainter&)> pagePainter_;
  QSet<QWidget*> live_;
};

}  // namespace platform
