// The native calling convention: up to 8 argument texts in, one double out.
#pragma once

struct NativeArgs {
  // Never null: a slot the script did not fill holds the empty text.
  const char* text[8];
};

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
