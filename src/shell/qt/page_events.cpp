// Control notifications.
#include "shell/qt/page_events.h"

#include "shell/app.h"

// Packs a widget's notification into one 32-bit word, identifier or action in the low half, and
// hands it with the control to the common page procedure.
void PageEvents::controlCommand(platform::Window page, int identifier, int code,
                                platform::Window control) {
  // Identifier 1003 with code 1 gives 0x000103EB; the mask keeps a negative identifier from
  // overwriting the code's half.
  const std::uint32_t first = (static_cast<std::uint32_t>(identifier) & 0xFFFFu) |
                              (static_cast<std::uint32_t>(code) << 16);
  handlePageMessage(app_.bindings, page, PageMessage::Command, first, control);
}

void PageEvents::controlScroll(platform::Window page, int action, int position,
                               platform::Window control) {
  // The position travels in the high 16 bits, as the desktop's scroll message carries it.
  const std::uint32_t first = (static_cast<std::uint32_t>(action) & 0xFFFFu) |
                              (static_cast<std::uint32_t>(position) << 16);
  handlePageMessage(app_.bindings, page, PageMessage::HScroll, first, control);
}
