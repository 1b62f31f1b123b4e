// The script-control natives: the eight creations, "SetItem", "SetItemEx" and "GetItem".
#include "bindings/natives.h"
#include "bindings/script_items.h"
#include "bindings/stripped_text.h"
#include "script/argument_readings.h"

namespace {

// (x, y, width, height, page, handler, text)
double create(App& app, const NativeArgs& args, platform::ControlKind kind) {
  const char* handler = strippedText(app, args.text[5]);
  const char* text = strippedText(app, args.text[6]);
  return createItem(app, kind, integerReading(args.text[0]), integerReading(args.text[1]),
                    integerReading(args.text[2]), integerReading(args.text[3]),
                    integerReading(args.text[4]), handler, text);
}

bool quoted(const char* text) { return text[0] == '"'; }

}  // namespace

double nativeCreateCombo(App& app, const NativeArgs& args) {
  return create(app, args, platform::ControlKind::Combo);
}
double nativeCreateEdit(App& app, const NativeArgs& args) {
  return create(app, args, platform::ControlKind::Edit);
}
double nativeCreateBtn(App& app, const NativeArgs& args) {
  return create(app, args, platform::ControlKind::Button);
}
double nativeCreateRadio(App& app, const NativeArgs& args) {
  return create(app, args, platform::ControlKind::Radio);
}
double nativeCreateCheck(App& app, const NativeArgs& args) {
  return create(app, args, platform::ControlKind::Check);
}
double nativeCreateBorder(App& app, const NativeArgs& args) {
  return create(app, args, platform::ControlKind::Border);
}
double nativeCreateStatic(App& app, const NativeArgs& args) {
  return create(app, args, platform::ControlKind::Static);
}
double nativeCreateHScroll(App& app, const NativeArgs& args) {
  return create(app, args, platform::ControlKind::HScroll);
}

double nativeSetItem(App& app, const NativeArgs& args) {
  const char* value = quoted(args.text[1]) ? strippedText(app, args.text[1]) : args.text[1];
  return setItemFromText(app, integerReading(args.text[0]), value);
}

double nativeSetItemEx(App& app, const NativeArgs& args) {
  const char* operation = args.text[1];
  const char* first = args.text[2];
  const char* second = args.text[3];
  if (quoted(operation)) {
    operation = strippedText(app, operation);
    first = strippedText(app, first);
    second = strippedText(app, second);
  }
  return setItemEx(app, integerReading(args.text[0]), integerReading(operation),
                   integerReading(first), integerReading(second));
}

double nativeGetItem(App& app, const NativeArgs& args) {
  return itemValue(app, integerReading(args.text[0]));
}
