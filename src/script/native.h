// The native calling convention: up to 8 argument texts in, one double out.
#pragma once

struct App;

struct NativeArgs {
  // Never null: a slot the script did not fill holds the empty text.
  const char* text[8];
};

using NativeFn = double (*)(App& app, const NativeArgs& args);
