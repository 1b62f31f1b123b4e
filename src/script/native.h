// The native calling convention: up to 8 argument texts in, one double out, and the argument
// block that carries a call's arguments to natives and script functions.
#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "script/argument_readings.h"

inline constexpr int kMaxArguments = 64;
inline constexpr int kArgumentTextSize = 256;  // 255 characters plus NUL
inline constexpr int kNativeArguments = 8;     // the texts a native sees

// The arguments of one call expression. A number argument is kept as its value, and its "%g"
// text is written into its slot only when something asks for the text; a string argument's
// text is copied at once (what it designates may change while later arguments run). Slots
// beyond `count` hold the empty text. No initialiser, which would write a page of each block:
// startArguments empties it.
struct ArgumentBlock {
  char text[kMaxArguments][kArgumentTextSize];
  double number[kMaxArguments];  // a number argument's value
  std::uint64_t unwritten;       // number arguments whose text is not written yet
  std::uint64_t exact;           // number arguments whose text reads back as the value itself
  std::int32_t count;
};

inline void startArguments(ArgumentBlock& block) {
  block.count = 0;
  block.unwritten = 0;
  block.exact = 0;
}

// A number whose "%g" text every reading reads back as the number itself: an integer below 10^6
// in magnitude, whose text is its plain digits ("-0" for minus zero, which reads as minus zero,
// and as 0 in the integer readings). Beyond (1e+06, 0.1, 1.23457e+06) only the text tells.
inline bool readsBackExactly(double value) {
  return std::fabs(value) < 1e6 && value == static_cast<double>(static_cast<std::int32_t>(value));
}

// Appends a number argument (nothing past kMaxArguments).
inline void passNumber(ArgumentBlock& block, double value) {
  if (block.count >= kMaxArguments) return;
  const std::uint64_t bit = std::uint64_t{1} << block.count;
  block.number[block.count++] = value;
  block.unwritten |= bit;
  if (readsBackExactly(value)) block.exact |= bit;
}
// Appends a text argument, cut at 255 characters (nothing past kMaxArguments).
void passText(ArgumentBlock& block, const char* text);
// Fills the block with texts, as a host or a test hands texts to natives.
void setArgumentTexts(ArgumentBlock& block, std::initializer_list<const char*> texts);

// Writes the "%g" text of number slot k into the slot.
void writeNumberText(ArgumentBlock& block, int k);
// The text of slot k: the empty text beyond the arguments given; a number's "%g" text, written
// into its slot at the first ask.
inline const char* slotText(ArgumentBlock* block, int k) {
  if (!block || k >= block->count) return "";
  if (block->unwritten >> k & 1) writeNumberText(*block, k);
  return block->text[k];
}

inline bool exactSlot(const ArgumentBlock* block, int k) {
  return block && k < block->count && (block->exact >> k & 1);
}
// The readings of slot k: what reading its text gives, taken from the number where that is the
// same.
inline double decimalSlot(ArgumentBlock* block, int k) {
  return exactSlot(block, k) ? block->number[k] : decimalReading(slotText(block, k));
}
inline std::int32_t integerSlot(ArgumentBlock* block, int k) {
  return exactSlot(block, k) ? static_cast<std::int32_t>(block->number[k])
                             : integerReading(slotText(block, k));
}
inline std::int32_t truncatedSlot(ArgumentBlock* block, int k) {
  return exactSlot(block, k) ? static_cast<std::int32_t>(block->number[k])
                             : truncatedReading(slotText(block, k));
}

// What a native receives: the first 8 arguments of the call's block.
struct NativeArgs {
  ArgumentBlock* block = nullptr;  // null: the call passed none (a hook call), all texts empty
};

// The argument texts and their readings as natives take them (k below 8).
inline const char* argumentText(const NativeArgs& args, int k) {
  return k < kNativeArguments ? slotText(args.block, k) : "";
}
inline double decimalArgument(const NativeArgs& args, int k) {
  return k < kNativeArguments ? decimalSlot(args.block, k) : 0;
}
inline std::int32_t integerArgument(const NativeArgs& args, int k) {
  return k < kNativeArguments ? integerSlot(args.block, k) : 0;
}
inline std::int32_t truncatedArgument(const NativeArgs& args, int k) {
  return k < kNativeArguments ? truncatedSlot(args.block, k) : 0;
}

// `context` is what the native was registered with: the host's own (the engine never looks
// into it) unless the registration named another.
using NativeFn = double (*)(void* context, const NativeArgs& args);

// What the engine needs of the program that runs it.
struct ScriptHost {
  void* context = nullptr;  // handed to every native registered without one of its own
  // The engine's own errors (a statement nested too deep, a host call stopped): one box with
  // caption "Error" and an OK button. Null shows nothing.
  void (*errorBox)(void* context, const char* text) = nullptr;
};
