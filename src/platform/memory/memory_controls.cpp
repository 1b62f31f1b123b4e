// In-memory pages and controls.
#include "platform/memory/memory_controls.h"

#include <algorithm>
#include <cstring>

namespace platform {

Window MemoryControls::createPage(int page) {
  // Each page is its own heap object, so the address handed out as its handle stays valid when the
  // list grows.
  pages.push_back(std::make_unique<MemoryPage>());
  pages.back()->page = page;
  return pages.back().get();
}

void MemoryControls::showPage(Window page, bool visible) {
  // The handle is only compared, never dereferenced, so an unknown one changes nothing.
  for (auto& p : pages)
    if (p.get() == page) p->visible = visible;
}

const MemoryPage* MemoryControls::findPage(Window page) const {
  for (const auto& p : pages)
    if (p.get() == page) return p.get();
  return nullptr;
}

Window MemoryControls::create(const ControlRequest& request) {
  // The parent has to be a page made by createPage; another control's handle is refused too.
  if (failCreation || request.parent == nullptr || findPage(request.parent) == nullptr) return nullptr;
  auto control = std::make_unique<MemoryControl>();
  control->request = request;
  // The request's text is a view of the caller's storage, which may be gone later. The stored copy
  // drops it, and the control keeps its own string.
  control->request.text = {};
  // An edit box starts empty whatever text it was given; a combo box shows none.
  if (request.kind != ControlKind::Edit) control->text.assign(request.text);
  controls.push_back(std::move(control));
  // Registers the handle that find will accept; the moved-from local is empty by now, hence
  // back().
  live_.insert(controls.back().get());
  return controls.back().get();
}

MemoryControl* MemoryControls::find(Window control) {
  // Membership is checked before the cast, so a destroyed control's handle or a page's handle
  // gives null and is not dereferenced.
  if (control == nullptr || live_.count(control) == 0) return nullptr;
  return static_cast<MemoryControl*>(control);
}

int MemoryControls::liveCount() const {
  return static_cast<int>(std::count_if(controls.begin(), controls.end(),
                                        [](const auto& c) { return c->alive; }));
}

void MemoryControls::destroy(Window control) {
  if (MemoryControl* c = find(control)) {
    // The object stays in the list with its last state and only its handle stops resolving. A
    // second destroy of the same handle therefore does nothing.
    c->alive = false;
    live_.erase(control);
  }
}

void MemoryControls::setText(Window control, std::string_view text) {
  if (MemoryControl* c = find(control)) c->text.assign(text);
}

std::size_t MemoryControls::text(Window control, char* out, std::size_t capacity) {
  // Without room for the terminator nothing can be written, and capacity - 1 below would wrap
  // around.
  if (capacity == 0) return 0;
  out[0] = '\0';
  MemoryControl* c = find(control);
  if (c == nullptr) return 0;
  // "hello" into a capacity of 4 gives "hel" and returns 3.
  std::size_t n = std::min(c->text.size(), capacity - 1);
  std::memcpy(out, c->text.data(), n);
  out[n] = '\0';
  return n;
}

void MemoryControls::setCheck(Window control, int state) {
  MemoryControl* c = find(control);
  if (c == nullptr) return;
  // Other kinds ignore the call. Checking a radio button here leaves the others of its page as
  // they are; only click unchecks them.
  switch (c->request.kind) {
    case ControlKind::Button:
    case ControlKind::Radio:
    case ControlKind::Check:
      // Unknown states read as checked, as a button's check message does.
      c->checkState = (state == kUnchecked || state == kIndeterminate) ? state : kChecked;
      break;
    default:
      break;
  }
}

int MemoryControls::check(Window control) {
  MemoryControl* c = find(control);
  return c ? c->checkState : kUnchecked;
}

int MemoryControls::addEntry(Window control, std::string_view text) {
  MemoryControl* c = find(control);
  if (c == nullptr || c->request.kind != ControlKind::Combo) return -1;
  c->entries.emplace_back(text);
  return static_cast<int>(c->entries.size()) - 1;
}

int MemoryControls::entryCount(Window control) {
  MemoryControl* c = find(control);
  return c ? static_cast<int>(c->entries.size()) : 0;
}

int MemoryControls::selection(Window control) {
  MemoryControl* c = find(control);
  return c ? c->selected : -1;
}

void MemoryControls::setSelection(Window control, int index) {
  MemoryControl* c = find(control);
  if (c == nullptr || c->request.kind != ControlKind::Combo) return;
  // An index outside the list clears the selection: with three entries, 3 gives -1.
  c->selected = (index >= 0 && index < static_cast<int>(c->entries.size())) ? index : -1;
}

void MemoryControls::setRange(Window control, int minimum, int maximum) {
  MemoryControl* c = find(control);
  if (c == nullptr || c->request.kind != ControlKind::HScroll) return;
  c->minimum = minimum;
  c->maximum = maximum;
  // The bounds may come reversed, and std::clamp needs the lower one first. A thumb at 50 under a
  // new range of 20 to 0 moves to 20.
  c->position = std::clamp(c->position, std::min(minimum, maximum), std::max(minimum, maximum));
  ++c->redraws;
}

void MemoryControls::range(Window control, int& minimum, int& maximum) {
  MemoryControl* c = find(control);
  minimum = c ? c->minimum : 0;
  maximum = c ? c->maximum : 0;
}

int MemoryControls::setThumb(Window control, int position) {
  MemoryControl* c = find(control);
  if (c == nullptr || c->request.kind != ControlKind::HScroll) return 0;
  int previous = c->position;
  c->position = std::clamp(position, std::min(c->minimum, c->maximum),
                           std::max(c->minimum, c->maximum));
  // Counted even when the thumb ends up where it was.
  ++c->redraws;
  return previous;
}

int MemoryControls::thumb(Window control) {
  MemoryControl* c = find(control);
  return c ? c->position : 0;
}

void MemoryControls::click(Window control) {
  MemoryControl* c = find(control);
  if (c == nullptr) return;
  if (c->request.kind == ControlKind::Check) {
    // An indeterminate box becomes checked, as an unchecked one does.
    c->checkState = c->checkState == kChecked ? kUnchecked : kChecked;
  } else if (c->request.kind == ControlKind::Radio) {
    // The group is every live radio button with the same parent. The loop unchecks the clicked one
    // as well, so its own check has to be set afterwards.
    for (auto& other : controls)
      if (other->alive && other->request.kind == ControlKind::Radio &&
          other->request.parent == c->request.parent)
        other->checkState = kUnchecked;
    c->checkState = kChecked;
  }
}

}  // namespace platform
