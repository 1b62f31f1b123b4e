// The script-control natives: the eight creations, "SetItem", "SetItemEx" and "GetItem".
#include "bindings/natives.h"
#include "bindings/script_items.h"
#include "bindings/stripped_text.h"
#include "script/argument_readings.h"

namespace {

// (x, y, width, height, page, handler, text)
double create(BindingsContext& context, const NativeArgs& args, platform::ControlKind kind) {
  const char* handler = strippedText(context, args.text[5]);
  const char* text = strippedText(context, args.text[6]);
  return createItem(context, kind, integerReading(args.text[0]), integerReading(args.text[1]),
                    integerReading(args.text[2]), integerReading(args.text[3]),
                    integerReading(args.text[4]), handler, text);
}

bool quoted(const char* text) { return text[0] == '"'; }

}  // namespace

double nativeCreateCombo(BindingsContext& context, const NativeArgs& args) {
  return create(context, args, platform::ControlKind::Combo);
}
double nativeCreateEdit(BindingsContext& context, const NativeArgs& args) {
  return create(context, args, platform::ControlKind::Edit);
}
double nativeCreateBtn(BindingsContext& context, const NativeArgs& args) {
  return create(context, args, platform::ControlKind::Button);
}
double nativeCreateRadio(BindingsContext& context, const NativeArgs& args) {
  return create(context, args, platform::ControlKind::Radio);
}
double nativeCreateCheck(BindingsContext& context, const NativeArgs& args) {
  return create(context, args, platform::ControlKind::Check);
}
double nativeCreateBorder(BindingsContext& context, const NativeArgs& args) {
  return create(context, args, platform::ControlKind::Border);
}
double nativeCreateStatic(BindingsContext& context, const NativeArgs& args) {
  return create(context, args, platform::ControlKind::Static);
}
double nativeCreateHScroll(BindingsContext& context, const NativeArgs& args) {
  return create(context, args, platform::ControlKind::HScroll);
}

double nativeSetItem(BindingsContext& context, const NativeArgs& args) {
  const char* value = quoted(args.text[1]) ? strippedText(context, args.text[1]) : args.text[1];
  return setItemFromText(context, integerReading(args.text[0]), value);
}

double nativeSetItemEx(BindingsContext& context, const NativeArgs& args) {
  const char* operation = args.text[1];
  const char* first = args.text[2];
  const char* second = args.text[3];
  if (quoted(operation)) {
    operation = strippedText(context, operation);
    first = strippedText(context, first);
    second = strippedText(context, second);
  }
  return setItemEx(context, integerReading(args.text[0]), integerReading(operation),
                   integerReading(first), integerReading(second));
}

double nativeGetItem(BindingsContext& context, const NativeArgs& args) {
  return itemValue(context, integerReading(args.text[0]));
}
