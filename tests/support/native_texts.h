// A native's arguments given as texts, as a script call passes a string or a number's text.
#pragma once

#include <initializer_list>
#include <memory>

#include "script/native.h"

class NativeTexts {
 public:
  NativeTexts(std::initializer_list<const char*> texts) : block_(std::make_unique<ArgumentBlock>()) {
    setArgumentTexts(*block_, texts);
  }
  void set(std::initializer_list<const char*> texts) { setArgumentTexts(*block_, texts); }
  operator NativeArgs() const { return NativeArgs{block_.get()}; }

 private:
  std::unique_ptr<ArgumentBlock> block_;
};
