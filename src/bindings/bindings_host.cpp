// The bindings as the script engine's host.
#include "bindings/bindings_host.h"

#include "bindings/bindings_context.h"
#include "editor/editor_context.h"
#include "platform/ui.h"

namespace {

// Carries engine errors to the editor's message box: bindingsScriptHost stores a BindingsContext
// as the void context, so the cast here is right, and without a Ui the text is dropped.
void errorBox(void* context, const char* text) {
  platform::Ui* ui = static_cast<BindingsContext*>(context)->editor.ui;
  if (ui) ui->messageBox(text, "Error", platform::Buttons::Ok, platform::Icon::None);
}

}  // namespace

ScriptHost bindingsScriptHost(BindingsContext& context) {
  ScriptHost host;
  host.context = &context;
  host.errorBox = errorBox;
  return host;
}
