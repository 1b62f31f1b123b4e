// Simulated user input on script controls.
#include "shell/script_item_input.h"

#include "shell/app.h"

namespace {

// Plays a user's action on a script control in two steps: the in-memory widget is changed, then
// the matching notification goes straight to handlePageMessage. Items are addressed by index, and
// windowOf turns the index into a window, or null when it is out of range. Scrolling is the
// exception, as it changes no widget and only sends the message.
constexpr int kNotifyComboSelChange = 1;

platform::Window windowOf(App& app, int item) {
  if (item < 0 || item >= app.items.count) return nullptr;
  return app.items.items[item].window;
}

// The identifier fills the low 16 bits and the code the high 16, so code 1 adds 0x10000 to the
// identifier. The identifier must itself fit in 16 bits.
void sendCommand(App& app, int item, int code) {
  platform::Window window = windowOf(app, item);
  std::uint32_t first = static_cast<std::uint32_t>(kFirstItemIdentifier + item) |
                        (static_cast<std::uint32_t>(code) << 16);
  handlePageMessage(app.bindings, nullptr, PageMessage::Command, first, window);
}

}  // namespace

bool clickItem(App& app, platform::MemoryControls& controls, int item) {
  platform::Window window = windowOf(app, item);
  if (controls.find(window) == nullptr) return false;
  controls.click(window);
  switch (app.items.items[item].kind) {
    case platform::ControlKind::Button:
    case platform::ControlKind::Radio:
    case platform::ControlKind::Check:
      sendCommand(app, item, kNotifyClicked);
      break;
    default:
      break;  // edits, combos, labels, frames and bars send no click
  }
  return true;
}

bool typeItemText(App& app, platform::MemoryControls& controls, int item, std::string_view text) {
  platform::Window window = windowOf(app, item);
  platform::MemoryControl* control = controls.find(window);
  if (control == nullptr) return false;
  if (control->request.kind != platform::ControlKind::Edit) return false;
  // The text is set before the notification, so a handler that reads the control back finds the
  // new text.
  controls.setText(window, text);
  sendCommand(app, item, kNotifyEditChange);
  return true;
}

bool selectItemEntry(App& app, platform::MemoryControls& controls, int item, int index) {
  platform::Window window = windowOf(app, item);
  platform::MemoryControl* control = controls.find(window);
  if (control == nullptr || control->request.kind != platform::ControlKind::Combo) return false;
  if (index < 0 || index >= controls.entryCount(window)) return false;
  controls.setSelection(window, index);
  // Each send looks the window up again, so if the first handler replaces the control, the second
  // message carries the current window.
  sendCommand(app, item, kNotifyComboSelChange);
  sendCommand(app, item, kNotifyComboSelectOk);
  return true;
}

bool scrollItem(App& app, int item, int action, int position) {
  platform::Window window = windowOf(app, item);
  if (window == nullptr || app.items.items[item].kind != platform::ControlKind::HScroll)
    return false;
  // Both values are cut to 16 bits: action 5 at position 300 gives 0x012C0005, and position -1
  // travels as 0xFFFF.
  std::uint32_t first = static_cast<std::uint32_t>(action & 0xFFFF) |
                        (static_cast<std::uint32_t>(position & 0xFFFF) << 16);
  handlePageMessage(app.bindings, nullptr, PageMessage::HScroll, first, window);
  return true;
}
