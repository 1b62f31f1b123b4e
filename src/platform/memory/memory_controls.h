// In-memory pages and controls: each control keeps its text, check state, list entries and
// selection, range and thumb, as the real widget would. Handles stay valid (and dead) after
// destroy, so a stale handle is harmless.
#pragma once

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/controls.h"

namespace platform {

struct MemoryControl {
  ControlRequest request;         // request.text is not kept; see text
  std::string text;
  bool alive = true;
  int checkState = kUnchecked;
  std::vector<std::string> entries;
  int selected = -1;
  int minimum = 0, maximum = 0;
  int position = 0;
  int redraws = 0;          // range and thumb changes that redrew the bar
};

struct MemoryPage {
  int page = -1;
  bool visible = false;
};

class MemoryControls final : public Controls {
 public:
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

  // What a user's click does to the widget itself: a check box toggles, a radio button is
  // checked and the other radio buttons of its page are unchecked; other kinds keep their state.
  void click(Window control);

  // The live record behind a handle, or nullptr for null, foreign or destroyed handles.
  MemoryControl* find(Window control);
  const MemoryPage* findPage(Window page) const;
  int liveCount() const;

  // When set, create() fails as the platform would when out of resources.
  bool failCreation = false;

  std::vector<std::unique_ptr<MemoryControl>> controls;
  std::vector<std::unique_ptr<MemoryPage>> pages;

 private:
  std::unordered_set<const void*> live_;  // handles of controls not yet destroyed
};

}  // namespace platform
