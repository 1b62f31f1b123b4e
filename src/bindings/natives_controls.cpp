// The script-control natives: the eight creations, "SetItem", "SetItemEx" and "GetItem".
#include "bindings/natives.h"
#include "bindings/script_items.h"
#include "bindings/stripped_text.h"
#include "script/argument_readings.h"

namespace {

// (x, y, width, height, page, handler, text)
double create(BindingsContext& context, const NativeArgs& args, platform::ControlKind kind) {
  // The handler name and the text go through strippedText because a control can outlast this call:
  // its table keeps each text for the life of the program, while nothing here promises that for
  // the raw argument.
  const char* handler = strippedText(context, argumentText(args, 5));
  // The table compares without regard to case, so "START" after an earlier "Start" comes back as
  // "Start".
  const char* text = strippedText(context, argumentText(args, 6));
  return createItem(context, kind, integerArgument(args, 0), integerArgument(args, 1),
                    integerArgument(args, 2), integerArgument(args, 3),
                    integerArgument(args, 4), handler, text);
}

// Looks at the first character only; an empty text has its NUL there and counts as unquoted.
bool quoted(const char* text) { return text[0] == '"'; }

}  // namespace

// The eight creations read the same seven arguments through create and differ only in the kind.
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
  const char* value = argumentText(args, 1);
  // An unquoted value, such as 12, goes on as it arrived and takes none of the table's 512 places.
  if (quoted(value)) value = strippedText(context, value);
  return setItemFromText(context, integerArgument(args, 0), value);
}

double nativeSetItemEx(BindingsContext& context, const NativeArgs& args) {
  const char* operation = argumentText(args, 1);
  const char* first = argumentText(args, 2);
  const char* second = argumentText(args, 3);
  // The operation's quote decides for all three texts, so they are stripped together or not at
  // all.
  if (quoted(operation)) {
    operation = strippedText(context, operation);
    first = strippedText(context, first);
    second = strippedText(context, second);
  }
  // The three texts become integers only here, after any stripping, since a quote is part of the
  // raw argument text.
  return setItemEx(context, integerArgument(args, 0), integerReading(operation),
                   integerReading(first), integerReading(second));
}

double nativeGetItem(BindingsContext& context, const NativeArgs& args) {
  return itemValue(context, integerArgument(args, 0));
}
