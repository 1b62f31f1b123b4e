// The desktop's message boxes as scripts meet them: while a host call runs, a box that this
// call (or a call it runs inside) already showed is not shown again; the repeat goes to
// "script.log" and gets the answer the box got the first time. Everything else passes through.
#pragma once

#include "platform/ui.h"

struct ScriptEngine;

class ScriptBoxes final : public platform::Ui {
 public:
  // Boxes of `engine`'s host calls, shown through `inner`.
  void attach(ScriptEngine& engine, platform::Ui* inner) {
    engine_ = &engine;
    inner_ = inner;
  }
  platform::Ui* inner() const { return inner_; }

  platform::Answer messageBox(std::string_view text, std::string_view caption,
                              platform::Buttons buttons, platform::Icon icon) override;
  bool chooseFile(const platform::FileDialogRequest& request, char* path,
                  std::size_t capacity) override;
  void setClipboardText(std::string_view text) override;
  std::size_t clipboardText(char* out, std::size_t capacity) override;
  void openWithDefaultViewer(std::string_view path) override;

 private:
  ScriptEngine* engine_ = nullptr;
  platform::Ui* inner_ = nullptr;
};
