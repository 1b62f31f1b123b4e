// The controls that scripts create on pages: up to 512 numbered items, identifier 1280 + n,
// each with its window, kind and handler name; and the routing of their notifications.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/controls.h"

struct BindingsContext;

inline constexpr int kMaxScriptItems = 512;
inline constexpr int kFirstItemIdentifier = 1280;  // identifiers 1280 to 1791

// Notification codes carried in the high 16 bits of a command's first parameter.
inline constexpr int kNotifyClicked = 0;        // button, radio button, check box
inline constexpr int kNotifyComboSelectOk = 9;  // a combo-box selection the user confirmed
inline constexpr int kNotifyEditChange = 0x300;

struct ScriptItem {
  platform::Window window = nullptr;
  const char* handler = "";  // script function name, empty for none; lives in the stripped-text table
  platform::ControlKind kind = platform::ControlKind::Static;
};

struct ScriptItemTable {
  ScriptItem items[kMaxScriptItems];
  std::int32_t count = 0;  // the number of the next item
};

// Creates item number `count` on main tab `page`; its number, or -1 (unknown page, no room,
// or the platform refused: the last two with their message box).
int createItem(BindingsContext& context, platform::ControlKind kind, int x, int y, int width,
               int height, int page, const char* handler, std::string_view text);

// The set and get rules of the "SetItem", "SetItemEx" and "GetItem" natives, on item numbers.
// Numbers outside 0 .. count - 1 address no control: set does nothing (0), get yields -1.
double setItemFromText(BindingsContext& context, std::int64_t item, std::string_view value);
double setItemEx(BindingsContext& context, std::int64_t item, std::int64_t operation,
                 std::int64_t first, std::int64_t second);
double itemValue(BindingsContext& context, std::int64_t item);
// Makes a live control show `value` as "GetItem" reads it (an edit box its shortest exact text,
// a combo box that entry selected), without a notification. For the edit history's restore.
void restoreItemValue(BindingsContext& context, std::int64_t item, double value);

// The item whose window is `window`, or -1.
int itemOfWindow(const BindingsContext& context, platform::Window window);

void destroyAllItems(BindingsContext& context);

// Messages the pages, grid windows and main window pass to the common page procedure.
enum class PageMessage : int {
  Create,      // window creation
  InitDialog,  // dialog initialisation
  Command,     // first: identifier | code << 16; second: the sending control
  HScroll,     // first: action | position << 16; second: the sending scroll bar
  Other,
};

// Routes a control notification to its handler (snapshot first for clicks and confirmed
// combo selections; scroll-bar handlers run without one).
void dispatchItemEvent(BindingsContext& context, PageMessage message, std::uint32_t first,
                       platform::Window second);
// The common page procedure; always answers 0.
int handlePageMessage(BindingsContext& context, platform::Window window, PageMessage message,
                      std::uint32_t first, platform::Window second);
