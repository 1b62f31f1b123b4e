// The item table and the routing of control notifications to script handlers.
#include "bindings/script_items.h"

#include <charconv>
#include <climits>

#include "bindings/bindings_context.h"
#include "editor/edit_history.h"
#include "editor/editor_context.h"
#include "platform/ui.h"
#include "script/argument_readings.h"
#include "script/script_engine.h"

namespace {

using platform::ControlKind;

// The integer reading of a text: leading blanks, sign, digits; stops at anything else.
int integerOf(std::string_view text) {
  // The view need not end in a NUL, so the text is copied and terminated before integerReading
  // sees it. At most 63 characters are kept; the last place belongs to the terminator.
  char buffer[64];
  std::size_t n = text.size() < sizeof buffer - 1 ? text.size() : sizeof buffer - 1;
  for (std::size_t i = 0; i < n; ++i) buffer[i] = text[i];
  buffer[n] = '\0';
  return integerReading(buffer);
}

// A live item by number, or nullptr.
ScriptItem* liveItem(BindingsContext& context, std::int64_t item) {
  // The range test runs on the 64-bit number before it is used as an index. With no controls
  // attached no item counts as live, so callers may dereference context.controls once they hold an
  // entry.
  if (item < 0 || item >= context.items.count || context.controls == nullptr) return nullptr;
  ScriptItem& entry = context.items.items[item];
  return entry.window ? &entry : nullptr;
}

void runHandler(BindingsContext& context, const ScriptItem& entry) {
  if (entry.handler != nullptr && entry.handler[0] != '\0')
    callByName(context.editor.engine, entry.handler);
}

void tell(BindingsContext& context, const char* text) {
  if (platform::Ui* ui = context.editor.ui)
    ui->messageBox(text, "", platform::Buttons::Ok, platform::Icon::None);
}

}  // namespace

// The page and the room are checked before a window is requested, so a refusal there leaves
// nothing to undo.
int createItem(BindingsContext& context, ControlKind kind, int x, int y, int width, int height,
               int page, const char* handler, std::string_view text) {
  if (!context.shell.hasPage(page)) return -1;
  if (context.items.count >= kMaxScriptItems) return -1;
  platform::Window parent = context.shell.pageWindow(page);
  if (parent == nullptr) tell(context, "Failed to get hwnd");
  platform::ControlRequest request;
  request.kind = kind;
  request.x = x;
  request.y = y;
  request.width = width;
  request.height = height;
  request.parent = parent;
  request.page = page;
  // The identifier encodes the item number, which dispatchItemEvent recovers by subtraction: item
  // 3 gets 1283, and 1283 - 1280 gives 3 again.
  request.identifier = kFirstItemIdentifier + context.items.count;
  request.text = text;
  platform::Window window = context.controls ? context.controls->create(request) : nullptr;
  if (window == nullptr) {
    tell(context, "Failed to create window");
    return -1;
  }
  // The count rises only once a window exists, so a failed creation uses up no number and the next
  // attempt gets the same one.
  int number = context.items.count++;
  ScriptItem& entry = context.items.items[number];
  entry.window = window;
  // Only the pointer is kept, so the name must outlive the item. Null becomes an empty name, which
  // runs no handler.
  entry.handler = handler ? handler : "";
  entry.kind = kind;
  // The entry is counted and filled in by now, so a lookup of this number already finds a live
  // item.
  noteItemValue(context.editor, number);
  return number;
}

namespace {

// The answer depends on the kind: 1 for an edit box, 0 for the checkable kinds, and the control
// layer's own result for a combo box or scroll bar. A combo box gains an entry here; its selection
// is not set.
double setControl(BindingsContext& context, ScriptItem& entry, std::string_view value) {
  platform::Controls& controls = *context.controls;
  switch (entry.kind) {
    case ControlKind::Edit:
      controls.setText(entry.window, value);
      return 1;
    case ControlKind::Button:
    case ControlKind::Radio:
    case ControlKind::Check:
      controls.setCheck(entry.window, integerOf(value));
      return 0;
    case ControlKind::Combo:
      return controls.addEntry(entry.window, value);
    case ControlKind::HScroll:
      return controls.setThumb(entry.window, integerOf(value));
    default:
      return 0;
  }
}

}  // namespace

double setItemFromText(BindingsContext& context, std::int64_t item, std::string_view value) {
  ScriptItem* entry = liveItem(context, item);
  if (entry == nullptr) return 0;
  double result = setControl(context, *entry, value);
  // The cast loses nothing, since liveItem accepted only numbers below the item count.
  noteItemValue(context.editor, static_cast<int>(item));
  return result;
}

double setItemEx(BindingsContext& context, std::int64_t item, std::int64_t operation,
                 std::int64_t first, std::int64_t second) {
  ScriptItem* entry = liveItem(context, item);
  if (entry == nullptr || entry->kind != ControlKind::HScroll) return 0;
  // Script numbers outside the int range saturate instead of wrapping: 3000000000 becomes
  // 2147483647.
  auto clampInt = [](std::int64_t v) {
    return static_cast<int>(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v);
  };
  // Operation 0 sets the range from both numbers; operation 1 moves the thumb and ignores the
  // second. Another operation changes nothing on the control, yet the item's value is still noted.
  if (operation == 0)
    context.controls->setRange(entry->window, clampInt(first), clampInt(second));
  else if (operation == 1)
    context.controls->setThumb(entry->window, clampInt(first));
  noteItemValue(context.editor, static_cast<int>(item));
  return 0;
}

// Reads the value from the control itself at each call, not from a stored copy. Kinds without a
// value answer -1, as an unknown item does.
double itemValue(BindingsContext& context, std::int64_t item) {
  ScriptItem* entry = liveItem(context, item);
  if (entry == nullptr) return -1;
  platform::Controls& controls = *context.controls;
  switch (entry->kind) {
    case ControlKind::Edit: {
      char text[512];
      controls.text(entry->window, text, sizeof text);
      return decimalReading(text);
    }
    case ControlKind::Button:
    case ControlKind::Radio:
    case ControlKind::Check:
      return controls.check(entry->window);
    case ControlKind::Combo:
      return controls.selection(entry->window);
    case ControlKind::HScroll:
      return controls.thumb(entry->window);
    default:
      return -1;
  }
}

void restoreItemValue(BindingsContext& context, std::int64_t item, double value) {
  ScriptItem* entry = liveItem(context, item);
  if (entry == nullptr) return;
  platform::Controls& controls = *context.controls;
  // Whole values for the kinds that only hold whole numbers.
  auto whole = [value] {
    // NaN is the one value unequal to itself and is caught first, because converting it to int is
    // undefined. Infinities and large values saturate, and fractions are cut toward zero: 2.9
    // gives 2.
    return !(value == value) ? 0 : value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX
                                                                               : static_cast<int>(value);
  };
  switch (entry->kind) {
    case ControlKind::Edit: {
      char text[32];
      // Without a precision, to_chars writes the shortest text that reads back as the same double,
      // such as 0.1. One byte is held back for the terminator, and a failed conversion leaves the
      // text empty.
      auto [end, error] = std::to_chars(text, text + sizeof text - 1, value);
      *(error == std::errc{} ? end : text) = '\0';
      controls.setText(entry->window, text);
      break;
    }
    case ControlKind::Button:
    case ControlKind::Radio:
    case ControlKind::Check:
      controls.setCheck(entry->window, whole());
      break;
    case ControlKind::Combo:
      // This selects an existing entry, unlike setControl, which would add another one to the
      // list.
      controls.setSelection(entry->window, whole());
      break;
    case ControlKind::HScroll:
      controls.setThumb(entry->window, whole());
      break;
    default:
      break;
  }
}

int itemOfWindow(const BindingsContext& context, platform::Window window) {
  // Null is refused before the search, so a notification without a sending control cannot match an
  // entry whose window is empty.
  if (window == nullptr) return -1;
  for (int i = 0; i < context.items.count; ++i)
    if (context.items.items[i].window == window) return i;
  return -1;
}

void destroyAllItems(BindingsContext& context) {
  for (int i = 0; i < context.items.count; ++i) {
    ScriptItem& entry = context.items.items[i];
    if (entry.window && context.controls) context.controls->destroy(entry.window);
    // Clearing the entry as soon as its window is destroyed makes liveItem refuse the number even
    // while the count still includes it. Numbering starts again at 0 after the loop.
    entry = ScriptItem{};
  }
  context.items.count = 0;
}

void dispatchItemEvent(BindingsContext& context, PageMessage message, std::uint32_t first,
                       platform::Window second) {
  // Scroll bars are found by their window, because the first parameter carries an action and a
  // position here, not an identifier.
  if (message == PageMessage::HScroll) {
    int item = itemOfWindow(context, second);
    if (item >= 0 && !context.editor.history.restoring)
      runHandler(context, context.items.items[item]);
    return;
  }
  // For first = 0x00090503 the low half is 0x0503 = 1283, hence item 3, and the high half is 9, a
  // confirmed combo selection.
  int identifier = static_cast<int>(first & 0xFFFF);
  int code = static_cast<int>(first >> 16);
  int item = identifier - kFirstItemIdentifier;
  // Commands from controls with identifiers outside 1280 to 1791 end here; liveItem then rules out
  // numbers not yet given to an item.
  if (item < 0 || item >= kMaxScriptItems) return;
  ScriptItem* entry = liveItem(context, item);
  if (entry == nullptr || entry->handler == nullptr || entry->handler[0] == '\0') return;
  // Other codes, such as an edit box's change notification, run no handler and open no history
  // step.
  if (code != kNotifyClicked && code != kNotifyComboSelectOk) return;
  // A restore that makes a control notify runs no handler.
  if (context.editor.history.restoring) return;
  // The step is constructed before the handler and lives until the function returns, so it spans
  // whatever the handler changes.
  EditStep step(context.editor);
  runHandler(context, *entry);
}

int handlePageMessage(BindingsContext& context, platform::Window window, PageMessage message,
                      std::uint32_t first, platform::Window second) {
  (void)window;
  switch (message) {
    case PageMessage::Command:
      dispatchItemEvent(context, message, first, second);
      break;
    case PageMessage::HScroll: {
      // A bar that is not a script's item skips the gesture and the thumb movement below;
      // dispatchItemEvent finds no item for it either.
      int item = itemOfWindow(context, second);
      const bool bar = item >= 0 && context.items.items[item].kind == ControlKind::HScroll;
      const int action = static_cast<int>(first & 0xFFFF);
      if (bar) {
        // One step per gesture: from the bar's first notification to its end of scrolling.
        if (!context.editor.history.restoring) beginGesture(context.editor, second);
        // In 64 bits: a step from either end of the widest range must not wrap around.
        std::int64_t position = context.controls->thumb(second);
        // Line actions move by 1 and page actions by 10. An action not listed, such as the end of
        // scrolling, keeps the position just read.
        switch (action) {
          case kScrollLineLeft: position -= 1; break;
          case kScrollLineRight: position += 1; break;
          case kScrollPageLeft: position -= 10; break;
          case kScrollPageRight: position += 10; break;
          case kScrollThumbPosition:
          case kScrollThumbTrack:
            // The high half is read as a signed 16-bit number, so 0xFFFF means -1 and not 65535.
            position = static_cast<std::int16_t>(first >> 16);
            break;
          case kScrollLeftEnd: position = 0; break;
          default: break;
        }
        // The thumb moves before the handler runs, so a handler that reads the item gets the new
        // position. At 2147483647 a page step right gives 2147483657 in 64 bits, which is clamped
        // back to 2147483647.
        context.controls->setThumb(second, static_cast<int>(position < INT_MIN   ? INT_MIN
                                                        : position > INT_MAX ? INT_MAX
                                                                             : position));
      }
      dispatchItemEvent(context, message, first, second);
      // The gesture closes after the last handler call, which keeps that handler's changes inside
      // it.
      if (bar && action == kScrollEnd) endGesture(context.editor, second);
      break;
    }
    default:
      // Creation and dialog initialisation set the UI font, which the platform does itself.
      break;
  }
  return 0;
}
