// Pages and the controls that scripts place on them. The Qt form makes real widgets; the
// memory form keeps exactly the state a widget would hold, for tests and karvelo-batch.
#pragma once

#include <cstddef>
#include <string_view>

// Scroll actions in the system's numbering: the low 16 bits of a scroll notification's first
// parameter, and what a scroll bar's gesture is turned into.
enum ScrollAction : int {
  kScrollLineLeft = 0,
  kScrollLineRight = 1,
  kScrollPageLeft = 2,
  kScrollPageRight = 3,
  kScrollThumbPosition = 4,
  kScrollThumbTrack = 5,
  kScrollLeftEnd = 6,
  kScrollRightEnd = 7,
  kScrollEnd = 8,
};

namespace platform {

// An opaque window: a page or a control. Null means none.
using Window = void*;

// The control kinds scripts create; the numbers are the item kind codes scripts see.
enum class ControlKind : int {
  Edit = 1,     // single-line edit with a border; created with an empty text
  Button = 2,   // push button
  Radio = 3,    // automatic radio button: a click checks it and unchecks the other radios of its page
  Check = 4,    // automatic check box: a click toggles checked / unchecked
  Combo = 5,    // drop-down list with a vertical scroll bar that always shows; no text of its own
  Static = 7,   // left-aligned label
  Border = 8,   // black frame
  HScroll = 9,  // horizontal scroll bar; its range starts empty (0 to 0)
};

struct ControlRequest {
  ControlKind kind = ControlKind::Static;
  int x = 0, y = 0, width = 0, height = 0;  // pixels in the page's client area
  Window parent = nullptr;  // the page window; null: no parent, which the platform refuses
  int page = -1;            // the page's tab number, for the record
  int identifier = 0;       // control identifier and creation parameter
  std::string_view text;    // the window text
};

// Check states of buttons.
inline constexpr int kUnchecked = 0;
inline constexpr int kChecked = 1;
inline constexpr int kIndeterminate = 2;

class Controls {
 public:
  virtual ~Controls() = default;

  // A page window for main tab `page` (0 to 8), hidden until shown; null if it cannot be made.
  virtual Window createPage(int page) = 0;
  virtual void showPage(Window page, bool visible) = 0;

  // Creates a visible child control with the UI font; null when it cannot be created
  // (always so without a parent).
  virtual Window create(const ControlRequest& request) = 0;
  virtual void destroy(Window control) = 0;

  virtual void setText(Window control, std::string_view text) = 0;
  // Copies the text (NUL-terminated, cut to capacity - 1) and returns the copied length.
  virtual std::size_t text(Window control, char* out, std::size_t capacity) = 0;

  virtual void setCheck(Window control, int state) = 0;
  virtual int check(Window control) = 0;

  // Combo boxes: appends an entry (no sorting) and returns its index from 0; -1 on failure.
  virtual int addEntry(Window control, std::string_view text) = 0;
  virtual int entryCount(Window control) = 0;
  // The selected entry's index, or -1.
  virtual int selection(Window control) = 0;
  // Selects entry `index` (-1 clears); what a user's pick does, without any notification.
  virtual void setSelection(Window control, int index) = 0;

  // Scroll bars: the range, and the thumb kept inside it. Both redraw the bar.
  virtual void setRange(Window control, int minimum, int maximum) = 0;
  virtual void range(Window control, int& minimum, int& maximum) = 0;
  // Sets the thumb (clamped to the range) and returns the previous position.
  virtual int setThumb(Window control, int position) = 0;
  virtual int thumb(Window control) = 0;
};

}  // namespace platform
